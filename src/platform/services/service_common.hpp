// What the outside services have in common: multicast events that handlers attach to and
// detach from, delivery of their events on the main thread some frames after a call, the
// record of every call the game made, and the outcomes a test or the runner chooses.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/debug.hpp"

namespace platform {

/// What a simulated ad service answers to a load: an ad, no inventory, or an error.
enum class AdFill { Fill, Empty, Fail };

/// How the player ends a simulated full-screen ad: watched to the end or closed early.
enum class AdEnding { Watched, ClosedEarly };

/// A multicast event of an outside service. Handlers run in the order attached; a handler
/// that is detached while the event runs is not called after that. An exception raised by
/// one handler is logged and the others still run.
template <class... Args>
class ServiceEvent {
  public:
    using Handler = std::function<void(const Args&...)>;

    /// Attaches `handler`; the returned token detaches it.
    int Add(Handler handler) {
        handlers_.push_back({++lastToken_, std::move(handler)});
        return lastToken_;
    }
    /// Detaches the handler of `token`; an unknown or spent token does nothing.
    void Remove(int token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == token) {
                handlers_.erase(it);
                return;
            }
    }
    size_t size() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }

    /// Calls every attached handler with `args`.
    void Invoke(const Args&... args) const {
        auto snapshot = handlers_;
        for (auto& entry : snapshot) {
            if (!Attached(entry.first)) continue;
            const auto& handler = entry.second;
            CallLogged("a service event handler", [&] { handler(args...); });
        }
    }

  private:
    bool Attached(int token) const {
        for (const auto& h : handlers_)
            if (h.first == token) return true;
        return false;
    }
    std::vector<std::pair<int, Handler>> handlers_;
    int lastToken_ = 0;
};

/// Runs `work` on the main thread at the start of the frame `frames` frames after this one
/// (the next frame for 1 or less). Safe from any thread of the current run.
void PostAfterFrames(int frames, std::function<void()> work);
/// Runs `work` `steps` answers from now, for a backend whose every answer takes
/// `latencyFrames` frames (one at the least).
void PostAfterLatency(int latencyFrames, int steps, std::function<void()> work);

/// A full-screen ad covers the app as it is displayed: the app loses focus now.
void FullScreenAdDisplayed();
/// A full-screen ad has gone: the app regains focus at the start of the next frame, after the
/// ad's own closing event.
void FullScreenAdGone();

/// The current run's frame count, or 0 outside a run: the stamp of a recorded call.
uint64_t RecordFrame();

/// One call the game made of an outside service.
struct ServiceCall {
    std::string operation;
    std::string detail;
    uint64_t frame = 0;
};

/// The calls made of one simulated service, in order.
class ServiceCallLog {
  public:
    void Record(std::string operation, std::string detail = {});
    const std::vector<ServiceCall>& calls() const { return calls_; }
    /// How many calls of `operation` were made.
    int Count(std::string_view operation) const;
    /// How many calls of `operation` with exactly this detail were made.
    int Count(std::string_view operation, std::string_view detail) const;
    void Clear() { calls_.clear(); }

  private:
    std::vector<ServiceCall> calls_;
};

}  // namespace platform
