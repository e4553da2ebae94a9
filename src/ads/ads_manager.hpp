// The one component through which the game shows advertising, over the mediation network and
// the second ad network. Lives on a kept object of the splash scene for the whole run; loads
// and shows nothing until the remote settings call InitializeMaxlovin.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/admob_id.hpp"
#include "ads/reward_user_delegate.hpp"
#include "platform/platform.hpp"
#include "platform/services/ad_network.hpp"
#include "platform/services/mediation.hpp"

namespace game {

class AdsManager : public platform::Behaviour {
    PLATFORM_COMPONENT(AdsManager)

    using RewardUserDelegate = game::RewardUserDelegate;

    enum class AdLoadingStatus { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };
    enum class AdType { NoAds = 0, Ads = 1 };
    enum class BannerSize { Small = 0, Smart = 1, LeaderBoard = 2, Adaptive = 3 };
    enum class BannerPos {
        Top = 0,
        TopLeft = 1,
        TopRight = 2,
        Bottom = 3,
        BottomLeft = 4,
        BottomRight = 5
    };
    using AdViewPosition = platform::MediationAdViewPosition;

    // Class-wide state, one copy for the run.
    /// The ad manager that serves the run; reads as absent once it is gone.
    static platform::Ref<AdsManager> instance;
    /// Skip the next resume app-open ad once; set by ad clicks and dismissed full-screen ads.
    static bool OppenApp_Not_Shown;
    /// The reward slot shared by the rewarded interstitial and the rewarded video; replaced
    /// only by a rewarded request that finds its ad ready, never cleared.
    static RewardUserDelegate NotifyReward;
    /// When the 10 s resume gate last passed. Empty until then: the gate starts at the earliest
    /// time there is, so its first check passes.
    static std::optional<platform::UtcTime> TimeForAppOpenAds;
    /// The first-open app-open ad is still to be shown; no resume ad is tried meanwhile.
    static bool firstOpen;
    /// The mediation interstitial being shown is a rewarded interstitial.
    static bool interReward;
    /// The low-memory gate of the second network.
    static AdType adsStatus;
    /// Load state of the second network's banner and interstitial.
    static AdLoadingStatus smallBannerStatus;
    static AdLoadingStatus iAdStatus;
    static bool isSmallBannerLoaded;
    /// Puts the class-wide state back to its start values (a new run).
    static void ResetStatics();

    // Set in the scene. Identifiers come from the build's settings.
    bool isShowBanner = false;
    std::string MaxSdkKey;
    std::string LovinBanner;
    std::string LovinBanner2;
    std::string LovinMRec;
    std::string LovinInterstitial;
    std::string LovinRewarded;
    std::string LovinAppOpen;
    AdViewPosition _BannerPosition = AdViewPosition::TopCenter;
    AdViewPosition _BannerPosition2 = AdViewPosition::TopCenter;
    AdViewPosition _MRecPosition = AdViewPosition::BottomLeft;
    // Run time: the mediation slots have loaded.
    bool isBannerShowing = false;
    bool isBanner2Showing = false;
    bool isMRecShowing = false;
    int32_t interstitialRetryAttempt = 0;
    int32_t rewardedRetryAttempt = 0;
    /// The no-ad panel, shown for 1 s when a rewarded video cannot show.
    platform::Ref<platform::GameObject> NoAdLoaded;
    // Written by the remote settings before InitializeMaxlovin.
    bool isAdmobBanner = false;
    bool isAdmobAppOpen = false;
    platform::AdNetworkPosition AdmobBannerPos = platform::AdNetworkPosition::Top;
    BannerPos _AdmobBannerPos = BannerPos::Top;
    BannerSize _AdmobBannerSize = BannerSize::Small;
    /// Size of the second network's banner; unset for an unknown `_AdmobBannerSize`.
    std::optional<platform::AdNetworkSize> bannerSize;
    AdmobId ADMOB_ID;
    bool isAdmobInitialized = false;
    bool isAdmobBannerInitialized = false;
    /// The one banner view of the second network, or none.
    std::shared_ptr<platform::AdNetworkBannerView> banner;
    /// The loaded interstitial of the second network, or none.
    std::shared_ptr<platform::AdNetworkFullScreenAd> interstitialAd;
    /// The second network's app-open ads of the batch still out, in load order; an entry is
    /// empty once its ad is destroyed.
    std::vector<std::shared_ptr<platform::AdNetworkFullScreenAd>> appOpenAd;
    /// How many second-network app-open ads one batch requests (at least 1).
    int32_t TempCounte = 0;

