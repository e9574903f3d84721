#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace quodex {

// One mouse or keyboard event of a desktop macro (".wmc", "~tmpMac.emc"). A file is these
// records one after another, 20 bytes each, every field a little-endian 32-bit word, with no
// header, count or trailer; the number of events is the file size divided by 20, and a trailing
// partial record is ignored.
//
// On X the fields hold:
//   message  the X event type in the low byte: KeyPress 2, KeyRelease 3, ButtonPress 4,
//            ButtonRelease 5, MotionNotify 6; for the two button events the button number in
//            the next byte (1 left, 2 middle, 3 right, 4 and 5 the wheel up and down), so one
//            word tells what happened, as the message of a journal does.
//   paramL   key events: the key code; mouse events: the horizontal root-window position.
//   paramH   key events: the modifier and button state before the event (kept for the reader,
//            not needed to replay: the replayed presses make the state again); mouse events:
//            the vertical root-window position. Positions are signed, stored two's complement.
//   time     milliseconds since the recording started (unsigned; wraps with the X server's
//            clock, which subtraction survives).
//   window   the event window the X server reported, as recorded; not used to replay.
struct DesktopEvent {
    std::uint32_t message = 0;
    std::uint32_t paramL = 0;
    std::uint32_t paramH = 0;
    std::uint32_t time = 0;
    std::uint32_t window = 0;

    bool operator==(const DesktopEvent&) const = default;
};

inline constexpr std::uint32_t kDesktopKeyPress = 2;
inline constexpr std::uint32_t kDesktopKeyRelease = 3;
inline constexpr std::uint32_t kDesktopButtonPress = 4;
inline constexpr std::uint32_t kDesktopButtonRelease = 5;
inline constexpr std::uint32_t kDesktopMotion = 6;

inline constexpr std::size_t kDesktopEventBytes = 20;
// The one event buffer of the program holds this many (130020 bytes); a longer recording loses
// the rest without notice.
inline constexpr std::size_t kDesktopEventCapacity = 6501;

inline std::uint32_t DesktopTypeOf(const DesktopEvent& event) {
    return event.message & 0xFF;
}
// The button of a ButtonPress or ButtonRelease message.
inline std::uint32_t DesktopButtonOf(const DesktopEvent& event) {
    return (event.message >> 8) & 0xFF;
}
inline std::uint32_t DesktopButtonMessage(std::uint32_t type, std::uint32_t button) {
    return type | (button << 8);
}

// The records of events, 20 bytes each.
std::string EncodeDesktopEvents(std::span<const DesktopEvent> events);
// The whole records of bytes, at most limit of them.
std::vector<DesktopEvent> DecodeDesktopEvents(std::string_view bytes,
                                              std::size_t limit = kDesktopEventCapacity);

// The events of the file at path. A file of more than 6501 records plays its first 6501: the
// buffer holds no more, and recording never makes such a file. Only that much of the file is
// read, whatever its size. Fails with the system's text and the path.
Result<std::vector<DesktopEvent>> ReadDesktopMacro(const std::string& path);

// Writes events to path, replacing the file whole (never half-written). A recording holds
// whatever was typed, passwords included, so a new file is made readable by its owner alone
// from its first moment; an existing one keeps the mode its owner gave it.
Status WriteDesktopMacro(const std::string& path, std::span<const DesktopEvent> events);

// Copies the macro file source to target, never replacing anything: answers false, having
// copied nothing, when target exists or source is missing. The copy is its owner's alone and
// appears whole or not at all.
Result<bool> CopyDesktopMacro(const std::string& source, const std::string& target);

// "~tmpMac.emc", the macro recorded before it is given a name, in a folder of the temp folder
// that only the user may enter (made when missing). Fails when that folder cannot be made or is
// not the user's own directory.
Result<std::string> TemporaryDesktopMacroPath();

}  // namespace quodex
