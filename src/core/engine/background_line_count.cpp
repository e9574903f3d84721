#include "engine/background_line_count.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "engine/line_reader.h"

namespace quodex {

namespace {

// The file opened, perhaps longer now.
bool SameOrGrown(const FileIdentity& now, const FileIdentity& opened) {
    return now.device == opened.device && now.inode == opened.inode && now.size >= opened.size;
}

}  // namespace

BackgroundLineCount::BackgroundLineCount(std::string path, LineRule rule, FileIdentity identity,
                                         const Checkpoints* known)
    : path_(std::move(path)), rule_(rule), identity_(identity) {
    if (known) {
        learnt_ = *known;
        learnt_.Grew(identity_);
    } else {
        learnt_.Validate(identity_, rule_);
    }
    thread_ = std::thread([this] { Count(); });
}

BackgroundLineCount::~BackgroundLineCount() {
    stop_ = true;
    thread_.join();
}

BackgroundLineCount::Progress BackgroundLineCount::Now() const {
    Progress progress;
    progress.state = state_.load(std::memory_order_acquire);
    progress.lines = lines_.load(std::memory_order_relaxed);
    progress.bytesDone = bytesDone_.load(std::memory_order_relaxed);
    progress.size = identity_.size;
    return progress;
}

void BackgroundLineCount::Count() {
    // Behind the user's own work: on Linux the niceness is the thread's, and the threads the
    // reader starts for a far stretch inherit it.
    (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 10);
    LineReader reader;
    if (reader.Open(path_, rule_) || !SameOrGrown(reader.Identity(), identity_)) {
        state_.store(State::Dropped, std::memory_order_release);
        return;
    }
    if (const auto furthest = learnt_.Best(LinesCount(0), LinesCount::Max())) {
        reader.SeekToLine(furthest->linesBefore, furthest->offset);
        lines_.store(furthest->linesBefore.get(), std::memory_order_relaxed);
        bytesDone_.store(furthest->offset.get(), std::memory_order_relaxed);
    }
    reader.SetCheckpoints(&learnt_);
    try {
        // In steps of one checkpoint interval (a few megabytes), so a stop is seen at once.
        while (!stop_) {
            const LinesCount got = reader.SkipLines(LinesCount(Checkpoints::kInterval));
            lines_.store(reader.LinesRead().get(), std::memory_order_relaxed);
            bytesDone_.store(reader.NextLineOffset().get(), std::memory_order_relaxed);
            if (got.get() < Checkpoints::kInterval)
                break;
        }
    } catch (const std::exception&) {
        state_.store(State::Failed, std::memory_order_release);
        return;
    }
    if (stop_) {
        state_.store(State::Dropped, std::memory_order_release);
        return;
    }
    // A file replaced or cut short while it was counted is not the one opened; one that grew
    // was counted as far as it went.
    LineReader check;
    const bool same = !check.Open(path_, rule_) && SameOrGrown(check.Identity(), identity_);
    state_.store(same ? State::Done : State::Dropped, std::memory_order_release);
}

}  // namespace quodex