    /// Keeps the screen awake; the first manager registers and persists, a later one destroys
    /// its object; sets the low-memory gate and the second network's banner size and position.
    void Awake() override;
    /// Clears the skip-next-app-open flag and the pending rewarded interstitial.
    void Start() override;
    /// Destroys the second network's banner view and marks it unloaded.
    void OnDisable() override;
    /// Detaches every SDK handler it attached.
    void OnDestroy() override;
    /// A focus gain unpauses the audio listener, then tries a resume app-open ad unless the
    /// first-open ad is still due, a skip is pending or the 10 s gate is closed.
    void OnApplicationFocus(bool hasFocus) override;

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
    /// Banner slot 1 when loaded, then the second banner slot.
    void ShowSmallBanner();
    /// Hides banner slot 1 and the second banner slot; no gate.
    void HideSmallBanner();
    /// The medium rectangle at `_MRecPosition`, when loaded.
    void ShowMediumBanner();
    /// Hides the medium rectangle; no gate.
    void HideMediumBanner();
    /// Shows the mediation app-open ad when ready, else starts a load.
    void ShowAppOpen();

    // Banners and the medium rectangle.
    /// Hides the medium rectangle, moves it to `position` and shows it; no gate.
    void ResetMediumBannerPos(AdViewPosition position);
    /// Mediation banner slot 2: shows it when reachable and loaded, or hides it.
    void ShowSmallBanner2();
    /// Hides mediation banner slot 2; no gate.
    void HideSmallBanner2();
    /// The second network's banner view: shows the one held, or requests one.
    void ShowAdmobSmallBanner();
    /// As ShowAdmobSmallBanner, after moving the view's position to `position`.
    void ShowAdmobSmallBanner(BannerPos position);
    void HideAdmobSmallBanner();
    /// Second-network banner request with its gates.
    void LoadAdmobSmallBanner();
    /// Replaces the held banner view by a new one for `id` and requests it.
    void LoadAdmobBannerAd(const std::string& id);
    void DestroyBannerAd();
    /// Moves mediation banner slot 1 or 2 to `position` and shows it.
    void ResetBannerPos(AdViewPosition position);
    void ResetBanner2Pos(AdViewPosition position);
    /// Sets `AdmobBannerPos` from `position` without moving a shown view.
    void SetBannerPos(BannerPos position);
    /// A second-network banner view is held.
    bool IsBannerAdAvailable() const { return banner != nullptr; }
    /// The second network's banner has loaded.
    bool IsAdmobSmallBannerReady() const { return isSmallBannerLoaded; }
    // Set-up steps run by the mediation-initialised handler: each attaches its format's
    // handlers (once) and creates the ad view; the Load steps only create it.
    void InitializeSmallBanner();
    void LoadSmallBanner();
    void InitializeSmallBanner2();
    void LoadSmallBanner2();
    void InitializeMediumBanner();
    void LoadMediumBanner();

    // Interstitials.
    /// Mediation load when reachable; also the delayed retry, called by name.
    void LoadInterstitial();
    /// Second-network interstitial request with its gates.
    void LoadAdmobInterstitial();
    /// Replaces the second network's interstitial by a new load for `id`.
    void LoadInterAd(const std::string& id);
    void DestroyInterstitialAd();
    /// The second network's interstitial is held and can be shown.
    bool IsInterstitialAdAvailable() const;
    /// Same as IsInterstitialAdAvailable.
    bool IsInterstitialAdReady() const { return IsInterstitialAdAvailable(); }

    // App-open ads.
    /// Mediation app-open load when reachable.
    void LoadAppOpen();
    void OnAppOpenLoadedEvent(const std::string& adUnitId, const platform::MediationAdInfo& adInfo);
    /// Reloads after each dismissal; sets no skip of the next resume ad.
    void OnAppOpenDismissedEvent(const std::string& adUnitId,
                                 const platform::MediationAdInfo& adInfo);
    void OnAppOpenClickedEvent(const std::string& adUnitId,
                               const platform::MediationAdInfo& adInfo);
    /// Shows every showable ad of the second network's app-open list, last to first; does
    /// not test reachability.
    void ShowAdmobAppOpenAd();
    /// Second-network batch request with its gates.
    void LoadAdmobAppOpenAd();
    /// Destroys the app-open list and requests a new batch of `TempCounte` ads for `id`.
    void LoadAdmobOpenAd(const std::string& id);
    /// The entry at `index` holds an ad that can be shown.
    bool IsAppOpenAdAvailable(int32_t index) const;
    /// Destroys the ad at `index` and empties that entry.
    void DestroyAppOpenAd(int32_t index);
    /// The resume gate: passes, and stamps the time, when more than 10 s of UTC time went by
    /// since it last passed.
    bool isDealayCompleteForAppOpenAds();
    /// Stamps the current UTC time as the gate's last pass.
    void setTime1ForAds();

    // Rewarded video.
    /// Load when reachable; also the delayed retry, called by name.
    void LoadRewardedVideo();

