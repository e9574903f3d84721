#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quodex {

// Asks for the value of a replacement tag by its name; nothing when the user cancelled.
using AskTagValue = std::function<std::optional<std::string>(const std::string& tagName)>;

// The text with every replacement tag replaced, in order, by the answer for it. A tag is "<#",
// its name (up to a blank or ">"), optional parameters (never used) and ">"; a cancelled answer
// replaces the tag with nothing. A "<#" never closed by ">" is left as it is.
std::string ExpandReplacementTags(std::string_view text, const AskTagValue& ask);

// The text without one final line break (CR LF, or LF): a piece stored with the line end its
// last line had is inserted without it.
std::string_view WithoutFinalLineBreak(std::string_view text);

}  // namespace quodex
