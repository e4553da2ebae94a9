/*
 * Simulates a mediation SDK for banners, medium rectangles and three full-screen formats, keeping
 * a state entry per ad unit id in one map per format. Public calls log themselves, then pass their
 * format's map and event set to shared helpers, which change the state and schedule the resulting
 * events through Later. Loads have an effect only after the initialisation callback has run. A
 * full-screen unit goes from loading to ready to showing, and its ready flag is spent by the show.
 */
#include "platform/services/mediation.hpp"

namespace platform {

const char* ToString(MediationAdViewPosition position) {
    switch (position) {
        case MediationAdViewPosition::TopLeft:
            return "top left";
        case MediationAdViewPosition::TopCenter:
            return "top centre";
        case MediationAdViewPosition::TopRight:
            return "top right";
        case MediationAdViewPosition::Centered:
            return "centred";
        case MediationAdViewPosition::CenterLeft:
            return "centre left";
        case MediationAdViewPosition::CenterRight:
            return "centre right";
        case MediationAdViewPosition::BottomLeft:
            return "bottom left";
        case MediationAdViewPosition::BottomCenter:
            return "bottom centre";
        case MediationAdViewPosition::BottomRight:
            return "bottom right";
    }
    return "unknown";
}

MediationService& Mediation::Service() {
    return MediationState();
}

namespace {
// Meant for fills other than Fill: Empty becomes NoFill, and the rest become the unspecified
// error.
MediationErrorInfo LoadError(AdFill fill) {
    if (fill == AdFill::Empty) return {MediationErrorCode::NoFill, "No Fill"};
    return {MediationErrorCode::Unspecified, "Unspecified Error"};
}
}  // namespace

// An entry for the format overrides the general fill setting.
AdFill SimulatedMediation::FillFor(std::string_view format) const {
    auto it = settings.fillByFormat.find(format);
    return it == settings.fillByFormat.end() ? settings.fill : it->second;
}

// Network name and revenue are read from the settings at the moment of the call, so the caller
// decides which moment counts by building this early or inside a callback.
MediationAdInfo SimulatedMediation::Info(std::string_view format, std::string_view adUnitId) const {
    MediationAdInfo info;
    info.AdUnitIdentifier = std::string(adUnitId);
    info.AdFormat = std::string(format);
    info.NetworkName = settings.networkName;
    info.Revenue = settings.revenuePerImpression;
    return info;
}

void SimulatedMediation::Later(int steps, std::function<void()> work) {
    PostAfterLatency(settings.latencyFrames, steps, std::move(work));
}

void SimulatedMediation::SetHasUserConsent(bool consent) {
    log_.Record("SetHasUserConsent", consent ? "true" : "false");
    consent_ = consent;
}

void SimulatedMediation::SetSdkKey(std::string_view key) {
    // The key itself is a secret of the build: recorded as set, never kept in the call log.
    log_.Record("SetSdkKey", key.empty() ? "empty" : "set");
    sdkKeySet_ = !key.empty();
}

void SimulatedMediation::InitializeSdk() {
    log_.Record("InitializeSdk");
    Later(1, [this] {
        // Set before the event is raised, so a handler may create views or start loads straight
        // away. Until this callback runs, those loads are still skipped.
        initialized_ = true;
        OnSdkInitializedEvent.Invoke(MediationSdkConfiguration{true});
    });
}

// Banners and the medium rectangle -------------------------------------------------------

void SimulatedMediation::CreateView(std::map<std::string, AdView, std::less<>>& views,
                                    MediationAdViewEvents& events, const char* format,
                                    std::string_view adUnitId, MediationAdViewPosition position) {
    // Creates the entry or reuses the one for this id, keeping its visibility, width and extras.
    // The position is stored even when the SDK has not started and the load is skipped.
    AdView& view = views[std::string(adUnitId)];
    view.position = position;
    if (!initialized_) return;  // the SDK loads nothing before it has started
    // The callback outlives this call, so it needs its own copy of the id rather than the view
    // passed in.
    std::string id(adUnitId);
    // Chosen at the request, so changing the settings while the load is pending does not alter its
    // answer.
    AdFill fill = FillFor(format);
    Later(1, [this, &views, &events, format, id, fill] {
        auto it = views.find(id);
        if (it == views.end()) return;
        if (fill == AdFill::Fill) {
            // Remembered before the flag is overwritten: loading a view again raises the loaded
            // event but schedules no impression from here.
            bool wasLoaded = it->second.loaded;
            it->second.loaded = true;
            events.OnAdLoadedEvent.Invoke(id, Info(format, id));
            if (!wasLoaded && it->second.visible) Impression(events, format, id);
        } else {
            // After a failed reload the view counts as unloaded, so the next fill is treated as a
            // first load again.
            it->second.loaded = false;
            events.OnAdLoadFailedEvent.Invoke(id, LoadError(fill));
        }
    });
}

// Counts and pays one impression a step later. The event set is captured by reference, which works
// because callers pass members of this object.
void SimulatedMediation::Impression(MediationAdViewEvents& events, const char* format,
                                    std::string adUnitId) {
    Later(1, [this, &events, format, id = std::move(adUnitId)] {
        ++impressions_;
        events.OnAdRevenuePaidEvent.Invoke(id, Info(format, id));
    });
}

// Pays only when a loaded view goes from hidden to visible: show pays, a second show does not,
// hide and show pays again. A view shown before its load finishes just becomes visible, and the
// load callback schedules the impression. Unknown ids are ignored.
void SimulatedMediation::ShowView(std::map<std::string, AdView, std::less<>>& views,
                                  MediationAdViewEvents& events, const char* format,
                                  std::string_view adUnitId) {
    auto it = views.find(adUnitId);
    if (it == views.end()) return;
    bool wasVisible = it->second.visible;
    it->second.visible = true;
    if (!wasVisible && it->second.loaded) Impression(events, format, std::string(adUnitId));
}

void SimulatedMediation::CreateBanner(std::string_view adUnitId, MediationAdViewPosition position) {
    log_.Record("CreateBanner", ToString(position));
    CreateView(banners_, Banner, MediationFormat::Banner, adUnitId, position);
}

void SimulatedMediation::SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                                                 std::string_view value) {
    log_.Record("SetBannerExtraParameter", std::string(key) + "=" + std::string(value));
    // Indexing adds a missing entry, so extras set before CreateBanner are kept and found by it.
    banners_[std::string(adUnitId)].extras[std::string(key)] = std::string(value);
}

