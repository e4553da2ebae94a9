/*
 * Builds one page pointer from a template, places it under its parent, ties it to its page and
 * binds its click to the scene's UIEvents.
 */
#include "colouring/pointer.hpp"

#include "colouring/common_util.hpp"
#include "colouring/group.hpp"
#include "colouring/rect_helpers.hpp"
#include "colouring/ui_events.hpp"

namespace game {

using namespace platform;

void Pointer::CreatePointer(int groupIndex, GameObject* levelsGroup,
                            const GameObject* pointerTemplate, Transform* pointersParent) {
    if (!levelsGroup || !pointerTemplate || !pointersParent) return;
    GameObject* made = Instantiate(pointerTemplate, Vector3::zero(), Quaternion::identity());
    if (!made) return;
    made->transform()->SetParent(pointersParent, true);
    made->SetName("Pointer-" + CommonUtil::IntToString(groupIndex + 1));
    // This follows SetParent because the scale and offsets it resets are relative to the parent.
    FillParent(made);
    Pointer* pointer = made->GetOrAddComponent<Pointer>();
    pointer->group = levelsGroup->GetComponent<Group>();
    // Bound like a button of the scene, so the pointer's operation can be named.
    if (Button* button = made->GetComponent<Button>()) {
        // UIEvents is looked up once, while the pointer is made, so it must already be in the
        // scene; otherwise the click stays unbound and a message is logged.
        if (UIEvents* events = FindObjectOfType<UIEvents>())
            button->onClick.Bind(Ref<Object>(events), "PointerButtonEvent", Ref<Object>(pointer));
        else
            Debug::Log("UIEvents is undefined: " + made->name() + " leads nowhere");
    }
}

}  // namespace game
