#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "highlighters/syntax_colors.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QsciLexer;
class QsciScintilla;

namespace quodex::gui {

class HighlighterPack;

// "Highlight Editor - <language>": the colours and font styles of a built-in highlighter's
// attributes, changed on the lexer at once and shown in a preview that uses it. The caller
// keeps the colours file (written before, written again on OK, read back on Cancel).
class HighlightColorDialog : public QDialog {
    Q_OBJECT
  public:
    HighlightColorDialog(QsciLexer& lexer, HighlighterPack& pack, const QString& language,
                         const std::string& sample, QWidget* parent = nullptr);
    ~HighlightColorDialog() override;

    // The sixteen colours of the grid, black to white.
    static const std::array<QColor, 16>& Palette();

    QListWidget& Attributes() { return *attributes_; }
    QListWidget& Styles() { return *styles_; }
    QsciScintilla& Preview() { return *preview_; }
    // A click on grid cell index: the left button sets the foreground, the right the
    // background.
    void PickColor(int index, bool background);
    // The none button: left for the foreground, right for the background.
    void ClearColor(bool background);
    QPushButton& NoneButton() { return *none_; }
    QPushButton& Cell(int index) { return *cells_[static_cast<std::size_t>(index)]; }

  private:
    AttributeColors* Current();
    void ShowAttribute();
    void Apply();

    QsciLexer& lexer_;
    HighlighterPack& pack_;
    QsciScintilla* owner_;
    std::vector<AttributeColors> colors_;
    QListWidget* attributes_;
    QListWidget* styles_;
    QPushButton* none_;
    std::array<QPushButton*, 16> cells_{};
    QsciScintilla* preview_;
    bool showing_ = false;
};

}  // namespace quodex::gui
