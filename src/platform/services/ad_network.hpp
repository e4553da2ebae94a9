// The second ad network's SDK as the game sees it: initialisation reporting an ordered map of
// adapter states; banner views (sizes including an anchored adaptive one, seven positions);
// interstitial and app-open loads answered by a callback with an ad or an error; their
// full-screen events; paid values in micro-units of a currency. The simulated backend records
// every call and answers after a set number of frames as the runner or a test chose.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/application.hpp"
#include "platform/services/service_common.hpp"

namespace platform {

/// The second network's banner positions, numbered as the SDK numbers them.
enum class AdNetworkPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};
const char* ToString(AdNetworkPosition position);

/// A banner size; the anchored adaptive size takes its width from the screen.
struct AdNetworkSize {
    enum class Kind { Banner, SmartBanner, Leaderboard, AnchoredAdaptive };
    Kind kind = Kind::Banner;
    int width = 320;
    int height = 50;

    static AdNetworkSize Banner() { return {Kind::Banner, 320, 50}; }
    static AdNetworkSize SmartBanner() { return {Kind::SmartBanner, -1, -2}; }
    static AdNetworkSize Leaderboard() { return {Kind::Leaderboard, 728, 90}; }
    /// The adaptive banner anchored to the screen edge for the current orientation.
    static AdNetworkSize CurrentOrientationAnchoredAdaptive(int width);
    bool operator==(const AdNetworkSize&) const = default;
};

/// A plain ad request: no keywords, no extras.
struct AdNetworkRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

/// A load or show failure, with the SDK's error code.
struct AdNetworkError {
    int code = 0;
    std::string message;
    const std::string& GetMessage() const { return message; }
};

/// A paid value: `Value` micro-units of `CurrencyCode`.
struct AdNetworkValue {
    std::string CurrencyCode;
    int64_t Value = 0;
};

/// Which ad source served a paid ad, as the SDK's response information tells it.
struct AdapterResponseInfo {
    std::string AdSourceName;
};

/// How one mediation adapter of the second network came up.
enum class AdapterState { NotReady, Ready };
struct AdapterStatus {
    AdapterState InitializationState = AdapterState::NotReady;
    std::string Description;
};
/// The adapter states reported at initialisation, in the SDK's order.
using AdapterStatusMap = std::vector<std::pair<std::string, AdapterStatus>>;

/// Events of an ad shown full screen (interstitial, app-open).
struct AdNetworkFullScreenEvents {
    ServiceEvent<> OnAdFullScreenContentOpened;
    ServiceEvent<> OnAdFullScreenContentClosed;
    ServiceEvent<> OnAdImpressionRecorded;
    ServiceEvent<> OnAdClicked;
    ServiceEvent<AdNetworkError> OnAdFullScreenContentFailed;
    ServiceEvent<AdNetworkValue> OnAdPaid;
};

/// A banner view of the second network. Destroyed views raise no more events.
class AdNetworkBannerView {
  public:
    virtual ~AdNetworkBannerView() = default;
    ServiceEvent<> OnBannerAdLoaded;
    ServiceEvent<AdNetworkError> OnBannerAdLoadFailed;
    ServiceEvent<> OnAdImpressionRecorded;
    ServiceEvent<> OnAdClicked;
    ServiceEvent<> OnAdFullScreenContentOpened;
    ServiceEvent<> OnAdFullScreenContentClosed;
    ServiceEvent<AdNetworkValue> OnAdPaid;

