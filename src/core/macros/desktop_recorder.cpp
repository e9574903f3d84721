/*
 * Holds one desktop macro at a time in a single buffer, which is either being recorded or being
 * played; starting either is refused while busy. In playback the caller replays the event Current
 * gives, then calls Advance, which notes what that event leaves pressed and moves on. EndPlayback
 * hands back the releases still owed. Apart from that, macro files are remembered by identity, and
 * a question can be worded for one that is not known.
 */
#include "macros/desktop_recorder.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

namespace quodex {

bool DesktopRecorder::StartRecording(std::uint32_t startTime) {
    if (Busy())
        return false;
    buffer_.clear();
    buffer_.reserve(kDesktopEventCapacity);
    start_ = startTime;
    state_ = State::Recording;
    return true;
}

// With a start of 0xFFFFFFF0, an event at 0x10 gets the time 0x20, 32 ms.
void DesktopRecorder::Record(DesktopEvent event) {
    if (!Recording() || buffer_.size() >= kDesktopEventCapacity)
        return;
    // Unsigned: an event after the clock wrapped still lies after the start.
    event.time -= start_;
    buffer_.push_back(event);
}

int DesktopRecorder::StopRecording(const std::string& path) {
    if (!Recording())
        return kNotRecording;
    std::vector<DesktopEvent> events = std::move(buffer_);
    buffer_ = {};
    state_ = State::Idle;
    // Nothing recorded and a failed write both answer 0; the recorder is idle again either way.
    if (events.empty() || !WriteDesktopMacro(path, events).ok())
        return 0;
    return static_cast<int>(events.size());
}

bool DesktopRecorder::StartPlayback(std::vector<DesktopEvent> events) {
    if (Busy() || events.empty())
        return false;
    if (events.size() > kDesktopEventCapacity)
        events.resize(kDesktopEventCapacity);
    buffer_ = std::move(events);
    position_ = 0;
    held_.clear();
    state_ = State::Playing;
    return true;
}

const DesktopEvent* DesktopRecorder::Current() const {
    if (!Playing() || position_ >= ReplayedCount(buffer_.size()))
        return nullptr;
    return &buffer_[position_];
}

bool DesktopRecorder::Advance() {
    if (const DesktopEvent* replayed = Current()) {
        NoteHeld(*replayed);
        ++position_;
    }
    return Current() != nullptr;
}

std::vector<DesktopEvent> DesktopRecorder::EndPlayback() {
    // Newest press first, so a modifier pressed before a key is let go after it.
    std::vector<DesktopEvent> releases(held_.rbegin(), held_.rend());
    held_.clear();
    buffer_ = {};
    position_ = 0;
    if (Playing())
        state_ = State::Idle;
    return releases;
}

// Keeps held_ as the release events to send. An earlier entry for the same key or button goes
// first, so a repeated press is held once and a release leaves none.
void DesktopRecorder::NoteHeld(const DesktopEvent& replayed) {
    const std::uint32_t type = DesktopTypeOf(replayed);
    DesktopEvent release;
    if (type == kDesktopKeyPress || type == kDesktopKeyRelease) {
        release.message = kDesktopKeyRelease;
        release.paramL = replayed.paramL;
    } else if (type == kDesktopButtonPress || type == kDesktopButtonRelease) {
        release.message = DesktopButtonMessage(kDesktopButtonRelease, DesktopButtonOf(replayed));
        release.paramL = replayed.paramL;
        release.paramH = replayed.paramH;
    } else {
        return;
    }
    // A key or button is one thing held, wherever it was pressed.
    const auto same = [&release](const DesktopEvent& held) {
        // A button's number is part of message, so its position is not compared; a key's code is
        // in paramL and has to be.
        return held.message == release.message &&
               (DesktopTypeOf(held) != kDesktopKeyRelease || held.paramL == release.paramL);
    };
    std::erase_if(held_, same);
    if (type == kDesktopKeyPress || type == kDesktopButtonPress)
        held_.push_back(release);
}

std::string UnknownMacroQuestion(const std::vector<DesktopEvent>& events) {
    const std::size_t count = ReplayedCount(std::min(events.size(), kDesktopEventCapacity));
    const std::uint32_t lastMs = count == 0 ? 0 : events[count - 1].time;
    // Rounds to the nearest tenth: 1250 ms gives 13, shown as 1.3. The 64-bit sum cannot overflow
    // for a time near the 32-bit limit.
    const std::uint64_t tenths = (static_cast<std::uint64_t>(lastMs) + 50) / 100;
    return "This macro was not recorded here: it replays " + std::to_string(count) +
           " mouse and keyboard event" + (count == 1 ? "" : "s") + " over " +
           std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " seconds. Play it?";
}

namespace {

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentityOf(st);
}

}  // namespace

void KnownMacroFiles::Remember(const std::string& path) {
    if (std::optional<FileIdentity> identity = IdentityOf(path))
        files_.push_back(*identity);
}

// A file that stat cannot reach has no identity and counts as unknown.
bool KnownMacroFiles::Knows(const std::string& path) const {
    const std::optional<FileIdentity> identity = IdentityOf(path);
    return identity && std::find(files_.begin(), files_.end(), *identity) != files_.end();
}

}  // namespace quodex
