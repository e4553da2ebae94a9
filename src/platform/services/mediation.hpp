// The mediation network's SDK as the game sees it: consent, SDK key, initialisation with its
// event; banners and the medium rectangle, which load by themselves once created; the
// interstitial, rewarded and app-open ads (load, is-ready, show); and their events. The
// simulated backend records every call and answers after a set number of frames as the
// runner or a test chose: fill, no inventory or error; watched or closed early; what an
// impression pays.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/application.hpp"
#include "platform/services/service_common.hpp"

namespace platform {

/// The mediation SDK's nine screen anchors for banners and the medium rectangle.
enum class MediationAdViewPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8
};
const char* ToString(MediationAdViewPosition position);

/// What the SDK tells about a shown or loaded ad; revenue is in US dollars.
struct MediationAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;
};

/// A load or display failure, with the SDK's error code.
struct MediationErrorInfo {
    int Code = 0;
    std::string Message;
};

/// The reward a rewarded ad grants.
struct MediationReward {
    std::string Label;
    int Amount = 0;
};

/// What the SDK reports when it has started.
struct MediationSdkConfiguration {
    bool IsSuccessfullyInitialized = true;
};

/// Events of a banner or the medium rectangle; every such ad unit shares them.
struct MediationAdViewEvents {
    ServiceEvent<std::string, MediationAdInfo> OnAdLoadedEvent;
    ServiceEvent<std::string, MediationErrorInfo> OnAdLoadFailedEvent;
    ServiceEvent<std::string, MediationAdInfo> OnAdClickedEvent;
    ServiceEvent<std::string, MediationAdInfo> OnAdRevenuePaidEvent;
};

/// Events of a full-screen format (interstitial, app-open).
struct MediationFullscreenEvents {
    ServiceEvent<std::string, MediationAdInfo> OnAdLoadedEvent;
    ServiceEvent<std::string, MediationErrorInfo> OnAdLoadFailedEvent;
    ServiceEvent<std::string, MediationErrorInfo, MediationAdInfo> OnAdDisplayFailedEvent;
    ServiceEvent<std::string, MediationAdInfo> OnAdDisplayedEvent;
    ServiceEvent<std::string, MediationAdInfo> OnAdClickedEvent;
    ServiceEvent<std::string, MediationAdInfo> OnAdHiddenEvent;
    ServiceEvent<std::string, MediationAdInfo> OnAdRevenuePaidEvent;
};

/// Events of the rewarded format: the full-screen ones and the reward.
struct MediationRewardedEvents : MediationFullscreenEvents {
    ServiceEvent<std::string, MediationReward, MediationAdInfo> OnAdReceivedRewardEvent;
};

/// The mediation SDK. Events are raised on the main thread.
class MediationService {
  public:
    virtual ~MediationService() = default;

    ServiceEvent<MediationSdkConfiguration> OnSdkInitializedEvent;
    MediationAdViewEvents Banner;
    MediationAdViewEvents MRec;
    MediationFullscreenEvents Interstitial;
    MediationRewardedEvents Rewarded;
    MediationFullscreenEvents AppOpen;

    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetSdkKey(std::string_view key) = 0;
    /// Starts the SDK with no list of ad units; OnSdkInitializedEvent follows.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    /// Creates a banner, which then loads by itself and stays hidden until shown.
    virtual void CreateBanner(std::string_view adUnitId, MediationAdViewPosition position) = 0;
    virtual void SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                                         std::string_view value) = 0;
    virtual void SetBannerWidth(std::string_view adUnitId, float width) = 0;
    virtual void ShowBanner(std::string_view adUnitId) = 0;
    virtual void HideBanner(std::string_view adUnitId) = 0;
    virtual void UpdateBannerPosition(std::string_view adUnitId,
                                      MediationAdViewPosition position) = 0;

    /// Creates the medium rectangle, which loads by itself and stays hidden until shown.
    virtual void CreateMRec(std::string_view adUnitId, MediationAdViewPosition position) = 0;
    virtual void ShowMRec(std::string_view adUnitId) = 0;
    virtual void HideMRec(std::string_view adUnitId) = 0;
    virtual void UpdateMRecPosition(std::string_view adUnitId,
                                    MediationAdViewPosition position) = 0;

    virtual void LoadInterstitial(std::string_view adUnitId) = 0;
    virtual bool IsInterstitialReady(std::string_view adUnitId) const = 0;
    virtual void ShowInterstitial(std::string_view adUnitId, std::string_view placement = {},
                                  std::string_view customData = {}) = 0;

    virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
    virtual bool IsRewardedAdReady(std::string_view adUnitId) const = 0;
    virtual void ShowRewardedAd(std::string_view adUnitId, std::string_view placement = {},
                                std::string_view customData = {}) = 0;

    virtual void LoadAppOpenAd(std::string_view adUnitId) = 0;
    virtual bool IsAppOpenAdReady(std::string_view adUnitId) const = 0;
    virtual void ShowAppOpenAd(std::string_view adUnitId, std::string_view placement = {},
                               std::string_view customData = {}) = 0;
};

/// Error codes of the simulated mediation SDK.
struct MediationErrorCode {
    static constexpr int NoFill = 204;
    static constexpr int Unspecified = -1;
    static constexpr int AdNotReady = -24;
    static constexpr int DisplayFailed = -23;
};

/// The ad formats as the SDK names them in its ad information.
struct MediationFormat {
    static constexpr const char* Banner = "BANNER";
    static constexpr const char* MRec = "MREC";
    static constexpr const char* Interstitial = "INTER";
    static constexpr const char* Rewarded = "REWARDED";
    static constexpr const char* AppOpen = "APPOPEN";
};

