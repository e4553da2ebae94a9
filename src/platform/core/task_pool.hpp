// The run's pool of worker threads, for work that outside services finish off the main thread
// (the analytics dependency check's continuation). Results reach the game through the
// main-thread queue; the pool knows nothing of the game.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

/// Worker threads that run posted work in order of posting. The threads start with the first
/// work posted, so a run that never posts any starts none.
class TaskPool {
  public:
    /// A failure escaping a piece of work goes to `onFailure`, on the worker that ran it.
    explicit TaskPool(std::function<void(std::exception_ptr)> onFailure, int workers = 2);
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    /// Runs `work` on a worker thread. Safe from any thread; after Join it is dropped.
    void Run(std::function<void()> work);
    /// Blocks until no work is queued or running (not from a worker).
    void WaitIdle();
    /// Runs what is queued, then ends the workers; work posted afterwards is dropped.
    void Join();
    /// Work queued or running now.
    size_t busy() const;

  private:
    void Work();

    const std::function<void(std::exception_ptr)> onFailure_;
    const int workerCount_;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
    size_t running_ = 0;
    bool stopping_ = false;
};

}  // namespace platform
