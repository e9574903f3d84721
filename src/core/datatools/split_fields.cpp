#include "datatools/split_fields.h"

#include <cstring>

namespace quodex {

void SplitFields(std::string_view line, char delimiter, std::vector<std::string_view>& fields) {
    fields.clear();
    if (line.empty())
        return;
    const char* start = line.data();
    const char* const end = start + line.size();
    for (;;) {
        const void* hit = std::memchr(start, delimiter, static_cast<std::size_t>(end - start));
        if (!hit)
            break;
        const char* cut = static_cast<const char*>(hit);
        fields.emplace_back(start, static_cast<std::size_t>(cut - start));
        start = cut + 1;
    }
    fields.emplace_back(start, static_cast<std::size_t>(end - start));
}

std::vector<std::string> SplitFields(std::string_view line, char delimiter) {
    std::vector<std::string_view> views;
    SplitFields(line, delimiter, views);
    return {views.begin(), views.end()};
}

}  // namespace quodex
