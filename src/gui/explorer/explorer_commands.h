#pragma once

#include <QObject>

#include "app/command_context.h"

namespace quodex::gui {

class ExplorerWindow;
class SidePanel;

// View > "Explorer Window": docks the explorer in the side panel, or closes the panel when it
// holds the explorer.
class ExplorerCommands : public QObject {
    Q_OBJECT
  public:
    ExplorerCommands(const CommandContext& context, SidePanel& side);
    void Install();
    void Toggle();
    ExplorerWindow& Window() { return *explorer_; }

  private:
    CommandContext context_;
    SidePanel& side_;
    ExplorerWindow* explorer_;
};

}  // namespace quodex::gui
