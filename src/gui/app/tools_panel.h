#pragma once

#include <QTabWidget>

class QSplitter;
class QAction;

namespace quodex::gui {

// The collapsible panel below the editor whose pages hold tool windows (results, grids,
// find-in-files). Hidden it is 2 pixels high, disabled, with a splitter that cannot be dragged.
class ToolsPanel : public QTabWidget {
    Q_OBJECT
  public:
    // splitter holds the editor area at index 0 and this panel at index 1.
    explicit ToolsPanel(QSplitter* splitter);
    void SetToggleAction(QAction* action) { toggle_ = action; }

    void ShowTools();
    void HideTools();
    void ToggleTools();
    bool IsShown() const { return shown_; }
    // Activates the page captioned like window (or makes one holding it) and shows the panel.
    void DockToolWindow(QWidget* window);
    void SetEnding(bool ending) { ending_ = ending; }
    int RememberedHeight() const { return rememberedHeight_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ApplyHandle(bool shown);

    QSplitter* splitter_;
    QAction* toggle_ = nullptr;
    bool shown_ = true;
    bool ending_ = false;
    int rememberedHeight_ = 0;
};

}  // namespace quodex::gui
