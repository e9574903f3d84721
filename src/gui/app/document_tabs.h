#pragma once

#include <QTabBar>

namespace quodex::gui {

// The tab strip: one tab per document, a document picture before each caption, a changed
// document's caption in red. A click that would select another tab is handed to the owner
// (tabClicked), which stores the leaving document and then selects the tab itself; tabs
// selected by the program run no click steps. Each tab has a close button; it and a middle
// click on a tab ask the owner to close that tab (tabCloseRequested).
class DocumentTabs : public QTabBar {
    Q_OBJECT
  public:
    explicit DocumentTabs(QWidget* parent = nullptr);

    // Hidden (1 pixel high) until the first document is listed, then 27 pixels.
    void SetShown(bool shown);
    void SetChanged(int index, bool changed);
    bool IsChanged(int index) const;

  signals:
    void tabClicked(int index);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabInserted(int index) override;
};

}  // namespace quodex::gui
