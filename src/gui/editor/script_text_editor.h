#pragma once

#include <Qsci/qsciscintilla.h>

#include <string>

class QsciLexerJavaScript;

namespace quodex::gui {

// A small editor for script text (a toolbar button's body, a script file): JavaScript colours,
// a fixed-pitch font, tabs kept as typed, text as UTF-8 bytes.
class ScriptTextEditor : public QsciScintilla {
    Q_OBJECT
  public:
    explicit ScriptTextEditor(QWidget* parent = nullptr);

    std::string Bytes() const;
    void SetBytes(const std::string& text);
    // Selects the first occurrence of what from the start of the text; false when there is none.
    bool FindFromStart(const std::string& what);

  private:
    QsciLexerJavaScript* lexer_;
};

}  // namespace quodex::gui
