// The case scripts of tests/scripts (see script_case.h), each run through the window's own
// script runner, as Tools > Script Macros runs them: the window prints what quodex-cli script
// prints.
#include <QTest>
#include <filesystem>

#include "app/program_folder.h"
#include "automation/result_tool.h"
#include "automation/script_commands.h"
#include "automation/script_runner.h"
#include "gui_fixture.h"
#include "script_case.h"
#include "search/search_commands.h"
#include "temp_dir.h"

using quodex::testing::Harness;
using quodex::testing::ScriptCase;

namespace {

// Runs each macro of each script case as its own test row and compares three results with the
// case: the status, the text of the results tool and the dialogs shown. The data method hands over
// only two paths as strings; the test method reads the case again, prepares the window, queues the
// inputs, and only then runs the macro. ShownLines makes the dialogs comparable by writing
// "message: " before the text of an OK-only box and "question: " before that of a box with other
// buttons.
std::string ShownLines(const quodex::testing::ScriptedInteraction& ui) {
    std::string shown;
    for (const auto& message : ui.messages) {
        shown += (message.buttons == quodex::MessageButtons::Ok ? "message: " : "question: ") +
                 message.text + "\n";
    }
    return shown;
}

}  // namespace

class ScriptCasesTest : public QObject {
    Q_OBJECT
  private slots:
    void EachCaseShowsWhatItExpects_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("macro");
        for (const ScriptCase& c : quodex::testing::ScriptCases(QUODEX_SCRIPT_CASES))
            for (const std::filesystem::path& macro : c.Macros()) {
                const std::string name =
                    c.folder.filename().string() + "/" + macro.filename().string();
                QTest::newRow(name.c_str()) << QString::fromStdString(c.folder.string())
                                            << QString::fromStdString(macro.string());
            }
    }

    void EachCaseShowsWhatItExpects() {
        QFETCH(QString, folder);
        QFETCH(QString, macro);
        const ScriptCase c = quodex::testing::ReadScriptCase(folder.toStdString());
        quodex::testing::ScopedProgramHome home;
        // The config file is written before the Harness is built, since settings read while the
        // window starts would miss a later one.
        if (std::filesystem::exists(c.Config()))
            quodex::testing::WriteFile(quodex::ProgramFolder() + "config.ini",
                                       quodex::testing::CaseFileText(c.Config()));
        Harness h({}, "quodex", false);
        for (std::size_t i = 0; i < c.documents.size(); ++i) {
            const std::string path = h.MakeFile(c.documents[i].filename().string(),
                                                quodex::testing::CaseFileText(c.documents[i]));
            // With editLast set and three documents, only i = 2 gives 3 == 3; the first two are
            // passed false.
            h.Window().OpenDocument(path, c.editLast && i + 1 == c.documents.size());
        }
        for (const std::string& input : c.inputs)
            h.ui.QueueInput(input);
        if (!c.answerYes)
            h.ui.AnswerNoByDefault();
        // Clears what was recorded while the documents were opened, so that ShownLines later sees
        // only the macro's dialogs.
        h.ui.Clear();

        auto* search = h.Window().findChild<quodex::gui::SearchCommands*>("searchCommands");
        QVERIFY(search);
        search->Host().SetAnswerer(quodex::gui::EditorSearchHost::AskingByBlock(h.ui));
        auto* commands = h.Window().findChild<quodex::gui::ScriptCommands*>("scriptCommands");
        QVERIFY(commands);
        quodex::gui::ScriptRunner& runner = commands->Runner();
        const bool ran =
            runner.RunFile(macro.toStdString(), c.procedure, false, c.times, c.argument);
        const QString logged = runner.Results().Text();
        QCOMPARE(ran ? 0 : 1, c.expectedStatus);
        // Text gains one closing line break, as in "a" to "a\n", while an empty log stays empty.
        QCOMPARE(logged.isEmpty() ? std::string() : logged.toStdString() + "\n",
                 c.ExpectedOut(macro.toStdString()));
        QCOMPARE(ShownLines(h.ui), c.ExpectedErr(macro.toStdString()));
    }
};

QTEST_MAIN(ScriptCasesTest)
#include "script_cases_test.moc"