void SimulatedMediation::SetBannerWidth(std::string_view adUnitId, float width) {
    // The log holds whole units, so 320.7 is recorded as 320, while the stored width keeps its
    // fraction.
    log_.Record("SetBannerWidth", std::to_string(static_cast<int>(width)));
    banners_[std::string(adUnitId)].width = width;
}

void SimulatedMediation::ShowBanner(std::string_view adUnitId) {
    log_.Record("ShowBanner");
    ShowView(banners_, Banner, MediationFormat::Banner, adUnitId);
}

void SimulatedMediation::HideBanner(std::string_view adUnitId) {
    log_.Record("HideBanner");
    // The view stays loaded, so showing it again needs no new load.
    if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.visible = false;
}

void SimulatedMediation::UpdateBannerPosition(std::string_view adUnitId,
                                              MediationAdViewPosition position) {
    log_.Record("UpdateBannerPosition", ToString(position));
    if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.position = position;
}

void SimulatedMediation::CreateMRec(std::string_view adUnitId, MediationAdViewPosition position) {
    log_.Record("CreateMRec", ToString(position));
    CreateView(mrecs_, MRec, MediationFormat::MRec, adUnitId, position);
}

void SimulatedMediation::ShowMRec(std::string_view adUnitId) {
    log_.Record("ShowMRec");
    ShowView(mrecs_, MRec, MediationFormat::MRec, adUnitId);
}

