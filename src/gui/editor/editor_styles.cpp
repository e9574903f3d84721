#include "editor/editor_styles.h"

#include <Qsci/qsciscintillabase.h>

#include <map>

#include "editor/text_editor.h"

namespace quodex::gui {
namespace {

// Scintilla keeps colours as 0xBBGGRR.
std::uint32_t Rgb(long bgr) {
    const auto value = static_cast<std::uint32_t>(bgr);
    return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

// Scintilla's text range, as SCI_GETSTYLEDTEXT takes it (positions are longs in its interface).
struct CharacterRange {
    long cpMin;
    long cpMax;
};
struct StyledTextRange {
    CharacterRange chrg;
    char* lpstrText;
};

}  // namespace

std::vector<StyledRun> StyledRunsOf(TextEditor& editor) {
    using Sci = QsciScintillaBase;
    const long length = editor.SendScintilla(Sci::SCI_GETLENGTH);
    editor.SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    std::vector<char> cells(static_cast<std::size_t>(2 * length + 2));
    StyledTextRange range{};
    range.chrg.cpMin = 0;
    range.chrg.cpMax = length;
    range.lpstrText = cells.data();
    editor.SendScintilla(Sci::SCI_GETSTYLEDTEXT, 0UL, &range);
    std::map<int, TextStyle> styles;
    const auto styleOf = [&](int number) {
        auto found = styles.find(number);
        if (found != styles.end())
            return found->second;
        const auto n = static_cast<unsigned long>(number);
        const TextStyle style{Rgb(editor.SendScintilla(Sci::SCI_STYLEGETFORE, n)),
                              editor.SendScintilla(Sci::SCI_STYLEGETBOLD, n) != 0,
                              editor.SendScintilla(Sci::SCI_STYLEGETITALIC, n) != 0};
        styles.emplace(number, style);
        return style;
    };
    std::vector<StyledRun> runs;
    for (long i = 0; i < length; ++i) {
        const char byte = cells[static_cast<std::size_t>(2 * i)];
        const TextStyle style =
            styleOf(static_cast<unsigned char>(cells[static_cast<std::size_t>(2 * i + 1)]));
        if (runs.empty() || !(runs.back().style == style))
            runs.push_back({std::string(), style});
        runs.back().text += byte;
    }
    return runs;
}

}  // namespace quodex::gui
