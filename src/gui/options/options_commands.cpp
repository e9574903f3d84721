/*
 * Registers the options command and runs the options window modally, then brings the rest of the
 * program up to date if it was accepted. The Files page gets its links only when there is a
 * Highlighting, and the Toolbars page only when a reload function has been set.
 */
#include "options/options_commands.h"

#include <optional>

#include "app/additional_help_menu.h"
#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/desktop_association.h"
#include "app/dialog_runner.h"
#include "highlighters/highlighting.h"
#include "options/options_dialog.h"
#include "options/options_holder.h"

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
    std::optional<FilesPage::Links> files;
    if (highlighting_) {
        highlighting_->ClearChanged();
        files.emplace(FilesPage::Links{
            *highlighting_, context_.ui, context_.fileDialogs, context_.dialogs,
            [this](const std::string& patterns, bool includeText) {
                return AssociateWithDesktop(context_.options.Controls().highlighters, patterns,
                                            includeText);
            }});
    }
    std::optional<ToolbarsPage::Links> toolbars;
    if (reloadToolbars_) {
        toolbars.emplace(ToolbarsPage::Links{
            context_.options.ProgramFolder(), context_.ui, context_.fileDialogs, context_.dialogs,
            [this] {
                // Asked for when the page calls it, not when the window opens; without
                // highlighting the list is empty.
                return highlighting_ ? highlighting_->Catalog().ListHighlighterNames()
                                     : std::vector<std::string>();
            }});
    }
    // The dialog gets pointers into the two optionals, which are declared before it and so outlive
    // it. An empty one goes in as nullptr, and the dialog then shows a label in that page's place.
    OptionsDialog dialog(context_.options, context_.ui, &context_.window, files ? &*files : nullptr,
                         toolbars ? &*toolbars : nullptr);
    dialog.setObjectName("fopts");
    // Cancel ends here, before anything is applied.
    if (!context_.dialogs.Run(dialog))
        return;
    applyEditorSettings_();
    help_.Rebuild();
    // The page exists only if reloadToolbars_ was set above, so the function called here is not
    // empty.
    if (dialog.Toolbars() && dialog.Toolbars()->Changed())
        reloadToolbars_();
}

}  // namespace quodex::gui
