/*
 * Runs posted work on worker threads that share one queue under one lock. Run appends and wakes a
 * worker, Work takes from the front and runs it with the lock released, and WaitIdle sleeps until
 * nothing is queued or running. Join raises the stop flag, and the workers drain the queue before
 * they end.
 */
#include "platform/core/task_pool.hpp"

#include <utility>

namespace platform {

TaskPool::TaskPool(std::function<void(std::exception_ptr)> onFailure, int workers)
    : onFailure_(std::move(onFailure)), workerCount_(workers < 1 ? 1 : workers) {}

TaskPool::~TaskPool() {
    Join();
}

void TaskPool::Run(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (stopping_) return;
        queue_.push_back(std::move(work));
        if (threads_.empty())
            for (int i = 0; i < workerCount_; ++i)
                threads_.emplace_back([this] { Work(); });
    }
    wake_.notify_one();
}

void TaskPool::WaitIdle() {
    std::unique_lock<std::mutex> guard(lock_);
    idle_.wait(guard, [this] { return queue_.empty() && running_ == 0; });
}

void TaskPool::Join() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
        // A second Join, such as the destructor's, finds the list empty. The joining itself is
        // done unlocked, because the workers need the lock to finish.
        threads.swap(threads_);
    }
    wake_.notify_all();
    for (auto& t : threads)
        if (t.joinable()) t.join();
}

size_t TaskPool::busy() const {
    std::lock_guard<std::mutex> guard(lock_);
    return queue_.size() + running_;
}

void TaskPool::Work() {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything queued has run
        std::function<void()> work = std::move(queue_.front());
        queue_.erase(queue_.begin());
        // Counted before unlocking, so WaitIdle cannot see an empty queue and zero running while
        // this work is in hand.
        ++running_;
        guard.unlock();
        try {
            work();
        } catch (...) {
            if (onFailure_) onFailure_(std::current_exception());
        }
        guard.lock();
        --running_;
        if (queue_.empty() && running_ == 0) idle_.notify_all();
    }
}

}  // namespace platform
