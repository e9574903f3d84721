/*
 * Loads plug-in libraries, puts an entry for each usable plug-in in the main window's menus, and
 * runs plug-in code when an entry is chosen or a document event arrives. Loading waits until the
 * window is shown, then turns registry entries into Plugin records whose position ties a menu
 * entry to its plug-in. Choose sends viewers and tools to a Tdoleplugin window that is made once
 * and kept, and actions to a fresh object per click. Calls to the members of a plug-in's component
 * go through Guarded, so an exception ends as a log line.
 */
#include "plugins/plugin_commands.h"

#include <quodex/plugin_interfaces.h>
#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPluginLoader>
#include <QSplitter>
#include <exception>

#include "app/command_registry.h"
#include "app/tools_panel.h"
#include "app/user_interaction.h"
#include "app/viewer_pane.h"
#include "automation/quodex_file_object.h"
#include "automation/quodex_object.h"
#include "automation/result_tool.h"
#include "automation/script_engine.h"
#include "automation/script_runner.h"
#include "options/debug_log.h"
#include "options/options_holder.h"
#include "plugins/plugin_layout.h"
#include "plugins/plugin_paths.h"
#include "plugins/plugin_window.h"

namespace quodex::gui {

// What the editor and file objects need of a script engine, for calls that come from plug-in
// code instead: a member that fails has no script to raise its error in, so the error goes
// to the debug log and the member returns its empty value.
class PluginCommands::CallEngine : public ScriptEngine {
  public:
    explicit CallEngine(std::function<void(const std::string&)> log) : log_(std::move(log)) {}
    void Reset() override {}
    void SetTimeout(int) override {}
    void AddObject(const std::string&, QObject*) override {}
    bool AddCode(const std::string&, const std::string&) override { return false; }
    bool Run(const std::string&, const std::vector<ScriptValue>&, ScriptValue*) override {
        return false;
    }
    // Raise leaves error_ alone, so this stays the default error.
    const ScriptError& Error() const override { return error_; }
    void Raise(const std::string& description) override {
        log_("Plugin call failed: " + description);
    }
    void PauseTimeout() override {}
    void ResumeTimeout() override {}

  private:
    std::function<void(const std::string&)> log_;
    ScriptError error_;
};

namespace {

constexpr const char* kNotExecuted = "Plug could not be executed";

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The window is the parent and so deletes this object. engine_ is handed to the editor and file
// objects made here, so a failure they raise through it reaches Log.
PluginCommands::PluginCommands(const CommandContext& context, QWidget& pane, QSplitter& splitter,
                               DebugLogger& log, ScriptRunner& scripts)
    : QObject(&context.window),
      context_(context),
      pane_(pane),
      splitter_(splitter),
      log_(log),
      scripts_(scripts),
      engine_(std::make_unique<CallEngine>([this](const std::string& line) { Log(line); })) {}

PluginCommands::~PluginCommands() = default;

void PluginCommands::Install() {
    connect(&context_.documents, &Documents::documentEvent, this, &PluginCommands::Dispatch);
    // Plug-ins are read as the window is first shown, when its own menus are all there.
    if (context_.window.isVisible())
        LoadPlugins();
    else
        context_.window.installEventFilter(this);
}

bool PluginCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &context_.window && event->type() == QEvent::Show) {
        // Removed before loading, so later shows of the window no longer come here; the event
        // itself goes on to the base class.
        context_.window.removeEventFilter(this);
        LoadPlugins();
    }
    return QObject::eventFilter(watched, event);
}

void PluginCommands::Log(const std::string& line) {
    log_.DebugLog(line);
}

void PluginCommands::LoadPlugins() {
    if (loaded_)
        return;
    loaded_ = true;
    const std::string program = context_.options.ProgramFolder();
    const auto log = [this](const std::string& line) { Log(line); };
    for (PluginPackage& package : ReadPluginRegistries(program, log)) {
        // Each file starts a group of its own in every menu it adds to.
        std::set<QMenu*> separatedThisFile;
        for (RegisteredPlugin& registered : package.plugins) {
            Plugin plugin{std::move(registered.info), std::move(registered.library)};
            // Needs plugin.library, which was moved in above; a plug-in without a factory is
            // dropped here and takes no index.
            plugin.factory = Factory(plugin);
            if (!plugin.factory)
                continue;
            // Count before the push is the new record's position: with two plug-ins stored, the
            // third gets 2.
            const int index = Count();
            plugins_.push_back(std::move(plugin));
            AddMenuEntry(plugins_.back(), index, separatedThisFile);
        }
    }
}

