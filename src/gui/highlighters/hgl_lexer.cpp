/*
 * Answers the editor component's questions about colour, paper and font for a loaded highlighter
 * definition, and styles text line by line through the scanner. Style numbers are the scanner's:
 * the definition's own entry for a style wins, and fixed fallbacks serve what it leaves open.
 */
#include "highlighters/hgl_lexer.h"

#include <Qsci/qsciscintilla.h>

namespace quodex::gui {

namespace {

// The value is packed as red, green, blue from the high byte down: 0xFF8000 gives 255, 128, 0.
QColor FromRgb(std::uint32_t rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

// definition_ must stay declared first: the scanner and the language name are built from the
// member, since the parameter has been moved from by then.
HglLexer::HglLexer(UserHighlighterDefinition definition, QObject* parent)
    : QsciLexerCustom(parent),
      definition_(std::move(definition)),
      scanner_(std::make_unique<HglScanner>(definition_)),
      language_(QByteArray::fromStdString(definition_.name)) {}

QString HglLexer::description(int style) const {
    if (style < 0 || style >= scanner_->StyleCount())
        return QString();
    return QString::fromStdString(scanner_->StyleName(style));
}

const HglStyle* HglLexer::StyleOf(int style) const {
    if (style < 0 || style >= scanner_->StyleCount())
        return nullptr;
    return definition_.StyleOf(scanner_->StyleName(style));
}

QColor HglLexer::defaultColor(int style) const {
    if (const HglStyle* s = StyleOf(style); s && s->foreground)
        return FromRgb(*s->foreground);
    switch (style) {
        case HglScanner::Comment:
            return QColor(0x00, 0x80, 0x00);
        case HglScanner::String:
            return QColor(0x80, 0x00, 0x80);
        case HglScanner::Number:
            return QColor(0x00, 0x80, 0x80);
        case HglScanner::Symbol:
            return QColor(0x80, 0x00, 0x00);
        case HglScanner::Default:
            return QsciLexer::defaultColor(style);
        default:
            return QColor(0x00, 0x00, 0x80);
    }
}

QColor HglLexer::defaultPaper(int style) const {
    if (const HglStyle* s = StyleOf(style); s && s->background)
        return FromRgb(*s->background);
    return QsciLexer::defaultPaper(style);
}

QFont HglLexer::defaultFont(int style) const {
    QFont font = QsciLexer::defaultFont(style);
    // An entry in the definition decides all four flags, so a comment style listed there without
    // italic is upright; the bold and italic defaults apply only to styles with no entry.
    if (const HglStyle* s = StyleOf(style)) {
        font.setBold(s->bold);
        font.setItalic(s->italic);
        font.setUnderline(s->underline);
        font.setStrikeOut(s->strikeout);
    } else {
        font.setBold(style >= HglScanner::FirstKeywordGroup);
        font.setItalic(style == HglScanner::Comment);
    }
    return font;
}

void HglLexer::styleText(int start, int end) {
    QsciScintilla* e = editor();
    if (!e || end <= start)
        return;
    long line = e->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start);
    const long lastLine = e->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, end - 1);
    const long length = e->SendScintilla(QsciScintilla::SCI_GETLENGTH);
    long from = e->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
    int state = line > 0
                    ? static_cast<int>(e->SendScintilla(QsciScintilla::SCI_GETLINESTATE, line - 1))
                    : 0;
    startStyling(static_cast<int>(from));
    for (; line <= lastLine; ++line) {
        long to = e->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line + 1);
        if (to < 0 || to < from)
            to = length;
        const char* text = reinterpret_cast<const char*>(
            e->SendScintilla(QsciScintilla::SCI_GETRANGEPOINTER, from, to - from));
        std::string_view bytes(text ? text : "", text ? static_cast<std::size_t>(to - from) : 0);
        // The offset is ignored: setStyling colours the next count bytes after the previous run,
        // so the scanner has to report its runs in order and without gaps.
        state = scanner_->ScanLine(bytes, state, [this](std::size_t, std::size_t count, int style) {
            setStyling(static_cast<int>(count), style);
        });
        e->SendScintilla(QsciScintilla::SCI_SETLINESTATE, line, state);
        from = to;
    }
}

}  // namespace quodex::gui
