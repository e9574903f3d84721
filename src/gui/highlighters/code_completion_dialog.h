#pragma once

#include <QDialog>
#include <string>

#include "highlighters/completion_proposal.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace quodex {
class UserInteraction;
}

namespace quodex::gui {

// "Edit Code Completion": one highlighter's proposal definition, loaded when the dialog is
// made, written by OK. The insert text shown is the selected item's; what is typed there is
// kept as that item's insert text when the box is left (line breaks become spaces).
class CodeCompletionDialog : public QDialog {
    Q_OBJECT
  public:
    CodeCompletionDialog(const std::string& cmpPath, const std::string& languageName,
                         UserInteraction& ui, QWidget* parent = nullptr);

    // The buttons and the list's double-click.
    void AddItem();
    void RemoveItem();
    void ClearItems();
    void RenameItem(int row);
    // Copies the fields into the definition and saves it; the dialog stays open when that
    // fails.
    void Ok();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowItems(int selected);
    void ShowCode(int row);
    void StoreCode();

    UserInteraction& ui_;
    TCompletionProposal proposal_;
    QLineEdit* title_;
    QLineEdit* triggers_;
    QLineEdit* tokens_;
    QLineEdit* interval_;
    QCheckBox* useTimer_;
    QCheckBox* match_;
    QCheckBox* caseSensitive_;
    QCheckBox* useTriggerLength_;
    QLineEdit* triggerLength_;
    QListWidget* items_;
    QPlainTextEdit* code_;
    // The item whose insert text the code box holds, or -1.
    int codeRow_ = -1;
};

}  // namespace quodex::gui
