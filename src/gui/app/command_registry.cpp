#include "app/command_registry.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace quodex::gui {
namespace {

constexpr const char* kHelpMenu = "&Help";

// "Save && Close" -> "Save & Close", "&File" -> "File".
QString WithoutAccelerator(QString caption) {
    caption.replace("&&", QChar(0x1));
    caption.remove('&');
    return caption.replace(QChar(0x1), '&');
}

}  // namespace

CommandRegistry::CommandRegistry(QMainWindow* window) : QObject(window), window_(window) {}

QAction* CommandRegistry::Register(const CommandInfo& command, std::function<void()> handler) {
    auto* action = new QAction(command.caption, window_);
    action->setObjectName(command.id);
    if (!command.shortcut.isEmpty())
        action->setShortcut(command.shortcut);
    if (!command.hint.isEmpty()) {
        // "Find Next|Find the next occurence of the last find": the tool tip before the bar,
        // the status bar's text after it.
        const qsizetype bar = command.hint.indexOf('|');
        action->setToolTip(command.hint.left(bar));
        action->setStatusTip(bar < 0 ? command.hint : command.hint.mid(bar + 1));
    }
    action->setCheckable(command.checkable);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    window_->addAction(action);
    if (!command.menu.isEmpty())
        Menu(command.menu)->addAction(action);
    actions_.insert(command.id, action);
    return action;
}

QAction* CommandRegistry::Action(const QString& id) const {
    return actions_.value(id, nullptr);
}

QMenu* CommandRegistry::Menu(const QString& path) {
    if (QMenu* menu = menus_.value(path, nullptr))
        return menu;
    const qsizetype slash = path.lastIndexOf('/');
    const QString caption = path.mid(slash + 1);
    auto* menu = new QMenu(caption, window_);
    // A menu's window carries its caption without the accelerator mark (torn off, or as the
    // window system names the open menu).
    menu->setWindowTitle(WithoutAccelerator(caption));
    if (slash >= 0) {
        Menu(path.left(slash))->addMenu(menu);
    } else if (QMenu* help = menus_.value(kHelpMenu, nullptr)) {
        window_->menuBar()->insertMenu(help->menuAction(), menu);
    } else {
        window_->menuBar()->addMenu(menu);
    }
    menus_.insert(path, menu);
    return menu;
}

}  // namespace quodex::gui
