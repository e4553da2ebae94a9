/*
 * Groups helpers that keep no data between calls; FindSceneObjectsOfTag takes its order from
 * CompareSceneObjects.
 */
#include "colouring/common_util.hpp"

#include <algorithm>

namespace game {

using namespace platform;

std::vector<GameObject*> CommonUtil::FindSceneObjectsOfTag(const std::string& tag) {
    std::vector<GameObject*> found = GameObject::FindGameObjectsWithTag(tag);
    // A stable sort leaves objects with equal names in the order of the lookup. Names compare
    // character by character, so "Item10" comes before "Item2".
    std::stable_sort(found.begin(), found.end(), [](const GameObject* a, const GameObject* b) {
        return CompareSceneObjects(a, b) < 0;
    });
    return found;
}

int CommonUtil::CompareSceneObjects(const GameObject* a, const GameObject* b) {
    // Both pointers are dereferenced, so neither may be null.
    return a->name().compare(b->name());
}

void CommonUtil::EnableChildern(Transform* transform) {
    if (!transform) return;
    // The loop runs over a copy of the child list, so it still holds if activating a child changes
    // the hierarchy.
    for (Transform* child : std::vector<Transform*>(transform->children()))
        child->gameObject()->SetActive(true);
}

void CommonUtil::DisableChildern(Transform* transform) {
    if (!transform) return;
    for (Transform* child : std::vector<Transform*>(transform->children()))
        child->gameObject()->SetActive(false);
}

std::string CommonUtil::IntToString(int value) {
    std::string text = std::to_string(value);
    if (value <= 9) text.insert(text.begin(), '0');
    return text;
}

void CommonUtil::PlayOneShotClipAt(const AudioClipRef& audioClip, Vector3 postion, float volume) {
    if (!audioClip || volume == 0) return;
    GameObject* go = GameObject::New("one shot audio");
    go->transform()->SetPosition(postion);
    AudioSource* source = go->AddComponent<AudioSource>();
    source->SetClip(audioClip);
    source->volume = volume;
    source->loop = false;
    source->rolloffMode = AudioRolloffMode::Linear;
    source->Play();
    // The delayed destruction is set up right here, so the caller has no object to keep or clean
    // up.
    Object::Destroy(go, audioClip->length());
}

}  // namespace game
