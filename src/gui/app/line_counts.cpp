/*
 * Runs line counts of large documents in the background and turns their state into totals and
 * position texts. Watch records a document in entries_, the start_ timer then lets StartWaiting
 * create the counts, and the poll_ timer has Poll hand finished results to the documents and drop
 * entries whose document is gone. Entries hold documents weakly, so an entry doesn't keep a closed
 * one alive. The queries read the same entries and tell a waiting count from a running and a
 * finished one.
 */
#include "app/line_counts.h"

#include "app/file_position_text.h"
#include "engine/background_line_count.h"
#include "engine/document_record.h"

namespace quodex::gui {

namespace {

bool SameRule(const LineRule& a, const LineRule& b) {
    return a.ends == b.ends && a.crOnly == b.crOnly;
}

}  // namespace

LineCounts::LineCounts(QObject* parent) : QObject(parent) {
    poll_.setInterval(250);
    connect(&poll_, &QTimer::timeout, this, &LineCounts::Poll);
    // The first block is painted before a count takes the cores.
    start_.setSingleShot(true);
    start_.setInterval(150);
    connect(&start_, &QTimer::timeout, this, &LineCounts::StartWaiting);
}

LineCounts::~LineCounts() = default;

void LineCounts::Watch(const std::shared_ptr<TQXFile>& doc) {
    if (!doc || doc->IsSmall())
        return;
    const std::optional<TQXFile::InputSource> input = doc->Input();
    if (!input)
        return;
    auto found = entries_.find(doc.get());
    std::unique_ptr<Checkpoints> known;
    if (found != entries_.end() && SameRule(found->second.input.rule, input->rule)) {
        const TQXFile::InputSource& was = found->second.input;
        // The same open file: its count, whether waiting, running or ended, still holds, so
        // showing the document again starts nothing.
        if (was.identity == input->identity)
            return;
        // The same file, longer (a log followed): a count still running goes on past the old
        // end itself; an ended one is taken up from the last line start it learnt.
        const bool grew =
            was.path == input->path && was.identity.device == input->identity.device &&
            was.identity.inode == input->identity.inode && input->identity.size > was.identity.size;
        const BackgroundLineCount* count = found->second.count.get();
        if (grew && count && count->Now().state == BackgroundLineCount::State::Counting)
            return;
        if (grew && count && count->Now().state == BackgroundLineCount::State::Done)
            known = std::make_unique<Checkpoints>(count->Learnt());
    }
    Entry& entry = entries_[doc.get()];
    entry.count.reset();  // a count of the file as it was before stops first
    entry.doc = doc;
    entry.input = *input;
    entry.known = std::move(known);
    entry.learnt = false;
    // Restarting the single-shot timer puts off the waiting counts together: with calls at 0 and
    // 100 ms, both start at 250 ms.
    start_.start();
}

void LineCounts::StartWaiting() {
    for (auto& [key, entry] : entries_) {
        // Entries that have a count are passed over, so a newly watched document doesn't restart
        // the others.
        if (!entry.count && !entry.doc.expired())
            entry.count = std::make_unique<BackgroundLineCount>(entry.input.path, entry.input.rule,
                                                                entry.input.identity);
    }
    poll_.start();
}

void LineCounts::Forget(const TQXFile* doc) {
    entries_.erase(doc);
}

void LineCounts::Poll() {
    bool running = false;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        // The lock keeps the document alive while it takes the line starts.
        const std::shared_ptr<TQXFile> doc = entry.doc.lock();
        if (!doc) {
            // erase returns the next entry, so the iterator must not be advanced again.
            it = entries_.erase(it);
            continue;
        }
        if (!entry.count) {
            ++it;
            continue;
        }
        const BackgroundLineCount::State state = entry.count->Now().state;
        running = running || state == BackgroundLineCount::State::Counting;
        // The flag makes the handover happen once, though polls kept going by other documents
        // still find this count done.
        if (state == BackgroundLineCount::State::Done && !entry.learnt) {
            doc->LearnLineStarts(entry.count->Learnt());
            entry.learnt = true;
        }
        ++it;
    }
    // The signal below still goes out on this last poll, so listeners see the final state.
    if (!running)
        poll_.stop();
    emit progressed();
}

std::optional<LineCount> LineCounts::Total(const TQXFile& doc) const {
    auto found = entries_.find(&doc);
    if (found == entries_.end() || !found->second.count)
        return std::nullopt;
    const BackgroundLineCount::Progress now = found->second.count->Now();
    // A partial count is no total, so a value comes back only in the Done state.
    if (now.state != BackgroundLineCount::State::Done)
        return std::nullopt;
    return now.lines;
}

std::string LineCounts::PositionText(const TQXFile& doc, LineCount line) const {
    auto found = entries_.find(&doc);
    if (found == entries_.end())
        return std::string();
    // Still waiting for its start: given as 0 bytes done of the size recorded by Watch.
    if (!found->second.count)
        return FilePositionText(line, std::nullopt, 0, found->second.input.identity.size);
    const BackgroundLineCount::Progress now = found->second.count->Now();
    switch (now.state) {
        case BackgroundLineCount::State::Done:
            return FilePositionText(line, now.lines);
        case BackgroundLineCount::State::Counting:
            return FilePositionText(line, std::nullopt, now.bytesDone, now.size);
        default:
            return std::string();
    }
}

}  // namespace quodex::gui
