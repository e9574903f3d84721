/*
 * Builds a real main window for the GUI tests and gives them short ways to drive it and read it
 * back. The constructor sets up the program folder, then the options, the window and its commands,
 * and shows the window last. Dialogs opened by commands go through the runner, which asks the
 * scripted steps before it runs a dialog for real. The helpers work on the window, so they need it
 * alive.
 */
#include "gui_fixture.h"

#include <QDialog>

#include "app/command_registry.h"
#include "app/document_tabs.h"
#include "app/program_folder.h"
#include "assembly.h"
#include "automation/result_tool.h"
#include "editor/text_editor.h"

namespace quodex::testing {

bool ScriptedDialogRunner::Run(QDialog& dialog) {
    // Goes from the newest step to the oldest. A step gives no value for a dialog of another
    // class; a false is an answer, Cancel, and ends the search.
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step)
        if (const std::optional<bool> accepted = step->answer(dialog))
            return *accepted;
    return dialog.exec() == QDialog::Accepted;
}

Harness::Harness(const std::function<void(Tfopts&)>& settings, const std::string& commandLine,
                 bool ownHome) {
    if (ownHome)
        home = std::make_unique<ScopedProgramHome>();
    options = std::make_unique<Tfopts>(ProgramFolder());
    if (settings)
        settings(*options);
    window = std::make_unique<gui::TfQXEdit>(*options, ui, dialogs);
    gui::InstallCommands(*window, dialogRunner);
    // Must come before show(), which runs the start-up.
    window->SetCommandLine(commandLine);
    // Shown, so that the editor has a size and lays its lines out as it does for a user; the
    // first show runs the start-up routine.
    window->show();
    // A window told by its command line to end may be gone before it is exposed.
    (void)QTest::qWaitForWindowExposed(window.get(), 1000);
}

Harness::~Harness() {
    // The window was built on the options, the interaction and the dialogs, so it goes first.
    window.reset();
}

std::string Harness::Numbered(int count, int from) {
    std::string s;
    // Numbered(2, 4) gives "L4\r\nL5\r\n"; a count of 0 gives an empty string.
    for (int i = from; i < from + count; ++i)
        s += "L" + std::to_string(i) + "\r\n";
    return s;
}

std::string Harness::MakeFile(const std::string& name, const std::string& bytes) {
    std::string path = dir / name;
    WriteFile(path, bytes);
    return path;
}

std::function<void(Tfopts&)> Harness::Blocks(int lines) {
    return [lines](Tfopts& options) {
        options.Controls().edtSmallFileLim = "1";
        options.Controls().edtDefLines = std::to_string(lines);
    };
}

void Harness::Trigger(const char* id) {
    QAction* action = window->Commands().Action(id);
    QVERIFY2(action, id);
    action->trigger();
}

std::string Harness::EditorText() {
    return std::string(Editor().Bytes());
}

std::pair<long long, int> Harness::ShownBlock() {
    return {Editor().GutterNumber(0), Editor().lines()};
}

QString Harness::TabText(int index) {
    return window->Tabs().tabText(index);
}

QStringList Harness::MessageTexts() const {
    QStringList texts;
    for (const auto& m : ui.messages)
        texts << QString::fromStdString(m.text);
    return texts;
}

QString Harness::ResultsText() {
    auto* results = window->findChild<gui::TdResultTool*>("resultTool");
    return results ? results->Text() : QString("<none>");
}

void Harness::Type(const char* text) {
    QTest::keyClicks(&Editor(), text);
}

void Harness::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&Editor(), key, modifiers);
}

}  // namespace quodex::testing
