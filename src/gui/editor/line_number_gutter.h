#pragma once

#include <QWidget>

namespace quodex::gui {

class TextEditor;

// File line numbers beside the text area. Drawing only the visible lines costs nothing at load
// and nothing per edit, unlike margin text kept for every line of a block.
class LineNumberGutter : public QWidget {
    Q_OBJECT
  public:
    explicit LineNumberGutter(TextEditor* editor);
    int WidthNeeded() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TextEditor* editor_;
};

}  // namespace quodex::gui
