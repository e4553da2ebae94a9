#include "shell/type_writing.hpp"

namespace game {

using namespace platform;

const MethodTable& TypeWriting::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {{"skipstartstatement", &TypeWriting::skipstartstatement}});
    return table;
}

namespace {

// One character of UTF-8 text: its bytes, and how many 16-bit code units it takes (2 outside
// the basic plane). A byte that starts no valid sequence stands alone as one unit.
struct Character {
    size_t bytes = 1;
    int units = 1;
};

Character NextCharacter(const std::string& s, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(at);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length <= 1 || at + length > s.size()) return {};
    for (size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return {};
    return {length, length == 4 ? 2 : 1};
}

}  // namespace

void TypeWriting::OnEnable() {
    if (PlayBtn) PlayBtn->SetActive(false);
}

void TypeWriting::Start() {
    StartCoroutine(missionbottomread());
}

void TypeWriting::skipstartstatement() {
    StartCoroutine(missionbottomread());
}

Routine TypeWriting::missionbottomread() {
    missionbottom->text = "";
    co_await WaitForSeconds(0.2f);
    std::string typed;
    bool insideTag = false, closingTag = false;
    const std::string text = bottomstatements;
    for (size_t at = 0; at < text.size();) {
        Character c = NextCharacter(text, at);
        char first = text[at];
        if (first == '<') {
            insideTag = true;
        } else if (!insideTag) {
            // The wait and the click go per 16-bit unit; the character is shown whole.
            for (int unit = 0; unit < c.units; ++unit) {
                co_await WaitForSeconds(0.025f);
                audioProvider->PlayOneShot(audioClip);
            }
        }
        typed.append(text, at, c.bytes);
        if (first == '/') {
            closingTag = true;
        } else if (first == '>' && closingTag) {
            insideTag = false;
            closingTag = false;
        }
        missionbottom->text = typed;
        at += c.bytes;
    }
}

}  // namespace game
