// Work posted from any thread, run on the main thread when a frame starts.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

/// Work handed to the main thread, run by the frame loop at the start of a frame.
class MainThreadQueue {
  public:
    /// Safe from any thread; runs at the start of the next frame.
    void Post(std::function<void()> work);
    /// Safe from any thread; runs at the start of the first frame at least `seconds` of real
    /// time after the start of the frame in which it was posted (the last drain), so a worker
    /// that posts while a frame runs gets the same due time as the main thread would.
    void PostDelayed(std::function<void()> work, double seconds);
    /// Runs what is due at real time `now`; work posted meanwhile waits for the next frame.
    void Drain(double now);
    /// Items not yet run.
    size_t pending() const;

  private:
    struct Item {
        std::function<void()> work;
        double due = 0;  // real time from which it may run
    };
    mutable std::mutex lock_;
    std::vector<Item> items_;
    double lastDrain_ = 0;
};

}  // namespace platform