void SimulatedMediation::HideMRec(std::string_view adUnitId) {
    log_.Record("HideMRec");
    if (auto it = mrecs_.find(adUnitId); it != mrecs_.end()) it->second.visible = false;
}

void SimulatedMediation::UpdateMRecPosition(std::string_view adUnitId,
                                            MediationAdViewPosition position) {
    log_.Record("UpdateMRecPosition", ToString(position));
    if (auto it = mrecs_.find(adUnitId); it != mrecs_.end()) it->second.position = position;
}

// Points into the map, or is null for an unknown id. Adding other banners does not move the entry.
const SimulatedMediation::AdView* SimulatedMediation::FindBanner(std::string_view id) const {
    auto it = banners_.find(id);
    return it == banners_.end() ? nullptr : &it->second;
}

const SimulatedMediation::AdView* SimulatedMediation::FindMRec(std::string_view id) const {
    auto it = mrecs_.find(id);
    return it == mrecs_.end() ? nullptr : &it->second;
}

// Full-screen formats ----------------------------------------------------------------------

bool SimulatedMediation::Ready(const std::map<std::string, FullScreenUnit, std::less<>>& units,
                               std::string_view adUnitId) {
    auto it = units.find(adUnitId);
    // Uses find rather than indexing, so asking about an unknown unit does not create it.
    return it != units.end() && it->second.ready;
}

void SimulatedMediation::Load(std::map<std::string, FullScreenUnit, std::less<>>& units,
                              MediationFullscreenEvents& events, const char* format,
                              std::string_view adUnitId) {
    if (!initialized_) return;  // the SDK loads nothing before it has started
    FullScreenUnit& unit = units[std::string(adUnitId)];
    // A unit that is showing is not turned away here, so the next ad can load while the current
    // one is still up.
    if (unit.loading || unit.ready) return;  // one load at a time; a ready ad stays ready
    unit.loading = true;
    std::string id(adUnitId);
    AdFill fill = FillFor(format);
    Later(1, [this, &units, &events, format, id, fill] {
        FullScreenUnit& u = units[id];
        // Cleared before either event, so a failure handler can call Load again at once. On a
        // fill, ready is likewise set first, so a loaded handler can show the ad.
        u.loading = false;
        if (fill == AdFill::Fill) {
            u.ready = true;
            events.OnAdLoadedEvent.Invoke(id, Info(format, id));
        } else {
            events.OnAdLoadFailedEvent.Invoke(id, LoadError(fill));
        }
    });
}

void SimulatedMediation::Show(std::map<std::string, FullScreenUnit, std::less<>>& units,
                              MediationFullscreenEvents& events, const char* format,
                              std::string_view adUnitId, bool rewarded) {
    std::string id(adUnitId);
    FullScreenUnit& unit = units[id];
    // Captured by the callbacks below, so the events of one show carry the same network and
    // revenue.
    MediationAdInfo info = Info(format, id);
    // A unit that is not ready, or still has an ad up, gets AdNotReady; in the second case a newly
    // loaded ad stays ready. Only a ready, idle unit with displayFails set loses its ad and gets
    // DisplayFailed.
    if (!unit.ready || unit.showing || settings.displayFails) {
        MediationErrorInfo error{MediationErrorCode::AdNotReady, "Ad not ready"};
        if (unit.ready && !unit.showing) {
            unit.ready = false;  // the ad that failed to display is spent
            error = {MediationErrorCode::DisplayFailed, "Failed to display"};
        }
        // The failure arrives a step later, not inside the caller's own call, as the success
        // events do.
        Later(1, [&events, id, error, info] {
            events.OnAdDisplayFailedEvent.Invoke(id, error, info);
        });
        return;
    }
    // Both flags change at once, not at display time, so a second show in the meantime is refused
    // and a new load is accepted.
    unit.ready = false;
    unit.showing = true;
    bool watched = settings.ending == AdEnding::Watched;
    // Captured once, so taking and returning the focus stay paired even if the setting changes
    // while the ad is up.
    bool takesFocus = settings.fullScreenTakesFocus;
    Later(1, [this, &events, id, info, takesFocus] {
        // Focus goes before the displayed event and comes back after the hidden one, so handlers
        // of both run while the ad still holds it.
        if (takesFocus) FullScreenAdDisplayed();
        events.OnAdDisplayedEvent.Invoke(id, info);
        ++impressions_;
        events.OnAdRevenuePaidEvent.Invoke(id, info);
    });
    // An ad watched to its end is dismissed a step later than one closed early; a rewarded
    // one pays its reward in that step.
    int step = 2;
    // Closed early: displayed at step 1, hidden at step 2. Watched: displayed at 1, rewarded at 2
    // if the format pays, hidden at 3. The reward therefore comes before the hidden event.
    if (watched) {
        if (rewarded) {
            Later(step, [this, id, info] {
                ++rewards_;
                Rewarded.OnAdReceivedRewardEvent.Invoke(id, MediationReward{"coins", 1}, info);
            });
        }
        ++step;
    }
    Later(step, [&units, &events, id, info, takesFocus] {
        // Cleared before the event, so a hidden handler can show the next ad if one is ready.
        units[id].showing = false;
        events.OnAdHiddenEvent.Invoke(id, info);
        if (takesFocus) FullScreenAdGone();
    });
}

