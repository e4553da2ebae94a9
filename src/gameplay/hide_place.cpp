/*
 * Puts the child into a hiding place and takes him out again, by writing directly into the
 * PlayerController that Awake found. Interact and ExitHidePlace mirror each other: each sets the
 * child's hidePlace link, pose, camera limits and Hide state, then plays the furniture clip and a
 * sound. Both dereference player, enterPlace or outPlace unchecked, so the scene must supply them.
 */
#include "gameplay/hide_place.hpp"

#include "gameplay/player_controller.hpp"

namespace game {

using namespace platform;

const MethodTable& HidePlace::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"Interact", &HidePlace::Interact},
                                       {"ExitHidePlace", &HidePlace::ExitHidePlace},
                                   });
    return table;
}

void HidePlace::Awake() {
    GameObject* child = GameObject::FindWithTag("Player");
    player = child ? child->GetComponent<PlayerController>() : nullptr;
}

// The sound comes from the furniture's own position, not from enterPlace or outPlace; an empty
// clip is skipped.
void HidePlace::PlayAtPlace(const AudioClipRef& clip) {
    if (clip) AudioSource::PlayClipAtPoint(clip, transform()->position());
}

void HidePlace::Interact() {
    PlayerController& child = *player;
    child.hidePlace = this;
    // Hide(1) tells the mother where he went when she sees him now.
    child.Hide(1);
    child.transform()->SetPositionAndRotation(enterPlace->position(), enterPlace->rotation());
    float e = enterPlace->eulerAngles().y;
    child.clampByY = true;
    // The limits are stored as absolute yaw, so the place's own yaw is added: with enterPlace at
    // 90 and clampCameraX (-40, 40) the range is 50 to 130.
    child.clampYaxis = Vector2(e + clampCameraX.x, e + clampCameraX.y);
    child.clampXaxis = clampCameraY;
    if (Animation* clips = hidePlaceAnimation.get()) clips->Play(hidePlaceHideAnimationName);
    PlayAtPlace(hideSound);
}

void HidePlace::ExitHidePlace() {
    PlayerController& child = *player;
    child.transform()->SetPositionAndRotation(outPlace->position(), outPlace->rotation());
    float e = enterPlace->eulerAngles().y;
    child.hidePlace = nullptr;
    child.clampYaxis = Vector2(e, e);
    // Pitch gets the wide range back, because clampCameraY may have narrowed it inside.
    child.clampXaxis = Vector2(-90, 90);
    child.clampByY = false;
    child.Hide(0);
    if (Animation* clips = hidePlaceAnimation.get()) clips->Play(hidePlaceUnhideAnimationName);
    PlayAtPlace(unhideSound);
}

void HidePlace::ListFields(FieldList& out) const {
    out.Add("hidePlaceType", hidePlaceType == HidePlaceType::bed ? "bed" : "chest");
    out.Add("enterPlace", enterPlace ? enterPlace->gameObject() : nullptr);
    out.Add("outPlace", outPlace ? outPlace->gameObject() : nullptr);
    out.Add("enemyPosition", enemyPosition ? enemyPosition->gameObject() : nullptr);
    out.Add("enemyAnimationState", enemyAnimationState);
    out.Add("cameraAnimationName", cameraAnimationName);
}

}  // namespace game
