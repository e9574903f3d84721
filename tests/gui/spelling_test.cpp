// Spell Check on the real window: the question window, its answers applied to the editor, the
// user's words, and the options.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/command_ids.h"
#include "gui_fixture.h"
#include "spelling/spell_commands.h"
#include "spelling/spell_options_dialog.h"

namespace cmd = quodex::gui::cmd;
using quodex::gui::SpellCheckDialog;
using quodex::gui::SpellCommands;
using quodex::gui::SpellOptionsDialog;
using quodex::testing::FileExists;
using quodex::testing::Harness;
using quodex::testing::ReadFile;
using quodex::testing::WriteFile;

namespace {

// An ISO-8859-1 dictionary, as older ones are.
void PutDictionary(const std::string& home) {
    std::filesystem::create_directories(home + "Dictionary");
    // The SET line names the encoding of the word list: \xE9 is é as one byte in ISO-8859-1, while
    // the test's document holds the same letter as the two UTF-8 bytes C3 A9. The word is accepted
    // only if the two are brought to one encoding.
    WriteFile(home + "Dictionary/English.aff", "SET ISO8859-1\nTRY esianrtolcdugmphbyfvkwz\n");
    WriteFile(home + "Dictionary/English.dic", "4\ncaf\xE9\nhello\nworld\nthe\n");
}

// Relies on the window owning a SpellCommands among its children, which findChild searches at
// every depth. The reference is good only as long as the harness's window lives.
SpellCommands& Spelling(Harness& h) {
    return *h.Window().findChild<SpellCommands*>();
}

}  // namespace

class SpellingTest : public QObject {
    Q_OBJECT
  private slots:
    void UnknownWordsAreAskedAndTheAnswersApplied() {
        Harness h;
        PutDictionary(h.home->Path());
        // The home folder belongs to the harness, so the dictionary can be written only after the
        // harness exists, yet it must be there before the check is triggered.
        h.Docs().OpenDocument(h.MakeFile("a.txt", "Helo wrld caf\xC3\xA9 the zork"), true);
        h.Trigger(cmd::kSpellCheck);
        SpellCheckDialog* dialog = Spelling(h).Dialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QString("Spell Check"));
        QCOMPARE(dialog->WordEdit().text(), QString("Helo"));
        QCOMPARE(dialog->ChangeToEdit().text(), QString("Hello"));
        QVERIFY(dialog->Suggestions().count() >= 1);
        dialog->Button("Change").click();
        // Only the asked word is replaced. The text grows by one character here, and the check
        // must still find wrld at its shifted place.
        QCOMPARE(h.EditorText(), std::string("Hello wrld caf\xC3\xA9 the zork"));
        QCOMPARE(dialog->WordEdit().text(), QString("wrld"));
        QVERIFY(!dialog->Button("ChangeAll").isEnabled());
        dialog->Button("Add").click();
        // café and the are in the dictionary, so the check passes over both and stops at zork.
        QCOMPARE(dialog->WordEdit().text(), QString("zork"));
        dialog->Suggestions().clear();
        dialog->ChangeToEdit().setText("fork");
        // Ignore must end the check even with a replacement typed in, as zork is the last unknown
        // word. It must not reach user.dic either, which afterwards holds wrld alone.
        dialog->Button("Ignore").click();
        QVERIFY(!dialog->isVisible());
        QVERIFY(!Spelling(h).Checking());
        QCOMPARE(ReadFile(h.home->Path() + "Dictionary/user.dic"), std::string("wrld\n"));

        // Again: the added word is known now, and Cancel ends the check.
        h.Trigger(cmd::kSpellCheck);
        // The pointer from the first run is used again, so the dialog object has to outlive its
        // closing. Ignoring zork lasted for that one check only.
        QCOMPARE(dialog->WordEdit().text(), QString("zork"));
        dialog->Button("Cancel").click();
        QVERIFY(!dialog->isVisible());
    }

    void OptionsAreKeptAndALanguageChangeAsksForARestart() {
        Harness h;
        PutDictionary(h.home->Path());
        h.dialogRunner.On<SpellOptionsDialog>([](SpellOptionsDialog& d) {
            d.Box("cbIgnoreChar").setChecked(false);
            // English must be preselected: the result of this comparison is what the handler hands
            // back for the dialog.
            return d.Language().currentText() == "English";
        });
        Spelling(h).ShowOptions();
        // The language stayed the same, so changing another option asks for no restart.
        QVERIFY(h.MessageTexts().isEmpty());
        QVERIFY(ReadFile(h.home->Path() + "spell.ini").find("cbIgnoreChar=0") != std::string::npos);
        h.dialogRunner.On<SpellOptionsDialog>([](SpellOptionsDialog& d) {
            d.Language().setCurrentText("German");
            return true;
        });
        Spelling(h).ShowOptions();
        QCOMPARE(h.MessageTexts(),
                 QStringList({"You have changed the language, the application must be restarted "
                              "before the change takes effect."}));
    }

    void AMissingDictionaryIsTold() {
        Harness h;
        // Written when the window already exists, so the language has to be read later than
        // start-up for Klingon to be noticed.
        WriteFile(h.home->Path() + "spell.ini", "[Spelling]\ndictionary=Klingon\n");
        h.Trigger(cmd::kSpellCheck);
        QCOMPARE(h.MessageTexts().size(), 1);
        QVERIFY(h.MessageTexts().first().startsWith("No dictionary for Klingon was found"));
    }
};

// The test class is declared in this source file, so its moc output has to be included below the
// class.
QTEST_MAIN(SpellingTest)
#include "spelling_test.moc"
