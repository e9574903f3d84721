#pragma once

#include <vector>

#include "peripherals/text_export.h"

namespace quodex::gui {

class TextEditor;

// The editor's whole text as its highlighter colours it, in runs of one style each (one run in
// the default style when no highlighter is on). Styles the whole text first.
std::vector<StyledRun> StyledRunsOf(TextEditor& editor);

}  // namespace quodex::gui
