/*
 * Fetches the remote settings and copies them over the class-wide values before starting the ad
 * manager. Start runs a coroutine that waits for the game services, subscribes to the fetch event
 * and sends the request; the handler then does the copying. Two tables tie each bool and float
 * setting to its key and class default, and they drive the reset, the default configuration and
 * the copying alike. The integer counter and the two per-component flags are handled beside them.
 */
#include "ads/remote_configuration_setting.hpp"

#include "ads/ads_manager.hpp"

namespace game {

using namespace platform;

bool RemoteConfigurationSetting::IsTestAds = false;
bool RemoteConfigurationSetting::IsShowAllAds = true;
bool RemoteConfigurationSetting::IsShowOppenAppAds = true;
bool RemoteConfigurationSetting::IsShow_MaxAppOpenAds = false;
bool RemoteConfigurationSetting::IsShow_AdmobAppOpenAds = true;
bool RemoteConfigurationSetting::IsShowBannerAds = true;
bool RemoteConfigurationSetting::IsShowMediumBannerAds = true;
bool RemoteConfigurationSetting::IsShowInterstitialAds = true;
bool RemoteConfigurationSetting::MainMenuAds_One = true;
bool RemoteConfigurationSetting::MainMenuAds_Two = true;
bool RemoteConfigurationSetting::MainMenuAds_three = true;
bool RemoteConfigurationSetting::MainMenuAds_four = true;
bool RemoteConfigurationSetting::IsShowAdMobMenuAds_One = true;
bool RemoteConfigurationSetting::IsShowAdMobMenuAds_Two = true;
bool RemoteConfigurationSetting::IsShowAdMobMenuAds_Three = false;
bool RemoteConfigurationSetting::IsExitAds = false;
bool RemoteConfigurationSetting::IsPauesAds = false;
bool RemoteConfigurationSetting::IsFailAds = true;
bool RemoteConfigurationSetting::IsCompleteAds = true;
bool RemoteConfigurationSetting::IsGamePlayAds = true;
bool RemoteConfigurationSetting::IsOtherAds = true;
bool RemoteConfigurationSetting::IsShowAdtext = true;
float RemoteConfigurationSetting::GamePlayAdTime = 70;
float RemoteConfigurationSetting::HeliAdTimeInterval = 70;
float RemoteConfigurationSetting::TeaseInGameAdInterval = 70;
float RemoteConfigurationSetting::PianoAdTimeInterval = 70;
float RemoteConfigurationSetting::AppOnenAdTime = 0;
int RemoteConfigurationSetting::AppOnenAdCounter = 2;

namespace {

using R = RemoteConfigurationSetting;

// One row per setting. The default is held apart from the value because a fetch overwrites the
// value. It repeats the initialiser at the top of the file, so the two must be changed together.
struct BoolSetting {
    const char* key;
    bool* value;
    bool classDefault;
};
struct FloatSetting {
    const char* key;
    float* value;
    float classDefault;
};

// In the order the fetch handler reads them.
const BoolSetting kBools[] = {
    {"IsTestAds", &R::IsTestAds, false},
    {"IsShowAllAds", &R::IsShowAllAds, true},
    {"IsShowOppenAppAds", &R::IsShowOppenAppAds, true},
    {"IsShow_MaxAppOpenAds", &R::IsShow_MaxAppOpenAds, false},
    {"IsShow_AdmobAppOpenAds", &R::IsShow_AdmobAppOpenAds, true},
    {"IsShowBannerAds", &R::IsShowBannerAds, true},
    {"IsShowMediumBannerAds", &R::IsShowMediumBannerAds, true},
    {"IsShowInterstitialAds", &R::IsShowInterstitialAds, true},
    {"IsShowAdtext", &R::IsShowAdtext, true},
    {"MainMenuAds_One", &R::MainMenuAds_One, true},
    {"MainMenuAds_Two", &R::MainMenuAds_Two, true},
    {"MainMenuAds_three", &R::MainMenuAds_three, true},
    {"MainMenuAds_four", &R::MainMenuAds_four, true},
    {"IsShowAdMobMenuAds_One", &R::IsShowAdMobMenuAds_One, true},
    {"IsShowAdMobMenuAds_Two", &R::IsShowAdMobMenuAds_Two, true},
    {"IsShowAdMobMenuAds_Three", &R::IsShowAdMobMenuAds_Three, false},
    {"IsExitAds", &R::IsExitAds, false},
    {"IsPauesAds", &R::IsPauesAds, false},
    {"IsFailAds", &R::IsFailAds, true},
    {"IsCompleteAds", &R::IsCompleteAds, true},
    {"IsGamePlayAds", &R::IsGamePlayAds, true},
    {"IsOtherAds", &R::IsOtherAds, true},
};
const FloatSetting kFloats[] = {
    {"GamePlayAdTime", &R::GamePlayAdTime, 70},
    {"HeliAdTimeInterval", &R::HeliAdTimeInterval, 70},
    {"TeaseInGameAdInterval", &R::TeaseInGameAdInterval, 70},
    {"PianoAdTimeInterval", &R::PianoAdTimeInterval, 70},
    {"AppOnenAdTime", &R::AppOnenAdTime, 0},
};
// The one integer setting, so it has no table and each loop over the tables is followed by its own
// line.
constexpr const char* kCounterKey = "AppOnenAdCounter";
constexpr int kCounterDefault = 2;
// These two belong to a component, not the class, so the tables cannot point at them and a reset
// leaves them alone. They match the initialisers of AdmobAppOpen and AdmobBanner.
constexpr bool kAdmobAppOpenDefault = true;
constexpr bool kAdmobBannerDefault = false;

const bool registered = RegisterStaticReset(&RemoteConfigurationSetting::ResetStatics);
const bool defaultsRegistered =
    SimulatedRemoteConfig::RegisterClassDefaults(&RemoteConfigurationSetting::ClassDefaults);

/// A value of the wrong kind reads as a missing key does; the line says which key was odd.
void NoteWrongType(const RemoteConfiguration& config, const char* key, RemoteValueType wanted) {
    RemoteValueType got = config.TypeOf(key);
    // A missing key is no cause for a warning; the caller's fallback covers it.
    if (got == RemoteValueType::Missing || got == wanted) return;
    // A whole number is a fair way to write a float setting, such as 70 for 70.0.
    if (wanted == RemoteValueType::Float && got == RemoteValueType::Int) return;
    // Two reads with different fallbacks show whether the float converts to an integer. If it
    // does, both give the same number, as 2 and 2; if it is refused, they give -1 and 0, and the
    // warning follows.
    if (wanted == RemoteValueType::Int && got == RemoteValueType::Float &&
        config.GetInt(key, -1) == config.GetInt(key, 0))
        return;
    Debug::LogWarning(std::string("Remote setting \"") + key + "\" is " + ToString(got) + ", not " +
                      ToString(wanted) + "; it reads as a missing key");
}

bool ReadBool(const RemoteConfiguration& config, const char* key) {
    NoteWrongType(config, key, RemoteValueType::Bool);
    // The fallback is false whatever the class default: a fetched configuration without
    // "IsShowBannerAds" turns that setting from true to false.
    return config.GetBool(key, false);
}

}  // namespace

const MethodTable& RemoteConfigurationSetting::Methods() {
    static const MethodTable table(
        ClassName, &Behaviour::Methods(),
        {
            {"StartSequence", &RemoteConfigurationSetting::StartSequence},
        });
    return table;
}

void RemoteConfigurationSetting::ResetStatics() {
    // Writes through the row's pointer, so a new row is reset with no change here.
    for (const auto& b : kBools)
        *b.value = b.classDefault;
    for (const auto& f : kFloats)
        *f.value = f.classDefault;
    AppOnenAdCounter = kCounterDefault;
    (void)registered;
    (void)defaultsRegistered;
}

RemoteConfiguration RemoteConfigurationSetting::ClassDefaults() {
    RemoteConfiguration config;
    for (const auto& b : kBools)
        config.Set(b.key, b.classDefault);
    for (const auto& f : kFloats)
        config.Set(f.key, static_cast<double>(f.classDefault));
    // The explicit 64-bit type stores the counter as an integer, the kind the fetch handler
    // expects for this key.
    config.Set(kCounterKey, int64_t{kCounterDefault});
    config.Set("AdmobAppOpen", kAdmobAppOpenDefault);
    config.Set("AdmobBanner", kAdmobBannerDefault);
    return config;
}

void RemoteConfigurationSetting::Start() {
    StartCoroutine(StartSequence());
}

void RemoteConfigurationSetting::OnDestroy() {
    // Zero means not subscribed, as when the component goes before its sequence has got that far.
    if (fetchToken_ != 0) {
        RemoteConfig::Service().FetchCompleted.Remove(fetchToken_);
        fetchToken_ = 0;
    }
}

Routine RemoteConfigurationSetting::StartSequence() {
    // Awaited through named locals: a temporary with a destructor inside a co_await
    // expression is not handled reliably by every compiler.
    Coroutine services = StartCoroutine(InitializeGameServices());
    // The subscription and the request below wait until initialisation has finished, whether it
    // worked or failed.
    co_await services;
    RemoteConfigService& service = RemoteConfig::Service();
    Ref<RemoteConfigurationSetting> self(this);
    // A second run of the sequence replaces the earlier subscription; otherwise one fetch would
    // call the handler twice.
    if (fetchToken_ != 0) service.FetchCompleted.Remove(fetchToken_);
    // Subscribed before the request, so even a fetch that completes at once is noticed. The
    // handler holds a handle and does nothing once the component is gone.
    fetchToken_ = service.FetchCompleted.Add([self](const ConfigResponse& response) {
        if (RemoteConfigurationSetting* s = self.get()) s->OnRemoteConfigFetched(response);
    });
    service.FetchConfigs(UserAttributes{}, AppAttributes{});
}

Routine RemoteConfigurationSetting::InitializeGameServices() {
    std::shared_ptr<ServiceTask> task = GameServices::Core().InitializeAsync();
    // The condition holds its own share of the task, which keeps it alive while the coroutine is
    // suspended.
    WaitUntil completed([task] { return task->IsCompleted(); });
    co_await completed;
    if (task->IsFaulted())
        DebugLog("Failed to initialize game services: " + task->error());
    else
        DebugLog("Game services initialized");
}

void RemoteConfigurationSetting::OnRemoteConfigFetched(const ConfigResponse&) {
    // The values come from the service's current configuration, not from the response, which goes
    // unused.
    const RemoteConfiguration& config = RemoteConfig::Service().appConfig();
    for (const auto& b : kBools)
        *b.value = ReadBool(config, b.key);
    // A missing interval becomes 0 here, not its class default of 70.
    for (const auto& f : kFloats) {
        NoteWrongType(config, f.key, RemoteValueType::Float);
        *f.value = config.GetFloat(f.key, 0);
    }
    NoteWrongType(config, kCounterKey, RemoteValueType::Int);
    AppOnenAdCounter = config.GetInt(kCounterKey, 0);
    AdmobAppOpen = ReadBool(config, "AdmobAppOpen");
    AdmobBanner = ReadBool(config, "AdmobBanner");
    // Without a manager the class-wide settings are still updated, but no ad system is started.
    if (!ads_Manager) return;
    // Both flags are set before the start call, so the manager has the fetched choice of network
    // when it initialises. Each further completed fetch makes that call again.
    ads_Manager->isAdmobBanner = AdmobBanner;
    ads_Manager->isAdmobAppOpen = AdmobAppOpen;
    ads_Manager->InitializeMaxlovin();
    DebugLog("Fetched value for 'someKey': " + config.GetString("someKey", "defaultValue"));
}

void RemoteConfigurationSetting::DebugLog(const std::string&) {}

}  // namespace game
