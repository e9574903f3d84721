#include "engine/background_line_count.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "engine/line_reader.h"

namespace quodex {

BackgroundLineCount::BackgroundLineCount(std::string path, LineRule rule, FileIdentity identity)
    : path_(std::move(path)), rule_(rule), identity_(identity), thread_([this] { Count(); }) {}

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
    if (reader.Open(path_, rule_) || !(reader.Identity() == identity_)) {
        state_.store(State::Dropped, std::memory_order_release);
        return;
    }
    learnt_.Validate(identity_, rule_);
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
    // A file that changed while it was counted (rewritten, grown) is not the one opened.
    LineReader check;
    const bool same = !check.Open(path_, rule_) && check.Identity() == identity_;
    state_.store(same ? State::Done : State::Dropped, std::memory_order_release);
}

}  // namespace quodex
