/*
 * Holds the fixed table of built-in highlighters and looks up a component name in it. Positions in
 * the table serve as indexes elsewhere, so moving a row changes both the search order and what
 * BuiltInIndexOfComponent answers.
 */
#include "highlighters/builtin_highlighters.h"

#include <array>

namespace quodex {

namespace {

// The size must match the rows: with too few, the remaining entries would have empty names.
constexpr std::array<BuiltInHighlighter, 19> kBuiltIns{{
    {"JScript", "JavaScript"},
    {"VBScript", "MS VBScript"},
    {"HTML", "HTML"},
    {"CPlusPlus", "C++"},
    {"Java", "Java"},
    {"Pascal", "Object Pascal"},
    {"VBBasic", "Visual Basic"},
    {"CStylesheets", "Cascading Style Sheet"},
    {"PHP", "PHP"},
    {"XML", "XML"},
    {"Perl", "Perl"},
    {"Fortran", "Fortran"},
    {"Foxpro", "Foxpro"},
    {"SQL", "SQL"},
    {"INI", "INI"},
    {"Assembly", "x86 Assembly"},
    {"Batch", "MS-DOS Batch"},
    {"AWK", "AWK"},
    // The toolbar script editor's highlighter: listed like the others, found after JScript.
    {"SynJScriptCustom", "JavaScript"},
}};

}  // namespace

std::span<const BuiltInHighlighter> BuiltInHighlighters() {
    return kBuiltIns;
}

// The comparison is exact, including case: "HTML" gives 2, "html" gives -1.
int BuiltInIndexOfComponent(std::string_view component) {
    for (std::size_t i = 0; i < kBuiltIns.size(); ++i)
        if (kBuiltIns[i].component == component)
            return static_cast<int>(i);
    return -1;
}

}  // namespace quodex
