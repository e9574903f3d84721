#include "app/command_registry.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

namespace quodex::gui {

CommandRegistry::CommandRegistry(QMainWindow* window) : QObject(window), window_(window) {}

QAction* CommandRegistry::Register(const CommandSpec& spec, std::function<void()> handler) {
    auto* action = new QAction(spec.caption, window_);
    action->setObjectName(spec.id);
    if (!spec.shortcut.isEmpty())
        action->setShortcut(spec.shortcut);
    if (!spec.hint.isEmpty()) {
        action->setToolTip(spec.hint);
        action->setStatusTip(spec.hint);
    }
    action->setCheckable(spec.checkable);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    window_->addAction(action);
    if (!spec.menu.isEmpty())
        Menu(spec.menu)->addAction(action);
    actions_.insert(spec.id, action);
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
