#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolbars/user_toolbars.h"

class QListWidget;
class QToolBar;

namespace quodex {
class UserInteraction;
}

namespace quodex::gui {

class DialogRunner;
class FileDialogs;
class ScriptTextEditor;

// The options window's "Toolbars" page: the user toolbars, made, renamed, removed and tied to
// highlighters; the selected toolbar built in a preview whose buttons select the button edited;
// its buttons added, edited, deleted and moved; a button's script (a standard toolbar's body,
// or an external toolbar's script file) in the script editor. Every change is saved at once;
// Changed() tells the main window to read the toolbars again.
class ToolbarsPage : public QWidget {
    Q_OBJECT
  public:
    struct Links {
        std::string programFolder;
        UserInteraction& ui;
        FileDialogs& fileDialogs;
        DialogRunner& dialogs;
        // The highlighters by list name, for ties.
        std::function<std::vector<std::string>()> highlighterNames;
    };
    ToolbarsPage(const Links& links, QWidget* parent = nullptr);
    ~ToolbarsPage() override;

    bool Changed() const { return changed_; }
    QListWidget& List() { return *list_; }
    QToolBar& Preview() { return *preview_; }
    ScriptTextEditor& Script() { return *script_; }
    THWToolbars& Toolbars() { return toolbars_; }
    THWToolbar* Edited() const { return edited_; }
    THWButton* SelectedButton() const { return selected_; }

    void AddToolbar();
    void RemoveToolbar();
    void EditToolbar();
    void EditHighlighters();
    void SelectToolbar(int row);
    void SelectButton(THWButton& button);
    void AddButton();
    void EditButton();
    void DeleteButton();
    void MoveLeft();
    void MoveRight();
    void SaveToolbar();

  private:
    void FillList();
    void Rebuild();
    bool NeedToolbar();
    bool NeedButton();
    void Save(THWToolbar& toolbar);
    std::string ScriptsFolder();

    Links links_;
    THWToolbars toolbars_;
    THWToolbar* edited_ = nullptr;
    THWButton* selected_ = nullptr;
    bool changed_ = false;
    std::string scriptFolder_;
    std::string iconFolder_;
    // The external script as read into the editor, when it could be read.
    std::optional<std::string> loadedScript_;
    QListWidget* list_;
    QToolBar* preview_;
    QToolBar* commandBar_;
    ScriptTextEditor* script_;
};

}  // namespace quodex::gui
