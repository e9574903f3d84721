#include "options/options_commands.h"

#include "app/additional_help_menu.h"
#include "app/command_registry.h"
#include "app/main_window.h"
#include "options/options_dialog.h"

namespace quodex::gui {

OptionsCommands::OptionsCommands(TfQXEdit& window) : QObject(&window), window_(window) {}

void OptionsCommands::Install() {
    window_.Commands().Register({"aOptions", "&Options...", {}, "Options", "&Tools"},
                                [this] { ShowOptions(); });
}

void OptionsCommands::ShowOptions() {
    OptionsDialog dialog(window_.Options(), window_.Interaction(), &window_);
    dialog.setObjectName("fopts");
    if (dialog.exec() != QDialog::Accepted)
        return;
    window_.ApplyEditorSettings();
    window_.AdditionalHelp().Rebuild();
}

}  // namespace quodex::gui
