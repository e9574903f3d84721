/*
 * Lets each command set register its commands with the window, then builds the tab strip's context
 * menu from them, takes their shortcuts away from the editor and arranges the window. The order
 * matters: the tab items and the shortcut loop work on commands that are already registered, so
 * they come after the Install calls.
 */
#include "app/assembly.h"

#include <QAction>
#include "app/block_navigator.h"
#include "app/command_registry.h"
#include "app/document_tabs.h"
#include "app/edit_commands.h"
#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/window_layout.h"
#include "datatools/field_deletion_commands.h"
#include "datatools/grid_commands.h"
#include "datatools/text_tool_commands.h"
#include "editor/text_editor.h"
#include "options/options_commands.h"
#include "search/file_search_commands.h"
#include "search/search_commands.h"

namespace quodex::gui {

void InstallCommands(TfQXEdit& window) {
    (new FileCommands(window))->Install();
    (new EditCommands(window))->Install();
    window.Navigator().InstallCommands();
    (new OptionsCommands(window))->Install();
    (new SearchCommands(window))->Install();
    (new FileSearchCommands(window))->Install();
    (new GridCommands(window))->Install();
    (new FieldDeletionCommands(window))->Install();
    (new TextToolCommands(window))->Install();
    // The tab strip's context menu; its Properties item is disabled for a new document.
    for (const char* id : {"aclosefile", "ASave", "afileproperties"}) {
        // Action returns nullptr for an unknown id, so these three commands must be registered by
        // now.
        QAction* command = window.Commands().Action(id);
        auto* item = new QAction(command->text(), &window.Tabs());
        // "tab_" plus the id gives names such as "tab_afileproperties", which the findChild below
        // depends on.
        item->setObjectName(QString("tab_") + id);
        QObject::connect(item, &QAction::triggered, command, &QAction::trigger);
        window.Tabs().addAction(item);
    }
    QAction* properties = window.Tabs().findChild<QAction*>("tab_afileproperties");
    // With properties as the context object, the connection ends when that item is destroyed.
    QObject::connect(&window.Docs(), &Documents::actionsChanged, properties, [&window, properties] {
        const auto& doc = window.Docs().Current();
        properties->setEnabled(doc && !doc->IsNewFile);
    });
    // The window's shortcuts win over the editor's own key bindings (Ctrl+D, Ctrl+G, ...).
    for (QAction* action : window.Commands().Actions())
        window.Editor().ReleaseKey(action->shortcut());
    ArrangeWindow(window);
}

}  // namespace quodex::gui
