#pragma once

#include <QObject>
#include <functional>

#include "app/command_context.h"

namespace quodex::gui {

class AdditionalHelpMenu;

// The "&Options..." command: the options window, then the new settings applied to the editor
// and the "Additional Help" menu.
class OptionsCommands : public QObject {
    Q_OBJECT
  public:
    // applyEditorSettings puts the configuration's editor settings onto the window.
    OptionsCommands(const CommandContext& context, AdditionalHelpMenu& help,
                    std::function<void()> applyEditorSettings);
    void Install();
    void ShowOptions();

  private:
    CommandContext context_;
    AdditionalHelpMenu& help_;
    std::function<void()> applyEditorSettings_;
};

}  // namespace quodex::gui
