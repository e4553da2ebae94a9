/*
 * Simulates an ad network: calls are logged, and their outcomes are posted through Later instead
 * of being delivered inside the call. Settings decide whether a load is filled, fails or gets an
 * empty answer. Banners raise their events from their own posted work. A full-screen ad comes out
 * of LoadFullScreen, is shown once, and is closed through the network's stack by PutOnScreen and
 * CloseTop. Ads refer back to the network for settings, log and timing, so it must outlive them.
 */
#include "platform/services/ad_network.hpp"

namespace platform {

const char* ToString(AdNetworkPosition position) {
    switch (position) {
        case AdNetworkPosition::Top:
            return "top";
        case AdNetworkPosition::Bottom:
            return "bottom";
        case AdNetworkPosition::TopLeft:
            return "top left";
        case AdNetworkPosition::TopRight:
            return "top right";
        case AdNetworkPosition::BottomLeft:
            return "bottom left";
        case AdNetworkPosition::BottomRight:
            return "bottom right";
        case AdNetworkPosition::Center:
            return "centre";
    }
    // Reached by a value that none of the cases name.
    return "unknown";
}

// Takes a sixth of the width and holds it within 50..90: a width of 320 gives 53, 240 gives 50
// (raised from 40) and 728 gives 90 (lowered from 121).
AdNetworkSize AdNetworkSize::CurrentOrientationAnchoredAdaptive(int width) {
    // Adaptive banners keep roughly the standard banner's aspect, never below 50 high.
    int height = width / 6;
    if (height < 50) height = 50;
    if (height > 90) height = 90;
    return {Kind::AnchoredAdaptive, width, height};
}

AdNetworkService& AdNetwork::Service() {
    return AdNetworkState();
}

void SimulatedAdNetwork::Later(int steps, std::function<void()> work) {
    PostAfterLatency(settings.latencyFrames, steps, std::move(work));
}

namespace {

// Callers handle Fill before coming here; a value other than Empty is reported as an internal
// error.
AdNetworkError ErrorFor(AdFill fill) {
    if (fill == AdFill::Empty) return {AdNetworkErrorCode::NoFill, "No fill."};
    return {AdNetworkErrorCode::Internal, "Internal error."};
}

std::string SizeText(const AdNetworkSize& s) {
    switch (s.kind) {
        case AdNetworkSize::Kind::Banner:
            return "banner";
        case AdNetworkSize::Kind::SmartBanner:
            return "smart banner";
        case AdNetworkSize::Kind::Leaderboard:
            return "leaderboard";
        case AdNetworkSize::Kind::AnchoredAdaptive:
            return "adaptive " + std::to_string(s.width) + "x" + std::to_string(s.height);
    }
    return "unknown";
}

/// A simulated banner view. Its events are delivered only while it is not destroyed.
class SimBannerView : public AdNetworkBannerView,
                      public std::enable_shared_from_this<SimBannerView> {
  public:
    explicit SimBannerView(SimulatedAdNetwork& net) : net_(net) {}

    void LoadAd(const AdNetworkRequest&) override {
        net_.mutableLog().Record("BannerView.LoadAd");
        if (destroyed_) return;
        // Fixed when loading starts, so changing the setting afterwards does not alter an answer
        // already posted.
        AdFill fill = net_.settings.fill;
        // Weak, so a pending answer does not keep a dropped banner alive. shared_from_this needs
        // the view to be owned by a shared_ptr, which CreateBannerView sees to.
        std::weak_ptr<SimBannerView> weak = shared_from_this();
        net_.Later(1, [weak, fill] {
            auto self = weak.lock();
            if (!self || self->destroyed_) return;
            if (fill == AdFill::Fill) {
                // Remembered so that reloading a visible, loaded banner raises the loaded event
                // again without a further impression.
                bool was = self->loaded_;
                self->loaded_ = true;
                self->OnBannerAdLoaded.Invoke();
                if (!was && self->visible_) self->Impression();
            } else {
                // A failed reload forgets the earlier ad, so the next fill counts as a first one
                // and makes an impression again if the banner is visible.
                self->loaded_ = false;
                self->OnBannerAdLoadFailed.Invoke(ErrorFor(fill));
            }
        });
    }
    void Show() override {
        net_.mutableLog().Record("BannerView.Show");
        if (destroyed_) return;
        // An impression needs the banner both loaded and visible, whichever comes last. Repeating
        // Show adds none, but Hide followed by Show does.
        bool was = visible_;
        visible_ = true;
        if (!was && loaded_) Impression();
    }
    void Hide() override {
        net_.mutableLog().Record("BannerView.Hide");
        visible_ = false;
    }
    void Destroy() override {
        net_.mutableLog().Record("BannerView.Destroy");
        // Final, as nothing sets it back: work already posted checks it on arrival and raises no
        // event.
        destroyed_ = true;
        visible_ = false;
    }
    void SetPosition(AdNetworkPosition position) override {
        net_.mutableLog().Record("BannerView.SetPosition", ToString(position));
        position_ = position;
    }

  private:
    void Impression() {
        std::weak_ptr<SimBannerView> weak = shared_from_this();
        // Currency and amount are fixed when the impression starts, not when the paid event
        // arrives.
        AdNetworkValue value{net_.settings.currency, net_.settings.paidMicros};
        SimulatedAdNetwork* net = &net_;
        net_.Later(1, [weak, value, net] {
            auto self = weak.lock();
            if (!self || self->destroyed_) return;
            net->CountImpression();
            self->OnAdImpressionRecorded.Invoke();
            self->OnAdPaid.Invoke(value);
        });
    }
    SimulatedAdNetwork& net_;
    AdNetworkPosition position_ = AdNetworkPosition::Top;
    bool loaded_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
};

/// A simulated loaded full-screen ad: opened, impression and paid, then closed.
class SimFullScreenAd : public AdNetworkFullScreenAd,
                        public std::enable_shared_from_this<SimFullScreenAd> {
  public:
    SimFullScreenAd(SimulatedAdNetwork& net, std::string kind)
        : net_(net), kind_(std::move(kind)) {}

    bool CanShowAd() const override { return !shown_ && !destroyed_; }
    void Show() override {
        net_.mutableLog().Record(kind_ + ".Show", CanShowAd() ? "ready" : "not ready");
        std::weak_ptr<SimFullScreenAd> weak = shared_from_this();
        // A second Show ends here and reports AlreadyUsed through the failure event. A destroyed
        // ad ends here too, but the check inside the posted work keeps it silent.
        if (!CanShowAd()) {
            net_.Later(1, [weak] {
                if (auto self = weak.lock(); self && !self->destroyed_)
                    self->OnAdFullScreenContentFailed.Invoke(
                        {AdNetworkErrorCode::AlreadyUsed, "The ad can not be shown."});
            });
            return;
        }
        // Set before anything is posted, so another Show made straight afterwards already finds
        // the ad used.
        shown_ = true;
        AdNetworkValue value{net_.settings.currency, net_.settings.paidMicros};
        SimulatedAdNetwork* net = &net_;
        // Read once for both closures, so opening and closing go by the same value even if the
        // setting changes in between.
        bool takesFocus = net_.settings.fullScreenTakesFocus;
        // The SDK holds a shown ad until it has closed, whether or not the game still does.
        auto held = shared_from_this();
        net_.Later(1, [held, value, net, takesFocus] {
            SimFullScreenAd* self = held.get();
            if (self->destroyed_) return;
            if (takesFocus) FullScreenAdDisplayed();
            self->OnAdFullScreenContentOpened.Invoke();
            net->CountImpression();
            self->OnAdImpressionRecorded.Invoke();
            self->OnAdPaid.Invoke(value);
        });
        // The stack keeps this closure, and through it the ad, until its turn to close. The closed
        // event comes before FullScreenAdGone, mirroring the opening, where FullScreenAdDisplayed
        // comes before the opened event.
        net_.PutOnScreen([held, takesFocus] {
            SimFullScreenAd* self = held.get();
            if (self->destroyed_) return;
            self->OnAdFullScreenContentClosed.Invoke();
            if (takesFocus) FullScreenAdGone();
        });
    }
    void Destroy() override {
        net_.mutableLog().Record(kind_ + ".Destroy");
        destroyed_ = true;
    }

  private:
    SimulatedAdNetwork& net_;
    std::string kind_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace

// Stacks the closing of a shown ad while keeping at most one CloseTop pending for the whole stack.
// With A and then B shown before that runs, B closes first and A one step later.
void SimulatedAdNetwork::PutOnScreen(std::function<void()> close) {
    screen_.push_back(std::move(close));
    if (closePending_) return;
    closePending_ = true;
    Later(2, [this] { CloseTop(); });
}

void SimulatedAdNetwork::CloseTop() {
    closePending_ = false;
    if (screen_.empty()) return;
    // The entry is taken off and the next closing posted before close() runs, because a closed
    // handler may show another ad and so re-enter PutOnScreen, which needs the stack and
    // closePending_ up to date.
    std::function<void()> close = std::move(screen_.back());
    screen_.pop_back();
    if (!screen_.empty()) {
        closePending_ = true;
        Later(1, [this] { CloseTop(); });
    }
    close();
}

void SimulatedAdNetwork::Initialize(std::function<void(const AdapterStatusMap&)> onInitialized) {
    log_.Record("Initialize");
    // The adapters are read when the answer is delivered, so changes made to them until then are
    // included.
    Later(1, [this, cb = std::move(onInitialized)] {
        if (cb) cb(settings.adapters);
    });
}

std::shared_ptr<AdNetworkBannerView> SimulatedAdNetwork::CreateBannerView(
    std::string_view, const AdNetworkSize& size, AdNetworkPosition position) {
    log_.Record("CreateBannerView", SizeText(size) + ", " + ToString(position));
    return std::make_shared<SimBannerView>(*this);
}

void SimulatedAdNetwork::LoadFullScreen(const char* kind, std::string_view,
                                        AdNetworkLoadCallback callback) {
    AdFill fill = settings.fill;
    // Queued fills are used up one per call, by interstitials and app open ads alike, even if the
    // callback is empty. With Empty queued and the fill set to Fill, the first load reports NoFill
    // and the second gets an ad.
    if (!settings.nextFills.empty()) {
        fill = settings.nextFills.front();
        settings.nextFills.pop_front();
    }
    LoadAnswer answer = settings.answer;
    // Copied into a string, so the posted work does not depend on the caller's pointer.
    std::string k = kind;
    Later(1, [this, k, fill, answer, cb = std::move(callback)] {
        if (!cb) return;
        // Outranks the fill: the callback gets neither an ad nor an error, so a caller can't take
        // a missing error to mean success.
        if (answer == LoadAnswer::Nothing) {
            cb(nullptr, std::nullopt);
        } else if (fill == AdFill::Fill) {
            cb(std::make_shared<SimFullScreenAd>(*this, k), std::nullopt);
        } else {
            cb(nullptr, ErrorFor(fill));
        }
    });
}

void SimulatedAdNetwork::LoadInterstitial(std::string_view adUnitId, const AdNetworkRequest&,
                                          AdNetworkLoadCallback callback) {
    log_.Record("LoadInterstitial");
    LoadFullScreen("Interstitial", adUnitId, std::move(callback));
}

void SimulatedAdNetwork::LoadAppOpenAd(std::string_view adUnitId, const AdNetworkRequest&,
                                       AdNetworkLoadCallback callback) {
    log_.Record("LoadAppOpenAd");
    LoadFullScreen("AppOpenAd", adUnitId, std::move(callback));
}

}  // namespace platform
