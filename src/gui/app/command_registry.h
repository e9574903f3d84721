#pragma once

#include <QKeySequence>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;

namespace quodex::gui {

// What a command is: a stable id (the action's name), its caption, shortcut, hint and the
// menu path it appears under ("&File" or "&Edit/Toggle Bookmark").
struct CommandInfo {
    QString id;
    QString caption;
    QKeySequence shortcut = {};
    QString hint = {};
    QString menu = {};
    bool checkable = false;
};

// Every command of the main window, registered once by the subsystem that serves it.
class CommandRegistry : public QObject {
    Q_OBJECT
  public:
    explicit CommandRegistry(QMainWindow* window);

    QAction* Register(const CommandInfo& command, std::function<void()> handler);
    // nullptr when no command has that id.
    QAction* Action(const QString& id) const;
    // The menu at path, made on first use: top-level menus in the order first asked for, but
    // always before "&Help", which stays last; a submenu at the end of its parent.
    QMenu* Menu(const QString& path);
    // nullptr when no menu was made at path.
    QMenu* FindMenu(const QString& path) const { return menus_.value(path, nullptr); }
    QList<QAction*> Actions() const { return actions_.values(); }

  private:
    QMainWindow* window_;
    QMap<QString, QAction*> actions_;
    QMap<QString, QMenu*> menus_;
};

}  // namespace quodex::gui
