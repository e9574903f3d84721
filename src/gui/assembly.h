#pragma once

#include "app/command_context.h"

namespace quodex::gui {

class DialogRunner;
class TfQXEdit;

// The parts of the main window a command set works with.
CommandContext ContextOf(TfQXEdit& window, DialogRunner& dialogs);

// Installs every subsystem's commands into the main window, each over the window's parts
// (CommandContext) rather than the window; the program and the tests assemble the window the
// same way. dialogs shows the commands' modal dialogs and must outlive the window.
void InstallCommands(TfQXEdit& window, DialogRunner& dialogs);

}  // namespace quodex::gui
