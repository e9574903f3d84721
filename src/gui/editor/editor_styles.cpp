#include "editor/editor_styles.h"

#include <Qsci/qsciscintillabase.h>

#include <array>
#include <optional>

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
    // Scintilla has at most 256 styles: each is asked for once.
    std::array<std::optional<TextStyle>, 256> styles;
    const auto styleOf = [&](unsigned char number) -> const TextStyle& {
        std::optional<TextStyle>& style = styles[number];
        if (!style) {
            const unsigned long n = number;
            style = TextStyle{Rgb(editor.SendScintilla(Sci::SCI_STYLEGETFORE, n)),
                              editor.SendScintilla(Sci::SCI_STYLEGETBOLD, n) != 0,
                              editor.SendScintilla(Sci::SCI_STYLEGETITALIC, n) != 0};
        }
        return *style;
    };
    // The cells are the text's bytes, each followed by its style number.
    const auto cell = [&cells](long i, int part) {
        return cells[static_cast<std::size_t>(2 * i + part)];
    };
    std::vector<StyledRun> runs;
    for (long start = 0; start < length;) {
        const auto number = static_cast<unsigned char>(cell(start, 1));
        long end = start + 1;
        while (end < length && static_cast<unsigned char>(cell(end, 1)) == number)
            ++end;
        std::string text;
        text.reserve(static_cast<std::size_t>(end - start));
        for (long i = start; i < end; ++i)
            text += cell(i, 0);
        const TextStyle& style = styleOf(number);
        // Styles that look the same make one run.
        if (!runs.empty() && runs.back().style == style)
            runs.back().text += text;
        else
            runs.push_back({std::move(text), style});
        start = end;
    }
    return runs;
}

}  // namespace quodex::gui
