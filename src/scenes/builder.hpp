// Small helpers for building scenes in code: panels, texts, images and buttons bound by name.
#pragma once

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

/// Gives `go` a rect transform with these anchors, pivot, anchored position and size.
platform::RectTransform* Place(platform::GameObject* go, platform::Vector2 anchorMin,
                               platform::Vector2 anchorMax, platform::Vector2 pivot,
                               platform::Vector2 position, platform::Vector2 size);

/// Name of the first camera object of a scene ("Main Camera", tagged "MainCamera").
inline constexpr const char* kMainCameraName = "Main Camera";

/// The scene's main camera: an object named kMainCameraName, tagged "MainCamera", under
/// `parent`.
platform::Camera* MakeMainCamera(platform::Transform* parent = nullptr);

}  // namespace scenes
