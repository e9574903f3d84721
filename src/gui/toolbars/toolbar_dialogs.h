#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace quodex {
class THWButton;
class THWToolbar;
class UserInteraction;
}  // namespace quodex

namespace quodex::gui {

class FileDialogs;

// "Toolbar": a new toolbar's name, type and script file, or an existing one's name; whether its
// buttons show their captions. In edit mode the type and the script are not shown.
class ToolbarDialog : public QDialog {
    Q_OBJECT
  public:
    ToolbarDialog(FileDialogs& files, std::string scriptsFolder, bool editMode,
                  QWidget* parent = nullptr);

    QLineEdit& NameEdit() { return *name_; }
    QRadioButton& StandardChoice() { return *standard_; }
    QRadioButton& ExternalChoice() { return *external_; }
    QLineEdit& FileEdit() { return *file_; }
    QCheckBox& CaptionsBox() { return *captions_; }
    void Browse();

    std::string Name() const;
    bool IsExternal() const;
    std::string ScriptFile() const;
    bool ShowCaptions() const;

  private:
    void ShowFileRow();

    FileDialogs& files_;
    std::string folder_;
    bool editMode_;
    QLineEdit* name_;
    QGroupBox* type_;
    QRadioButton* standard_;
    QRadioButton* external_;
    QLabel* fileLabel_;
    QLineEdit* file_;
    QPushButton* browse_;
    QCheckBox* captions_;
};

// "Toolbar Button": a button's caption, tool tip, icon and, for an external toolbar, the
// procedure it runs. OK refuses an empty name, and when adding, a name the toolbar has.
class ToolbarButtonDialog : public QDialog {
    Q_OBJECT
  public:
    ToolbarButtonDialog(const THWToolbar& toolbar, UserInteraction& ui, FileDialogs& files,
                        std::string iconFolder, bool editMode, QWidget* parent = nullptr);

    QLineEdit& NameEdit() { return *name_; }
    QLineEdit& HintEdit() { return *hint_; }
    QLineEdit& ImageEdit() { return *image_; }
    QLineEdit& ActionEdit() { return *action_; }
    // The button's name, hint, image and action into the fields, and back.
    void Show(const THWButton& button);
    void ReadInto(THWButton& button) const;
    // The icon dialog; a chosen icon from elsewhere is copied into the toolbar's folder.
    void Browse();
    // What OK does: the checks, then accept.
    void Confirm();
    // The folder the icon dialog opens next.
    const std::string& IconFolder() const { return iconFolder_; }

  private:
    const THWToolbar& toolbar_;
    UserInteraction& ui_;
    FileDialogs& files_;
    std::string iconFolder_;
    bool editMode_;
    QLineEdit* name_;
    QLineEdit* hint_;
    QLineEdit* image_;
    QLineEdit* action_;
};

// "Manage List": a list of names with Add and Remove, each acting at once through its handler.
class ManageListDialog : public QDialog {
    Q_OBJECT
  public:
    // add answers the name to append, or nothing; remove is told the name removed.
    ManageListDialog(const std::vector<std::string>& names,
                     std::function<std::optional<std::string>()> add,
                     std::function<void(const std::string&)> remove, QWidget* parent = nullptr);

    QListWidget& List() { return *list_; }
    void Add();
    void Remove();

  private:
    QListWidget* list_;
    std::function<std::optional<std::string>()> add_;
    std::function<void(const std::string&)> remove_;
};

}  // namespace quodex::gui
