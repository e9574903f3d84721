#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace quodex {
class UserInteraction;
}

namespace quodex::gui {

// The templates dialog: template folders on the left, the files of the selected one on the
// right. In new mode OK takes the chosen template's text; in save mode it stores the given text
// under the "Filename:" box's name in the selected folder. OK (also a double-click on a file,
// or Enter in the name box) keeps the dialog open when it cannot do its part.
class TemplateDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Mode { New, Save };
    // root: the templates folder. fileName: in save mode the current document's file, whose
    // name (without folder) the "Filename:" box starts with.
    TemplateDialog(QWidget* parent, UserInteraction& ui, std::string root, Mode mode,
                   std::string text = {}, const std::string& fileName = {});

    // New mode, after OK: the template's text and path.
    const std::string& Text() const { return text_; }
    const std::string& TemplatePath() const { return templatePath_; }

    QListWidget& Folders() { return *folders_; }
    QListWidget& Files() { return *files_; }
    QLineEdit& FileName() { return *fileName_; }

    void Ok();
    void NewFolder();
    void DeleteFolder();

  private:
    void FillFolders();
    void FillFiles();
    std::string SelectedFolder() const;

    UserInteraction& ui_;
    std::string root_;
    Mode mode_;
    std::string text_;
    std::string templatePath_;
    QListWidget* folders_;
    QListWidget* files_;
    QLineEdit* fileName_;
};

}  // namespace quodex::gui
