#pragma once

#include <string>
#include <vector>

#include "common/result.h"
#include "options/option_controls.h"

namespace quodex::gui {

// Makes this program the desktop's application for the ";"-separated patterns ("*.c;*.h"), and
// one more application for every type of the highlighters' filters; with includeText, for
// plain text too. Fails with "Error creating file associations".
Status AssociateWithDesktop(const std::vector<HighlighterFilter>& filters,
                            const std::string& patterns, bool includeText);

}  // namespace quodex::gui
