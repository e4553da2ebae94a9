// The run's worker threads, the main-thread queue they answer through, and the UTC clock.
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/task_pool.hpp"
#include "support/test_world.hpp"

using namespace platform;
using namespace std::chrono_literals;
using testing_support::TestWorld;

namespace {

TEST(TaskPool, RunsWorkOffTheCallingThreadAndWaitsForItWhenAsked) {
    std::vector<std::exception_ptr> failures;
    // The failure handler may run on a worker thread, so the list is filled under a lock. The test
    // reads it only after WaitIdle, when no work is left to add to it.
    std::mutex lock;
    TaskPool pool([&](std::exception_ptr e) {
        std::lock_guard<std::mutex> guard(lock);
        failures.push_back(e);
    });
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> done{0};
    std::atomic<bool> offCaller{true};
    for (int i = 0; i < 50; ++i)
        pool.Run([&] {
            if (std::this_thread::get_id() == caller) offCaller = false;
            ++done;
        });
    // Work that throws must neither end the pool nor keep WaitIdle waiting: the 50 other items
    // still count, and the exception reaches the handler once.
    pool.Run([] { throw std::runtime_error("work broke"); });
    pool.WaitIdle();
    EXPECT_EQ(done.load(), 50);
    EXPECT_TRUE(offCaller.load());
    EXPECT_EQ(pool.busy(), 0u);
    ASSERT_EQ(failures.size(), 1u);
    // Join finishes what is queued; afterwards work is dropped.
    for (int i = 0; i < 10; ++i)
        pool.Run([&] { ++done; });
    // There is no WaitIdle before this, so the count of 60 shows that Join itself ran the ten
    // items just queued.
    pool.Join();
    EXPECT_EQ(done.load(), 60);
    pool.Run([&] { ++done; });
    EXPECT_EQ(done.load(), 60);
}

TEST(TaskPool, WorkOfAFrameEndsWithItAndWhatItPostsArrivesInTheNext) {
    TestWorld w;
    Application& app = w.app();
    std::shared_ptr<MainThreadQueue> queue = app.mainThreadShared();
    std::atomic<int> arrivedAt{-1};
    // Handed to the pool as the frame's queued work runs, like a service's completion.
    queue->Post([&app, queue, &arrivedAt] {
        // Frame N runs the outer post and hands over this work, then waits for it at its end. The
        // inner post arrives too late for frame N's queue and runs in N + 1. The queue is captured
        // as a shared pointer, so the work keeps it alive while it sleeps.
        app.tasks().Run([queue, &arrivedAt] {
            std::this_thread::sleep_for(5ms);  // slower than the rest of the frame
            queue->Post([&arrivedAt] { arrivedAt = Time::frameCount(); });
        });
    });
    w.Step();
    int handed = Time::frameCount();
    EXPECT_EQ(app.tasks().busy(), 0u) << "the frame waited for its work";
    EXPECT_EQ(arrivedAt.load(), -1);
    w.Step();
    EXPECT_EQ(arrivedAt.load(), handed + 1);
}

TEST(TaskPool, AFailureOnAWorkerIsLoggedOnTheMainThread) {
    TestWorld w;
    // Announced before the work is handed over, since the worker may fail at any moment after
    // that.
    w.ExpectErrorContaining("work on the task pool: worker broke");
    w.app().tasks().Run([] { throw std::runtime_error("worker broke"); });
    w.Step(2);
    EXPECT_TRUE(w.LogContains("Exception in work on the task pool: worker broke"));
}

TEST(TaskPool, ARunThatEndsFinishesItsWorkersFirst) {
    // Declared outside the block so that it outlives the world and the worker that writes to it.
    // If the world's end did not wait for the 20 ms sleep, the flag would still be false when
    // read.
    std::atomic<bool> finished{false};
    {
        TestWorld w;
        w.app().tasks().Run([&] {
            std::this_thread::sleep_for(20ms);
            finished = true;
        });
    }
    EXPECT_TRUE(finished.load());
}

TEST(MainThreadQueue, ADelayedPostCountsFromTheStartOfTheFrameItWasPostedIn) {
    TestWorld w;
    Application& app = w.app();
    std::shared_ptr<MainThreadQueue> queue = app.mainThreadShared();
    // Ten frames pass first so that the post starts from a time other than 0; a delay counted from
    // the start of the run would then come due too early.
    w.Step(10);
    double posted = app.time().unscaledTime;
    std::atomic<double> ranAt{-1};
    // From a worker during the frame: due 1 s after that frame's start.
    app.tasks().Run([queue, &app, &ranAt] {
        queue->PostDelayed([&app, &ranAt] { ranAt = app.time().unscaledTime; }, 1.0);
    });
    // Makes sure that the post was made before the clock moves on. Otherwise the worker might post
    // during a later frame and the due time would shift with it.
    app.tasks().WaitIdle();
    w.RunFor(0.99f);
    EXPECT_LT(ranAt.load(), 0);
    w.RunFor(0.05f);
    // Due at posted + 1, the call may run up to one frame late but not early. The 1e-9 below
    // allows for rounding alone.
    EXPECT_NEAR(ranAt.load(), posted + 1.0, w.dt);
    EXPECT_GE(ranAt.load(), posted + 1.0 - 1e-9);
}

TEST(UtcClock, FollowsRealTimeFromTheStartDateWhateverTheTimeScale) {
    TestWorld w;
    UtcTime start = w.app().time().utcAtStart;
    EXPECT_EQ(Time::utcNow(), start);
    Time::SetTimeScale(0);
    w.RunFor(2.0f);
    EXPECT_NEAR(std::chrono::duration<double>(Time::utcNow() - start).count(),
                w.app().time().unscaledTime, 1e-6);
    // Guards the comparison above, which would also hold if neither clock had moved.
    EXPECT_GT(Time::utcNow() - start, 1900ms);
    // Tests move the date alone.
    w.app().time().utcAtStart += 1h;
    // The UTC time is the start date plus the unscaled time, so moving the date by 1 h gives 1 h
    // and about 2 s, while the run's own clock stays where it was.
    EXPECT_GT(Time::utcNow() - start, 1h);
}

}  // namespace
