#include "common/background_release.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace quodex {
namespace {

TEST(BackgroundRelease, RunsOnAnotherThreadWithoutWaitingForIt) {
    std::promise<void> allowed;
    std::promise<std::thread::id> ranOn;
    std::shared_future<void> gate = allowed.get_future().share();
    // It returns while the release is still held back.
    ReleaseInBackground([gate, &ranOn] {
        gate.wait();
        ranOn.set_value(std::this_thread::get_id());
    });
    allowed.set_value();
    EXPECT_NE(ranOn.get_future().get(), std::this_thread::get_id());
}

}  // namespace
}  // namespace quodex
