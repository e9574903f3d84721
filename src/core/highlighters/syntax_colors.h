#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace quodex {

// The colours and font style of one attribute of a built-in highlighter, as its colours file
// keeps them: colours with red in the low byte, kNoColor for none; style bit 0 bold, bit 1
// italic, bit 2 underline, bit 3 strike-out.
struct AttributeColors {
    std::string name;
    std::int32_t background = kNoColorValue;
    std::int32_t foreground = kNoColorValue;
    int style = 0;

    static constexpr std::int32_t kNoColorValue = 0x1FFFFFFF;
    bool operator==(const AttributeColors&) const = default;
};
inline constexpr std::int32_t kNoColor = AttributeColors::kNoColorValue;

inline constexpr int kStyleBold = 1;
inline constexpr int kStyleItalic = 2;
inline constexpr int kStyleUnderline = 4;
inline constexpr int kStyleStrikeout = 8;

// The folder of the colour, completion and shipped highlighter files, ending with "/".
std::string SyntaxFolder(const std::string& programFolder);
// programFolder + "syntax/Syntax" + component + ".syn"
std::string SyntaxColorsPath(const std::string& programFolder, std::string_view component);

// The attributes of the file that are among names (a section per attribute, missing keys
// keeping the given values). A missing file answers none.
std::vector<AttributeColors> LoadSyntaxColors(const std::string& path,
                                              const std::vector<AttributeColors>& current);
// Writes every attribute, replacing the file (and making its folder when missing).
Status SaveSyntaxColors(const std::string& path, const std::vector<AttributeColors>& attributes);

}  // namespace quodex
