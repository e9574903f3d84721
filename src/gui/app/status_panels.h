#pragma once

#include <QString>
#include <cstdint>

class QLabel;
class QStatusBar;

namespace quodex::gui {

// The status bar's panels: caret position, "Modified", the highlighter's name, then the current
// document's line ends ("CR LF" / "LF") and encoding ("UTF-8" / "Latin-1"), and the caret's
// place in the whole file.
class StatusPanels {
  public:
    explicit StatusPanels(QStatusBar* bar);

    // line is a file line: it may pass what an int holds.
    void SetPosition(std::int64_t line, int column);
    void SetModified(bool modified);
    void SetHighlighterName(const QString& name);
    void SetLineEnds(const QString& caption);
    void SetEncoding(const QString& caption);
    // Where the caret is in the whole file ("Line X of Y (P%)"); empty hides nothing, shows
    // nothing.
    void SetFilePosition(const QString& text);
    // A notice about what is shown, after the panels; empty clears it.
    void SetNotice(const QString& text);
    QString NoticeText() const;

    QString PositionText() const;
    QString ModifiedText() const;
    QString HighlighterText() const;
    QString LineEndsText() const;
    QString EncodingText() const;
    QString FilePositionText() const;

  private:
    QLabel* position_;
    QLabel* modified_;
    QLabel* highlighter_;
    QLabel* lineEnds_;
    QLabel* encoding_;
    QLabel* filePosition_;
    QLabel* notice_;
};

}  // namespace quodex::gui