/// In-process stand-in for the mediation SDK.
class SimulatedMediation : public MediationService, public Module {
  public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Mediation;
    /// What the runner or a test sets.
    struct Settings {
        AdFill fill = AdFill::Fill;
        /// Per format (MediationFormat names); overrides `fill`.
        std::map<std::string, AdFill, std::less<>> fillByFormat;
        AdEnding ending = AdEnding::Watched;
        /// A show of a ready full-screen ad fails to display.
        bool displayFails = false;
        /// What each impression pays, in US dollars.
        double revenuePerImpression = 0.0025;
        /// The demand network reported for every impression.
        std::string networkName = "SimulatedDemand";
        /// Frames between a call and each event that answers it.
        int latencyFrames = 2;
        /// A full-screen ad takes the app's focus while it is up, as on a device.
        bool fullScreenTakesFocus = true;
    };
    Settings settings;

    // MediationService
    void SetHasUserConsent(bool consent) override;
    void SetSdkKey(std::string_view key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    void CreateBanner(std::string_view adUnitId, MediationAdViewPosition position) override;
    void SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                                 std::string_view value) override;
    void SetBannerWidth(std::string_view adUnitId, float width) override;
    void ShowBanner(std::string_view adUnitId) override;
    void HideBanner(std::string_view adUnitId) override;
    void UpdateBannerPosition(std::string_view adUnitId, MediationAdViewPosition position) override;
    void CreateMRec(std::string_view adUnitId, MediationAdViewPosition position) override;
    void ShowMRec(std::string_view adUnitId) override;
    void HideMRec(std::string_view adUnitId) override;
    void UpdateMRecPosition(std::string_view adUnitId, MediationAdViewPosition position) override;
    void LoadInterstitial(std::string_view adUnitId) override;
    bool IsInterstitialReady(std::string_view adUnitId) const override;
    void ShowInterstitial(std::string_view adUnitId, std::string_view placement,
                          std::string_view customData) override;
    void LoadRewardedAd(std::string_view adUnitId) override;
    bool IsRewardedAdReady(std::string_view adUnitId) const override;
    void ShowRewardedAd(std::string_view adUnitId, std::string_view placement,
                        std::string_view customData) override;
    void LoadAppOpenAd(std::string_view adUnitId) override;
    bool IsAppOpenAdReady(std::string_view adUnitId) const override;
    void ShowAppOpenAd(std::string_view adUnitId, std::string_view placement,
                       std::string_view customData) override;

    // What happened, for tests and the runner's summary.
    /// Every call, in order; operation names are the interface's.
    const ServiceCallLog& log() const { return log_; }
    bool consent() const { return consent_; }
    bool sdkKeySet() const { return sdkKeySet_; }
    /// State of a banner or medium rectangle as the SDK keeps it.
    struct AdView {
        MediationAdViewPosition position = MediationAdViewPosition::TopCenter;
        std::map<std::string, std::string, std::less<>> extras;
        float width = 0;
        bool loaded = false;
        bool visible = false;
    };
    const AdView* FindBanner(std::string_view adUnitId) const;
    const AdView* FindMRec(std::string_view adUnitId) const;
    /// Paid impressions raised, and rewards granted, so far.
    int impressions() const { return impressions_; }
    int rewards() const { return rewards_; }
    /// Makes a full-screen unit ready at once, as if a load had succeeded (no event).
    void MakeReady(std::string_view format, std::string_view adUnitId);

  private:
    struct FullScreenUnit {
        bool loading = false;
        bool ready = false;
        bool showing = false;
    };
    AdFill FillFor(std::string_view format) const;
    MediationAdInfo Info(std::string_view format, std::string_view adUnitId) const;
    void Later(int steps, std::function<void()> work);
    void CreateView(std::map<std::string, AdView, std::less<>>& views,
                    MediationAdViewEvents& events, const char* format, std::string_view adUnitId,
                    MediationAdViewPosition position);
    void ShowView(std::map<std::string, AdView, std::less<>>& views, MediationAdViewEvents& events,
                  const char* format, std::string_view adUnitId);
    void Impression(MediationAdViewEvents& events, const char* format, std::string adUnitId);
    void Load(std::map<std::string, FullScreenUnit, std::less<>>& units,
              MediationFullscreenEvents& events, const char* format, std::string_view adUnitId);
    void Show(std::map<std::string, FullScreenUnit, std::less<>>& units,
              MediationFullscreenEvents& events, const char* format, std::string_view adUnitId,
              bool rewarded);
    static bool Ready(const std::map<std::string, FullScreenUnit, std::less<>>& units,
                      std::string_view adUnitId);

    ServiceCallLog log_;
    bool consent_ = false;
    bool sdkKeySet_ = false;
    bool initialized_ = false;
    int impressions_ = 0;
    int rewards_ = 0;
    std::map<std::string, AdView, std::less<>> banners_;
    std::map<std::string, AdView, std::less<>> mrecs_;
    std::map<std::string, FullScreenUnit, std::less<>> interstitials_;
    std::map<std::string, FullScreenUnit, std::less<>> rewarded_;
    std::map<std::string, FullScreenUnit, std::less<>> appOpen_;
};

/// The mediation SDK of the current run.
struct Mediation {
    static MediationService& Service();
};

/// The current run's simulated mediation backend, which runner options and tests set and read.
inline SimulatedMediation& MediationState() {
    return Application::Current().GetModule<SimulatedMediation>();
}

}  // namespace platform
