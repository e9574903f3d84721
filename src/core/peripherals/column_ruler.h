#pragma once

#include <string>

namespace quodex {

// The two lines of the column ruler above the editor, from column 1: the numbers, each ending
// over its column ("....5...10...15"), and the marks (".2.4.6.8.|" repeated, "|" over every tenth
// column). columns is how many columns they cover at least.
struct ColumnRulerTexts {
    std::string numbers;
    std::string marks;
};
ColumnRulerTexts BuildColumnRuler(int columns);

}  // namespace quodex
