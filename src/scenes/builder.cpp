/*
 * Wraps the repeated steps of scene building in small helpers that stack on one another. NewObject
 * makes the bare object, the Make functions add components to it, and the placed variants finish
 * by passing it to Place for its rectangle. Each returns the object or component it made, so a
 * scene can go on adjusting it.
 */
#include "scenes/builder.hpp"

#include <memory>

namespace scenes {

using namespace platform;

GameObject* NewObject(const std::string& name, Transform* parent, bool active) {
    GameObject* go = GameObject::New(name, parent);
    // Done before returning, so an object asked for as inactive is already so when the other
    // helpers add components to it.
    if (!active) go->SetActive(false);
    return go;
}

Text* MakeText(const std::string& name, Transform* parent, const std::string& text, bool active) {
    GameObject* go = NewObject(name, parent, active);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    return t;
}

Image* MakeImage(const std::string& name, Transform* parent, bool active) {
    return NewObject(name, parent, active)->AddComponent<Image>();
}

Camera* MakeMainCamera(Transform* parent) {
    GameObject* go = NewObject(kMainCameraName, parent);
    go->SetTag("MainCamera");
    return go->AddComponent<Camera>();
}

Button* MakeButton(const std::string& name, Transform* parent, Behaviour* target,
                   const std::string& method, CallArg arg, bool active) {
    GameObject* go = NewObject(name, parent, active);
    // A Button is not itself a Graphic, so the Image is what lists the object for the pointer's
    // raycast.
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    b->onClick.Bind(Ref<Object>(target), method, std::move(arg));
    return b;
}

Slider* MakeSlider(const std::string& name, Transform* parent, float min, float max) {
    auto* s = NewObject(name, parent)->AddComponent<Slider>();
    // Only the limits are set; the value stays at the slider's initial 0 until a caller changes
    // it.
    s->minValue = min;
    s->maxValue = max;
    return s;
}

GameObject* MakeImagePanel(const std::string& name, Transform* parent, bool active) {
    return MakeImage(name, parent, active)->gameObject();
}

GameObject* MakeTitledPanel(const std::string& name, Transform* parent, const std::string& title,
                            bool active) {
    GameObject* g = MakeImagePanel(name, parent, active);
    // The title is a child named after the panel: "Shop" gets "ShopTitle". It shows and hides with
    // the panel.
    MakeText(name + "Title", g->transform(), title);
    return g;
}

GameObject* MakePlacedPanel(const std::string& name, Transform* parent, Vector2 anchorMin,
                            Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size,
                            bool raycast) {
    Image* image = MakeImage(name, parent);
    image->raycastTarget = raycast;
    image->color = Color(1, 1, 1, 0.9f);
    Place(image->gameObject(), anchorMin, anchorMax, pivot, position, size);
    return image->gameObject();
}

Button* MakePlacedButton(const std::string& name, Transform* parent, Behaviour* target,
                         const std::string& method, CallArg arg, Vector2 anchor, Vector2 position,
                         Vector2 size) {
    Button* b = MakeButton(name, parent, target, method, std::move(arg));
    // Both anchors are the same point, so they span nothing and `size` is the button's whole size.
    Place(b->gameObject(), anchor, anchor, {0.5f, 0.5f}, position, size);
    return b;
}

Button* MakeSelfButton(const std::string& name, Transform* parent, Behaviour* target,
                       const std::string& method, Vector2 anchor, Vector2 position, Vector2 size) {
    Button* b = MakePlacedButton(name, parent, target, method, {}, anchor, position, size);
    // The placed button already bound the method with an empty argument. The event is replaced
    // first, as a second binding beside that one would call the method twice per press.
    b->onClick = Event();
    // The argument is the button's own object, which exists only after the button is made, so it
    // cannot be passed in above.
    b->onClick.Bind(Ref<Object>(target), method, Ref<Object>(b->gameObject()));
    return b;
}

RectTransform* Place(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                     Vector2 position, Vector2 size) {
    // Reuses a rectangle the object already has, so placing it again overwrites the layout instead
    // of adding a second component.
    RectTransform* rt = go->GetOrAddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    // Added to the anchors' span: with anchors {0, 0} and {1, 1}, a zero size fills the parent,
    // while equal anchors make it the full size.
    rt->sizeDelta = size;
    return rt;
}

BoxCollider* MakeBlock(const std::string& name, Transform* parent, Vector3 center, Vector3 size) {
    GameObject* g = NewObject(name, parent);
    // The centre is a world position, even under a parent. The dimensions go to the collider, and
    // the object's scale is left alone.
    g->transform()->SetPosition(center);
    auto* box = g->AddComponent<BoxCollider>();
    box->size = size;
    return box;
}

BoxCollider* MakeFixedBlock(const std::string& name, Transform* parent, Vector3 center,
                            Vector3 size) {
    BoxCollider* box = MakeBlock(name, parent, center, size);
    box->gameObject()->SetNavigationStatic(true);
    return box;
}

AnimationClip MakeAnimClip(const std::string& name, float length, bool loop) {
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    return c;
}

Animation* AddAnimation(GameObject* go, std::initializer_list<AnimationClip> clips) {
    // Each call adds a new Animation component, so pass all of an object's clips together.
    auto* a = go->AddComponent<Animation>();
    for (const AnimationClip& c : clips)
        a->AddClip(c);
    return a;
}

AudioClipRef MakeAudioClip(const std::string& name, float seconds) {
    return std::make_shared<AudioClip>(name, seconds);
}

}  // namespace scenes