    virtual void LoadAd(const AdNetworkRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual void SetPosition(AdNetworkPosition position) = 0;
};

/// A loaded full-screen ad of the second network (interstitial or app-open).
class AdNetworkFullScreenAd : public AdNetworkFullScreenEvents {
  public:
    virtual ~AdNetworkFullScreenAd() = default;
    /// True while the ad is loaded, not yet shown and not destroyed.
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

/// Answers a full-screen load: the ad, or no ad and the error (or neither, as the SDK may).
using AdNetworkLoadCallback =
    std::function<void(std::shared_ptr<AdNetworkFullScreenAd> ad, std::optional<AdNetworkError>)>;

/// The second network's SDK. Callbacks and events run on the main thread.
class AdNetworkService {
  public:
    virtual ~AdNetworkService() = default;
    virtual void Initialize(std::function<void(const AdapterStatusMap&)> onInitialized) = 0;
    virtual std::shared_ptr<AdNetworkBannerView> CreateBannerView(std::string_view adUnitId,
                                                                  const AdNetworkSize& size,
                                                                  AdNetworkPosition position) = 0;
    virtual void LoadInterstitial(std::string_view adUnitId, const AdNetworkRequest& request,
                                  AdNetworkLoadCallback callback) = 0;
    virtual void LoadAppOpenAd(std::string_view adUnitId, const AdNetworkRequest& request,
                               AdNetworkLoadCallback callback) = 0;
};

/// Error codes of the simulated second network.
struct AdNetworkErrorCode {
    static constexpr int Internal = 0;
    static constexpr int NoFill = 3;
    static constexpr int AlreadyUsed = 19;
};

/// In-process stand-in for the second network's SDK.
class SimulatedAdNetwork : public AdNetworkService, public Module {
  public:
    static constexpr ModuleSlot kSlot = ModuleSlot::AdNetwork;
    /// What answers a load besides an ad or an error: `Nothing` calls back with neither.
    enum class LoadAnswer { AsFill, Nothing };
    struct Settings {
        AdFill fill = AdFill::Fill;
        /// The answers of the next full-screen loads, in order; `fill` answers the rest.
        std::deque<AdFill> nextFills;
        LoadAnswer answer = LoadAnswer::AsFill;
        /// The adapter map reported at initialisation, in order.
        AdapterStatusMap adapters = {
            {"sim.partner.PartnerAdapter", {AdapterState::NotReady, "Adapter timed out"}},
            {"sim.ads.MobileAds", {AdapterState::Ready, "Ready"}},
        };
        /// What each impression pays, in micro-units of `currency`.
        int64_t paidMicros = 2500;
        std::string currency = "USD";
        int latencyFrames = 2;
        /// A full-screen ad takes the app's focus while it is up, as on a device.
        bool fullScreenTakesFocus = true;
    };
    Settings settings;

    void Initialize(std::function<void(const AdapterStatusMap&)> onInitialized) override;
    std::shared_ptr<AdNetworkBannerView> CreateBannerView(std::string_view adUnitId,
                                                          const AdNetworkSize& size,
                                                          AdNetworkPosition position) override;
    void LoadInterstitial(std::string_view adUnitId, const AdNetworkRequest& request,
                          AdNetworkLoadCallback callback) override;
    void LoadAppOpenAd(std::string_view adUnitId, const AdNetworkRequest& request,
                       AdNetworkLoadCallback callback) override;

    /// Every call, in order, banner views' and loaded ads' calls included.
    const ServiceCallLog& log() const { return log_; }
    /// For the backend's own banner views and ads, which record their calls here.
    ServiceCallLog& mutableLog() { return log_; }
    /// Paid impressions raised so far, banners' and full-screen ads' alike.
    int impressions() const { return impressions_; }
    void CountImpression() { ++impressions_; }
    /// Schedules `work` `steps` latencies from now.
    void Later(int steps, std::function<void()> work);
    /// Puts a shown full-screen ad on the screen; `close` ends it. Ads shown while others are
    /// up stack on top, and the player closes them one after another, the top first.
    void PutOnScreen(std::function<void()> close);

  private:
    void LoadFullScreen(const char* kind, std::string_view adUnitId,
                        AdNetworkLoadCallback callback);
    void CloseTop();
    ServiceCallLog log_;
    int impressions_ = 0;
    std::vector<std::function<void()>> screen_;  // closes of the ads up, bottom first
    bool closePending_ = false;
};

/// The second network's SDK of the current run.
struct AdNetwork {
    static AdNetworkService& Service();
};

/// The current run's simulated second-network backend, which runner options and tests set and read.
inline SimulatedAdNetwork& AdNetworkState() {
    return Application::Current().GetModule<SimulatedAdNetwork>();
}

}  // namespace platform
