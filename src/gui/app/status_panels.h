#pragma once

#include <QString>

class QLabel;
class QStatusBar;

namespace quodex::gui {

// The status bar's three panels: caret position, "Modified", the highlighter's name.
class StatusPanels {
  public:
    explicit StatusPanels(QStatusBar* bar);

    void SetPosition(int line, int column);
    void SetModified(bool modified);
    void SetHighlighterName(const QString& name);

    QString PositionText() const;
    QString ModifiedText() const;
    QString HighlighterText() const;

  private:
    QLabel* position_;
    QLabel* modified_;
    QLabel* highlighter_;
};

}  // namespace quodex::gui
