#pragma once

#include <Qsci/qscilexercustom.h>

#include <QByteArray>
#include <memory>

#include "highlighters/hgl_file.h"
#include "highlighters/hgl_scanner.h"

namespace quodex::gui {

// Colours text by a user highlighter's definition. Scintilla asks for styling from the first
// line it has not styled up to what it is about to show, so only shown and changed lines are
// scanned; each line keeps the state it ends in (inside a block comment or not) as its line
// state, which is all the next line needs.
class HglLexer : public QsciLexerCustom {
    Q_OBJECT
  public:
    explicit HglLexer(UserHighlighterDefinition definition, QObject* parent = nullptr);

    const UserHighlighterDefinition& Definition() const { return definition_; }
    const char* language() const override { return language_.constData(); }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) override;

  private:
    const HglStyle* StyleOf(int style) const;

    UserHighlighterDefinition definition_;
    std::unique_ptr<HglScanner> scanner_;
    QByteArray language_;
};

}  // namespace quodex::gui
