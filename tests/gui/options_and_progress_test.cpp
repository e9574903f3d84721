// The options window bound to the settings, the editor settings it applies, and the progress
// window over the throttle.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "app/additional_help_menu.h"
#include "app/progress_dialog.h"
#include "app/progress_throttle.h"
#include "app/qt_interaction.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"
#include "options/options_dialog.h"

using quodex::Answer;
using quodex::gui::OptionsDialog;
using quodex::testing::Harness;

// These tests follow a setting from its widget in the options window, through Commit, into the
// stored settings and on to the editor. Most build the dialog directly on the harness's options
// and read the result back from those same options. The last test leaves the harness out and runs
// the throttle over the real Qt progress window to see how a click on Cancel gets back to the
// working code.
class OptionsAndProgressTest : public QObject {
    Q_OBJECT
  private slots:
    void optionsWindowHasItsPagesInOrder() {
        Harness h;
        OptionsDialog dialog(*h.options, h.ui);
        QCOMPARE(dialog.windowTitle(), QString("Options"));
        QStringList titles;
        for (int i = 0; i < dialog.Pages()->count(); ++i)
            titles << dialog.Pages()->tabText(i);
        // The order matters beyond looks: the keystroke tests open the Keystrokes page by its
        // index, 2.
        QCOMPARE(titles, (QStringList{"Editor", "Gutter", "Keystrokes", "Files", "Toolbars", "Help",
                                      "Misc"}));
        QCOMPARE(dialog.Pages()->currentIndex(), 0);
        // Every persisted control of the four pages has its widget, by name.
        for (const char* name : {"edtSmallFileLim", "cbEditSmall", "edtDefLines", "cbGZeroStart",
                                 "edtGDigCount", "edtRepositdir", "edtwordwrapext"})
            QVERIFY2(dialog.findChild<QWidget*>(name), name);
        // The editor cannot limit its undo history: the window says so beside the value.
        auto* note = dialog.findChild<QLabel*>("edtUndoMaxNote");
        QVERIFY(note);
        QCOMPARE(note->text(), QString("(not applied: every edit can be undone)"));
    }

    void okSavesAndCancelKeepsTheSettings() {
        Harness h;
        {
            // Each dialog lives in its own block, so the second one starts from the stored
            // settings and not from the edits thrown away with the first.
            OptionsDialog dialog(*h.options, h.ui);
            dialog.findChild<QLineEdit*>("edtDefLines")->setText("123");
            dialog.findChild<QCheckBox*>("cbEditSmall")->setChecked(false);
            dialog.reject();  // Cancel
        }
        // The edits were made in the widgets alone, so after Cancel the options still hold 50000
        // and the ticked box.
        QCOMPARE(h.options->DefaultLineFetch(), 50000);
        QVERIFY(h.options->EditSmallFiles());
        {
            OptionsDialog dialog(*h.options, h.ui);
            dialog.findChild<QLineEdit*>("edtDefLines")->setText("123");
            dialog.findChild<QCheckBox*>("cbEditSmall")->setChecked(false);
            QVERIFY(dialog.Commit());
        }
        QCOMPARE(h.options->DefaultLineFetch(), 123);
        QVERIFY(!h.options->EditSmallFiles());
        // The value is checked in both forms: the getter gives the number 123 or a bool, while the
        // settings store holds text, with "0" for a cleared box.
        QCOMPARE(h.options->ReadSetting("Settings", "edtDefLines", ""), std::string("123"));
        QCOMPARE(h.options->ReadSetting("Settings", "cbEditSmall", ""), std::string("0"));
    }

