#pragma once

namespace quodex::gui {

class TfQXEdit;

// Installs every subsystem's commands into the main window; the program and the tests
// assemble the window the same way.
void InstallCommands(TfQXEdit& window);

}  // namespace quodex::gui
