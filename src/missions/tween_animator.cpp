/*
 * Answers a press, called by name, with a tween of this object's local pose followed by optional
 * and fixed effects. Start must run first, because each press uses the star object it fetches from
 * the piano controller. The running tween is kept between presses so that the next one can replace
 * it.
 */
#include "missions/tween_animator.hpp"

#include <string>

#include "missions/cat_png_effect.hpp"
#include "missions/game_manager_piano.hpp"
#include "missions/particle_color_changer.hpp"

namespace game {

using namespace platform;

const MethodTable& TweenAnimator::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {{"PlayAnimation", &TweenAnimator::PlayAnimation}});
    return table;
}

void TweenAnimator::Start() {
    particleEffect = GameManagerPiano::instance->starEffect;
}

void TweenAnimator::PlayAnimation() {
    // An endless tween would otherwise go on writing the same transform as the new one.
    if (currentTween.IsActive()) currentTween.Kill();
    Transform* t = transform();
    Tween tween;
    switch (animationType) {
        case AnimationType::Rotate:
            t->SetLocalEulerAngles(fromValue);
            // FastBeyond360 keeps whole turns: from 0 to 720 degrees spins twice instead of
            // standing still.
            tween = Tweening::LocalRotate(t, toValue, duration, RotateMode::FastBeyond360);
            break;
        case AnimationType::Scale:
            t->SetLocalScale(fromValue);
            tween = Tweening::LocalScale(t, toValue, duration);
            break;
        case AnimationType::Move:
            t->SetLocalPosition(fromValue);
            tween = Tweening::LocalMove(t, toValue, duration);
            break;
        default:
            Debug::LogWarning("TweenAnimator on '" + name() + "': no animation type " +
                              std::to_string(static_cast<int>(animationType)) + "; no tween.");
            break;
    }
    // An unknown type leaves the tween empty; the effects below still play.
    if (tween) {
        tween.SetLoops(useLoop ? loopCount : 0, loopType);
        currentTween = tween;
    }
    if (Musiceffect) {
        for (const Ref<ParticleSystem>& particles : musicParticles) {
            particles->Play();
            Ref<ParticleColorChanger>(particles->GetComponent<ParticleColorChanger>())
                ->ChangeColor();
        }
    }
    if (CatEffect) CatPngEffect::Instance->ActiveCatPng(catPng);
    // The star burst where the screen is touched, half a unit in front of the camera.
    Vector3 pointer = Input::mousePosition();
    Vector3 at = Ref<Camera>(Camera::main())->ScreenToWorldPoint({pointer.x, pointer.y, 0.5f});
    particleEffect->transform()->SetPosition(at);
    // Switching off first restarts a burst left active by an earlier press; switching on alone
    // would change nothing.
    particleEffect->SetActive(false);
    particleEffect->SetActive(true);
}

}  // namespace game
