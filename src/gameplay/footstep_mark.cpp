/*
 * Each Wipe sets the sprite's alpha from a running total, reports to GameControll and, once the
 * mark has faded out, destroys its object.
 */
#include "gameplay/footstep_mark.hpp"

#include "gameplay/game_controll.hpp"

namespace game {

using namespace platform;

namespace {
constexpr float kFadePerWipe = 0.4f;
constexpr float kGoneAlpha = 0.05f;
}  // namespace

const MethodTable& FootstepMark::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"Wipe", &FootstepMark::Wipe},
                                   });
    return table;
}

void FootstepMark::Awake() {
    sr = GetComponent<SpriteRenderer>();
}

void FootstepMark::Wipe() {
    // The total goes 0.4, 0.8, 1.2, so the alpha goes 0.6, 0.2, then 0 after the clamp.
    fadeAmount += kFadePerWipe;
    Color c = sr->color;
    c.a = Mathf::Clamp01(1 - fadeAmount);
    sr->color = c;
    GameControll::instance->UpdatePunishSlider();
    if (c.a <= kGoneAlpha) Destroy(gameObject());
}

}  // namespace game
