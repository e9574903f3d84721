#pragma once

#include "engine/line_types.h"

namespace quodex {

// One numbered bookmark (0 to 9). The editor's own marks use the same shape.
struct TEdtMark {
    LineCount Line = 0;  // editor line
    int Char = 0;        // column
    int ImageIndex = 0;
    int BookmarkNumber = 0;
    bool Visible = false;

    bool operator==(const TEdtMark&) const = default;
};

}  // namespace quodex
