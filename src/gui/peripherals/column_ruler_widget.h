#pragma once

#include <QWidget>

namespace quodex::gui {

class TextEditor;

// The column ruler above the editor: column numbers, each ending over its column, and a mark
// per column, drawn in the editor's font so that they stand over the editor's columns, and
// moved with the text when it is scrolled sideways.
class ColumnRulerWidget : public QWidget {
    Q_OBJECT
  public:
    ColumnRulerWidget(TextEditor& editor, QWidget* parent = nullptr);

    // The two lines as drawn now, from column 1 (tests read them).
    QString NumbersLine() const;
    QString MarksLine() const;
    // Where column 1 is drawn, in the ruler's coordinates (left of the ruler when scrolled).
    int ColumnOneX() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int Columns() const;

    TextEditor& editor_;
};

}  // namespace quodex::gui
