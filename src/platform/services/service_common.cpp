#include "platform/services/service_common.hpp"

#include <memory>

#include "platform/core/application.hpp"
#include "platform/core/debug.hpp"
#include "platform/core/main_thread_queue.hpp"

namespace platform {

namespace {
void PostChain(const std::weak_ptr<MainThreadQueue>& queue, int frames,
               std::function<void()> work) {
    auto q = queue.lock();
    if (!q) return;
    if (frames <= 1) {
        q->Post(std::move(work));
        return;
    }
    q->Post([queue, frames, work = std::move(work)]() mutable {
        PostChain(queue, frames - 1, std::move(work));
    });
}
}  // namespace

void PostAfterFrames(int frames, std::function<void()> work) {
    PostChain(Application::Current().mainThreadShared(), frames, std::move(work));
}

void ServiceCallLog::Record(std::string operation, std::string detail) {
    uint64_t frame = 0;
    if (Application* app = Application::TryCurrent()) frame = app->time().frameCount;
    calls_.push_back({std::move(operation), std::move(detail), frame});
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
