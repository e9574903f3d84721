#include "automation/run_watchdog.h"

namespace quodex {

RunWatchdog::RunWatchdog(std::chrono::milliseconds timeout, std::function<void()> fire)
    : fire_(std::move(fire)), deadline_(Clock::now() + timeout), thread_([this] { Watch(); }) {}

RunWatchdog::~RunWatchdog() {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    changed_.notify_one();
    thread_.join();
}

void RunWatchdog::Pause() {
    {
        std::lock_guard lock(mutex_);
        if (pauses_++ == 0)
            left_ = deadline_ - Clock::now();
    }
    changed_.notify_one();
}

void RunWatchdog::Resume() {
    {
        std::lock_guard lock(mutex_);
        if (pauses_ == 0 || --pauses_ > 0)
            return;
        deadline_ = Clock::now() + left_;
    }
    changed_.notify_one();
}

bool RunWatchdog::Fired() const {
    std::lock_guard lock(mutex_);
    return fired_;
}

void RunWatchdog::Watch() {
    std::unique_lock lock(mutex_);
    while (!finished_) {
        if (pauses_ > 0) {
            changed_.wait(lock);
            continue;
        }
        // Woken early by a pause or the end of the run, the loop looks again; the deadline
        // itself may have moved by a pause and resume in between.
        if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout && !finished_ &&
            pauses_ == 0 && Clock::now() >= deadline_) {
            fired_ = true;
            fire_();
            return;
        }
    }
}

}  // namespace quodex
