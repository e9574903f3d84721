#pragma once

#include <QObject>

#include <functional>
#include <string>

#include "app/command_context.h"
#include "lines/line_ends.h"

class QTreeWidgetItem;

namespace quodex::gui {

class RepositoryWindow;

// Tools > "Code Repository": pieces of text kept in catalogs, added by typing, from the editor's
// selection or from a file, and inserted at the caret with a double-click, their replacement
// tags asked for when the options say so.
class CodeRepositoryCommands : public QObject {
    Q_OBJECT
  public:
    // Where a piece goes and where Capture takes its text: the editor, or another window.
    struct Links {
        std::function<void(const std::string& text)> insertText;
        std::function<std::string()> selectedText;
        std::function<LineEnds()> lineEnds;
    };

    explicit CodeRepositoryCommands(const CommandContext& context);
    void Install();

    // Shows the repository linked to the editor.
    void Show();
    // Shows it at the lower right of anchor, linked to what links say.
    void ShowFor(QWidget& anchor, Links links);
    void NewPiece();
    void CapturePiece();
    void AddPieceFromFile();
    void EditPiece();
    void InsertPiece();
    RepositoryWindow& Window() { return *window_; }

  private:
    void StorePiece(QTreeWidgetItem* catalog, const std::string& name, const std::string& text);

    CommandContext context_;
    RepositoryWindow* window_;
    bool promptForTags_ = false;
    Links links_;
};

}  // namespace quodex::gui
