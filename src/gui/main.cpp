// The program: the configuration holder first, then the main window with every subsystem's
// commands, then the event loop until the main window closes.
#include <QApplication>

#include "app/command_line.h"
#include "app/dialog_runner.h"
#include "app/file_dialogs.h"
#include "app/file_size_limit.h"
#include "app/main_window.h"
#include "app/program_folder.h"
#include "app/qt_interaction.h"
#include "assembly.h"
#include "options/options_holder.h"

int main(int argc, char** argv) {
    quodex::LetFileSizeLimitFailWrites();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quodex");
    // No application display name: the window system would append it to every window's title.
    // The desktop entry (quodex.desktop) names the program and its icon.
    QApplication::setDesktopFileName("quodex");

    quodex::Tfopts options(quodex::ProgramFolder());
    quodex::gui::QtInteraction ui;
    quodex::gui::QtFileDialogs dialogs;
    quodex::gui::ModalDialogRunner modalDialogs;
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.emplace_back(argv[i]);

    int result = 0;
    {
        quodex::gui::TfQXEdit window(options, ui, dialogs);
        ui.SetParent(&window);
        dialogs.SetParent(&window);
        quodex::gui::InstallCommands(window, modalDialogs);
        window.SetCommandLine(quodex::JoinCommandLine(arguments));
        window.show();
        result = app.exec();
        ui.SetParent(nullptr);
    }
    return result;
}
