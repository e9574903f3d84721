#pragma once

class QWidget;

namespace quodex {
class Tfopts;
class UserInteraction;
}  // namespace quodex

namespace quodex::gui {

class BlockNavigator;
class CommandRegistry;
class DialogRunner;
class Documents;
class FileDialogs;
class StatusPanels;
class TextEditor;
class ToolsPanel;

// What a command set works with: the window's parts, never the window itself, so that a
// subsystem's commands depend only on the services they use and tests can tell what they touch.
// The assembly makes one over the main window and hands it to every command set.
struct CommandContext {
    Documents& documents;
    TextEditor& editor;
    UserInteraction& ui;
    Tfopts& options;
    CommandRegistry& commands;
    FileDialogs& fileDialogs;
    DialogRunner& dialogs;
    StatusPanels& status;
    // Where tool windows (results, grids, charts) are docked.
    ToolsPanel& tools;
    // Moves the current document to another block or line.
    BlockNavigator& navigator;
    // The parent of the commands' dialogs and tool windows, and the owner of the command sets:
    // they live as long as the window.
    QWidget& window;
};

}  // namespace quodex::gui