// Looks the library up in libraries_ and loads it only the first time. A failure is kept too, so
// three plug-ins of one broken library cause one load attempt but three log lines, each with its
// own menu text.
IQXPluginFactory* PluginCommands::Factory(const Plugin& plugin) {
    auto known = libraries_.find(plugin.library);
    if (known == libraries_.end()) {
        // Never unloaded: the loader only forgets the library, the code stays mapped.
        QPluginLoader loader(Text(plugin.library));
        IQXPluginFactory* factory = nullptr;
        std::string failure;
        if (!loader.load()) {
            failure = loader.errorString().toStdString();
        } else {
            factory = qobject_cast<IQXPluginFactory*>(loader.instance());
            if (!factory)
                failure = plugin.library +
                          " is not a Quodex plug-in library (its root object "
                          "is no IQXPluginFactory)";
        }
        known = libraries_.emplace(plugin.library, std::make_pair(factory, failure)).first;
    }
    if (!known->second.first)
        Log("Plugin \"" + plugin.info.menu + "\" could not be loaded: " + known->second.second);
    return known->second.first;
}

// Returns the first menu bar menu whose title equals the caption PluginMenuFor picks, or asks the
// command registry for that caption when the bar has none. Null means the plug-in gets no place in
// a menu.
QMenu* PluginCommands::MenuFor(const Tplugininfo& info) {
    auto* window = qobject_cast<QMainWindow*>(&context_.window);
    // Filled in step: captions[i] is the title of menus[i].
    std::vector<std::string> captions;
    std::vector<QMenu*> menus;
    if (window) {
        for (QAction* action : window->menuBar()->actions()) {
            if (QMenu* menu = action->menu()) {
                captions.push_back(menu->title().toStdString());
                menus.push_back(menu);
            }
        }
    }
    const std::optional<std::string> caption = PluginMenuFor(info, captions);
    if (!caption)
        return nullptr;
    for (std::size_t i = 0; i < captions.size(); ++i)
        if (captions[i] == *caption)
            return menus[i];
    return context_.commands.Menu(Text(*caption));
}

void PluginCommands::AddMenuEntry(Plugin& plugin, int index, std::set<QMenu*>& separatedThisFile) {
    auto* entry = new QAction(Text(plugin.info.menu), &context_.window);
    entry->setObjectName(QString("plugin_%1").arg(index));
    entry->setData(index);
    const Result<std::string> image =
        PluginImagePath(context_.options.ProgramFolder(), plugin.info);
    // A failed image lookup costs only the icon; the entry is still added.
    if (!image.ok())
        Log(image.error());
    else if (!image.value().empty())
        entry->setIcon(QIcon(Text(image.value())));
    // Bound to the index and not to plugin, because plugins_ may move its records as it grows.
    connect(entry, &QAction::triggered, this, [this, index] { Choose(index); });
    plugin.entry = entry;

    // A plug-in whose menu does not exist stays registered, reachable from no menu.
    QMenu* menu = MenuFor(plugin.info);
    if (!menu)
        return;
    // Actions from all files share one separator per menu for the whole run, while viewers and
    // tools get one per file and menu.
    std::set<QMenu*>& separated =
        KindOf(plugin.info) == PluginKind::Action ? separatedActionMenus_ : separatedThisFile;
    // insert reports true only the first time a menu is seen. No separator is added to an empty
    // menu or right after an existing one.
    if (separated.insert(menu).second) {
        const QList<QAction*> items = menu->actions();
        if (!items.isEmpty() && !items.back()->isSeparator())
            menu->addSeparator();
    }
    menu->addAction(entry);
    menu->menuAction()->setVisible(true);
}

void PluginCommands::Choose(int index) {
    if (index < 0 || index >= Count())
        return;
    Plugin& plugin = plugins_[static_cast<std::size_t>(index)];
    switch (KindOf(plugin.info)) {
        case PluginKind::Viewer:
            OpenViewer(plugin);
            break;
        case PluginKind::Tool:
            OpenTool(plugin);
            break;
        case PluginKind::Action:
            RunAction(plugin);
            break;
    }
}

// Each call gives a new object, but the script services, the session and engine_ behind it are
// shared. A line it writes goes to the results window, which is docked each time a line arrives.
std::unique_ptr<TQuodexor> PluginCommands::NewEditorObject() {
    return std::make_unique<TQuodexor>(
        context_, scripts_.Services(), scripts_.Session(), *engine_,
        [this](const std::string& line) {
            TdResultTool& results = scripts_.Results();
            results.AddLine(line);
            context_.tools.DockToolWindow(&results);
        },
        std::string());
}

bool PluginCommands::Guarded(const Plugin& plugin, const char* member,
                             const std::function<void()>& call) {
    // An exception must not cross back into the window's event loop, whatever threw it.
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        Log("Plugin \"" + plugin.info.menu + "\" failed in " + member + ": " + error.what());
    } catch (...) {
        // A thrown value that is no std::exception has no text to log, so only the plug-in and the
        // member are named.
        Log("Plugin \"" + plugin.info.menu + "\" failed in " + member);
    }
    return false;
}

