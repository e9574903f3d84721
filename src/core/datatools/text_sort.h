#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text_encoding.h"

namespace quodex {

// The sort order of lines: the user's locale collation with letter case folded, per character.
// In a Latin-1 document every byte is folded by tolower of LC_CTYPE and the line ordered by
// strxfrm/strcoll of LC_COLLATE; in a UTF-8 document every character is folded by towlower (of
// the user's LC_CTYPE when it is UTF-8, else of C.UTF-8, so "É" folds to "é" whatever the
// locale) and the line ordered by wcsxfrm. The program must have set the locale from the
// environment (setlocale(LC_ALL, "")) for the user's order; under the "C" locale it is code
// order with letter case folded. A line compares only up to its first NUL byte.
// Answers <0, 0 or >0; lines that compare 0 are duplicates whatever their letter case.
int CompareLinesForSort(std::string_view a, std::string_view b,
                        TextEncoding encoding = TextEncoding::Utf8);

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
                                   bool descending, TextEncoding encoding = TextEncoding::Utf8);

// One sort command over the selected text (or the whole editor text): the result that replaces
// it, the sorted lines joined by lineEnd (the document's) with no final break, except for
// DelDup, whose result ends with lineEnd after the last line.
std::string SortText(std::string_view text, SortAction action,
                     TextEncoding encoding = TextEncoding::Utf8, std::string_view lineEnd = "\r\n");

}  // namespace quodex
