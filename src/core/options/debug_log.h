#pragma once

#include <string>
#include <vector>

#include "app/clock.h"
#include "common/result.h"

namespace quodex {

class Tfopts;

// The diagnostic trace of a run: time-stamped entries collected in memory while the switch is
// on, written to the day's file in the program folder when the run ends.
class DebugLogger {
  public:
    // The configuration switch is read through options at every entry, so switching it in
    // config.ini during a run takes effect at once. Both references must outlive the logger.
    explicit DebugLogger(const Tfopts& options, const Clock& clock = DefaultClock());

    // The run's command-line switch; on means entries are collected whatever the
    // configuration says.
    void SetCommandLineSwitch(bool on) { commandLineSwitch_ = on; }

    bool Enabled() const;

    // Appends "<yyyy-mm-dd hh:nn:ss> > <message> " when the switch is on.
    void DebugLog(const std::string& message);

    const std::vector<std::string>& Entries() const { return entries_; }

    // The day's file: "<yyyymmdd>dbug.txt" in the program folder.
    std::string FilePath(TimePoint moment) const;

    // Called once as the run ends. Without entries nothing is written. Otherwise the entries
    // go to the file of the day the run ends, after the lines it already holds and a
    // separator line with the time, and are then discarded.
    Status WriteAtExit();

  private:
    const Tfopts& options_;
    const Clock& clock_;
    bool commandLineSwitch_ = false;
    std::vector<std::string> entries_;
};

}  // namespace quodex
