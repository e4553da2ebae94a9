/*
 * Keeps one canvas across scene loads and fills it with a hidden copy of each picture. The first
 * Awake registers the instance, finds the label and builds the pictures; a later one passes its
 * scene's camera and label on, then destroys its own object. InstantiateShapes writes each copy
 * back into the ShapesManager's list, so ShapeAt returns live objects from then on. The manager
 * must therefore be registered before this canvas wakes.
 */
#include "colouring/shapes_canvas.hpp"

#include "colouring/rect_helpers.hpp"
#include "colouring/shapes_manager.hpp"

namespace game {

using namespace platform;

Ref<ShapesCanvas> ShapesCanvas::instance;
Ref<Text> ShapesCanvas::shapeOrder;

namespace {
const bool registered = RegisterStaticReset(&ShapesCanvas::ResetStatics);
}

const MethodTable& ShapesCanvas::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {
                                   {"InstantiateShapes", &ShapesCanvas::InstantiateShapes},
                               });
    return t;
}

void ShapesCanvas::ResetStatics() {
    instance = nullptr;
    shapeOrder = nullptr;
}

void ShapesCanvas::Awake() {
    if (!instance) {
        instance = this;
        Object::DontDestroyOnLoad(gameObject());
        SetShapeOrderReference();
        InstantiateShapes();
        return;
    }
    GiveMainCameraIfLost(instance->gameObject());
    SetShapeOrderReference();
    Object::Destroy(gameObject());
}

void ShapesCanvas::SetShapeOrderReference() {
    // A label that is gone reads as empty, so the next scene's label is looked up again.
    if (shapeOrder) return;
    if (GameObject* g = GameObject::Find("ShapeOrder")) shapeOrder = g->GetComponent<Text>();
}

void ShapesCanvas::InstantiateShapes() {
    if (!shapesContainer) {
        Debug::LogError("Shapes Container is undefined");
        return;
    }
    ShapesManager* manager = ShapesManager::instance.get();
    if (!manager || manager->shapes.empty()) Debug::LogWarning("No Shapes Found in the list");
    // The container is emptied even for an empty list: it holds this run's pictures only.
    Transform* container = shapesContainer->transform();
    // The loop runs over a copy of the child list, so changes to the container's children cannot
    // disturb it.
    for (Transform* child : std::vector<Transform*>(container->children()))
        Object::Destroy(child->gameObject());
    if (!manager) return;
    for (ShapesManager::Shape& shape : manager->shapes) {
        GameObject* tmpl = shape.gameTemplate.get();
        // An entry without a template is passed over but keeps its place, so the indices of the
        // other pictures do not shift.
        if (!tmpl) continue;
        GameObject* picture = Instantiate(tmpl, Vector3::zero(), Quaternion::identity());
        if (!picture) continue;
        // The copy takes its template's name, which the test below relies on.
        picture->SetName(tmpl->name());
        if (picture->name() == "FreeArea")
            if (Image* image = picture->GetComponent<Image>()) image->SetEnabled(false);
        picture->transform()->SetParent(container, true);
        SetAnchoredPosition3D(picture, Vector3::zero());
        picture->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
        if (RectTransform* rt = picture->GetComponent<RectTransform>()) rt->sizeDelta = {440, 440};
        picture->SetActive(false);
        // The list entry now points at the live picture, from which the album copies its
        // thumbnails.
        shape.gameTemplate = picture;
    }
}

}  // namespace game
