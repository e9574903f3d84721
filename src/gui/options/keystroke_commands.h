#pragma once

#include <QObject>

#include "app/command_context.h"

namespace quodex::gui {

// The keystroke map in the main window: the commands its keys ask of the window (bookmarks,
// the Block Select state, indenting, context help) run through the window's own commands, and
// the Edit menu gains an item per keystroke of its word and line commands when the window is
// first shown.
class KeystrokeCommands : public QObject {
    Q_OBJECT
  public:
    explicit KeystrokeCommands(const CommandContext& context);
    void Install();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Run(int command);
    void ToggleBookmark(int number);
    void AddEditMenuItems();

    CommandContext context_;
};

}  // namespace quodex::gui
