/*
 * Holds posted work under a lock until a drain finds it due, then runs it on the draining thread.
 */
#include "platform/core/main_thread_queue.hpp"

#include "platform/core/debug.hpp"

namespace platform {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard<std::mutex> guard(lock_);
    items_.push_back({std::move(work), 0});
}

void MainThreadQueue::PostDelayed(std::function<void()> work, double seconds) {
    std::lock_guard<std::mutex> guard(lock_);
    // With a last drain at 10.0, a delay of 0.5 falls due at 10.5; a negative delay counts as
    // zero.
    items_.push_back({std::move(work), lastDrain_ + (seconds > 0 ? seconds : 0)});
}

void MainThreadQueue::Drain(double now) {
    std::vector<Item> due;
    {
        std::lock_guard<std::mutex> guard(lock_);
        lastDrain_ = now;
        std::vector<Item> keep;
        for (Item& item : items_) {
            // The small tolerance lets through an item whose due time is above `now` just by
            // rounding.
            if (item.due <= now + 1e-9)
                due.push_back(std::move(item));
            else
                keep.push_back(std::move(item));
        }
        items_.swap(keep);
    }
    // Runs after the lock is released, so work may post more without deadlocking.
    for (Item& item : due)
        CallLogged("main-thread work", item.work);
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> guard(lock_);
    return items_.size();
}

}  // namespace platform
