#pragma once

#include <QObject>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/command_context.h"
#include "toolbars/user_toolbars.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace quodex::gui {

class ScriptRunner;

// The user toolbars in the main window: the entries of View > "Toolbars", the toolbars shown
// with each document and those switched on from the menu (which follow the user across
// documents), the toolbars tied to the highlighter a document gets, and running a button.
class UserToolbarCommands : public QObject {
    Q_OBJECT
  public:
    UserToolbarCommands(const CommandContext& context, QMainWindow& window, ScriptRunner& runner);
    ~UserToolbarCommands() override;
    // Reads the program folder's toolbars and lists them in the menu; nothing is shown yet.
    void Install();

    // Shows the toolbar; unless fromMenuList, the current document keeps it among its own.
    void ShowToolbar(const std::string& name, bool fromMenuList);
    void HideToolbar(const std::string& name);
    // What choosing the toolbar's menu entry does: hides it when checked, else shows it and
    // keeps it shown across documents.
    void ToggleFromMenu(const std::string& name);
    // Shows the current document's toolbars and those switched on from the menu, only them.
    void DisplayDocument();
    // Shows, with the current document, every toolbar tied to the highlighter of that list name.
    void ShowTiedTo(const std::string& highlighter);
    // Reads the toolbars again (the options window changed them), keeping visible ones visible.
    void Reload();
    void RunButton(THWButton& button);

    THWToolbars& Toolbars() { return toolbars_; }
    // The built toolbar of that name; nullptr before it was first shown.
    QToolBar* Bar(const std::string& name) const;
    QAction* MenuEntry(const std::string& name) const;

  private:
    void AddMenuEntries();
    void RemoveMenuEntries();
    std::vector<std::string>* CurrentShown();

    CommandContext context_;
    QMainWindow& window_;
    ScriptRunner& runner_;
    QMenu* menu_;
    THWToolbars toolbars_;
    std::map<const THWToolbar*, QToolBar*> bars_;
    std::map<std::string, QAction*> entries_;
    // Switched on from the menu, by name in order.
    std::set<std::string> menuList_;
};

}  // namespace quodex::gui
