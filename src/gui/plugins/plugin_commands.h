#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/command_context.h"
#include "app/documents.h"
#include "plugins/plugin_registry.h"

class IQXPluginFactory;
class QAction;
class QMenu;
class QSplitter;

namespace quodex {
class DebugLogger;
}

namespace quodex::gui {

class ScriptRunner;
class TQuodexor;
class Tdoleplugin;

// The plug-ins of the program folder's "plugins": read when the main window is first shown,
// one menu entry each; a viewer opens in the viewer pane beside the editor, a tool in a window
// that stays on top, an action runs a new object per click; viewers and tools that ask for
// them are told of document events. Libraries are loaded once, with QPluginLoader, and never
// unloaded: a component's code must stay while the window lives. A plug-in that fails is
// written to the debug log and passed by; nothing a plug-in does ends the program.
class PluginCommands : public QObject {
    Q_OBJECT
  public:
    // scripts: whose shared value store and results window the editor objects use.
    PluginCommands(const CommandContext& context, QWidget& pane, QSplitter& splitter,
                   DebugLogger& log, ScriptRunner& scripts);
    ~PluginCommands() override;
    void Install();

    // The plug-in table, in loading order (a menu entry's data is its index here).
    int Count() const { return static_cast<int>(plugins_.size()); }
    const Tplugininfo& Info(int index) const { return plugins_[index].info; }
    QAction* MenuEntry(int index) const { return plugins_[index].entry; }
    // The plug-in's window once it was opened; nullptr before, and always for an action.
    Tdoleplugin* PluginWindow(int index) const { return plugins_[index].window; }
    // What choosing the plug-in's menu entry does.
    void Choose(int index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Plugin {
        Tplugininfo info;
        std::string library;
        IQXPluginFactory* factory = nullptr;
        QAction* entry = nullptr;
        Tdoleplugin* window = nullptr;
    };
    class CallEngine;

    void LoadPlugins();
    // The library's factory, loaded on first use; nullptr (logged) when it cannot be loaded.
    IQXPluginFactory* Factory(const Plugin& plugin);
    void AddMenuEntry(Plugin& plugin, int index, std::set<QMenu*>& separatedThisFile);
    QMenu* MenuFor(const Tplugininfo& info);
    void OpenViewer(Plugin& plugin);
    void OpenTool(Plugin& plugin);
    void RunAction(Plugin& plugin);
    // Creates the component in window and calls its Init; a failure leaves the window empty.
    void InitComponent(Plugin& plugin, Tdoleplugin& window);
    std::unique_ptr<TQuodexor> NewEditorObject();
    void Dispatch(DocumentEvent kind);
    // Runs call into the plug-in's code; false (logged) when it threw.
    bool Guarded(const Plugin& plugin, const char* member, const std::function<void()>& call);
    void Log(const std::string& line);

    CommandContext context_;
    QWidget& pane_;
    QSplitter& splitter_;
    DebugLogger& log_;
    ScriptRunner& scripts_;
    std::unique_ptr<CallEngine> engine_;
    std::vector<Plugin> plugins_;
    // Libraries already asked for: the factory, or nullptr with the reason it could not load.
    std::map<std::string, std::pair<IQXPluginFactory*, std::string>> libraries_;
    // Action menus get their separator once for the whole run.
    std::set<QMenu*> separatedActionMenus_;
    bool loaded_ = false;
};

}  // namespace quodex::gui
