#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "engine/checkpoints.h"
#include "engine/line_types.h"
#include "lines/line_ends.h"

namespace quodex {

// The lines of a file counted on a thread of its own, at low priority, while the user works on
// its first blocks: how far the count has come, the total once it ends, and the line starts
// learnt on the way (one every Checkpoints::kInterval lines), so that a later jump anywhere in
// the counted part is a seek. It counts the file as it was opened: when the file is not that
// one as the count starts, or is another one or shorter as it ends, the count is dropped; a
// file that grew meanwhile (a log) is counted as far as it went.
class BackgroundLineCount {
  public:
    enum class State { Counting, Done, Dropped, Failed };
    struct Progress {
        State state = State::Counting;
        LineCount lines = 0;  // counted so far; the total once Done (a last line without a
                              // line end counts)
        FileOffset bytesDone = 0;
        FileOffset size = 0;
    };

    // Starts counting at once. identity is the file's as the document opened it. known, when
    // given, holds line starts learnt by an earlier count of the same file before it grew: the
    // count goes on from the furthest of them instead of the start.
    BackgroundLineCount(std::string path, LineRule rule, FileIdentity identity,
                        const Checkpoints* known = nullptr);
    // Stops the count and waits for its thread, which sees the stop within one step.
    ~BackgroundLineCount();
    BackgroundLineCount(const BackgroundLineCount&) = delete;
    BackgroundLineCount& operator=(const BackgroundLineCount&) = delete;

    Progress Now() const;
    // The line starts learnt; read only once Now() says Done.
    const Checkpoints& Learnt() const { return learnt_; }
    const FileIdentity& Identity() const { return identity_; }
    const LineRule& Rule() const { return rule_; }

  private:
    void Count();

    const std::string path_;
    const LineRule rule_;
    const FileIdentity identity_;
    Checkpoints learnt_;
    std::atomic<State> state_{State::Counting};
    std::atomic<LineCount> lines_{0};
    std::atomic<FileOffset> bytesDone_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace quodex
