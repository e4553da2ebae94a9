/*
 * Runs the game's ads over two services: a mediation service with every format, and a second
 * network with a banner, an interstitial and app-open ads. InitializeMaxlovin starts both, and
 * their answers attach the handlers and ask for the first loads. A show call displays what is
 * ready and otherwise mostly asks for a load, while load, failure and close events keep the next
 * ad coming. Load states, the pending reward and the flag that holds back an app-open ad are
 * static, so they outlive a scene. Callbacks reach the manager through a handle, so a late answer
 * finds either a live manager or nothing.
 */
#include "ads/ads_manager.hpp"

#include <cmath>
#include <functional>

#include "ads/network_reachable.hpp"
#include "ads/remote_configuration_setting.hpp"
#include "platform/services/ad_revenue.hpp"

namespace game {

using namespace platform;

// The first manager to wake. It is kept across scene loads, and a later one destroys its own
// object.
Ref<AdsManager> AdsManager::instance;
// Set by ad clicks and by closed full-screen ads, which are about to bring the focus back.
// OnApplicationFocus uses it up: one return to the game without an app-open ad, then it is false
// again.
bool AdsManager::OppenApp_Not_Shown = false;
// One slot for both kinds of reward, the rewarded video and the interstitial with a callback. A
// later show call that goes ahead overwrites it.
RewardUserDelegate AdsManager::NotifyReward;
// When an app-open ad was last let through by the ten-second wait, or when setTime1ForAds was last
// called by name. It is empty until then.
std::optional<UtcTime> AdsManager::TimeForAppOpenAds;
// True until the first app-open load has led to a show. While it is true a return of focus shows
// nothing, because the load handlers do the first showing.
bool AdsManager::firstOpen = true;
// Tells OnInterstitialDismissedEvent whether the interstitial being closed owes a reward. Plain
// and rewarded interstitials share one ad unit, so the event itself cannot tell.
bool AdsManager::interReward = false;
// Gates the second network's loads and shows. The mediation calls do not look at it.
AdsManager::AdType AdsManager::adsStatus = AdsManager::AdType::NoAds;
// Loading here blocks a second banner request while one is unanswered, so every answer has to move
// it on to another state.
AdsManager::AdLoadingStatus AdsManager::smallBannerStatus = AdsManager::AdLoadingStatus::NotLoaded;
AdsManager::AdLoadingStatus AdsManager::iAdStatus = AdsManager::AdLoadingStatus::NotLoaded;
bool AdsManager::isSmallBannerLoaded = false;

namespace {
// The call is made for its effect while statics are initialised; the constant is only there to
// hold its result.
const bool registered = RegisterStaticReset(&AdsManager::ResetStatics);

/// The second network's position of the same name ({0, 2, 3, 1, 4, 5} by `BannerPos`).
bool AdmobPositionFor(AdsManager::BannerPos position, AdNetworkPosition& out) {
    // Indexed by the number of BannerPos, so the order of the entries is the mapping: position 3
    // gives Bottom. Reordering either side moves the banner.
    static const AdNetworkPosition table[] = {
        AdNetworkPosition::Top,    AdNetworkPosition::TopLeft,    AdNetworkPosition::TopRight,
        AdNetworkPosition::Bottom, AdNetworkPosition::BottomLeft, AdNetworkPosition::BottomRight};
    int index = static_cast<int>(position);
    // A number outside 0 to 5 leaves `out` untouched. The callers ignore the result and rely on
    // this to keep the position they had.
    if (index < 0 || index > 5) return false;
    out = table[index];
    return true;
}

std::string PaidText(const char* what, const AdNetworkValue& value) {
    return std::string(what) + " (currency: " + value.CurrencyCode +
           ", value: " + std::to_string(value.Value);
}

/// The most app-open ads one batch asks for. A remote counter is a count of ads shown
/// together at the first open; a huge one would issue millions of requests at once.
constexpr int32_t kMostAppOpenAdsPerBatch = 10;

/// Seconds before the next load after `attempt` failures in a row: 2, 4 ... 64, then 64.
float RetryDelay(int32_t attempt) {
    int exponent = attempt < 6 ? attempt : 6;
    // A negative count gives an exponent of 0, a wait of one second. The callers count the failure
    // before asking, so their first wait is 2 seconds.
    if (exponent < 0) exponent = 0;
    return std::pow(2.0f, static_cast<float>(exponent));
}
}  // namespace

// Maps names to methods for calls made by name. The names this class gives to Invoke and
// CancelInvoke (LoadInterstitial, LoadRewardedVideo and DisanleNoAd) must stay listed with the
// same spelling. Where a name has two overloads, the cast picks the one without arguments.
const MethodTable& AdsManager::Methods() {
    static const MethodTable table(
        ClassName, &Behaviour::Methods(),
        {
            {"InitializeMaxlovin", &AdsManager::InitializeMaxlovin},
            {"ShowInterstitial",
             static_cast<void (AdsManager::*)()>(&AdsManager::ShowInterstitial)},
            {"ShowAdmobInterstitial", &AdsManager::ShowAdmobInterstitial},
            {"ShowSmallBanner", &AdsManager::ShowSmallBanner},
            {"HideSmallBanner", &AdsManager::HideSmallBanner},
            {"ShowMediumBanner", &AdsManager::ShowMediumBanner},
            {"HideMediumBanner", &AdsManager::HideMediumBanner},
            {"ShowSmallBanner2", &AdsManager::ShowSmallBanner2},
            {"HideSmallBanner2", &AdsManager::HideSmallBanner2},
            {"ShowAdmobSmallBanner",
             static_cast<void (AdsManager::*)()>(&AdsManager::ShowAdmobSmallBanner)},
            {"HideAdmobSmallBanner", &AdsManager::HideAdmobSmallBanner},
            {"LoadAdmobSmallBanner", &AdsManager::LoadAdmobSmallBanner},
            {"DestroyBannerAd", &AdsManager::DestroyBannerAd},
            {"LoadInterstitial", &AdsManager::LoadInterstitial},
            {"LoadAdmobInterstitial", &AdsManager::LoadAdmobInterstitial},
            {"DestroyInterstitialAd", &AdsManager::DestroyInterstitialAd},
            {"LoadRewardedVideo", &AdsManager::LoadRewardedVideo},
            {"ShowAppOpen", &AdsManager::ShowAppOpen},
            {"LoadAppOpen", &AdsManager::LoadAppOpen},
            {"ShowAdmobAppOpenAd", &AdsManager::ShowAdmobAppOpenAd},
            {"LoadAdmobAppOpenAd", &AdsManager::LoadAdmobAppOpenAd},
            {"setTime1ForAds", &AdsManager::setTime1ForAds},
            {"EnableNoAdLoaded", &AdsManager::EnableNoAdLoaded},
            {"DisanleNoAd", &AdsManager::DisanleNoAd},
        });
    return table;
}

// Puts each static back to the value it is defined with above. A new static needs a line here too,
// or its value leaks from one run into the next.
void AdsManager::ResetStatics() {
    instance = nullptr;
    OppenApp_Not_Shown = false;
    NotifyReward = {};
    TimeForAppOpenAds.reset();
    firstOpen = true;
    interReward = false;
    adsStatus = AdType::NoAds;
    smallBannerStatus = AdLoadingStatus::NotLoaded;
    iAdStatus = AdLoadingStatus::NotLoaded;
    isSmallBannerLoaded = false;
}

// Wraps a member function or a lambda that takes the manager first; std::invoke accepts both. Its
// return type is deduced, so it has to stay above its first use.
template <class Handler>
auto AdsManager::Guarded(Handler handler) {
    // The handler holds the manager by handle: a call that comes after it is gone does nothing.
    Ref<AdsManager> self(this);
    // Arguments come in by const reference, so a handler that keeps one, such as a loaded ad,
    // takes its own copy.
    return [self, handler](const auto&... args) {
        if (AdsManager* m = self.get()) std::invoke(handler, m, args...);
    };
}

// Subscribes a guarded handler and remembers how to take it off again. It is for events of the
// services, which live on when the manager goes; events of a single ad do not need it.
template <class Event, class Handler>
void AdsManager::Attach(Event& event, Handler handler) {
    int token = event.Add(Guarded(std::move(handler)));
    // The event is captured by reference, so it has to be alive when OnDestroy runs this. The
    // token is copied and names just this one subscription.
    detach_.push_back([&event, token] { event.Remove(token); });
}

// Creation, start and the end of the manager ------------------------------------------------

void AdsManager::Awake() {
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    // A scene loaded again brings a second manager, which gives way to the first. The rest of
    // Awake runs for it as well and works out the same adsStatus from the same memory size.
    if (instance) {
        Object::Destroy(gameObject());
    } else {
        instance = this;
        Object::DontDestroyOnLoad(gameObject());
    }
    // The limit itself counts as too little: 1024 turns the second network's ads off, 1025 leaves
    // them on.
    if (SystemInfo::systemMemorySize() > 1024) {
        adsStatus = AdType::Ads;
        Debug::Log("QV >> System Memory is greater than 1024, Showing Ads");
    } else {
        adsStatus = AdType::NoAds;
        Debug::Log("QV >> System Memory is less than or equal to 1024, Not Showing Ads");
    }
    // A value outside the four cases leaves bannerSize as it was, and LoadAdmobBannerAd falls back
    // to the plain banner size if none is set. The adaptive size takes the screen width at this
    // moment and does not follow later changes.
    switch (_AdmobBannerSize) {
        case BannerSize::Small:
            bannerSize = AdNetworkSize::Banner();
            break;
        case BannerSize::Smart:
            bannerSize = AdNetworkSize::SmartBanner();
            break;
        case BannerSize::LeaderBoard:
            bannerSize = AdNetworkSize::Leaderboard();
            break;
        case BannerSize::Adaptive:
            bannerSize = AdNetworkSize::CurrentOrientationAnchoredAdaptive(Screen::width());
            break;
    }
    AdmobPositionFor(_AdmobBannerPos, AdmobBannerPos);
}

// Clears flags an earlier scene may have left set. firstOpen and the app-open time are kept, so a
// new scene neither counts as a first open nor restarts the wait.
void AdsManager::Start() {
    OppenApp_Not_Shown = false;
    interReward = false;
}

void AdsManager::OnDisable() {
    // The view and its two states go together. If Loading or the loaded flag stayed behind,
    // LoadAdmobSmallBanner would refuse every later request.
    if (banner) DestroyBannerAd();
    smallBannerStatus = AdLoadingStatus::NotLoaded;
    isSmallBannerLoaded = false;
}

// Takes the manager's handlers off the services' events. The guard already makes them harmless
// once the manager is gone, but without this they would pile up in the events with each new
// manager.
void AdsManager::OnDestroy() {
    for (auto& detach : detach_)
        detach();
    detach_.clear();
}

// Start-up ------------------------------------------------------------------------------------

void AdsManager::InitializeMaxlovin() {
    // The remote value is read here and not again, so the remote configuration has to be in place
    // before this call.
    const int32_t counter = RemoteConfigurationSetting::AppOnenAdCounter;
    // At least one ad is asked for: 0 or -3 gives 1, 4 stays 4, and 25 is cut to 10 below. With 0
    // no batch would ever be requested, and the first-open show waits for a full batch.
    TempCounte = counter >= 1 ? counter : 1;
    if (TempCounte > kMostAppOpenAdsPerBatch) {
        Debug::LogWarning("AdsManager: AppOnenAdCounter " + std::to_string(counter) +
                          " is more app-open ads than a batch asks for; it asks " +
                          std::to_string(kMostAppOpenAdsPerBatch));
        TempCounte = kMostAppOpenAdsPerBatch;
    }
    MediationService& sdk = Mediation::Service();
    sdk.SetHasUserConsent(true);
    Debug::Log("Initial Max AppLovin");
    if (!sdkInitHandlerAttached_) {
        // Once per manager: a second fetch must not set every format up a second time over.
        sdkInitHandlerAttached_ = true;
        Attach(sdk.OnSdkInitializedEvent, &AdsManager::OnMediationInitialized);
    }
    // The handler, the consent and the key are all in place before InitializeSdk, so an answer
    // that arrives during that call is not missed.
    sdk.SetSdkKey(MaxSdkKey);
    sdk.InitializeSdk();
    // Starts on its own, without waiting for the mediation service. The callback is handed to this
    // one call and is no event subscription, so it is guarded but not attached.
    AdNetwork::Service().Initialize(Guarded(&AdsManager::OnAdmobInitialized));
}

void AdsManager::OnMediationInitialized(const MediationSdkConfiguration&) {
    Debug::Log("InitSuccess");
    // The handlers go on even offline, so an ad shown later in the run is still handled;
    // only the creations and loads wait for a network.
    AttachSmallBannerHandlers();
    // isAdmobBanner and isAdmobAppOpen choose which service fills the second banner and the
    // app-open ad. The mediation side is set up just for those the second network does not take.
    if (!isAdmobBanner) AttachSmallBanner2Handlers();
    if (!isAdmobAppOpen) AttachAppOpenHandlers();
    AttachMediumBannerHandlers();
    AttachInterstitialHandlers();
    AttachRewardedHandlers();
    // Offline, nothing is requested now. The interstitial, rewarded and app-open show calls ask
    // for a load themselves when they find no ad ready.
    if (!NetworkReachable()) return;
    // The Initialize methods attach their handlers too; those calls return at once here because
    // the attached flags are already set.
    InitializeSmallBanner();
    if (!isAdmobBanner) InitializeSmallBanner2();
    if (!isAdmobAppOpen) InitializeAppOppen();
    InitializeMediumBanner();
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

// Gets the state of every adapter of the second network. One that is not ready is just logged,
// while a ready one is passed on and may open the network for loading.
void AdsManager::OnAdmobInitialized(const AdapterStatusMap& status) {
    Debug::Log("QV >> Admob:Initialized");
    for (const auto& [name, adapter] : status) {
        if (adapter.InitializationState == AdapterState::NotReady) {
            Debug::Log("QV >> Adapter: " + adapter.Description + " not ready.Name=" + name);
        } else if (adapter.InitializationState == AdapterState::Ready) {
            Debug::Log("QV >> Adapter: " + name + " is initialized.");
            MediationAdapterConsent(name);
        }
    }
}

void AdsManager::MediationAdapterConsent(const std::string& name) {
    // Only an adapter with MobileAds in its name counts as the network itself; the others are
    // partners whose readiness changes nothing here.
    if (name.find("MobileAds") == std::string::npos) return;
    Debug::Log("QV >> Admob consent is send");
    // Both flags must be set before the loads below, which return without a request while
    // isAdmobInitialized is false.
    isAdmobInitialized = true;
    isAdmobBannerInitialized = true;
    if (isAdmobBanner) LoadAdmobSmallBanner();
    if (isAdmobAppOpen) LoadAdmobAppOpenAd();
    // Asked for whatever the two flags say, since the second network's interstitial exists beside
    // the mediation one and does not replace it.
    LoadAdmobInterstitial();
}

// Paid impressions ------------------------------------------------------------------------------

void AdsManager::OnAdRevenuePaidEvent(const std::string&, const MediationAdInfo& adInfo) {
    // Every mediation format ends up here, so one impression makes one analytics event and one
    // revenue report, with the same amount and currency. The format and the ad unit in the data
    // tell the impressions apart.
    Analytics::LogEvent("ad_impression", {
                                             {"ad_platform", std::string("AppLovin")},
                                             {"ad_source", adInfo.NetworkName},
                                             {"ad_unit_name", adInfo.AdUnitIdentifier},
                                             {"ad_format", adInfo.AdFormat},
                                             {"value", adInfo.Revenue},
                                             {"currency", std::string("USD")},
                                         });
    AdRevenue::Service().ReportAdRevenue(
        adInfo.NetworkName, AdRevenueMediationType::MediationNetwork, adInfo.Revenue, "USD",
        {{"ad_unit", adInfo.AdUnitIdentifier}, {"ad_type", adInfo.AdFormat}});
}

// No-ad panel -----------------------------------------------------------------------------------

void AdsManager::EnableNoAdLoaded() {
    if (!NoAdLoaded) {
        Debug::LogWarning("AdsManager: the no-ad panel is not set in the scene");
        return;
    }
    // The panel is still up from an earlier call, so its pending hide is cancelled first. Shown at
    // 0 s and again at 0.6 s, it closes at 1.6 s; with the old timer left running it would close
    // at 1.0 s.
    if (NoAdLoaded->activeInHierarchy()) {
        CancelInvoke("DisanleNoAd");
        NoAdLoaded->SetActive(false);
    }
    NoAdLoaded->SetActive(true);
    Invoke("DisanleNoAd", 1);
}

// Runs from the timer and can also be called by name before it. The cancel then stops the pending
// hide from closing a panel that is opened afterwards.
void AdsManager::DisanleNoAd() {
    if (NoAdLoaded) NoAdLoaded->SetActive(false);
    CancelInvoke("DisanleNoAd");
}

// Banners and the medium rectangle ------------------------------------------------------------

void AdsManager::AttachSmallBannerHandlers() {
    // Reached from both OnMediationInitialized and InitializeSmallBanner. Without the flag each
    // event would be handled twice, and each paid impression reported twice.
    if (bannerHandlersAttached_) return;
    bannerHandlersAttached_ = true;
    MediationService& sdk = Mediation::Service();
    Attach(sdk.Banner.OnAdLoadedEvent, &AdsManager::OnBannerAdLoadedEvent);
    Attach(sdk.Banner.OnAdLoadFailedEvent, &AdsManager::OnBannerAdFailedEvent);
    Attach(sdk.Banner.OnAdClickedEvent, &AdsManager::OnBannerAdClickedEvent);
    Attach(sdk.Banner.OnAdRevenuePaidEvent, &AdsManager::OnAdRevenuePaidEvent);
}

// Leaves out the paid event on purpose of counting: the banner events are shared and
// OnAdRevenuePaidEvent does not filter by ad unit, so the first slot's subscription already
// reports both banners.
void AdsManager::AttachSmallBanner2Handlers() {
    if (banner2HandlersAttached_) return;
    banner2HandlersAttached_ = true;
    MediationService& sdk = Mediation::Service();
    Attach(sdk.Banner.OnAdLoadedEvent, &AdsManager::OnBannerAdLoadedEvent2);
    Attach(sdk.Banner.OnAdLoadFailedEvent, &AdsManager::OnBannerAdFailedEvent2);
    Attach(sdk.Banner.OnAdClickedEvent, &AdsManager::OnBannerAdClickedEvent2);
}

void AdsManager::AttachMediumBannerHandlers() {
    if (mrecHandlersAttached_) return;
    mrecHandlersAttached_ = true;
    MediationService& sdk = Mediation::Service();
    Attach(sdk.MRec.OnAdLoadedEvent, &AdsManager::OnMRecAdLoadedEvent);
    Attach(sdk.MRec.OnAdLoadFailedEvent, &AdsManager::OnMRecAdFailedEvent);
    Attach(sdk.MRec.OnAdClickedEvent, &AdsManager::OnMRecAdClickedEvent);
    Attach(sdk.MRec.OnAdRevenuePaidEvent, &AdsManager::OnAdRevenuePaidEvent);
}

void AdsManager::InitializeSmallBanner() {
    AttachSmallBannerHandlers();
    LoadSmallBanner();
}

void AdsManager::LoadSmallBanner() {
    Debug::Log("Initialized Banner");
    MediationService& sdk = Mediation::Service();
    // The banner is created first because the parameter and the width that follow refer to it by
    // its ad unit.
    sdk.CreateBanner(LovinBanner, _BannerPosition);
    sdk.SetBannerExtraParameter(LovinBanner, "adaptive_banner", "false");
    sdk.SetBannerWidth(LovinBanner, 300);
}

void AdsManager::InitializeSmallBanner2() {
    AttachSmallBanner2Handlers();
    LoadSmallBanner2();
}

void AdsManager::LoadSmallBanner2() {
    Debug::Log("Initialized Banner2");
    MediationService& sdk = Mediation::Service();
    sdk.CreateBanner(LovinBanner2, _BannerPosition2);
    sdk.SetBannerExtraParameter(LovinBanner2, "adaptive_banner", "false");
    sdk.SetBannerWidth(LovinBanner2, 300);
}

// The banner events are shared by both slots; each slot acts only on its own ad unit, so one
// slot's load never marks the other loaded.
void AdsManager::OnBannerAdLoadedEvent(const std::string& adUnitId, const MediationAdInfo&) {
    if (adUnitId != LovinBanner) return;
    Debug::Log("Banner ad loaded");
    // Means loaded and able to be shown, not visible on the screen; ShowSmallBanner tests it
    // before showing this slot.
    isBannerShowing = true;
    // isShowBanner is the wish to have banners on screen. It lets a banner that loads late appear
    // by itself, and this call brings up the second banner as well.
    if (isShowBanner) ShowSmallBanner();
}

void AdsManager::OnBannerAdFailedEvent(const std::string& adUnitId,
                                       const MediationErrorInfo& errorInfo) {
    if (adUnitId != LovinBanner) return;
    Debug::Log("Banner ad failed to load with error code: " + std::to_string(errorInfo.Code));
    // The slot is passed over by ShowSmallBanner until another load event marks it loaded.
    isBannerShowing = false;
}

void AdsManager::OnBannerAdClickedEvent(const std::string& adUnitId, const MediationAdInfo&) {
    if (adUnitId != LovinBanner) return;
    Debug::Log("Banner ad clicked");
    // A click usually leads out of the game, so the coming return of focus must not be met with an
    // app-open ad.
    OppenApp_Not_Shown = true;
}

void AdsManager::OnBannerAdLoadedEvent2(const std::string& adUnitId, const MediationAdInfo&) {
    if (adUnitId != LovinBanner2) return;
    Debug::Log("Banner ad loaded");
    isBanner2Showing = true;
    // Shows this slot alone, where the first slot's load handler goes through ShowSmallBanner and
    // so shows both.
    if (isShowBanner) ShowSmallBanner2();
}

void AdsManager::OnBannerAdFailedEvent2(const std::string& adUnitId,
                                        const MediationErrorInfo& errorInfo) {
    if (adUnitId != LovinBanner2) return;
    Debug::Log("Banner ad failed to load with error code: " + std::to_string(errorInfo.Code));
    isBanner2Showing = false;
}

void AdsManager::OnBannerAdClickedEvent2(const std::string& adUnitId, const MediationAdInfo&) {
    if (adUnitId != LovinBanner2) return;
    Debug::Log("Banner ad clicked");
    OppenApp_Not_Shown = true;
}

// Shows up to two banners: the first mediation slot if it has loaded, then the second place,
// filled by the second network or the second mediation slot. The second is tried even when the
// first has nothing to show.
void AdsManager::ShowSmallBanner() {
    if (!NetworkReachable()) return;
    if (isBannerShowing) {
        Mediation::Service().ShowBanner(LovinBanner);
        Debug::Log("Show Banner");
    }
    if (isAdmobBanner)
        ShowAdmobSmallBanner();
    else
        ShowSmallBanner2();
}

void AdsManager::ShowSmallBanner2() {
    if (!NetworkReachable() || !isBanner2Showing) return;
    Mediation::Service().ShowBanner(LovinBanner2);
    Debug::Log("Show Banner2");
}

// Hides both places without asking for a network or a loaded ad, so banners can be taken down
// offline too.
void AdsManager::HideSmallBanner() {
    Mediation::Service().HideBanner(LovinBanner);
    if (isAdmobBanner)
        HideAdmobSmallBanner();
    else
        HideSmallBanner2();
    Debug::Log("Hide Banner");
}

void AdsManager::HideSmallBanner2() {
    Mediation::Service().HideBanner(LovinBanner2);
    Debug::Log("Hide Banner2");
}

void AdsManager::InitializeMediumBanner() {
    AttachMediumBannerHandlers();
    LoadMediumBanner();
}

void AdsManager::LoadMediumBanner() {
    Debug::Log("Initial MRec AppLovin");
    Mediation::Service().CreateMRec(LovinMRec, _MRecPosition);
}

// A single medium rectangle unit is created, so these handlers do not compare the ad unit as the
// banner handlers do.
void AdsManager::OnMRecAdLoadedEvent(const std::string&, const MediationAdInfo&) {
    Debug::Log("MRec ad loaded");
    // As with the banners this means loaded, and ShowMediumBanner does nothing until it is set.
    isMRecShowing = true;
}

void AdsManager::OnMRecAdFailedEvent(const std::string&, const MediationErrorInfo& errorInfo) {
    Debug::Log("MRec ad failed to load with error code: " + std::to_string(errorInfo.Code));
    isMRecShowing = false;
}

void AdsManager::OnMRecAdClickedEvent(const std::string&, const MediationAdInfo&) {
    Debug::Log("MRec ad clicked");
    OppenApp_Not_Shown = true;
}

void AdsManager::ShowMediumBanner() {
    if (!NetworkReachable() || !isMRecShowing) return;
    Debug::Log("Show MRec AppLovin");
    // Goes through the repositioning call with the configured place, so a place given to
    // ResetMediumBannerPos earlier is put back to the configured one.
    ResetMediumBannerPos(_MRecPosition);
}

// Hides the rectangle before moving it, so it is not seen jumping from one place to the other. It
// leaves the network and loaded checks to the caller, as ShowMediumBanner makes them.
void AdsManager::ResetMediumBannerPos(AdViewPosition position) {
    MediationService& sdk = Mediation::Service();
    sdk.HideMRec(LovinMRec);
    sdk.UpdateMRecPosition(LovinMRec, position);
    sdk.ShowMRec(LovinMRec);
    Debug::Log("Show MRec on New Position");
}

void AdsManager::HideMediumBanner() {
    Debug::Log("Hide MRec AppLovin");
    Mediation::Service().HideMRec(LovinMRec);
}

void AdsManager::ResetBannerPos(AdViewPosition position) {
    Debug::Log("Show Banner on New Position");
    MediationService& sdk = Mediation::Service();
    sdk.HideBanner(LovinBanner);
    sdk.UpdateBannerPosition(LovinBanner, position);
    sdk.ShowBanner(LovinBanner);
}

void AdsManager::ResetBanner2Pos(AdViewPosition position) {
    // Offline or before the slot has loaded, the new position is dropped and not remembered for
    // later.
    if (!NetworkReachable() || !isBanner2Showing) return;
    MediationService& sdk = Mediation::Service();
    sdk.HideBanner(LovinBanner2);
    sdk.UpdateBannerPosition(LovinBanner2, position);
    sdk.ShowBanner(LovinBanner2);
    Debug::Log("Show Banner2 on New Position");
}

// Only records the place. It takes effect the next time ShowAdmobSmallBanner shows the view or a
// new view is created, and a number out of range keeps the former place.
void AdsManager::SetBannerPos(BannerPos position) {
    AdmobPositionFor(position, AdmobBannerPos);
}

// The second network's banner -------------------------------------------------------------------

void AdsManager::LoadAdmobSmallBanner() {
    // One request at a time, and none while a banner is loaded. NoInventory is not in the list, so
    // a failed load can be tried again by the next call.
    if (!isAdmobInitialized || isSmallBannerLoaded ||
        smallBannerStatus == AdLoadingStatus::Loading || adsStatus == AdType::NoAds) {
        Debug::Log("QV >> Admob:smallBanner: No Request Generated");
        return;
    }
    if (!NetworkReachable()) return;
    Debug::Log("QV >> Admob:smallBanner:LoadRequest");
    // Set after the network check, so being offline cannot leave the state stuck at Loading, and
    // before the request, so an answer given during the call is not overwritten.
    smallBannerStatus = AdLoadingStatus::Loading;
    LoadAdmobBannerAd(ADMOB_ID.ADMOB_BANNER_AD_ID);
}

void AdsManager::LoadAdmobBannerAd(const std::string& id) {
    // The manager holds one view at a time; the old one is taken down before its pointer is
    // replaced.
    if (banner) DestroyBannerAd();
    banner = AdNetwork::Service().CreateBannerView(id, bannerSize.value_or(AdNetworkSize::Banner()),
                                                   AdmobBannerPos);
    AdNetworkBannerView& view = *banner;
    // The view's events go with the view, so they need no detaching, only the guard.
    view.OnBannerAdLoaded.Add(Guarded([](AdsManager*) {
        Debug::Log("QV >> Admob:smallBanner:Loaded.");
        smallBannerStatus = AdLoadingStatus::Loaded;
        isSmallBannerLoaded = true;
    }));
    view.OnBannerAdLoadFailed.Add(Guarded([](AdsManager*, const AdNetworkError& error) {
        Debug::Log("QV >> Admob:smallBanner:NoInventory :: " + error.GetMessage());
        // Leaving Loading is what lets the next ShowAdmobSmallBanner or load call go through; no
        // retry is timed from here.
        smallBannerStatus = AdLoadingStatus::NoInventory;
        isSmallBannerLoaded = false;
    }));
    view.OnAdImpressionRecorded.Add(Guarded([](AdsManager*) {
        Debug::Log("QV >> Admob:smallBanner:Displayed");
        Debug::Log("QV >> Admob:smallBanner:Displayed recorded an impression");
    }));
    view.OnAdClicked.Add(
        Guarded([](AdsManager*) { Debug::Log("QV >> Admob:smallBanner : Click."); }));
    view.OnAdFullScreenContentOpened.Add(
        Guarded([](AdsManager*) { Debug::Log("QV >> Admob:smallBanner : Opening."); }));
    view.OnAdFullScreenContentClosed.Add(
        Guarded([](AdsManager*) { Debug::Log("QV >> Admob:smallBanner : Closed."); }));
    view.OnAdPaid.Add(Guarded([](AdsManager*, const AdNetworkValue& value) {
        Debug::Log(PaidText("Banner ad received a paid event.", value));
    }));
    // Asked for after all handlers are added, so even an immediate answer is seen.
    view.LoadAd(AdNetworkRequest{});
    // With no banner wanted the load still goes on, hidden, and a later ShowAdmobSmallBanner can
    // bring it up.
    if (!isShowBanner) view.Hide();
}

// Releases the view itself before dropping the pointer, and does nothing but log when there is
// none. The load states are left to the caller, as OnDisable resets them.
void AdsManager::DestroyBannerAd() {
    Debug::Log("QV >> Admob:smallBanner : Destroyed");
    if (banner) banner->Destroy();
    banner.reset();
}

void AdsManager::ShowAdmobSmallBanner() {
    if (!isAdmobBannerInitialized || !isAdmobInitialized || adsStatus != AdType::Ads ||
        !NetworkReachable())
        return;
    Debug::Log("QV >> Admob:smallBanner:ShowCall");
    // The view exists from the moment of the request, so this branch also runs while its load is
    // still under way.
    if (banner) {
        Debug::Log("QV >> Admob:smallBanner:Hide Previous");
        banner->Hide();
        Debug::Log("QV >> Admob:smallBanner:WillDisplay");
        banner->Show();
        // Applies the latest recorded place, which may have changed through SetBannerPos since the
        // view was made.
        banner->SetPosition(AdmobBannerPos);
    } else {
        Debug::Log("QV >> Admob:smallBanner: No Ad Loaded");
        // Whether the banner then appears once loaded is decided by isShowBanner in
        // LoadAdmobBannerAd, not by this call.
        LoadAdmobSmallBanner();
    }
}

void AdsManager::ShowAdmobSmallBanner(BannerPos position) {
    // The same checks as in the call below, made first so that a refused call does not change the
    // recorded place.
    if (!isAdmobBannerInitialized || !isAdmobInitialized || adsStatus != AdType::Ads ||
        !NetworkReachable())
        return;
    AdmobPositionFor(position, AdmobBannerPos);
    ShowAdmobSmallBanner();
}

void AdsManager::HideAdmobSmallBanner() {
    if (!banner) return;
    Debug::Log("QV >> Admob:smallBanner:Hide");
    banner->Hide();
}

// The mediation interstitial and the rewarded interstitial --------------------------------------

void AdsManager::AttachInterstitialHandlers() {
    if (interHandlersAttached_) return;
    interHandlersAttached_ = true;
    MediationService& sdk = Mediation::Service();
    Attach(sdk.Interstitial.OnAdLoadedEvent, &AdsManager::OnInterstitialLoadedEvent);
    Attach(sdk.Interstitial.OnAdLoadFailedEvent, &AdsManager::OnInterstitialFailedEvent);
    Attach(sdk.Interstitial.OnAdDisplayFailedEvent, &AdsManager::InterstitialFailedToDisplayEvent);
    Attach(sdk.Interstitial.OnAdHiddenEvent, &AdsManager::OnInterstitialDismissedEvent);
    Attach(sdk.Interstitial.OnAdRevenuePaidEvent, &AdsManager::OnAdRevenuePaidEvent);
    Attach(sdk.Interstitial.OnAdClickedEvent, &AdsManager::OnInterstitialAdClickedEvent);
}

void AdsManager::InitializeInterstitialAds() {
    Debug::Log("Initial Inters AppLovin");
    AttachInterstitialHandlers();
    LoadInterstitial();
}

// Also the target of the timed retry. A retry that fires offline ends the chain here, and the next
// show call or named call starts a load again.
void AdsManager::LoadInterstitial() {
    if (!NetworkReachable()) return;
    Debug::Log("Load Inters AppLovin");
    Mediation::Service().LoadInterstitial(LovinInterstitial);
}

// Shows a plain interstitial. When none is ready it asks for one and shows nothing this time, so a
// later call has to do the showing.
void AdsManager::ShowInterstitial() {
    if (!NetworkReachable()) return;
    Debug::Log("Inters AppLovin Show Call");
    MediationService& sdk = Mediation::Service();
    if (sdk.IsInterstitialReady(LovinInterstitial)) {
        Debug::Log("Inters AppLovin Will Display");
        sdk.ShowInterstitial(LovinInterstitial);
    } else {
        Debug::Log("Inters AppLovin Not Loaded");
        LoadInterstitial();
    }
}

void AdsManager::ShowInterstitial(RewardUserDelegate callback) {
    if (!NetworkReachable()) return;
    Debug::Log("Rewarded Inters AppLovin Show Call");
    MediationService& sdk = Mediation::Service();
    if (sdk.IsInterstitialReady(LovinInterstitial)) {
        Debug::Log("Rewarded Inters AppLovin Will Display");
        // The callback and the flag are stored before the show, so they are in place whenever the
        // dismissal arrives. If no ad is ready or there is no network, the callback is dropped and
        // never run.
        NotifyReward = std::move(callback);
        interReward = true;
        sdk.ShowInterstitial(LovinInterstitial);
    } else {
        Debug::Log("Rewarded Inters AppLovin Not Loaded");
        LoadInterstitial();
    }
}

void AdsManager::OnInterstitialLoadedEvent(const std::string&, const MediationAdInfo&) {
    Debug::Log("Interstitial loaded");
    // Ends the run of failures, so the next one waits 2 seconds again and not the longer time
    // reached before.
    interstitialRetryAttempt = 0;
}

void AdsManager::OnInterstitialFailedEvent(const std::string&,
                                           const MediationErrorInfo& errorInfo) {
    // Counted before the delay is worked out: the first failure waits 2 seconds, the second 4, the
    // sixth and all later ones 64.
    ++interstitialRetryAttempt;
    float delay = RetryDelay(interstitialRetryAttempt);
    Debug::Log("Interstitial failed to load with error code: " + std::to_string(errorInfo.Code));
    Invoke("LoadInterstitial", delay);
}

void AdsManager::InterstitialFailedToDisplayEvent(const std::string&,
                                                  const MediationErrorInfo& errorInfo,
                                                  const MediationAdInfo&) {
    Debug::Log("Interstitial failed to display with error code: " + std::to_string(errorInfo.Code));
    // An ad that never appeared owes nothing. Left set, the flag would make the next plain
    // interstitial pay out the stored reward.
    interReward = false;
    LoadInterstitial();
}

void AdsManager::OnInterstitialDismissedEvent(const std::string&, const MediationAdInfo&) {
    if (interReward) {
        Debug::Log("Give Reward On Inter Dismissed");
        // The flag is cleared and the callback copied before it runs, so the callback may itself
        // start another rewarded interstitial without having its own slot overwritten under it or
        // its new flag cleared afterwards.
        interReward = false;
        RewardUserDelegate reward = NotifyReward;
        reward();
    }
    Debug::Log("Interstitial dismissed");
    // Time runs at normal speed after the ad, whatever scale was set while it was up.
    Time::SetTimeScale(1);
    LoadInterstitial();
    // Closing the ad gives the focus back to the game, and that return must not bring up an
    // app-open ad straight after this one.
    OppenApp_Not_Shown = true;
}

void AdsManager::OnInterstitialAdClickedEvent(const std::string&, const MediationAdInfo&) {
    Debug::Log("Interstitial Ad is Clicked");
    OppenApp_Not_Shown = true;
}

// The second network's interstitial -----------------------------------------------------------

bool AdsManager::IsInterstitialAdAvailable() const {
    // Holding an ad is not enough: one that was already shown or has expired is still held, and
    // CanShowAd tells it apart.
    return interstitialAd && interstitialAd->CanShowAd();
}

void AdsManager::LoadAdmobInterstitial() {
    if (!isAdmobInitialized) return;
    // A usable ad is kept and not replaced. The next check then refuses a request while another is
    // unanswered.
    if (IsInterstitialAdAvailable()) return;
    if (iAdStatus == AdLoadingStatus::Loading || adsStatus == AdType::NoAds) return;
    if (!NetworkReachable()) return;
    Debug::Log("QV >> Admob: inter ad :LoadRequest");
    iAdStatus = AdLoadingStatus::Loading;
    LoadInterAd(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID);
}

void AdsManager::LoadInterAd(const std::string& id) {
    // Reached when the held ad can no longer be shown, as LoadAdmobInterstitial returns early for
    // a usable one.
    if (interstitialAd) DestroyInterstitialAd();
    AdNetwork::Service().LoadInterstitial(id, AdNetworkRequest{},
                                          Guarded(&AdsManager::OnAdmobInterstitialLoaded));
}

void AdsManager::OnAdmobInterstitialLoaded(std::shared_ptr<AdNetworkFullScreenAd> ad,
                                           const std::optional<AdNetworkError>& error) {
    // Both an error and a missing ad end as NoInventory, which allows another request. No retry is
    // timed here, unlike the mediation interstitial; the next ShowAdmobInterstitial asks again.
    if (error) {
        iAdStatus = AdLoadingStatus::NoInventory;
        Debug::Log("QV >> Admob:Interstitial Ad failed to load with error: " + error->GetMessage());
        return;
    }
    if (!ad) {
        iAdStatus = AdLoadingStatus::NoInventory;
        Debug::Log("QV >> Admob:Interstitial Ad failed to load.");
        return;
    }
    iAdStatus = AdLoadingStatus::Loaded;
    Debug::Log("QV >> Admob:Interstitial Ad loaded.");
    // The manager shares ownership of the ad. The handlers below capture the manager's handle and
    // not the ad, so the ad does not keep itself alive through its own events.
    interstitialAd = ad;
    // The ad's events go with the ad, so they need no detaching, only the guard.
    ad->OnAdFullScreenContentOpened.Add(Guarded([](AdsManager*) {
        // An ad can be shown once, so from its opening on nothing counts as loaded.
        iAdStatus = AdLoadingStatus::NotLoaded;
        Debug::Log("QV >> Admob:Interstitial Ad open.");
    }));
    ad->OnAdFullScreenContentClosed.Add(Guarded([](AdsManager* m) {
        // The state has to be free of Loading before the next line, which would otherwise return
        // without a request.
        iAdStatus = AdLoadingStatus::NotLoaded;
        m->LoadAdmobInterstitial();
        Debug::Log("QV >> Admob: Interstitial Ad closed.");
        OppenApp_Not_Shown = true;
    }));
    ad->OnAdImpressionRecorded.Add(Guarded(
        [](AdsManager*) { Debug::Log("QV >> Admob:Interstitial Ad recorded an impression."); }));
    ad->OnAdClicked.Add(Guarded([](AdsManager*) {
        Debug::Log("QV >> Admob:Interstitial Ad recorded a click.");
        OppenApp_Not_Shown = true;
    }));
    ad->OnAdFullScreenContentFailed.Add(Guarded([](AdsManager*, const AdNetworkError& e) {
        Debug::Log("QV >> Admob:Interstitial Ad failed to show with error: " + e.GetMessage());
    }));
    ad->OnAdPaid.Add(Guarded([](AdsManager*, const AdNetworkValue& value) {
        Debug::Log(PaidText("Interstitial ad received a paid event.", value));
    }));
}

void AdsManager::DestroyInterstitialAd() {
    Debug::Log("QV >> Admob:Interstitial Ad Destroyed.");
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
}

void AdsManager::ShowAdmobInterstitial() {
    // Offline gets a log line of its own below, while a network not yet started or ads turned off
    // return silently.
    if (!isAdmobInitialized || adsStatus != AdType::Ads) return;
    if (!NetworkReachable()) {
        Debug::Log("QV >> Admob:iad:ShowCall:Offline");
        return;
    }
    Debug::Log("QV >> Admob:iad:ShowCall");
    if (IsInterstitialAdAvailable()) {
        Debug::Log("QV >> Admob:iad:WillDisplay");
        // The next ad is not asked for here but by the closed handler, once this one is done.
        interstitialAd->Show();
    } else {
        Debug::Log("QV >> Admob:Interstitial Ad No Inventory.");
        LoadAdmobInterstitial();
    }
}

// App-open ads and focus ------------------------------------------------------------------------

void AdsManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    // Sound comes back on every return to the game, so this stands before the checks that may end
    // the method.
    AudioListener::SetPause(false);
    if (firstOpen) return;
    if (OppenApp_Not_Shown) {
        // Used up by one return. The time is not stamped on this path, so a skipped ad does not
        // start a new ten-second wait.
        OppenApp_Not_Shown = false;
        return;
    }
    // Comes last because a pass also stamps the time; asked earlier, it would restart the wait for
    // a return that shows nothing.
    if (!isDealayCompleteForAppOpenAds()) return;
    if (isAdmobAppOpen)
        ShowAdmobAppOpenAd();
    else
        ShowAppOpen();
}

// Asks and stamps in one step, so calling it just to look would use up the turn. The wait must be
// longer than ten seconds: exactly ten is refused.
bool AdsManager::isDealayCompleteForAppOpenAds() {
    // Never stamped stands for the earliest time there is, from which any time is long
    // enough (subtracting the earliest time itself would overflow).
    if (TimeForAppOpenAds && !(Time::utcNow() - *TimeForAppOpenAds > std::chrono::seconds(10)))
        return false;
    // Only a pass is stamped. With returns at 0, 6 and 12 seconds, the first passes, the second is
    // refused and leaves the stamp at 0, and the third passes since 12 is more than 10.
    setTime1ForAds();
    return true;
}

void AdsManager::setTime1ForAds() {
    TimeForAppOpenAds = Time::utcNow();
}

void AdsManager::AttachAppOpenHandlers() {
    if (appOpenHandlersAttached_) return;
    appOpenHandlersAttached_ = true;
    MediationService& sdk = Mediation::Service();
    // Load failures have no handler in this format, so no retry is timed; ShowAppOpen asks for a
    // load when it finds no ad ready.
    Attach(sdk.AppOpen.OnAdHiddenEvent, &AdsManager::OnAppOpenDismissedEvent);
    Attach(sdk.AppOpen.OnAdClickedEvent, &AdsManager::OnAppOpenClickedEvent);
    Attach(sdk.AppOpen.OnAdRevenuePaidEvent, &AdsManager::OnAdRevenuePaidEvent);
    Attach(sdk.AppOpen.OnAdLoadedEvent, &AdsManager::OnAppOpenLoadedEvent);
}

void AdsManager::InitializeAppOppen() {
    Debug::Log("Initial AppOpen AppLovin");
    AttachAppOpenHandlers();
    LoadAppOpen();
}

void AdsManager::LoadAppOpen() {
    if (!NetworkReachable()) return;
    Debug::Log("Load AppOpen AppLovin");
    Mediation::Service().LoadAppOpenAd(LovinAppOpen);
}

void AdsManager::ShowAppOpen() {
    if (!NetworkReachable()) return;
    Debug::Log("AppOpen AppLovin Show Call");
    MediationService& sdk = Mediation::Service();
    if (!sdk.IsAppOpenAdReady(LovinAppOpen)) {
        // This return of focus goes without an ad, and the one being loaded waits for a later
        // return, or is shown on loading if firstOpen is still true.
        LoadAppOpen();
        return;
    }
    Debug::Log("Ready To Show AppOpen AppLovin");
    sdk.ShowAppOpenAd(LovinAppOpen);
}

void AdsManager::OnAppOpenLoadedEvent(const std::string&, const MediationAdInfo&) {
    if (!firstOpen) return;
    // Cleared before the show so that only the first load shows itself. Every later loaded ad
    // waits for the focus to return.
    firstOpen = false;
    Debug::Log("FirstOpen AppOpen Ad");
    ShowAppOpen();
}

void AdsManager::OnAppOpenDismissedEvent(const std::string&, const MediationAdInfo&) {
    // Keeps an ad in stock for the next return to the game.
    LoadAppOpen();
}

void AdsManager::OnAppOpenClickedEvent(const std::string&, const MediationAdInfo&) {
    Debug::Log("AppOpen AD is Clicked");
}

// Asks for a whole new batch, replacing any ads still held, with no check for a request already
// under way.
void AdsManager::LoadAdmobAppOpenAd() {
    if (!isAdmobInitialized || adsStatus != AdType::Ads || !NetworkReachable()) return;
    Debug::Log("QV >> Admob: AppOpen Ad : LoadRequest");
    LoadAdmobOpenAd(ADMOB_ID.ADMOB_AppOpen_AD_ID);
}

void AdsManager::LoadAdmobOpenAd(const std::string& id) {
    // Ads left from the batch before are destroyed one by one before the list is emptied; each
    // request below then gets its own answer in OnAdmobAppOpenLoaded.
    for (size_t i = 0; i < appOpenAd.size(); ++i)
        if (appOpenAd[i]) DestroyAppOpenAd(static_cast<int32_t>(i));
    appOpenAd = {};
    for (int32_t i = 0; i < TempCounte; ++i)
        AdNetwork::Service().LoadAppOpenAd(id, AdNetworkRequest{},
                                           Guarded(&AdsManager::OnAdmobAppOpenLoaded));
}

void AdsManager::OnAdmobAppOpenLoaded(std::shared_ptr<AdNetworkFullScreenAd> ad,
                                      const std::optional<AdNetworkError>& error) {
    if (error) {
        Debug::Log("QV >> Admob: AppOpen Ad : failed to load with error: " + error->GetMessage());
        return;
    }
    if (!ad) {
        Debug::Log("QV >> Admob: AppOpen Ad : failed to load : ");
        return;
    }
    Debug::Log("QV >> Admob: AppOpen Ad : loaded. Please background the app and return.");
    // Appended whichever batch it answers: a batch asked again by a later start-up also
    // counts the answers of the one before.
    appOpenAd.push_back(ad);
    // The ad's events go with the ad, so they need no detaching, only the guard.
    ad->OnAdFullScreenContentOpened.Add(
        Guarded([](AdsManager*) { Debug::Log("QV >> Admob: AppOpen Ad : opened : "); }));
    ad->OnAdFullScreenContentClosed.Add(Guarded([](AdsManager* m) {
        // The list counts the batch's ads still out, whichever of them was closed.
        if (!m->appOpenAd.empty()) m->appOpenAd.pop_back();
        // The next batch is asked for only when the last ad is closed: with three ads out, the
        // closes take the list to 2, 1 and then 0, and the load comes at 0.
        if (m->appOpenAd.empty()) {
            m->appOpenAd = {};
            m->LoadAdmobAppOpenAd();
        }
        Debug::Log("QV >> Admob: AppOpen Ad : closed : " + std::to_string(m->appOpenAd.size()));
    }));
    ad->OnAdImpressionRecorded.Add(Guarded(
        [](AdsManager*) { Debug::Log("QV >> Admob: App open ad recorded an impression : "); }));
    ad->OnAdClicked.Add(
        Guarded([](AdsManager*) { Debug::Log("QV >> Admob: App open ad recorded a click : "); }));
    ad->OnAdFullScreenContentFailed.Add(Guarded([](AdsManager*, const AdNetworkError& e) {
        Debug::Log("QV >> Admob: App open ad failed to show with error: " + e.GetMessage());
    }));
    ad->OnAdPaid.Add(Guarded([](AdsManager*, const AdNetworkValue& value) {
        Debug::Log(PaidText("App open ad received a paid event.", value));
    }));
    // The first showing waits for the full batch. With TempCounte at 3, the first two ads only
    // fill the list, and the third shows them all together.
    if (firstOpen && static_cast<int32_t>(appOpenAd.size()) == TempCounte) {
        // From here on a return of focus may show app-open ads as well.
        firstOpen = false;
        Debug::Log("FirstOpen AppOpen Ad");
        ShowAdmobAppOpenAd();
    }
}

void AdsManager::ShowAdmobAppOpenAd() {
    if (!isAdmobInitialized || adsStatus != AdType::Ads) return;
    Debug::Log("QV >> Admob: AppOpen Ad:ShowCall = " + std::to_string(appOpenAd.size()));
    // Shows every usable ad of the batch, last to first. Counting down, with the index checked
    // against the current size each time, stays in range even if an ad closes during the loop and
    // shortens the list.
    for (int32_t i = static_cast<int32_t>(appOpenAd.size()) - 1; i >= 0; --i)
        if (IsAppOpenAdAvailable(i)) appOpenAd[static_cast<size_t>(i)]->Show();
}

bool AdsManager::IsAppOpenAdAvailable(int32_t index) const {
    // An index outside the list means no ad, so callers need no range check of their own. The sign
    // is tested before the cast, which would turn -1 into a huge number.
    if (index < 0 || static_cast<size_t>(index) >= appOpenAd.size()) return false;
    const auto& ad = appOpenAd[static_cast<size_t>(index)];
    return ad && ad->CanShowAd();
}

void AdsManager::DestroyAppOpenAd(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= appOpenAd.size()) return;
    auto& ad = appOpenAd[static_cast<size_t>(index)];
    if (ad) ad->Destroy();
    // Empties the slot but keeps it in the list, so the indexes of a loop over the list stay
    // valid.
    ad.reset();
}

