/*
 * Reads a tile's picture number from its object name when ID has not been set.
 */
#include "colouring/table_shape.hpp"

#include <charconv>

namespace game {

using namespace platform;

void TableShape::Start() {
    if (ID != -1) return;
    const std::string& n = gameObject()->name();
    size_t dash = n.find('-');
    if (dash == std::string::npos) return;
    const char* first = n.data() + dash + 1;
    const char* last = n.data() + n.size();
    int value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    // The number must fill the rest of the name: "Shape-7a" leaves -1.
    if (error == std::errc() && end == last && first != last) ID = value;
}

}  // namespace game
