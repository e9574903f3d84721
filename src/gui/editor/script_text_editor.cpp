/*
 * Sets up a QScintilla editor with a JavaScript lexer and passes its text in and out as UTF-8
 * strings, converting to and from QString on each call.
 */
#include "editor/script_text_editor.h"

#include <Qsci/qscilexerjavascript.h>

#include <QFontDatabase>

namespace quodex::gui {

ScriptTextEditor::ScriptTextEditor(QWidget* parent)
    : QsciScintilla(parent), lexer_(new QsciLexerJavaScript(this)) {
    setUtf8(true);
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    lexer_->setDefaultFont(font);
    lexer_->setFont(font);
    setLexer(lexer_);
    setIndentationsUseTabs(true);
    setTabWidth(4);
    // Hides margin 1, the symbol margin QScintilla shows by default.
    setMarginWidth(1, 0);
}

std::string ScriptTextEditor::Bytes() const {
    return text().toStdString();
}

void ScriptTextEditor::SetBytes(const std::string& text) {
    setText(QString::fromStdString(text));
}

bool ScriptTextEditor::FindFromStart(const std::string& what) {
    // An empty string counts as not found and leaves the selection as it is.
    if (what.empty())
        return false;
    // Regular expression off, case sensitive, not whole words, no wrap, forwards, from line 0.
    return findFirst(QString::fromStdString(what), false, true, false, false, true, 0, 0);
}

}  // namespace quodex::gui
