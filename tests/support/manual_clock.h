#pragma once

#include <chrono>

#include "app/clock.h"

namespace quodex::testing {

// A clock that stands still until the test moves it, and counts how often it was read.
class ManualClock : public Clock {
  public:
    explicit ManualClock(TimePoint start) : now_(start) {}
    explicit ManualClock(const LocalDateTime& start) : now_(FromLocalDateTime(start)) {}

    TimePoint Now() const override {
        ++reads;
        return now_;
    }
    void Advance(std::chrono::milliseconds step) { now_ += step; }
    void Set(const LocalDateTime& moment) { now_ = FromLocalDateTime(moment); }

    mutable int reads = 0;

  private:
    TimePoint now_;
};

}  // namespace quodex::testing
