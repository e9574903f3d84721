/*
 * Ties a checkable menu command to an explorer that is built once, hidden, and then docked in a
 * side panel. Toggling closes the panel or docks the explorer, and the check mark follows the
 * panel's signal instead of the click.
 */
#include "explorer/explorer_commands.h"

#include <QAction>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/documents.h"
#include "app/side_panel.h"
#include "explorer/explorer_window.h"

namespace quodex::gui {

namespace {

// The panel's width when the explorer opens in it.
constexpr int kExplorerWidth = 218;

}  // namespace

ExplorerCommands::ExplorerCommands(const CommandContext& context, SidePanel& side)
    : QObject(&context.window),
      context_(context),
      side_(side),
      explorer_(new ExplorerWindow(context.ui, &side)) {
    explorer_->hide();
}

void ExplorerCommands::Install() {
    QAction* toggle = context_.commands.Register(
        {cmd::kExplorerWindow, "Explorer Window", {}, "Windows Explorer", "&View", true},
        [this] { Toggle(); });
    toggle->setChecked(false);
    // Checked while the panel shows the explorer, whoever opened or closed it.
    connect(&side_, &SidePanel::holderChanged, toggle, [this, toggle] {
        // An open panel is not enough, since its holder may be something other than the explorer.
        toggle->setChecked(side_.IsOpen() && side_.Holds() == SidePanel::Holder::Explorer);
    });
}

void ExplorerCommands::Toggle() {
    if (side_.IsOpen() && side_.Holds() == SidePanel::Holder::Explorer) {
        side_.Close();
        return;
    }
    Documents& documents = context_.documents;
    // Set before docking; until the first toggle the explorer has no opener from here.
    explorer_->SetOpenFile(
        [&documents](const std::string& path) { documents.OpenDocumentByName(path); });
    side_.Dock(explorer_, SidePanel::Holder::Explorer, kExplorerWidth);
}

}  // namespace quodex::gui
