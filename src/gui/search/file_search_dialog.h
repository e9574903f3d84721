#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "app/user_interaction.h"
#include "search/file_search.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace quodex::gui {

// "Find & Replace" across files: the texts, where to look, and the buttons that run it. "Find"
// and "Replace" check the folder, hand the request to the runner and close with OK; the dialog
// stays open when the folder does not exist.
class TdFindReplace : public QDialog {
    Q_OBJECT
  public:
    using Runner = std::function<void(const FileSearchRequest&)>;
    // Where the folder browser's choice comes from (tests answer it); empty when cancelled.
    using FolderChooser = std::function<QString(QWidget*)>;

    // Texts move as bytes: UTF-8, or Latin-1 when the editor shows single-byte characters.
    TdFindReplace(QWidget* parent, UserInteraction& ui, bool singleByte, Runner runner);

    struct Defaults {
        std::string findText;
        std::string replaceText;
        std::string folder;
        std::string fileTypes;
        std::string currentFile;  // the document's full file name; empty without one
    };
    void Fill(const Defaults& defaults);
    // What the controls ask for, with replace set as given.
    FileSearchRequest Request(bool replace) const;

    // The work of "Find" and "Replace".
    void Run(bool replace);
    void SetFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }

    QPlainTextEdit* FindBox() const { return find_; }
    QPlainTextEdit* ReplaceBox() const { return replace_; }
    QCheckBox* Backup() const { return backup_; }
    QRadioButton* CurrentDocument() const { return currentDocument_; }
    QRadioButton* InFolder() const { return inFolder_; }
    QLineEdit* FolderBox() const { return folder_; }
    QCheckBox* Subfolders() const { return subfolders_; }
    QLineEdit* FileTypesBox() const { return fileTypes_; }
    QPushButton* FindButton() const { return findButton_; }
    QPushButton* ReplaceButton() const { return replaceButton_; }

  private:
    QString ToText(const std::string& bytes) const;
    std::string ToBytes(const QString& text) const;
    void Browse();

    UserInteraction& ui_;
    bool singleByte_;
    Runner runner_;
    FolderChooser chooseFolder_;
    std::string currentFile_;
    QPlainTextEdit* find_;
    QPlainTextEdit* replace_;
    QCheckBox* backup_;
    QRadioButton* currentDocument_;
    QRadioButton* inFolder_;
    QLineEdit* folder_;
    QCheckBox* subfolders_;
    QLineEdit* fileTypes_;
    QPushButton* findButton_;
    QPushButton* replaceButton_;
};

}  // namespace quodex::gui