// The rewarded video ------------------------------------------------------------------------------

void AdsManager::AttachRewardedHandlers() {
    // OnMediationInitialized and InitializeRewardedAds both come here; a second subscription would
    // run the reward callback twice for one video.
    if (rewardedHandlersAttached_) return;
    rewardedHandlersAttached_ = true;
    MediationService& sdk = Mediation::Service();
    Attach(sdk.Rewarded.OnAdLoadedEvent, &AdsManager::OnRewardedAdLoadedEvent);
    Attach(sdk.Rewarded.OnAdLoadFailedEvent, &AdsManager::OnRewardedAdFailedEvent);
    Attach(sdk.Rewarded.OnAdDisplayFailedEvent, &AdsManager::OnRewardedAdFailedToDisplayEvent);
    Attach(sdk.Rewarded.OnAdClickedEvent, &AdsManager::OnRewardedAdClickedEvent);
    Attach(sdk.Rewarded.OnAdHiddenEvent, &AdsManager::OnRewardedAdDismissedEvent);
    Attach(sdk.Rewarded.OnAdReceivedRewardEvent, &AdsManager::OnRewardedAdReceivedRewardEvent);
    Attach(sdk.Rewarded.OnAdRevenuePaidEvent, &AdsManager::OnAdRevenuePaidEvent);
}

