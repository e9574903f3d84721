#pragma once

#include <QObject>
#include <functional>

#include "app/command_context.h"

namespace quodex::gui {

class AdditionalHelpMenu;
class Highlighting;

// The "&Options..." command: the options window, then the new settings applied to the editor
// and the "Additional Help" menu.
class OptionsCommands : public QObject {
    Q_OBJECT
  public:
    // applyEditorSettings puts the configuration's editor settings onto the window.
    // highlighting serves the Files page.
    OptionsCommands(const CommandContext& context, AdditionalHelpMenu& help,
                    std::function<void()> applyEditorSettings, Highlighting* highlighting);
    void Install();
    void ShowOptions();
    // What to do after OK when the Toolbars page changed the user toolbars; without it the page
    // is not shown.
    void SetToolbarsReload(std::function<void()> reload) { reloadToolbars_ = std::move(reload); }

  private:
    CommandContext context_;
    AdditionalHelpMenu& help_;
    std::function<void()> applyEditorSettings_;
    Highlighting* highlighting_;
    std::function<void()> reloadToolbars_;
};

}  // namespace quodex::gui
