#pragma once

#include <QObject>

namespace quodex::gui {

class TfQXEdit;

// The Edit menu: undo and redo, the clipboard, selection modes, indenting and bookmarks; and
// the View menu's word wrap, tab switching, toolbars and tools panel.
class EditCommands : public QObject {
    Q_OBJECT
  public:
    explicit EditCommands(TfQXEdit& window);
    void Install();

    void ToggleBookmark(int number, bool set);
    void ToggleWordWrap();

  private:
    void InstallViewCommands();
    void UpdateChecks();
    void UpdateUndoRedo();

    TfQXEdit& window_;
    bool updatePending_ = false;
};

}  // namespace quodex::gui
