#pragma once

#include <QObject>

#include "app/command_context.h"

namespace quodex::gui {

// The window's bars that the View menu shows and hides.
struct ViewBars {
    QWidget* editToolbar;
    QWidget* macroToolbar;
    QWidget* ruler;
};

// The Edit menu: undo and redo, the clipboard, selection modes, indenting and bookmarks; and
// the View menu's word wrap, tab switching, toolbars and tools panel.
class EditCommands : public QObject {
    Q_OBJECT
  public:
    EditCommands(const CommandContext& context, const ViewBars& bars);
    void Install();

    void ToggleBookmark(int number, bool set);
    void ToggleWordWrap();

  private:
    void InstallViewCommands();
    void UpdateChecks();
    void UpdateUndoRedo();

    CommandContext context_;
    ViewBars bars_;
    bool updatePending_ = false;
};

}  // namespace quodex::gui
