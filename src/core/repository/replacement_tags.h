#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lines/line_ends.h"

namespace quodex {

// Asks for the value of a replacement tag by its name; nothing when the user cancelled.
using AskTagValue = std::function<std::optional<std::string>(const std::string& tagName)>;

// The text with every replacement tag replaced, in order, by the answer for it. A tag is "<#",
// its name (up to a blank or ">"), optional parameters (never used) and ">"; a cancelled answer
// replaces the tag with nothing. A "<#" never closed by ">" is left as it is.
std::string ExpandReplacementTags(std::string_view text, const AskTagValue& ask);

// What inserting a stored piece puts in the editor: its tags expanded when expandTags (asking
// each), without one final line break, and with every CR LF or LF line break made the
// document's own.
std::string PieceTextToInsert(std::string_view stored, bool expandTags, const AskTagValue& ask,
                              LineEnds ends);

// The text with every CR LF or LF line break made ends.
std::string WithLineEnds(std::string_view text, LineEnds ends);

// The text without one final line break (CR LF, or LF): a piece stored with the line end its
// last line had is inserted without it.
std::string_view WithoutFinalLineBreak(std::string_view text);

}  // namespace quodex
