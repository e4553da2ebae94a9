// The analytics start-up: a run-long singleton that checks the analytics service's
// dependencies when it starts, switches collection on when they are available and tries again
// 3 s after a failed check; also a guarded name-only event and two paid-impression trackers,
// which nothing in the game calls.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "platform/services/ad_network.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/mediation.hpp"

namespace game {

class FirebaseManager : public platform::Behaviour {
    PLATFORM_COMPONENT(FirebaseManager)

    /// The manager that serves the run; reads as absent once it is gone.
    static platform::Ref<FirebaseManager> instance;
    static void ResetStatics();

    /// The last status a check completed with (0: available); 7, unavailable for another
    /// reason, until then. Written by the check's continuation on a worker thread and read by
    /// LogEvent on the main thread, hence atomic.
    std::atomic<int32_t> dependencyStatus{platform::DependencyStatus::UnavailableOther};

    /// The first manager registers and persists; a later one destroys its own object.
    void Awake() override;
    /// Starts the dependency check.
    void Start() override;

    /// Starts the service's dependency check; its continuation runs on a worker of the task
    /// pool. Returns at once.
    void FireBaseInitilization();
    /// Sends a name-only event while the dependencies are available; a failure of the
    /// service is only noted.
    void LogEvent(const std::string& name);
    /// Sends "ad_impression" for a paid impression of the mediation network, except one of
    /// the second network served through it.
    void FireBaseTrackMaxAdImpression(const platform::MediationAdInfo& impression);
    /// Prepares the parameters of a paid value of the second network; sends nothing.
    void FireBaseTrackAdmobAdImpression(const platform::AdNetworkValue& adValue,
                                        const platform::AdapterResponseInfo* adapterInfo,
                                        const std::string& adUnitId, const std::string& adFormat);
    /// The component's log; it discards what it is given.
    void DebugLog(const std::string& Name);

    // The trackers' parameters, in the order they are sent. The SDKs give an absent text as
    // an empty one; either reads "unknown".
    static std::vector<platform::AnalyticsParameter> MaxImpressionParameters(
        const platform::MediationAdInfo& impression);
    static std::vector<platform::AnalyticsParameter> AdmobImpressionParameters(
        const platform::AdNetworkValue& adValue, const platform::AdapterResponseInfo* adapterInfo,
        const std::string& adUnitId, const std::string& adFormat);

  private:
    /// The check's continuation, on a worker: it reaches only this manager's atomic status,
    /// the service (safe from a worker) and the main-thread queue.
    void OnDependencyCheck(const platform::DependencyTask& task,
                           platform::AnalyticsService& service,
                           const std::shared_ptr<platform::MainThreadQueue>& mainThread);
};

}  // namespace game
