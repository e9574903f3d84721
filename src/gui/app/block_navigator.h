#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "common/result.h"
#include "engine/line_types.h"

class QKeyEvent;

namespace quodex {
class TQXFile;
class Tfopts;
class UserInteraction;
}  // namespace quodex

namespace quodex::gui {

class CommandRegistry;
class Documents;
class TextEditor;

// Moving a large document through its file: Next and Prior, the block keys at the edges of a
// block, "&Goto Line" and "Line Range". Each move copies the editor's text to the record
// first, lets the engine make the new block and shows it.
class BlockNavigator : public QObject {
    Q_OBJECT
  public:
    BlockNavigator(Documents& documents, TextEditor& editor, UserInteraction& ui,
                   const Tfopts& options, QObject* parent);

    // Registers Next, Prevous, "&Goto Line" and "Line Range".
    void InstallCommands(CommandRegistry& commands);

    bool Next();
    bool Prior();
    // The Goto dialog's text: a line number, or a message when it is none.
    void GotoLineNumber(const std::string& text);
    // Shows file line `line` (centred in a small document; at the top of a new block otherwise).
    void GotoLine(LineNumber line);
    void GotoLineCommand();
    void LineRangeCommand();

  private:
    void OnKey(QKeyEvent* event, bool* consumed);
    // Moves the current document by locate and shows the result; the caret goes to the new
    // block's first line, or to the line named when the range lay inside the block.
    void LocateAndShow(const std::function<Result<bool>(TQXFile&)>& locate);
    void PrepareMove();

    Documents& documents_;
    TextEditor& editor_;
    UserInteraction& ui_;
    const Tfopts& options_;
};

}  // namespace quodex::gui
