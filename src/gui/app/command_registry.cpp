#include "app/command_registry.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

namespace quodex::gui {

CommandRegistry::CommandRegistry(QMainWindow* window) : QObject(window), window_(window) {}

QAction* CommandRegistry::Register(const CommandInfo& command, std::function<void()> handler) {
    auto* action = new QAction(command.caption, window_);
    action->setObjectName(command.id);
    if (!command.shortcut.isEmpty())
        action->setShortcut(command.shortcut);
    if (!command.hint.isEmpty()) {
        action->setToolTip(command.hint);
        action->setStatusTip(command.hint);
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
    const int slash = path.lastIndexOf('/');
    QMenu* menu = nullptr;
    if (slash < 0)
        menu = window_->menuBar()->addMenu(path);
    else
        menu = Menu(path.left(slash))->addMenu(path.mid(slash + 1));
    menus_.insert(path, menu);
    return menu;
}

}  // namespace quodex::gui
