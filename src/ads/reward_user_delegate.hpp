// The reward callback a caller hands to a rewarded ad request.
#pragma once

#include <functional>

#include "platform/core/object.hpp"

namespace game {

/// A callback with no arguments bound to the component that asked for the reward. Once that
/// component is gone the callback does nothing, so a late reward never calls freed code.
class RewardUserDelegate {
  public:
    RewardUserDelegate() = default;
    RewardUserDelegate(platform::Object* owner, std::function<void()> call)
        : owner_(owner), call_(std::move(call)) {}
    /// Binds a method of the owner: RewardUserDelegate(this, &Shop::UnlockReward).
    template <class C>
    RewardUserDelegate(C* owner, void (C::*method)())
        : owner_(owner), call_([owner, method] { (owner->*method)(); }) {}

    /// True when a callback is set and its owner is still alive.
    explicit operator bool() const { return call_ && owner_; }
    /// Runs the callback; nothing when empty or when the owner is gone.
    void operator()() const {
        if (*this) call_();
    }

  private:
    platform::Ref<platform::Object> owner_;
    std::function<void()> call_;
};

}  // namespace game
