// A rewarded video on request, with the ad manager found when it was created; its reward only
// writes a line.
#pragma once

#include "ads/ads_manager.hpp"
#include "platform/platform.hpp"

namespace game {

class RewardedVideoAdz : public platform::Behaviour {
    PLATFORM_COMPONENT(RewardedVideoAdz)
    void Awake() override;
    /// Reachable: asks for a rewarded video that pays GiveReward.
    void ShowRewarded();
    /// The reward: a line on the log, nothing else.
    void GiveReward();

  private:
    platform::Ref<AdsManager> mediation;
};

}  // namespace game
