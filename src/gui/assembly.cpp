/*
 * Builds the main window's working parts: one command set after another is made over the same
 * CommandContext and told to install itself. Sets that others depend on are kept in local pointers
 * and passed on, so the order of the calls is also the order of dependence: search, grids and
 * keystroke macros before scripts, scripts before highlighters, highlighters before options and
 * printing. Where two sets need each other, the later one is filled in through a setter, a signal
 * or a callback that looks it up when called. The last steps, the tab menu, the release of
 * shortcuts and the layout, read the finished registry and so must follow every Install.
 */
#include "assembly.h"

#include <QAction>
#include <QToolBar>

#include "app/block_navigator.h"
#include "app/command_context.h"
#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/document_tabs.h"
#include "app/edit_commands.h"
#include "app/file_commands.h"
#include "app/follow_end.h"
#include "app/main_window.h"
#include "app/window_layout.h"
#include "automation/script_commands.h"
#include "automation/script_runner.h"
#include "datatools/field_deletion_commands.h"
#include "datatools/grid_commands.h"
#include "datatools/text_tool_commands.h"
#include "editor/text_editor.h"
#include "explorer/explorer_commands.h"
#include "hex/hex_commands.h"
#include "highlighters/editor_completion.h"
#include "highlighters/highlighter_commands.h"
#include "highlighters/highlighting.h"
#include "macros/desktop_macros.h"
#include "macros/keystroke_macros.h"
#include "options/keystroke_commands.h"
#include "options/options_commands.h"
#include "options/options_holder.h"
#include "peripherals/help_topics.h"
#include "peripherals/mail_sender.h"
#include "peripherals/peripheral_commands.h"
#include "peripherals/print_commands.h"
#include "plugins/plugin_commands.h"
#include "projects/project_commands.h"
#include "remote/ftp_commands.h"
#include "repository/code_repository_commands.h"
#include "repository/macro_catalog.h"
#include "repository/template_commands.h"
#include "search/file_search_commands.h"
#include "search/search_commands.h"
#include "spelling/spell_commands.h"
#include "toolbars/user_toolbar_commands.h"
#include "xmltools/xml_tool_commands.h"

