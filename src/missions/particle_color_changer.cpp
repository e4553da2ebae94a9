/*
 * Picks one list entry at random for each call by name and writes it to the particle system's
 * start colour.
 */
#include "missions/particle_color_changer.hpp"

namespace game {

using namespace platform;

const MethodTable& ParticleColorChanger::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {{"ChangeColor", &ParticleColorChanger::ChangeColor}});
    return table;
}

void ParticleColorChanger::ChangeColor() {
    if (particleColor.empty()) {
        Debug::LogWarning("ParticleColorChanger on '" + name() + "' has no colours; ignored.");
        return;
    }
    // With three colours the pick is 0, 1 or 2: the size is the excluded upper bound.
    int pick = Random::Range(0, static_cast<int>(particleColor.size()));
    Ref<ParticleSystem>(GetComponent<ParticleSystem>())->startColor =
        particleColor[static_cast<size_t>(pick)];
}

}  // namespace game
