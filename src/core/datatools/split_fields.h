#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "datatools/field_delimiter.h"

namespace quodex {

// Cuts line at every occurrence of delimiter, with no quoting, escaping or trimming: an empty
// line has no fields, a line without the delimiter is one field, consecutive delimiters give
// empty fields and a delimiter at the end gives an empty last field.
std::vector<std::string> SplitFields(std::string_view line, const FieldDelimiter& delimiter);

// The same cut into views of line, for the hot path of whole-file tools: fields is cleared and
// refilled, so a caller that reuses it across lines allocates nothing per field. The views are
// valid as long as line's bytes are.
void SplitFields(std::string_view line, const FieldDelimiter& delimiter,
                 std::vector<std::string_view>& fields);

}  // namespace quodex