    // No-ad panel.
    /// Shows the panel for 1 s from now, restarting the second if it is up.
    void EnableNoAdLoaded();
    /// Hides the panel and cancels its pending hide.
    void DisanleNoAd();

    // Start-up steps.
    /// The mediation SDK reported initialisation.
    void OnMediationInitialized(const platform::MediationSdkConfiguration& configuration);
    /// The second network reported its adapters.
    void OnAdmobInitialized(const platform::AdapterStatusMap& status);
    /// Acts for the second network's own adapter: marks it ready and makes the first requests.
    void MediationAdapterConsent(const std::string& name);

    // Handlers of the mediation SDK's events: each logs the event; loads and failures update the
    // format's loaded flag or retry count, clicks and dismissals skip the next resume app-open
    // ad.
    void OnBannerAdLoadedEvent(const std::string& adUnitId,
                               const platform::MediationAdInfo& adInfo);
    void OnBannerAdFailedEvent(const std::string& adUnitId,
                               const platform::MediationErrorInfo& errorInfo);
    void OnBannerAdClickedEvent(const std::string& adUnitId,
                                const platform::MediationAdInfo& adInfo);
    void OnBannerAdLoadedEvent2(const std::string& adUnitId,
                                const platform::MediationAdInfo& adInfo);
    void OnBannerAdFailedEvent2(const std::string& adUnitId,
                                const platform::MediationErrorInfo& errorInfo);
    void OnBannerAdClickedEvent2(const std::string& adUnitId,
                                 const platform::MediationAdInfo& adInfo);
    void OnMRecAdLoadedEvent(const std::string& adUnitId, const platform::MediationAdInfo& adInfo);
    void OnMRecAdFailedEvent(const std::string& adUnitId,
                             const platform::MediationErrorInfo& errorInfo);
    void OnMRecAdClickedEvent(const std::string& adUnitId, const platform::MediationAdInfo& adInfo);
    void OnInterstitialLoadedEvent(const std::string& adUnitId,
                                   const platform::MediationAdInfo& adInfo);
    void OnInterstitialFailedEvent(const std::string& adUnitId,
                                   const platform::MediationErrorInfo& errorInfo);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId,
                                          const platform::MediationErrorInfo& errorInfo,
                                          const platform::MediationAdInfo& adInfo);
    void OnInterstitialDismissedEvent(const std::string& adUnitId,
                                      const platform::MediationAdInfo& adInfo);
    void OnInterstitialAdClickedEvent(const std::string& adUnitId,
                                      const platform::MediationAdInfo& adInfo);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId,
                                 const platform::MediationAdInfo& adInfo);
    void OnRewardedAdFailedEvent(const std::string& adUnitId,
                                 const platform::MediationErrorInfo& errorInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                          const platform::MediationErrorInfo& errorInfo,
                                          const platform::MediationAdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId,
                                  const platform::MediationAdInfo& adInfo);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId,
                                    const platform::MediationAdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId,
                                         const platform::MediationReward& reward,
                                         const platform::MediationAdInfo& adInfo);
    /// The paid-impression report: one analytics event and one revenue report per impression.
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const platform::MediationAdInfo& adInfo);

  private:
    /// Set-up of the mediation app-open ad: its handlers, then the first load.
    void InitializeAppOppen();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    // Each format's handlers are attached once for the manager's life, whatever the number of
    // initialisations, so no event is handled twice.
    void AttachSmallBannerHandlers();
    void AttachSmallBanner2Handlers();
    void AttachMediumBannerHandlers();
    void AttachInterstitialHandlers();
    void AttachRewardedHandlers();
    void AttachAppOpenHandlers();
    void OnAdmobAppOpenLoaded(std::shared_ptr<platform::AdNetworkFullScreenAd> ad,
                              const std::optional<platform::AdNetworkError>& error);
    void OnAdmobInterstitialLoaded(std::shared_ptr<platform::AdNetworkFullScreenAd> ad,
                                   const std::optional<platform::AdNetworkError>& error);
    /// `handler` (called as handler(manager, args...)) held by the manager's handle, so that a
    /// call after the manager is gone does nothing: every callback the manager hands a network
    /// goes through it.
    template <class Handler>
    auto Guarded(Handler handler);
    /// Adds a guarded handler to an event of a network itself and removes it when the manager
    /// goes. An event of a banner view or a loaded ad goes with its owner and takes Guarded.
    template <class Event, class Handler>
    void Attach(Event& event, Handler handler);

    bool sdkInitHandlerAttached_ = false;
    bool bannerHandlersAttached_ = false;
    bool banner2HandlersAttached_ = false;
    bool mrecHandlersAttached_ = false;
    bool interHandlersAttached_ = false;
    bool rewardedHandlersAttached_ = false;
    bool appOpenHandlersAttached_ = false;
    std::vector<std::function<void()>> detach_;
};

}  // namespace game
