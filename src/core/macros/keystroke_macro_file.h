#pragma once

#include <string>
#include <string_view>

#include "common/result.h"

namespace quodex {

// A keystroke macro file (".emc"): one header line, then the recorder's own text form of the
// keystrokes and commands, which escapes every byte outside printable ASCII, so any typed text
// survives the file.
inline constexpr std::string_view kKeystrokeMacroHeader = "Quodex keystroke macro 1";

// Writes the recorder's text to path (replacing the file whole, never half-written); a new
// file is readable by its owner only.
Status SaveKeystrokeMacro(const std::string& path, std::string_view recorderText);

// The recorder's text kept in the file at path; fails naming the path when the file cannot be
// read or is not a keystroke macro file.
Result<std::string> LoadKeystrokeMacro(const std::string& path);

}  // namespace quodex
