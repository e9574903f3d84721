#pragma once

#include <QObject>
#include <QRect>

#include "app/command_context.h"
#include "hex/hex_window.h"

class QSplitter;

namespace quodex::gui {

class CodeRepositoryCommands;
class HexWindow;

// The main window's ways into the hex window: View > "Hex View" (the pane beside the editor),
// File > "Open as Hex..." and "Switch to Hex Mode" (the hex window in the main window's place),
// with the links back: its Save of the current document's file, "Close Window", text mode.
class HexCommands : public QObject {
    Q_OBJECT
  public:
    // repository: the code repository the hex window's "Repository" shows, when there is one.
    HexCommands(const CommandContext& context, QWidget& pane, QSplitter& splitter,
                CodeRepositoryCommands* repository);
    void Install();
    // What the hex window uses of the program around it (options, help, mail, ...).
    void SetServices(HexWindow::Services services) { services_ = std::move(services); }

    void ShowPane();
    void OpenAsHex();
    void SwitchToHexMode();
    void SwitchToTextMode(const std::string& file);
    // The hex window, made on first use.
    HexWindow& Window();
    bool HasWindow() const { return window_ != nullptr; }

  private:
    void HidePane();
    void PutInPane();
    bool SaveCurrentDocumentFile();

    CommandContext context_;
    QWidget& pane_;
    QSplitter& splitter_;
    CodeRepositoryCommands* repository_;
    HexWindow::Services services_;
    HexWindow* window_ = nullptr;
};

}  // namespace quodex::gui
