#include "options/options_commands.h"

#include "app/additional_help_menu.h"
#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/dialog_runner.h"
#include "options/options_dialog.h"

namespace quodex::gui {

OptionsCommands::OptionsCommands(const CommandContext& context, AdditionalHelpMenu& help,
                                 std::function<void()> applyEditorSettings,
                                 Highlighting* highlighting)
    : QObject(&context.window),
      context_(context),
      help_(help),
      applyEditorSettings_(std::move(applyEditorSettings)),
      highlighting_(highlighting) {}

void OptionsCommands::Install() {
    context_.commands.Register({cmd::kOptions, "&Options...", {}, "Options", "&Tools"},
                               [this] { ShowOptions(); });
}

void OptionsCommands::ShowOptions() {
    OptionsDialog dialog(context_.options, context_.ui, &context_.window);
    dialog.setObjectName("fopts");
    if (!context_.dialogs.Run(dialog))
        return;
    applyEditorSettings_();
    help_.Rebuild();
}

}  // namespace quodex::gui
