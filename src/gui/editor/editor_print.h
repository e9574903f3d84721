#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

namespace quodex::gui {

class TextEditor;

// The print job of the editor's text: the editor's font and, when a highlighter colours the
// text, its colours on white paper; tab width 8; margins 25 mm left, 15 mm right, 25 mm top and
// bottom, with the title in the header band and "Page N" in the footer band (15 mm from the
// edges, in a small sans-serif font). The printer is a real QPrinter, so the print dialog and
// the preview widget work on it directly.
class EditorPrint {
  public:
    EditorPrint();
    ~EditorPrint();

    QPrinter& Printer();
    void SetTitle(const QString& title);
    // Lays out and draws lines first to last of the editor (all of them when first is -1) on
    // the printer: the pages its page range selects, or all. False when nothing could be drawn.
    bool Print(TextEditor& editor, bool inColor, int first = -1, int last = -1);
    // About how many pages the editor's text takes, from its lines and the page's size, without
    // laying the pages out.
    int EstimatePages(TextEditor& editor);
    // The header and footer of each page drawn by the last Print, "title|Page N" (tests).
    const QStringList& DrawnPages() const { return drawn_; }

  private:
    class Job;
    std::unique_ptr<Job> printer_;
    QStringList drawn_;
};

}  // namespace quodex::gui