void PluginCommands::InitComponent(Plugin& plugin, Tdoleplugin& window) {
    std::unique_ptr<TQuodexor> editor = NewEditorObject();
    TQuodexor* qxedit = editor.get();
    // The window takes ownership here, so the raw pointer is fetched beforehand for Init.
    window.SetEditorObject(editor.release());
    QObject* component = nullptr;
    Guarded(plugin, "Create", [&] {
        component = plugin.factory->Create(Text(plugin.info.object), &window.HostArea());
    });
    // component stays null when Create threw, so that case lands here as well and writes a second
    // log line.
    auto* viewer = qobject_cast<IQXViewer*>(component);
    if (!viewer) {
        Log("Plugin \"" + plugin.info.menu + "\" could not be created: its library has no " +
            "visual component \"" + plugin.info.object + "\"");
        delete component;
        return;
    }
    QWidget* widget = nullptr;
    if (!Guarded(plugin, "Widget", [&] { widget = viewer->Widget(); }))
        return;
    // Hosted before Init, so the component already has its place in the window when Init runs.
    window.Host(component, widget);
    Guarded(plugin, "Init", [&] { viewer->Init(qxedit); });
}

void PluginCommands::OpenViewer(Plugin& plugin) {
    // The window is stored before InitComponent runs and kept even if that fails, so choosing the
    // entry again shows the same window and does not try to create the component a second time.
    if (!plugin.window) {
        auto* window = new Tdoleplugin(&pane_);
        pane_.layout()->addWidget(window);
        plugin.window = window;
        InitComponent(plugin, *window);
    }
    SetViewerPaneSide(splitter_, pane_, plugin.info.align == "left");
    ShowInViewerPane(splitter_, pane_, *plugin.window);
    SetViewerPaneWidth(splitter_, pane_, ViewerPaneWidth(splitter_.width()));
}

void PluginCommands::OpenTool(Plugin& plugin) {
    if (plugin.window) {
        plugin.window->show();
        plugin.window->raise();
        return;
    }
    auto* window = new Tdoleplugin(&context_.window, Qt::Tool | Qt::WindowStaysOnTopHint);
    plugin.window = window;
    InitComponent(plugin, *window);
    // Sized and placed once: a tool window shown again is where the user left it.
    const PluginWindowSize size = ToolWindowSize(plugin.info.width, plugin.info.height);
    const QRect main = context_.window.frameGeometry();
    const PluginWindowPlace place =
        ToolWindowPlace(main.x(), main.y(), main.width(), main.height(), size);
    window->resize(size.width, size.height);
    window->move(place.left, place.top);
    window->show();
}

// The object lives for this one click: it is created without a parent, given a new editor object,
// told of the click with its menu text, and freed when the lambda ends, also by an exception.
void PluginCommands::RunAction(Plugin& plugin) {
    bool done = false;
    Guarded(plugin, "OnClick", [&] {
        std::unique_ptr<QObject> object(plugin.factory->Create(Text(plugin.info.object), nullptr));
        auto* action = qobject_cast<IQXAction*>(object.get());
        if (!action) {
            Log("Plugin \"" + plugin.info.menu + "\" could not be created: its library has no " +
                "action \"" + plugin.info.object + "\"");
            return;
        }
        const std::unique_ptr<TQuodexor> qxedit = NewEditorObject();
        action->Init(qxedit.get());
        action->OnClick(Text(plugin.info.menu));
        // Reached only when Init and OnClick both returned; a failed Create, a wrong type or an
        // exception leaves done false and brings up the message.
        done = true;
    });
    if (!done)
        context_.ui.ShowMessage(kNotExecuted, MessageType::Plain, MessageButtons::Ok);
}

void PluginCommands::Dispatch(DocumentEvent kind) {
    const std::shared_ptr<TQXFile>& document = context_.documents.EventDocument();
    if (!document)
        return;
    // One file object for the event, lent to each plug-in for its call.
    TQuodexFile qxfile(document, context_.documents, *engine_);
    for (const Plugin& plugin : plugins_) {
        // Viewers and tools not opened yet have no window, and actions never get one, so neither
        // hears of events.
        if (!plugin.window || !WantsEvents(plugin.info))
            continue;
        IQXEvents* events = plugin.window->Events();
        if (!events)
            continue;
        // Indexed by the number of kind, so the names must stand in the order of DocumentEvent's
        // values; they serve only the log line.
        static constexpr const char* kMembers[] = {"OnOpen", "OnSave", "OnClose", "OnChange",
                                                   "OnTabChange"};
        // Guarded per plug-in, so one that throws does not keep the event from the next.
        Guarded(plugin, kMembers[static_cast<int>(kind)], [&] {
            switch (kind) {
                case DocumentEvent::Open:
                    events->OnOpen(&qxfile);
                    break;
                case DocumentEvent::Save:
                    events->OnSave(&qxfile);
                    break;
                case DocumentEvent::Close:
                    events->OnClose(&qxfile);
                    break;
                case DocumentEvent::Change:
                    events->OnChange(&qxfile);
                    break;
                case DocumentEvent::TabChange:
                    events->OnTabChange(&qxfile);
                    break;
            }
        });
    }
}

}  // namespace quodex::gui
