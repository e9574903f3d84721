#pragma once

#include "engine/line_block.h"
#include "engine/line_types.h"

namespace quodex {

// One kept block: its lines as they were when the document moved past it, edits included.
struct TBackBuffer {
    LineBlock Lines;
    LineCount StartLine = 0;  // file lines before the block
    LineCount EndLine = 0;    // StartLine + number of lines: the number of the block's last line
};

}  // namespace quodex
