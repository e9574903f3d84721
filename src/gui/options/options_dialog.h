#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "highlighters/files_page.h"
#include "options/option_controls.h"
#include "toolbars/toolbars_page.h"

class QTabWidget;
class QTreeWidget;

namespace quodex {
class Tfopts;
class UserInteraction;
}  // namespace quodex

namespace quodex::gui {

// Beside "Undo Max:": the editor keeps its whole undo history, whatever the value.
inline constexpr const char* kUndoMaxNotAppliedText = "(not applied: every edit can be undone)";

// The options window over a copy of the settings: OK puts the copy in force and saves it,
// Cancel drops it. Each persisted control's widget carries the control's name.
class OptionsDialog : public QDialog {
    Q_OBJECT
  public:
    // With files, the Files page shows the highlighters; with toolbars, the Toolbars page shows
    // the user toolbars.
    OptionsDialog(Tfopts& options, UserInteraction& ui, QWidget* parent = nullptr,
                  const FilesPage::Links* files = nullptr,
                  const ToolbarsPage::Links* toolbars = nullptr);

    QTabWidget* Pages() const { return pages_; }
    FilesPage* Files() const { return filesPage_; }
    ToolbarsPage* Toolbars() const { return toolbarsPage_; }
    // The help list's "Add" and "Remove" buttons.
    void AddHelpEntry();
    void RemoveHelpEntry();
    // OK: the edited settings in force and written; false when writing failed.
    bool Commit();

  private:
    QWidget* BuildPage(OptionsPage page);
    QWidget* BuildHelpPage();
    QWidget* LineEndsBox(std::string OptionControls::*field, QWidget* parent);
    void ShowHelpRows();

    Tfopts& options_;
    UserInteraction& ui_;
    OptionControls edited_;
    QTabWidget* pages_;
    QTreeWidget* helpList_ = nullptr;
    FilesPage* filesPage_ = nullptr;
    ToolbarsPage* toolbarsPage_ = nullptr;
    // Copies a widget's value into edited_, run by Commit.
    std::vector<std::function<void()>> readers_;
};

}  // namespace quodex::gui
