// The scene kit: small helpers for building scenes in code (objects, texts, images, panels,
// buttons bound by name, sliders, colliders, clips). Every scene builder uses these; a helper
// that a second builder needs moves here, under a name no other helper has.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/platform.hpp"

namespace scenes {

/// An empty object, optionally inactive, under `parent`.
platform::GameObject* NewObject(const std::string& name, platform::Transform* parent = nullptr,
                                bool active = true);
/// A UI text object.
platform::Text* MakeText(const std::string& name, platform::Transform* parent,
                         const std::string& text, bool active = true);
/// A UI image object.
platform::Image* MakeImage(const std::string& name, platform::Transform* parent,
                           bool active = true);
/// A button whose click calls `method` of `target` (with `arg` when given).
platform::Button* MakeButton(const std::string& name, platform::Transform* parent,
                             platform::Behaviour* target, const std::string& method,
                             platform::CallArg arg = {}, bool active = true);
/// A slider from `min` to `max`.
platform::Slider* MakeSlider(const std::string& name, platform::Transform* parent, float min,
                             float max);

// Panels: an object with an image, that other objects sit on.
/// A bare panel: an object with an image.
platform::GameObject* MakeImagePanel(const std::string& name, platform::Transform* parent,
                                     bool active = true);
/// A panel with a title: an image and a text "<name>Title" showing `title`; inactive unless
/// `active`, as most panels open on some event.
platform::GameObject* MakeTitledPanel(const std::string& name, platform::Transform* parent,
                                      const std::string& title, bool active = false);
/// A panel laid out by its rect transform, in a nearly opaque white; `raycast` false lets
/// pointer events through it.
platform::GameObject* MakePlacedPanel(const std::string& name, platform::Transform* parent,
                                      platform::Vector2 anchorMin, platform::Vector2 anchorMax,
                                      platform::Vector2 pivot, platform::Vector2 position,
                                      platform::Vector2 size, bool raycast = true);
/// A button of `size` centred at `position` from its `anchor`.
platform::Button* MakePlacedButton(const std::string& name, platform::Transform* parent,
                                   platform::Behaviour* target, const std::string& method,
                                   platform::CallArg arg, platform::Vector2 anchor,
                                   platform::Vector2 position, platform::Vector2 size);
/// A placed button whose click passes its own object to `method` of `target`.
platform::Button* MakeSelfButton(const std::string& name, platform::Transform* parent,
                                 platform::Behaviour* target, const std::string& method,
                                 platform::Vector2 anchor, platform::Vector2 position,
                                 platform::Vector2 size);

/// Gives `go` a rect transform with these anchors, pivot, anchored position and size.
platform::RectTransform* Place(platform::GameObject* go, platform::Vector2 anchorMin,
                               platform::Vector2 anchorMax, platform::Vector2 pivot,
                               platform::Vector2 position, platform::Vector2 size);

/// A solid box: an object at `center` with a box collider of `size`.
platform::BoxCollider* MakeBlock(const std::string& name, platform::Transform* parent,
                                 platform::Vector3 center, platform::Vector3 size);
/// A fixed part of the level (floor, wall, furniture): a solid block marked
/// navigation-static, so the navigation mesh is baked on and around it. Doors, items and
/// bodies are plain blocks, so agents walk through doorways.
platform::BoxCollider* MakeFixedBlock(const std::string& name, platform::Transform* parent,
                                      platform::Vector3 center, platform::Vector3 size);

/// An animation clip of `length` seconds.
platform::AnimationClip MakeAnimClip(const std::string& name, float length, bool loop = false);
/// Gives `go` an animation holding `clips`.
platform::Animation* AddAnimation(platform::GameObject* go,
                                  std::initializer_list<platform::AnimationClip> clips);
/// A sound of `seconds`.
platform::AudioClipRef MakeAudioClip(const std::string& name, float seconds);

/// Name of the first camera object of a scene ("Main Camera", tagged "MainCamera").
inline constexpr const char* kMainCameraName = "Main Camera";

/// The scene's main camera: an object named kMainCameraName, tagged "MainCamera", under
/// `parent`.
platform::Camera* MakeMainCamera(platform::Transform* parent = nullptr);

}  // namespace scenes
