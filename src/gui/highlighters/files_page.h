#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"
#include "options/option_controls.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace quodex {
class UserInteraction;
}

namespace quodex::gui {

class DialogRunner;
class FileDialogs;
class Highlighting;

// The options window's "Files" page: every highlighter with its file extensions, and what can
// be set per highlighter (its extensions, colours, completion, the program that runs its files,
// its help file), adding user highlighters and associating file types with the program. The
// built-in highlighters' filters are edited in the window's copy of the settings.
class FilesPage : public QWidget {
    Q_OBJECT
  public:
    // Makes the program the desktop's application for the patterns ("*.c;*.h"), with plain
    // text too when includeText.
    using Associator = std::function<Status(const std::string& patterns, bool includeText)>;

    struct Links {
        Highlighting& highlighting;
        UserInteraction& ui;
        FileDialogs& fileDialogs;
        DialogRunner& dialogs;
        Associator associate;
    };
    FilesPage(const Links& links, std::vector<HighlighterFilter>& filters,
              QWidget* parent = nullptr);

    QTreeWidget& List() { return *list_; }
    // Fills the list when it was never filled (the page is first shown).
    void FillOnce();

    void AddHighlighter();
    void EditColors();
    void EditCompletion();
    void SetExecution();
    void SetHelpFile();
    void AssociateFiles();
    void EditExtensions(QTreeWidgetItem* item);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The selected row: a built-in index, or -1 with the user highlighter's list name. False
    // (after saying why) when none is selected or its highlighter is gone.
    bool SelectedRow(int& builtIn, std::string& listName);
    // The section of config.ini that holds the selected row's help and run settings; nothing
    // (after saying why) without a usable selected row.
    std::optional<std::string> SelectedSection();
    void AddRow(const std::string& name, const std::string& patterns);

    Links links_;
    std::vector<HighlighterFilter>& filters_;
    QTreeWidget* list_;
    bool filled_ = false;
};

}  // namespace quodex::gui
