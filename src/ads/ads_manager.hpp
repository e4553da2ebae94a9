// The one component through which the game shows advertising, over the mediation network and
// the second ad network. Lives on a kept object of the splash scene for the whole run.
#pragma once

#include "ads/reward_user_delegate.hpp"
#include "platform/platform.hpp"

namespace game {

class AdsManager : public platform::Behaviour {
    PLATFORM_COMPONENT(AdsManager)

    using RewardUserDelegate = game::RewardUserDelegate;

    enum class AdLoadingStatus { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };
    enum class AdType { NoAds = 0, Ads = 1 };
    enum class BannerSize { Small = 0, Smart = 1, LeaderBoard = 2, Adaptive = 3 };
    enum class BannerPos { Top = 0, TopLeft = 1, TopRight = 2, Bottom = 3, BottomLeft = 4, BottomRight = 5 };

    /// The ad manager that serves the run; reads as absent once it is gone.
    static platform::Ref<AdsManager> instance;
    /// The reward slot shared by the rewarded interstitial and the rewarded video.
    static RewardUserDelegate NotifyReward;

    // Public operations used by the rest of the game. Each tests its gate first.
    /// Starts both ad networks; called by the remote settings after each completed fetch.
    void InitializeMaxlovin();
    /// Shows the mediation interstitial when one is ready, else starts a load.
    void ShowInterstitial();
    /// Rewarded interstitial: the callback runs when the shown interstitial is dismissed.
    void ShowInterstitial(RewardUserDelegate callback);
    /// The callback runs on the network's reward event; without a ready ad, the no-ad panel.
    void ShowRewardedVideo(RewardUserDelegate callback);
    /// The second network's interstitial (menus and cutscenes).
    void ShowAdmobInterstitial();
    void ShowSmallBanner();
    void HideSmallBanner();
    void ShowMediumBanner();
    void HideMediumBanner();

    // Written by the remote settings before InitializeMaxlovin.
    bool isAdmobBanner = false;
    bool isAdmobAppOpen = false;
};

}  // namespace game
