#pragma once

#include <QObject>

#include "app/command_context.h"

class QTreeWidgetItem;

namespace quodex::gui {

class RepositoryWindow;

// Tools > "Code Repository": pieces of text kept in catalogs, added by typing, from the editor's
// selection or from a file, and inserted at the caret with a double-click, their replacement
// tags asked for when the options say so.
class CodeRepositoryCommands : public QObject {
    Q_OBJECT
  public:
    explicit CodeRepositoryCommands(const CommandContext& context);
    void Install();

    void Show();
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
};

}  // namespace quodex::gui
