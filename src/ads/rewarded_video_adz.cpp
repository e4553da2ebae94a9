/*
 * Asks the ad manager for a rewarded video and hands it a callback bound to this component, so the
 * reward comes back through GiveReward. Without a manager, or offline, a request is dropped and no
 * reward follows.
 */
#include "ads/rewarded_video_adz.hpp"

#include "ads/network_reachable.hpp"

namespace game {

using namespace platform;

const MethodTable& RewardedVideoAdz::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {{"ShowRewarded", &RewardedVideoAdz::ShowRewarded},
                                    {"GiveReward", &RewardedVideoAdz::GiveReward}});
    return table;
}

void RewardedVideoAdz::Awake() {
    mediation = FindObjectOfType<AdsManager>();
}

void RewardedVideoAdz::ShowRewarded() {
    if (mediation && NetworkReachable())
        mediation->ShowRewardedVideo(RewardUserDelegate(this, &RewardedVideoAdz::GiveReward));
}

void RewardedVideoAdz::GiveReward() {
    Debug::Log("Give Your Reward Here");
}

}  // namespace game