    void lineEndsAreChosenFromTheirThreeValues() {
        Harness h;
        QCOMPARE(h.options->LineEndSetting(), quodex::LineEndsChoice::Auto);
        OptionsDialog dialog(*h.options, h.ui);
        auto* box = dialog.findChild<QComboBox*>("LineEnds");
        QVERIFY(box);
        QCOMPARE(box->currentText(), QString("Auto"));
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, (QStringList{"Auto", "CR LF", "LF"}));
        // Index 2 is "LF" in the list just checked. What is stored is the lower-case "lf" and not
        // the text shown.
        box->setCurrentIndex(2);
        QVERIFY(dialog.Commit());
        QCOMPARE(h.options->LineEndSetting(), quodex::LineEndsChoice::Lf);
        QCOMPARE(h.options->ReadSetting("Settings", "LineEnds", ""), std::string("lf"));
    }

    void helpEntriesAreAddedAndRemoved() {
        Harness h;
        OptionsDialog dialog(*h.options, h.ui);
        auto* list = dialog.findChild<QTreeWidget*>("lveHelp");
        // No entry is selected yet, so this must end in a message. It becomes the first message
        // logged, which is why the URL question is looked up at index 1 further down.
        dialog.RemoveHelpEntry();
        QCOMPARE(h.MessageTexts(), QStringList{"You must select a help file first"});
        // The answers are queued in the order the dialogs come: Yes to the URL question, then the
        // address, then the name. Swapping the two inputs would store the name as the address.
        h.ui.QueueAnswer(Answer::Yes);
        h.ui.QueueInput("https://example.org/manual");
        h.ui.QueueInput("Manual");
        dialog.AddHelpEntry();
        QCOMPARE(h.ui.inputBoxes, (std::vector<std::string>{"Add Help file|Enter URL|",
                                                            "Add Help file|Enter Help Name|"}));
        QCOMPARE(h.ui.messages[1].text, std::string("Do you wish to use a URL?"));
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(0), QString("Manual"));
        // Until Commit the new entry is checked in the dialog's list. The options and the menu are
        // examined after it.
        QVERIFY(dialog.Commit());
        QCOMPARE(h.options->HelpEntryCount(), 1);
        // The menu is rebuilt explicitly here, since the dialog was run directly and not through
        // the window's own command.
        h.Window().AdditionalHelp().Rebuild();
        QCOMPARE(h.Window().AdditionalHelp().Menu()->actions().size(), 1);
        QCOMPARE(h.Window().AdditionalHelp().Menu()->actions()[0]->text(), QString("Manual"));
    }

    void editorSettingsReachTheEditor() {
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Harness::Numbered(10)), false));
        h.Trigger("anext");
        QCOMPARE(h.Editor().GutterNumber(0), 4LL);
        // The settings are changed without the window, in the form its controls use: numbers are
        // text, as in "6". ApplyEditorSettings then carries them to the open editor.
        h.options->Controls().cbGZeroStart = true;
        h.options->Controls().edtTabWidth = "6";
        h.options->Controls().edtrightedge = "100";
        h.Window().ApplyEditorSettings();
        QCOMPARE(h.Editor().GutterNumber(0), 3LL);
        QCOMPARE(h.Editor().tabWidth(), 6);
        QCOMPARE(h.Editor().edgeColumn(), 100);
    }

    void progressWindowCancelsAtTheNextUpdate() {
        quodex::gui::QtInteraction ui;
        quodex::ProgressThrottle throttle(ui);
        throttle.Show();
        // The window is asked for after Show, which has put it up by then. The same pointer serves
        // through the later Hide and Show, so the window is reused.
        quodex::gui::TdlgProcess* window = ui.ProgressWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Processing"));
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        // True tells the working code to go on, and false tells it to stop.
        QVERIFY(throttle.UpdateProgress("Reading", 5, true, 10));
        QCOMPARE(window->StatusText(), QString("Reading"));
        // The click by itself changes the status text and disables the button. The working code
        // learns of it through UpdateProgress: the next call still returns true, and the one after
        // it returns false.
        window->ClickCancel();
        QCOMPARE(window->StatusText(), QString("Attempting to cancel process."));
        QVERIFY(!window->CancelEnabled());
        QVERIFY(throttle.UpdateProgress("Reading more", 6, true, 10));  // the click is seen here
        QVERIFY(!throttle.UpdateProgress("Reading more", 7, true, 10));
        // Once cancelling has begun, later updates must not replace this text with "Reading more".
        QCOMPARE(window->StatusText(), QString("Attempting to cancel process."));
        throttle.Hide();
        throttle.Show();  // shown again: not cancelled
        QVERIFY(window->CancelEnabled());
        QVERIFY(throttle.UpdateProgress("Again", 1, true, 10));
    }
};

QTEST_MAIN(OptionsAndProgressTest)
#include "options_and_progress_test.moc"
