#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/bookmarks.h"

namespace quodex::gui {

// What the window shows of one document, kept while its tab is not shown: the engine's record
// knows nothing of carets or wrapping. Lines and columns are the editor's, from 1 for the
// caret and from 0 for the selection ends.
struct DocumentView {
    struct Position {
        std::int64_t Column = 0;
        std::int64_t Line = 0;
        bool operator==(const Position&) const = default;
    };
    std::int64_t CaretX = 1;
    std::int64_t CaretY = 1;
    std::int64_t TopLine = 0;
    Position BlockBegin;
    Position BlockEnd;
    Bookmarks Marks;
    bool WordWrap = false;
    std::string TabCaption;
    // The user toolbars shown with the document, by name.
    std::vector<std::string> ShownToolbars;
};

}  // namespace quodex::gui
