#include "automation/run_watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace quodex {
namespace {

using namespace std::chrono_literals;

TEST(RunWatchdog, FiresOnceTheTimeIsUsedUpAndNotWhenTheRunEndsFirst) {
    std::atomic<int> fired = 0;
    {
        RunWatchdog watchdog(30ms, [&] { ++fired; });
        std::this_thread::sleep_for(200ms);
        EXPECT_TRUE(watchdog.Fired());
    }
    EXPECT_EQ(fired, 1);

    RunWatchdog quick(10s, [&] { ++fired; });
    EXPECT_FALSE(quick.Fired());
}

TEST(RunWatchdog, TimeWhilePausedDoesNotCountAndPausesNest) {
    std::atomic<int> fired = 0;
    RunWatchdog watchdog(150ms, [&] { ++fired; });
    {
        WatchdogPause outer(&watchdog);
        { WatchdogPause inner(&watchdog); }
        // Still paused by the outer wait: far past the time-out, nothing fires.
        std::this_thread::sleep_for(400ms);
        EXPECT_EQ(fired, 0);
    }
    // The time left before the pause is still to run.
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(fired, 1);
    WatchdogPause none(nullptr);
}

}  // namespace
}  // namespace quodex
