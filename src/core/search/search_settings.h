#pragma once

#include <string>
#include <string_view>

namespace quodex {

// The search options shared by every search of the run; kept in memory only.
struct SearchSettings {
    std::string searchText;
    std::string searchHistory;  // at most 10 entries, newest first, joined by CR LF
    std::string replaceText;
    std::string replaceHistory;
    bool backward = false;
    bool matchCase = false;
    bool wholeWords = false;
    bool fromCaret = false;
    bool selectedOnly = false;
    bool regularExpression = false;
};

// The history after a search for text: text moves to the top, an entry equal to it ignoring
// case is dropped, and at most 10 entries are kept. An empty text changes nothing.
std::string PushHistory(std::string_view history, std::string_view text);

}  // namespace quodex
