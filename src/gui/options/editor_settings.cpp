#include "options/editor_settings.h"

#include <QApplication>
#include <QPalette>

#include "editor/editor_key_map.h"
#include "editor/text_editor.h"
#include "options/options_holder.h"

namespace quodex::gui {

QFont ToQFont(const FontSetting& setting) {
    QFont font(QString::fromStdString(setting.name));
    font.setStyleHint(QFont::TypeWriter);
    if (setting.size > 0)
        font.setPointSize(setting.size);
    font.setBold(setting.bold);
    font.setItalic(setting.italic);
    font.setUnderline(setting.underline);
    font.setStrikeOut(setting.strikeout);
    return font;
}

void FromQFont(const QFont& font, FontSetting& setting) {
    setting.name = font.family().toStdString();
    setting.size = font.pointSize();
    setting.bold = font.bold();
    setting.italic = font.italic();
    setting.underline = font.underline();
    setting.strikeout = font.strikeOut();
}

QColor ToQColor(std::int32_t color) {
    if (color < 0)  // a system colour; only window text is used by these settings
        return QApplication::palette().color(QPalette::WindowText);
    const auto value = static_cast<std::uint32_t>(color);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::int32_t FromQColor(const QColor& color) {
    if (color == QApplication::palette().color(QPalette::WindowText))
        return kWindowTextColor;
    return static_cast<std::int32_t>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

void ApplyEditorSettings(const Tfopts& options, TextEditor& editor) {
    const OptionControls& c = options.Controls();
    TextEditor::GutterStyle gutter;
    gutter.visible = c.cbUseGutter;
    gutter.lineNumbers = c.cbGLineNums;
    gutter.leadingZeros = c.cbGLeadZero;
    gutter.zeroStart = c.cbGZeroStart;
    gutter.font = c.cbGUseFont ? ToQFont(c.fdGutter) : editor.font();
    gutter.color = ToQColor(c.fdGutter.color);
    gutter.digitCount = static_cast<int>(NumberOr(c.edtGDigCount, 8));
    gutter.leftOffset = static_cast<int>(NumberOr(c.edtGLeftOff, 16));
    gutter.rightOffset = static_cast<int>(NumberOr(c.edtGRightOff, 2));
    editor.SetGutterStyle(gutter);

    editor.setEdgeMode(QsciScintilla::EdgeLine);
    editor.setEdgeColumn(static_cast<int>(NumberOr(c.edtrightedge, 80)));
    // Smart tabs: a Tab in the leading white space indents to the next level.
    editor.setTabIndents(c.cbsmarttabs);
    editor.setIndentationsUseTabs(c.cbusetabs && !c.cbtabspaces);
    editor.setBackspaceUnindents(c.cbsmarttabs);
    // Trimming trailing spaces happens when the document is saved; nothing to set here.
    // Scrolling past the end of a line: the caret may stand in the space after it.
    editor.SetCaretPastLineEnd(c.cbscrolleol);
    editor.setTabWidth(static_cast<int>(NumberOr(c.edtTabWidth, 8)));
    editor.SetTextFont(ToQFont(c.fdEditor), ToQColor(c.fdEditor.color));
    editor.SetGutterStyle(gutter);
    ApplyKeystrokeMap(options.Keystrokes(), editor);
}

}  // namespace quodex::gui
