#include "scenes/builder.hpp"

namespace scenes {

using namespace platform;

GameObject* NewObject(const std::string& name, Transform* parent, bool active) {
    GameObject* go = GameObject::New(name, parent);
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
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    b->onClick.Bind(Ref<Object>(target), method, std::move(arg));
    return b;
}

RectTransform* Place(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                     Vector2 position, Vector2 size) {
    RectTransform* rt = go->GetOrAddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

}  // namespace scenes
