#pragma once

#include <span>
#include <string_view>

namespace quodex {

// A highlighter built into the program: the component name names it in config.ini keys and in
// file names, the language name is what lists show and what a choice stores.
struct BuiltInHighlighter {
    std::string_view component;
    std::string_view language;
};

// The built-in highlighters in the order every search walks them (the order decides ties); the
// same order as OptionControls::highlighters, which holds their current filters.
std::span<const BuiltInHighlighter> BuiltInHighlighters();

// The index in BuiltInHighlighters() of that component name, or -1.
int BuiltInIndexOfComponent(std::string_view component);

}  // namespace quodex
