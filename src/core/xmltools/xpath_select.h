#pragma once

#include <string>
#include <string_view>

#include "app/user_interaction.h"

namespace quodex {

inline constexpr char kMsgCouldNotParse[] = "Could not parse document. Reason: ";
inline constexpr char kMsgUnableToLoad[] =
    "Error: Unable to load document, may not a valid XML document";
inline constexpr char kMsgNoNode[] = "The XPath expression did not return a node";
inline constexpr char kMsgUnableToSelect[] = "Error: Unable to select node";

// The XML of the first node expression selects in the document; empty, with the reason told
// through ui, when there is none. A document that does not parse is reported with the parser's
// reason and then searched as an empty document, so the expression is still judged. Prefixes
// declared on the root element may be used in the expression.
std::string XPathSelect(UserInteraction& ui, std::string_view document,
                        const std::string& expression);
// The same over the file at path; a file that cannot be read gives kMsgUnableToLoad.
std::string XPathSelectFile(UserInteraction& ui, const std::string& path,
                            const std::string& expression);

}  // namespace quodex
