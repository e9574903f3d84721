/*
 * Cuts a line into fields; the string version copies the views that the view version collects.
 */
#include "datatools/split_fields.h"

namespace quodex {

void SplitFields(std::string_view line, const FieldDelimiter& delimiter,
                 std::vector<std::string_view>& fields) {
    fields.clear();
    if (line.empty())
        return;
    const char* start = line.data();
    const char* const end = start + line.size();
    for (const char* cut; (cut = delimiter.Find(start, end)) != end;) {
        fields.emplace_back(start, static_cast<std::size_t>(cut - start));
        start = cut + delimiter.Size();
    }
    // What follows the last cut is a field even when empty, so "a," gives "a" and "", as the
    // header promises.
    fields.emplace_back(start, static_cast<std::size_t>(end - start));
}

std::vector<std::string> SplitFields(std::string_view line, const FieldDelimiter& delimiter) {
    std::vector<std::string_view> views;
    SplitFields(line, delimiter, views);
    return {views.begin(), views.end()};
}

}  // namespace quodex
