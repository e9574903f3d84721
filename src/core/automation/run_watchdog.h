#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace quodex {

// Stops a script run that lasts past its time-out: a thread of its own calls fire once the run
// has used up its time, unless the run ended first. Time spent waiting for the user (a message
// box, an input box) does not count: Pause and Resume bracket such waits, and may nest.
class RunWatchdog {
  public:
    // fire is called at most once, from the watchdog's thread.
    RunWatchdog(std::chrono::milliseconds timeout, std::function<void()> fire);
    // Ends the watch; returns once the thread is gone.
    ~RunWatchdog();
    RunWatchdog(const RunWatchdog&) = delete;
    RunWatchdog& operator=(const RunWatchdog&) = delete;

    void Pause();
    void Resume();
    bool Fired() const;

  private:
    void Watch();

    using Clock = std::chrono::steady_clock;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> fire_;
    Clock::time_point deadline_;
    Clock::duration left_{};  // while paused
    int pauses_ = 0;
    bool finished_ = false;
    bool fired_ = false;
    std::thread thread_;
};

// Pauses a watchdog (when there is one) for its own lifetime.
class WatchdogPause {
  public:
    explicit WatchdogPause(RunWatchdog* watchdog) : watchdog_(watchdog) {
        if (watchdog_)
            watchdog_->Pause();
    }
    ~WatchdogPause() {
        if (watchdog_)
            watchdog_->Resume();
    }
    WatchdogPause(const WatchdogPause&) = delete;
    WatchdogPause& operator=(const WatchdogPause&) = delete;

  private:
    RunWatchdog* watchdog_;
};

}  // namespace quodex
