#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "datatools/text_lines.h"

namespace quodex {

// The sort order of lines: the user's locale collation with letter case folded. The core uses
// the C library's collation (strxfrm/strcoll of the global C locale's LC_COLLATE) applied to the
// line with every byte folded by tolower of LC_CTYPE, so the program must have set the locale
// from the environment (setlocale(LC_ALL, "")) for the user's order; under the "C" locale it is
// byte order with A-Z folded. A line compares only up to its first NUL byte.
// Answers <0, 0 or >0; lines that compare 0 are duplicates whatever their letter case.
int CompareLinesForSort(std::string_view a, std::string_view b);

// The sort commands of the Action menu.
enum class SortAction {
    SortAsc,        // sort, keep duplicates, ascending
    SortDesc,       // sort, keep duplicates, descending
    SortAscRmDup,   // sort, remove duplicates, ascending
    SortDescRmDup,  // sort, remove duplicates, descending
    DelDup,         // sort ascending, remove duplicates, keep a final line break
};

// Sorts lines by CompareLinesForSort. Equal lines end up in the reverse of their source order
// (the later one first) when kept; when duplicates are removed, the first one met stays with
// its own letter case. Descending reverses the whole ascending result. O(n log n).
std::vector<std::string> SortLines(std::vector<std::string> lines, bool removeDuplicates,
                                   bool descending);

// One sort command over the selected text (or the whole editor text): the result that replaces
// it, the sorted lines joined by CR LF with no final break, except for DelDup, whose result
// ends with CR LF after the last line.
std::string SortText(std::string_view text, SortAction action);

}  // namespace quodex
