/*
 * Gathers trace entries in memory and touches the disk once, when WriteAtExit runs. DebugLog drops
 * a message unless Enabled finds one of the two switches on at that moment. What was kept is
 * joined to the lines the day's file already holds, and the whole file is replaced.
 */
#include "options/debug_log.h"

#include <filesystem>

#include "app/text_file.h"
#include "options/config_keys.h"
#include "options/options_holder.h"

namespace quodex {

DebugLogger::DebugLogger(const Tfopts& options, const Clock& clock)
    : options_(options), clock_(clock) {}

bool DebugLogger::Enabled() const {
    return commandLineSwitch_ ||
           options_.ReadSettingBool(config::kMainWindowSection, config::kDebugLogKey, false);
}

void DebugLogger::DebugLog(const std::string& message) {
    if (!Enabled())
        return;
    entries_.push_back(FormatDateTime(ToLocalDateTime(clock_.Now())) + " > " + message + " ");
}

std::string DebugLogger::FilePath(TimePoint moment) const {
    return options_.ProgramFolder() + FormatCompactDate(ToLocalDateTime(moment)) + "dbug.txt";
}

Status DebugLogger::WriteAtExit() {
    if (entries_.empty())
        return Succeeded();
    // The clock is read once, so the file's date and the separator's time agree even at midnight.
    const TimePoint now = clock_.Now();
    const std::string path = FilePath(now);

    std::vector<std::string> lines;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        auto old = ReadWholeFile(path);
        if (!old)
            return old.failure();
        lines = SplitTextLines(old.value());
        lines.push_back("************* " + FormatTimeOfDay(ToLocalDateTime(now)) +
                        " **************");
    }
    lines.insert(lines.end(), entries_.begin(), entries_.end());
    entries_.clear();
    return ReplaceFileContents(path, JoinCrLfLines(lines));
}

}  // namespace quodex
