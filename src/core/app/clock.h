#pragma once

#include <chrono>
#include <string>

namespace quodex {

using TimePoint = std::chrono::system_clock::time_point;

// The source of the current time, an interface so that tests can set the time (a run that
// crosses midnight, two runs on one day) instead of waiting for it.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
};

// The system's wall clock.
class SystemClock final : public Clock {
  public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

// One shared instance for callers that do not inject a clock.
const Clock& DefaultClock();

// A moment as the local calendar and wall clock show it.
struct LocalDateTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

LocalDateTime ToLocalDateTime(TimePoint moment);
// The moment that the local clock shows as dateTime (for an hour that a daylight-saving change
// skips or repeats, the system's choice).
TimePoint FromLocalDateTime(const LocalDateTime& dateTime);

// "yyyy-mm-dd hh:nn:ss"
std::string FormatDateTime(const LocalDateTime& dateTime);
// "yyyymmdd"
std::string FormatCompactDate(const LocalDateTime& dateTime);
// "hh:nn:ss"
std::string FormatTimeOfDay(const LocalDateTime& dateTime);

}  // namespace quodex
