#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class QLabel;
class QTreeWidget;

namespace quodex::gui {

// The list the editor's typing aids offer, under an optional title, shown beside the caret.
// It never takes the focus: the keys stay with the editor, which moves the choice and closes
// the list (EditorCompletion), so typing goes on into the text while the list is open.
class CompletionPopup : public QFrame {
    Q_OBJECT
  public:
    struct Row {
        QString text;
        QString detail;
        // What the row stands for in the owner's own list.
        int index = 0;
    };

    explicit CompletionPopup(QWidget* owner);

    // An empty title hides the title line.
    void SetTitle(const QString& title);
    QString Title() const;
    void SetRows(const QList<Row>& rows, int current);
    QStringList Texts() const;
    // The owner's index of the chosen row, or -1.
    int CurrentIndex() const;
    // Moves the choice by delta rows, stopping at either end.
    void MoveCurrent(int delta);
    // A page of rows, for Page Up and Page Down.
    int PageRows() const;
    // Shown with its top left at global, kept on the screen.
    void ShowAt(const QPoint& global);

  signals:
    // A row was double-clicked: the owner's index.
    void chosen(int index);

  private:
    QLabel* title_;
    QTreeWidget* list_;
};

}  // namespace quodex::gui
