#pragma once

namespace quodex::gui {

class DialogRunner;
class TfQXEdit;

// Installs every subsystem's commands into the main window, each over the window's parts
// (CommandContext) rather than the window; the program and the tests assemble the window the
// same way. dialogs shows the commands' modal dialogs and must outlive the window.
void InstallCommands(TfQXEdit& window, DialogRunner& dialogs);

}  // namespace quodex::gui
