#include "common/background_release.h"

#include <chrono>
#include <future>
#include <mutex>
#include <vector>

namespace quodex {

namespace {

// The releases under way; a future's destructor waits for its release, so the program's end
// waits for the last ones.
struct Releases {
    std::mutex mutex;
    std::vector<std::future<void>> running;
};

Releases& TheReleases() {
    static Releases releases;
    return releases;
}

}  // namespace

void ReleaseInBackground(std::function<void()> release) {
    Releases& releases = TheReleases();
    std::lock_guard lock(releases.mutex);
    std::erase_if(releases.running, [](const std::future<void>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    releases.running.push_back(std::async(std::launch::async, std::move(release)));
}

}  // namespace quodex
