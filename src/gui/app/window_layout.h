#pragma once

class QToolBar;

namespace quodex::gui {

class CommandRegistry;

struct WindowToolbars {
    QToolBar* main;
    QToolBar* edit;
    QToolBar* macro;
};

// The window's finish once every subsystem has registered its commands: each menu's entries
// in their order, in groups with a separator between them (entries no group names go where the
// menu keeps room for them); the main, edit and macro toolbars filled with their commands; and
// an icon for every command that has one. Commands that are not registered are skipped, so the
// layout can name commands still to come. A toolbar or top-level menu left empty is hidden.
void ArrangeWindow(CommandRegistry& commands, const WindowToolbars& toolbars);

}  // namespace quodex::gui