void AdsManager::InitializeRewardedAds() {
    Debug::Log("Initial Reward AppLovin");
    AttachRewardedHandlers();
    LoadRewardedVideo();
}

void AdsManager::LoadRewardedVideo() {
    // A timed retry that fires offline stops here without planning another. The next
    // ShowRewardedVideo made with a network asks again.
    if (!NetworkReachable()) return;
    Debug::Log("Load Reward AppLovin");
    Mediation::Service().LoadRewardedAd(LovinRewarded);
}

// The one show call that tells the player when there is no ad, since the player asked for it and
// expects a reward. The callback is kept only if the ad is really shown.
void AdsManager::ShowRewardedVideo(RewardUserDelegate callback) {
    if (!NetworkReachable()) {
        EnableNoAdLoaded();
        return;
    }
    Debug::Log("Reward AppLovin Show Call");
    MediationService& sdk = Mediation::Service();
    if (sdk.IsRewardedAdReady(LovinRewarded)) {
        Debug::Log("Reward AppLovin Will Display");
        // Stored before the show, so the reward event finds it however soon it comes.
        NotifyReward = std::move(callback);
        sdk.ShowRewardedAd(LovinRewarded);
    } else {
        Debug::Log("Reward AppLovin Not Loaded");
        EnableNoAdLoaded();
        LoadRewardedVideo();
    }
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string&, const MediationAdInfo&) {
    Debug::Log("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void AdsManager::OnRewardedAdFailedEvent(const std::string&, const MediationErrorInfo& errorInfo) {
    // Follows the same waits as the interstitial, with a count of its own: three failures in a row
    // wait 2, 4 and 8 seconds.
    ++rewardedRetryAttempt;
    float delay = RetryDelay(rewardedRetryAttempt);
    Debug::Log("Rewarded ad failed to load with error code: " + std::to_string(errorInfo.Code));
    Invoke("LoadRewardedVideo", delay);
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&,
                                                  const MediationErrorInfo& errorInfo,
                                                  const MediationAdInfo&) {
    Debug::Log("Rewarded ad failed to display with error code: " + std::to_string(errorInfo.Code));
    // The stored callback is not run, so a video that failed to appear pays nothing; the next
    // video shown replaces it.
    LoadRewardedVideo();
}

void AdsManager::OnRewardedAdClickedEvent(const std::string&, const MediationAdInfo&) {
    Debug::Log("Rewarded ad clicked");
    OppenApp_Not_Shown = true;
}

// Pays nothing itself. The reward has its own event, so a video closed before it is earned gives
// none.
void AdsManager::OnRewardedAdDismissedEvent(const std::string&, const MediationAdInfo&) {
    Debug::Log("Rewarded ad dismissed");
    OppenApp_Not_Shown = true;
    LoadRewardedVideo();
}

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const MediationReward&,
                                                 const MediationAdInfo&) {
    Debug::Log("Rewarded ad received reward");
    // Set before the callback, so game code in it runs with time going and can still choose
    // another scale.
    Time::SetTimeScale(1);
    // Runs a copy, because the callback may show another video and so overwrite NotifyReward while
    // it is still running.
    RewardUserDelegate reward = NotifyReward;
    reward();
}

}  // namespace game
