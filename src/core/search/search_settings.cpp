/*
 * Rebuilds a CR LF-joined history string with the newest text in front, keeping no state between
 * calls.
 */
#include "search/search_settings.h"

#include <vector>

#include "app/ascii_case.h"

namespace quodex {

namespace {
constexpr std::size_t kHistoryLength = 10;
}

std::string PushHistory(std::string_view history, std::string_view text) {
    if (text.empty())
        return std::string(history);
    // The entries are views into both arguments, copied only when joined: "Foo" CR LF "bar" with
    // the text "foo" gives "foo" CR LF "bar".
    std::vector<std::string_view> entries{text};
    while (!history.empty()) {
        std::size_t end = history.find("\r\n");
        std::string_view entry = history.substr(0, end);
        if (!EqualsIgnoreCase(entry, text))
            entries.push_back(entry);
        if (end == std::string_view::npos)
            break;
        history.remove_prefix(end + 2);
    }
    std::string joined;
    for (std::size_t i = 0; i < entries.size() && i < kHistoryLength; ++i) {
        if (i)
            joined += "\r\n";
        joined += entries[i];
    }
    return joined;
}

}  // namespace quodex