void SimulatedMediation::LoadInterstitial(std::string_view adUnitId) {
    log_.Record("LoadInterstitial");
    Load(interstitials_, Interstitial, MediationFormat::Interstitial, adUnitId);
}

bool SimulatedMediation::IsInterstitialReady(std::string_view adUnitId) const {
    return Ready(interstitials_, adUnitId);
}

void SimulatedMediation::ShowInterstitial(std::string_view adUnitId, std::string_view,
                                          std::string_view) {
    // Readiness is read before Show, which clears the flag. It describes the unit's state, not the
    // outcome, since a ready ad can still fail to display.
    log_.Record("ShowInterstitial", Ready(interstitials_, adUnitId) ? "ready" : "not ready");
    Show(interstitials_, Interstitial, MediationFormat::Interstitial, adUnitId, false);
}

void SimulatedMediation::LoadRewardedAd(std::string_view adUnitId) {
    log_.Record("LoadRewardedAd");
    Load(rewarded_, Rewarded, MediationFormat::Rewarded, adUnitId);
}

bool SimulatedMediation::IsRewardedAdReady(std::string_view adUnitId) const {
    return Ready(rewarded_, adUnitId);
}

void SimulatedMediation::ShowRewardedAd(std::string_view adUnitId, std::string_view,
                                        std::string_view) {
    log_.Record("ShowRewardedAd", Ready(rewarded_, adUnitId) ? "ready" : "not ready");
    Show(rewarded_, Rewarded, MediationFormat::Rewarded, adUnitId, true);
}

void SimulatedMediation::LoadAppOpenAd(std::string_view adUnitId) {
    log_.Record("LoadAppOpenAd");
    Load(appOpen_, AppOpen, MediationFormat::AppOpen, adUnitId);
}

bool SimulatedMediation::IsAppOpenAdReady(std::string_view adUnitId) const {
    return Ready(appOpen_, adUnitId);
}

void SimulatedMediation::ShowAppOpenAd(std::string_view adUnitId, std::string_view,
                                       std::string_view) {
    log_.Record("ShowAppOpenAd", Ready(appOpen_, adUnitId) ? "ready" : "not ready");
    Show(appOpen_, AppOpen, MediationFormat::AppOpen, adUnitId, false);
}

// Marks a full-screen unit ready directly, without a load, an event or a started SDK. Other
// formats, banners included, match no branch and change nothing.
void SimulatedMediation::MakeReady(std::string_view format, std::string_view adUnitId) {
    std::string id(adUnitId);
    if (format == MediationFormat::Interstitial) interstitials_[id].ready = true;
    if (format == MediationFormat::Rewarded) rewarded_[id].ready = true;
    if (format == MediationFormat::AppOpen) appOpen_[id].ready = true;
}

}  // namespace platform
