// Small helpers of the colouring book: lookups by tag, showing and hiding children, two-digit
// numbers and a sound played at a point.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace game {

class CommonUtil {
  public:
    CommonUtil() = delete;
    /// Every active object with the tag, sorted by name.
    static std::vector<platform::GameObject*> FindSceneObjectsOfTag(const std::string& tag);
    /// The string comparison of the two names: negative, 0 or positive.
    static int CompareSceneObjects(const platform::GameObject* a, const platform::GameObject* b);
    /// Shows every direct child; nothing without a transform.
    static void EnableChildern(platform::Transform* transform);
    /// Hides every direct child; nothing without a transform.
    static void DisableChildern(platform::Transform* transform);
    /// The decimal text, with a "0" in front for 9 or less: 0 → 00, 7 → 07, 10 → 10.
    static std::string IntToString(int value);
    /// Plays the clip once on an object of its own at `postion`, destroyed after the clip's
    /// length; nothing without a clip or at volume 0.
    static void PlayOneShotClipAt(const platform::AudioClipRef& audioClip,
                                  platform::Vector3 postion, float volume);
};

}  // namespace game
