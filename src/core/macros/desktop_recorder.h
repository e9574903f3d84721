#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/checkpoints.h"
#include "macros/desktop_macro_file.h"

namespace quodex {

// How many of n recorded events a playback replays: of two or more the last is left out (it is
// usually the key or click that stopped the recording); a single one is replayed.
inline std::size_t ReplayedCount(std::size_t n) {
    return n <= 1 ? n : n - 1;
}

// The program's one event buffer and the rules of recording into it and playing it back, apart
// from how the desktop's events are caught and made. The buffer exists only while a recording
// or a playback runs, and while it does nothing else may start.
class DesktopRecorder {
  public:
    // StopRecording's answer when no recording was running.
    static constexpr int kNotRecording = -1;

    bool Busy() const { return state_ != State::Idle; }
    bool Recording() const { return state_ == State::Recording; }
    bool Playing() const { return state_ == State::Playing; }

    // Starts a recording whose times count from startTime, on the clock of the events' times
    // (milliseconds, wrapping). False when busy.
    bool StartRecording(std::uint32_t startTime);
    // Keeps event with its time made relative to the start of the recording. An event that
    // finds the buffer full, or no recording running, is dropped without notice.
    void Record(DesktopEvent event);
    // Ends the recording and writes its events to path, replacing the file: answers how many
    // were written; 0 when nothing was recorded (no file is written) or the write failed;
    // kNotRecording when no recording was running.
    int StopRecording(const std::string& path);

    // Starts playing events back (at most the buffer's room of them). False when busy or when
    // there is no event.
    bool StartPlayback(std::vector<DesktopEvent> events);
    // The event to replay next, its time the offset from the start of playback at which it is
    // due; nullptr once the last one to replay was replayed, or when not playing.
    const DesktopEvent* Current() const;
    // The current event was replayed: true when another follows, false when that was the last.
    bool Advance();
    // Ends playback, at its end or cut short, and frees the buffer; answers the releases of
    // the keys and buttons the replayed events left down, latest press first, so nothing stays
    // held after the macro.
    std::vector<DesktopEvent> EndPlayback();

  private:
    void NoteHeld(const DesktopEvent& replayed);

    enum class State { Idle, Recording, Playing };
    State state_ = State::Idle;
    std::vector<DesktopEvent> buffer_;
    std::uint32_t start_ = 0;
    std::size_t position_ = 0;
    // The release of every key or button a replayed press left down, in the order pressed.
    std::vector<DesktopEvent> held_;
};

// The question asked before playing a file this program did not record or save in this run:
// a macro replays whatever it holds on the user's desktop, so the user sees what it is first.
std::string UnknownMacroQuestion(const std::vector<DesktopEvent>& events);

// The macro files this program wrote in this run, each as it was then (device, inode, size and
// modification time): a file changed since is unknown again.
class KnownMacroFiles {
  public:
    void Remember(const std::string& path);
    bool Knows(const std::string& path) const;

  private:
    std::vector<FileIdentity> files_;
};

}  // namespace quodex
