/*
 * Delays work by handing it from post to post on the main thread queue, one post for each frame of
 * delay, and gives focus back after a full-screen ad by the same route. The call log stamps its
 * entries with the frame count and counts them by linear search.
 */
#include "platform/services/service_common.hpp"

#include <memory>

#include "platform/core/application.hpp"
#include "platform/core/debug.hpp"
#include "platform/core/main_thread_queue.hpp"

namespace platform {

namespace {
void PostChain(const std::weak_ptr<MainThreadQueue>& queue, int frames,
               std::function<void()> work) {
    // The chain holds the queue weakly, so if the queue is gone the work is dropped uncalled.
    auto q = queue.lock();
    if (!q) return;
    if (frames <= 1) {
        q->Post(std::move(work));
        return;
    }
    // For 3 frames, two wrappers carrying 3 and then 2 run first, and the third post is the work
    // itself.
    q->Post([queue, frames, work = std::move(work)]() mutable {
        PostChain(queue, frames - 1, std::move(work));
    });
}
}  // namespace

void PostAfterFrames(int frames, std::function<void()> work) {
    PostChain(Application::Current().mainThreadShared(), frames, std::move(work));
}

void PostAfterLatency(int latencyFrames, int steps, std::function<void()> work) {
    // A latency of 0 counts as 1, so with 2 steps it waits 2 frames; a latency of 3 waits 6.
    PostAfterFrames((latencyFrames < 1 ? 1 : latencyFrames) * steps, std::move(work));
}

void FullScreenAdDisplayed() {
    Application::Current().SetFocus(false);
}

void FullScreenAdGone() {
    PostAfterFrames(1, [] { Application::Current().SetFocus(true); });
}

uint64_t RecordFrame() {
    Application* app = Application::TryCurrent();
    return app ? app->time().frameCount : 0;
}

void ServiceCallLog::Record(std::string operation, std::string detail) {
    calls_.push_back({std::move(operation), std::move(detail), RecordFrame()});
}

int ServiceCallLog::Count(std::string_view operation) const {
    int n = 0;
    for (const auto& c : calls_)
        if (c.operation == operation) ++n;
    return n;
}

int ServiceCallLog::Count(std::string_view operation, std::string_view detail) const {
    int n = 0;
    for (const auto& c : calls_)
        if (c.operation == operation && c.detail == detail) ++n;
    return n;
}

}  // namespace platform
