#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace quodex {

// Comparison without regard to case, for names the program matches the way the user's file
// system and configuration did on the original platform (section and key names, recent paths).
// Only ASCII letters fold: text is bytes in an unknown single-byte character set.
inline char FoldAsciiCase(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

inline std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = FoldAsciiCase(c);
    return lower;
}

inline std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldAsciiCase(x) == FoldAsciiCase(y);
           });
}

}  // namespace quodex
