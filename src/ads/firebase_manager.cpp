/*
 * Checks the analytics dependencies off the main thread and lets named events through once a check
 * has reported them available. Start launches the check, its continuation stores the status or
 * posts a retry to the main thread, and LogEvent reads that status before each send. The
 * impression trackers build a parameter list, and from it a summary for the log. Exceptions in the
 * continuation, LogEvent and the trackers end in the log instead of reaching the caller.
 */
#include "ads/firebase_manager.hpp"

#include <cctype>
#include <exception>
#include <sstream>

namespace game {

using namespace platform;

Ref<FirebaseManager> FirebaseManager::instance;

namespace {
const bool registered = RegisterStaticReset(&FirebaseManager::ResetStatics);

/// The second network's impressions are its own to report, whatever the case of its name.
constexpr const char* kExcludedNetwork = "Google AdMob";

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // Equal lengths are settled first, so the loop can index both strings with one counter.
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for a negative value, which a plain char above 127
    // can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string OrUnknown(const std::string& text) {
    return text.empty() ? "unknown" : text;
}

/// "name=value, ..." of the parameters, for the component's own log.
std::string Summary(const std::vector<AnalyticsParameter>& parameters) {
    std::ostringstream out;
    for (const auto& p : parameters) {
        // Nothing is written before the first pair, so the separator appears between pairs and not
        // in front.
        if (out.tellp() > 0) out << ", ";
        out << p.name << "=";
        // The generic lambda prints whichever type the value holds, so texts and numbers share one
        // path.
        std::visit([&](const auto& v) { out << v; }, p.value);
    }
    return out.str();
}

std::string ErrorText(std::exception_ptr error) {
    // Rethrowing is how the stored exception's type is recovered. The pointer must not be null;
    // the callers pass the current exception from inside a catch block.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

const MethodTable& FirebaseManager::Methods() {
    static const MethodTable table(
        "FirebaseManager", &Behaviour::Methods(),
        {
            {"FireBaseInitilization", &FirebaseManager::FireBaseInitilization},
        });
    return table;
}

void FirebaseManager::ResetStatics() {
    instance = nullptr;
    (void)registered;
}

void FirebaseManager::Awake() {
    // Also true when an earlier manager has been destroyed, so the next one to wake takes its
    // place.
    if (!instance) {
        instance = this;
        Object::DontDestroyOnLoad(gameObject());
    } else if (instance.get() != this) {
        Object::Destroy(gameObject());
    }
}

void FirebaseManager::Start() {
    FireBaseInitilization();
}

void FirebaseManager::FireBaseInitilization() {
    AnalyticsService& service = Analytics::Service();
    // Held weakly: the check pending in the queue holds this continuation.
    std::weak_ptr<MainThreadQueue> mainThread = Application::Current().mainThreadShared();
    Ref<FirebaseManager> self(this);
    // No scheduler: the continuation runs on a worker. The frame waits for the pool before it
    // frees any object, and the run joins it before it ends, so the handle is safe to read
    // there; a manager destroyed meanwhile reads as absent.
    service.CheckAndFixDependenciesAsync()->ContinueWith(
        [self, &service, mainThread](const DependencyTask& task) {
            // Locking keeps the queue alive for the whole call below. When its owner has already
            // released it the result is null and the check's outcome is dropped.
            std::shared_ptr<MainThreadQueue> queue = mainThread.lock();
            if (FirebaseManager* m = self.get(); m && queue)
                m->OnDependencyCheck(task, service, queue);
        });
}

void FirebaseManager::OnDependencyCheck(const DependencyTask& task, AnalyticsService& service,
                                        const std::shared_ptr<MainThreadQueue>& mainThread) {
    try {
        if (task.IsFaulted()) {
            DebugLog("Failed to check the analytics dependencies: " + task.error());
            Ref<FirebaseManager> self(this);
            // The retry goes through the queue so that the next check starts on the main thread.
            // It holds a handle, not a bare pointer, because the manager may be destroyed during
            // the wait. A further fault posts another retry, with no limit on their number.
            mainThread->PostDelayed(
                [self] {
                    if (FirebaseManager* m = self.get()) m->FireBaseInitilization();
                },
                3.0);
            return;
        }
        // Read after the fault test, since a faulted check has no status to give. A completed
        // check is not repeated, even when its status is other than available.
        int32_t status = task.Result();
        dependencyStatus.store(status);
        if (status == DependencyStatus::Available) {
            service.SetAnalyticsCollectionEnabled(true);
            service.DefaultApp();
        } else {
            DebugLog("Could not resolve all analytics dependencies: " + std::to_string(status));
        }
    } catch (...) {
        DebugLog("The analytics start-up failed: " + ErrorText(std::current_exception()));
    }
}

void FirebaseManager::LogEvent(const std::string& name) {
    // An event that comes too early is dropped, not kept for later.
    if (dependencyStatus.load() != DependencyStatus::Available) return;
    try {
        Analytics::Service().LogEvent(name);
    } catch (...) {
        DebugLog("Failed to log the event " + name + ": " + ErrorText(std::current_exception()));
    }
}

std::vector<AnalyticsParameter> FirebaseManager::MaxImpressionParameters(
    const MediationAdInfo& impression) {
    // Revenue is passed on unscaled, unlike the second network's value, which is converted first.
    return {
        {"ad_platform", std::string("AppLovin")},
        {"ad_source", OrUnknown(impression.NetworkName)},
        {"ad_unit_name", OrUnknown(impression.AdUnitIdentifier)},
        {"ad_format", OrUnknown(impression.AdFormat)},
        {"currency", std::string("USD")},
        {"value", impression.Revenue},
    };
}

void FirebaseManager::FireBaseTrackMaxAdImpression(const MediationAdInfo& impression) {
    try {
        std::vector<AnalyticsParameter> parameters = MaxImpressionParameters(impression);
        // Built before the send, because the move below empties the list.
        std::string summary = Summary(parameters);
        // An impression of the excluded network skips the send but still reaches the log line.
        if (!EqualsIgnoringCase(impression.NetworkName, kExcludedNetwork))
            Analytics::Service().LogEvent("ad_impression", std::move(parameters));
        DebugLog("Mediation impression: " + summary);
    } catch (...) {
        DebugLog("Failed to track a mediation impression: " + ErrorText(std::current_exception()));
    }
}

std::vector<AnalyticsParameter> FirebaseManager::AdmobImpressionParameters(
    const AdNetworkValue& adValue, const AdapterResponseInfo* adapterInfo,
    const std::string& adUnitId, const std::string& adFormat) {
    // The value arrives in millionths of the currency unit: 12500 becomes 12500 / 1000000.0 =
    // 0.0125. The cast to double comes first, so the fraction is kept. A null adapter record reads
    // as "unknown", and an empty currency code as "USD".
    return {
        {"ad_platform", std::string("AdMob")},
        {"ad_source", adapterInfo ? OrUnknown(adapterInfo->AdSourceName) : "unknown"},
        {"ad_unit_name", OrUnknown(adUnitId)},
        {"ad_format", OrUnknown(adFormat)},
        {"currency", adValue.CurrencyCode.empty() ? "USD" : adValue.CurrencyCode},
        {"value", static_cast<double>(adValue.Value) / 1000000.0},
    };
}

void FirebaseManager::FireBaseTrackAdmobAdImpression(const AdNetworkValue& adValue,
                                                     const AdapterResponseInfo* adapterInfo,
                                                     const std::string& adUnitId,
                                                     const std::string& adFormat) {
    try {
        DebugLog("Second-network impression: " +
                 Summary(AdmobImpressionParameters(adValue, adapterInfo, adUnitId, adFormat)));
    } catch (...) {
        DebugLog("Failed to track a second-network impression: " +
                 ErrorText(std::current_exception()));
    }
}

void FirebaseManager::DebugLog(const std::string&) {}

}  // namespace game
