#pragma once

#include <QWidget>

class QSplitter;

namespace quodex::gui {

// The collapsible panel left of the document area that holds one of two windows: the project
// window or the explorer window. Closed it is 1 pixel wide and disabled, with a splitter that
// cannot be dragged.
class SidePanel : public QWidget {
    Q_OBJECT
  public:
    enum class Holder { None, Project, Explorer };

    // splitter holds this panel at index 0 and the document area after it.
    explicit SidePanel(QSplitter* splitter);

    // Puts window in the panel, filling it, and opens the panel width pixels wide; the window
    // held before is hidden (it stays the panel's child).
    void Dock(QWidget* window, Holder holder, int width);
    void Close();
    bool IsOpen() const { return isEnabled(); }
    Holder Holds() const { return holder_; }

  signals:
    // The panel opened, closed or took another window.
    void holderChanged();

  private:
    void SetHandle(bool open);

    QSplitter* splitter_;
    Holder holder_ = Holder::None;
    QWidget* shown_ = nullptr;
};

}  // namespace quodex::gui