namespace quodex::gui {
namespace {

// The tab strip's context menu; its Properties item is disabled for a new document.
void InstallTabMenu(DocumentTabs& tabs, Documents& documents, CommandRegistry& commands) {
    // The commands are looked up and read at once, so all five must be registered before this
    // runs. The order of the list is the order of the menu.
    for (const char* id :
         {cmd::kClose, cmd::kSave, cmd::kSaveAsTemplate, cmd::kProperties, cmd::kRunFile}) {
        QAction* command = commands.Action(id);
        // The item is an action of its own that takes the command's text once and passes its click
        // on. A later change of the command's text or enabled state does not reach it.
        auto* item = new QAction(command->text(), &tabs);
        // The name is more than a label: the lookup after the loop finds the Properties item by
        // it.
        item->setObjectName(QString("tab_") + id);
        QObject::connect(item, &QAction::triggered, command, &QAction::trigger);
        tabs.addAction(item);
    }
    // Found only because kProperties is in the list above; taking it out there would leave a null
    // pointer for the connection below.
    QAction* properties = tabs.findChild<QAction*>(QString("tab_") + cmd::kProperties);
    // The item is also the connection's context object, so the lambda is dropped when the item is
    // destroyed. With no current document the item is disabled too.
    QObject::connect(&documents, &Documents::actionsChanged, properties, [&documents, properties] {
        const auto& doc = documents.Current();
        properties->setEnabled(doc && !doc->IsNewFile());
    });
}

}  // namespace

CommandContext ContextOf(TfQXEdit& window, DialogRunner& dialogs) {
    // The values are matched by position, so they must stay in the order CommandContext expects.
    // Only dialogs comes from the caller; the rest belongs to the window.
    return CommandContext{window.Docs(),
                          window.Editor(),
                          window.Interaction(),
                          window.Options(),
                          window.Commands(),
                          window.Dialogs(),
                          dialogs,
                          window.Status(),
                          window.Tools(),
                          window.Navigator(),
                          window};
}

void InstallCommands(TfQXEdit& window, DialogRunner& dialogs) {
    const CommandContext context = ContextOf(window, dialogs);
    (new FileCommands(context))->Install();
    (new FtpCommands(context))->Install();
    (new EditCommands(context, {window.EditToolbar(), window.MacroToolbar(), window.RulerPanel()}))
        ->Install();
    window.Navigator().InstallCommands(context.commands);
    (new FollowEnd(context))->Install();
    (new ProjectCommands(context, window.Side()))->Install();
    // Made early because the highlighter commands take it by reference and the completion and
    // options callbacks below use it as well.
    auto* highlighting = new Highlighting(context.options, &window);
    (new KeystrokeCommands(context))->Install();
    auto* search = new SearchCommands(context);
    search->Install();
    (new FileSearchCommands(context))->Install();
    auto* grids = new GridCommands(context);
    grids->Install();
    (new FieldDeletionCommands(context))->Install();
    (new TextToolCommands(context))->Install();
    auto* keys = new KeystrokeMacros(context);
    keys->Install();
    (new DesktopMacros(context))->Install();
    // The braces fill the script services by position: search, grids, keys. Highlighters and
    // printing do not exist yet and stay null until they are set below; a script object built
    // before that would report those members as not available.
    auto* scripts = new ScriptCommands(context, {&search->Run(), grids, keys});
    scripts->Install();
    // The result tool is fetched through the runner on each call, not now, so the highlighters
    // need no pointer to it of their own.
    auto* highlighters = new HighlighterCommands(
        context, *highlighting,
        [scripts]() -> TdResultTool& { return scripts->Runner().Results(); });
    highlighters->Install();
    // Closes the circle between the two sets: highlighters need the scripts' result tool, and
    // scripts need the highlighters for SetHighlighter.
    scripts->Runner().Services().highlighters = highlighters;
    auto* completion = new EditorCompletion(context.editor, context.ui, &context.editor);
    // Keeps the editor's completion in step with the chosen highlighter. A null choice means none
    // applies, so the word lists of the previous one must not linger.
    highlighters->SetAidsApplier([completion, highlighting](const HighlighterChoice* chosen) {
        if (!chosen) {
            completion->Clear();
            return;
        }
        const HighlighterCatalog& catalog = highlighting->Catalog();
        completion->Apply(highlighting->Options().ProgramFolder(), catalog.FileStem(*chosen),
                          catalog.LanguageName(*chosen));
    });
    auto* userToolbars = new UserToolbarCommands(context, window, scripts->Runner());
    userToolbars->Install();
    // Ties toolbars to highlighters without either class knowing the other: the applied list's
    // name is all that passes between them.
    QObject::connect(
        highlighters, &HighlighterCommands::highlighterApplied, userToolbars,
        [userToolbars](const std::string& listName) { userToolbars->ShowTiedTo(listName); });
    // Both callbacks capture sets made above, which is why the options come after the highlighters
    // and the user toolbars. The pointers are used whenever options change, long after this
    // function has returned, so those sets must live as long as the options commands.
    auto* options = new OptionsCommands(
        context, window.AdditionalHelp(),
        [&window, highlighters] {
            window.ApplyEditorSettings();
            highlighters->AfterOptions();
        },
        highlighting);
    options->SetToolbarsReload([userToolbars] { userToolbars->Reload(); });
    options->Install();
    auto* repository = new CodeRepositoryCommands(context);
    repository->Install();
    (new MacroCatalog(context, *keys))->Install();
    auto* templates = new TemplateCommands(context);
    templates->Install();
    // A document made from a template gets its highlighter here, by the path the signal carries.
    QObject::connect(
        templates, &TemplateCommands::madeFromTemplate, highlighters,
        [highlighters](const std::string& path) { highlighters->ApplyAndAnnounce(path); });
    (new ExplorerCommands(context, window.Side()))->Install();
    auto* peripherals = new PeripheralCommands(context, *window.RulerPanel());
    peripherals->Install();
    auto* mail = new MailSender(context.ui, &window);
    // Printing asks for the highlighter state each time rather than keeping it. The answer is true
    // only when the current document has a state and that state is switched on; no state counts as
    // off.
    auto* printing = new PrintCommands(context, *mail, [highlighters] {
        const DocumentHighlighterState* state = highlighters->CurrentState();
        return state && state->on;
    });
    printing->Install();
    // The last of the script services; from here on Print in a script finds its printer.
    scripts->Runner().Services().printing = printing;
    (new SpellCommands(context))->Install();
    window.SetDocumentPrinter([printing] { printing->PrintAll(); });
    auto* hex = new HexCommands(context, window.ViewerPane(), window.ViewerSplitter(), repository);
    hex->Install();
    // A copy, because the help callback below runs after this function has returned. It holds the
    // folder as it was at assembly.
    const std::string programFolder = context.options.ProgramFolder();
    // Matched by position like the context above; the callbacks must stay in this order. They let
    // the hex commands reach options, about, help, links and the date chooser without depending on
    // those classes.
    hex->SetServices({&context.options, &window.Logger(), mail,
                      [options] { options->ShowOptions(); },
                      [peripherals] { peripherals->About(); },
                      [peripherals, programFolder](const std::string& topic) {
                          peripherals->ShowHelpTopic(HelpTopicPath(programFolder, topic));
                      },
                      [peripherals](const std::string& address) { peripherals->OpenUrl(address); },
                      [peripherals] { return peripherals->ChooseDate(); }});
    (new XmlToolCommands(context, window.ViewerPane(), window.ViewerSplitter(),
                         [scripts]() -> TdResultTool& { return scripts->Runner().Results(); }))
        ->Install();
    (new PluginCommands(context, window.ViewerPane(), window.ViewerSplitter(), window.Logger(),
                        scripts->Runner()))
        ->Install();
    // Must come after the installs, since it reads the five commands from the registry.
    InstallTabMenu(window.Tabs(), window.Docs(), window.Commands());
    // The window's shortcuts win over the editor's own key bindings (Ctrl+D, Ctrl+G, ...).
    for (QAction* action : window.Commands().Actions())
        window.Editor().ReleaseKey(action->shortcut());
    // Last of all: the layout skips commands that are not registered, so a set installed after
    // this call would be missing from the menus and toolbars without any error.
    ArrangeWindow(window.Commands(),
                  {window.MainToolbar(), window.EditToolbar(), window.MacroToolbar()});
}

}  // namespace quodex::gui
