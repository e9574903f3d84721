// The hex window's commands that reach the rest of the program: help, the about box, the
// calendar, e-mail in its three forms, the user tool bar and its settings.
#include <sys/stat.h>
#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QLocale>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <filesystem>

#include "app/command_ids.h"
#include "gui_fixture.h"
#include "hex/hex_view.h"
#include "hex/hex_window.h"
#include "hex_test_support.h"
#include "options/options_dialog.h"
#include "peripherals/about_dialog.h"
#include "peripherals/calendar_dialog.h"
#include "peripherals/help_window.h"
#include "peripherals/mail_sender.h"
#include "peripherals/peripheral_commands.h"
#include "peripherals/print_commands.h"

namespace cmd = quodex::gui::cmd;
using quodex::gui::HexWindow;
using quodex::testing::FileExists;
using quodex::testing::Harness;
using quodex::testing::ReadFile;
using quodex::testing::ShowHex;
using quodex::testing::WriteFile;

namespace {

// Gives the object names in the order of the tool bar, so a comparison checks the order of the
// commands as well as their presence.
QStringList ToolbarIds(HexWindow& hex) {
    QStringList ids;
    for (QAction* action : hex.UserToolbar().actions())
        ids << action->objectName();
    return ids;
}

}  // namespace

class HexServicesTest : public QObject {
    Q_OBJECT
  private slots:
    void HelpAboutOptionsAndTheCalendarComeFromTheProgram() {
        // The calendar's text is compared below with English day and month names, so the default
        // locale is fixed for this test and set back to the system's at its end.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Harness h;
        // The Harness starts with a fresh program folder, so the help pages have to be copied
        // there before the tutorials command can show one.
        std::filesystem::copy(std::string(QUODEX_DATA_DIR) + "help", h.home->Path() + "help",
                              std::filesystem::copy_options::recursive);
        auto& peripherals = *h.Window().findChild<quodex::gui::PeripheralCommands*>();
        QList<QUrl> opened;
        // The opener only notes the address, so the home page command is checked without starting
        // a browser.
        peripherals.SetUrlOpener([&](const QUrl& url) { opened << url; });
        peripherals.SetToday(QDate(2026, 12, 15));
        HexWindow& hex = ShowHex(h, h.MakeFile("a.bin", "0123456789"));

        hex.Command("atutorials")->trigger();
        QCOMPARE(peripherals.Help()->Browser().source().fileName(), QString("tutorials.html"));
        hex.Command("ahomepage")->trigger();
        QCOMPARE(opened.size(), 1);
        int dialogs = 0;
        h.dialogRunner.On<quodex::gui::AboutDialog>([&](quodex::gui::AboutDialog&) {
            ++dialogs;
            return true;
        });
        h.dialogRunner.On<quodex::gui::OptionsDialog>([&](quodex::gui::OptionsDialog&) {
            ++dialogs;
            return false;
        });
        hex.Command("aAbout")->trigger();
        hex.Command("aOptions")->trigger();
        // Both dialogs were asked for from the hex window and reached the runner once each. One
        // step answers OK and the other Cancel, which makes no difference to the count.
        QCOMPARE(dialogs, 2);

        h.dialogRunner.On<quodex::gui::CalendarDialog>(
            [](quodex::gui::CalendarDialog&) { return true; });
        // Selects the bytes "234". The calendar is accepted with its date untouched, so the fixed
        // day's text of 21 characters takes their place: "01" stays before it, "56789" after it,
        // and the data grows from 10 to 28 bytes.
        hex.View().SetSelection(2, 3);
        hex.Command("aCalendar")->trigger();
        const auto bytes = hex.Store().Read(0, hex.Store().Size()).value();
        QCOMPARE(std::string(bytes.begin(), bytes.end()),
                 std::string("01Tuesday, Dec 15, 202656789"));
        QLocale::setDefault(QLocale::system());
    }

    void EmailSendsTheDataAsTextAsHexOrAttached() {
        Harness h;
        const std::string program = h.dir / "xdg-email";
        // Each run's lines go in with one write, so runs side by side do not mix.
        WriteFile(program,
                  "#!/bin/sh\nt=$(mktemp)\nprintf '%s\\n' \"$@\" > \"$t\"\ncat \"$t\" >> \"" +
                      h.dir / "mail-args" + "\"\nrm -f \"$t\"\n");
        ::chmod(program.c_str(), 0755);
        h.Window().findChild<quodex::gui::PrintCommands*>()->Mail().SetProgram(program);
        // The length is given so that the file holds exactly two bytes, 41 and 01, the second of
        // them not printable.
        const std::string file = h.MakeFile("a.bin", std::string("A\x01", 2));
        HexWindow& hex = ShowHex(h, file);
        for (const char* id : {"aEmailTxt", "aEmailHex", "aEmailAttach"})
            hex.Command(id)->trigger();
        const auto args = [&h] {
            const std::string path = h.dir / "mail-args";
            // The file appears with the first run that writes its arguments, so until then the
            // result is empty.
            return FileExists(path) ? QString::fromStdString(ReadFile(path)) : QString();
        };
        // The mail program runs on its own, so the count is tried again until it is reached. Each
        // run passes "--utf8" once; three of them mean that all the arguments are there to be
        // read.
        QTRY_COMPARE(args().count("--utf8"), 3);
        const QStringList lines = args().split('\n');
        QVERIFY(lines.contains(QString::fromLatin1("A\x01", 2)));
        // The hex form writes the two bytes as the digits 4101, where the text form above passes
        // them as they are.
        QVERIFY(lines.contains("4101"));
        QVERIFY(lines.contains(QString::fromStdString(file)));

        hex.Command("aFileNew")->trigger();
        // The new document has no data, so there is nothing to attach and the command must end
        // with a message.
        hex.Command("aEmailAttach")->trigger();
        QCOMPARE(h.MessageTexts().last(),
                 QString("Unable to email attachment:Unable to send email message.\n\nReason: "
                         "Tried to send an empty message (no content or attachment)."));
    }

    void TheUserToolbarIsCustomizedAndItsSettingsKept() {
        // Both settings are written before the window is made, so the hex window finds them when
        // it opens and starts with the tool bar and the ruler off.
        Harness h([](quodex::Tfopts& options) {
            (void)options.WriteSettingBool("fHexEdit", "aUserTools", false);
            (void)options.WriteSettingBool("fHexEdit", "memohex_RULER", false);
        });
        HexWindow& hex = ShowHex(h, h.MakeFile("a.bin", "x"));
        QCOMPARE(ToolbarIds(hex), QStringList({"aEditUndo", "aEditRedo", "arunfile", "aReposit",
                                               "aEmailTxt", "aEmailHex", "aEmailAttach"}));
        QVERIFY(hex.UserToolbar().isHidden());
        QVERIFY(!hex.Command("aUserTBar")->isChecked());
        QVERIFY(!hex.Command("aShowRuler")->isChecked());

        // A step for QDialog matches dialogs of every class derived from it, so this one answers
        // the customizing dialog without naming its class. It sets each item's check mark, which
        // also clears the commands that were on the bar by default.
        h.dialogRunner.On<QDialog>([](QDialog& d) {
            auto* list = d.findChild<QListWidget*>("lbCommands");
            for (int i = 0; i < list->count(); ++i) {
                const QString id = list->item(i)->data(Qt::UserRole).toString();
                list->item(i)->setCheckState(id == "aFind" || id == "aEditUndo" ? Qt::Checked
                                                                                : Qt::Unchecked);
            }
            return true;
        });
        hex.CustomizeUserToolbar();
        QCOMPARE(ToolbarIds(hex), QStringList({"aEditUndo", "aFind"}));
        // The choice is kept in the program folder as one command id per line, in the order of the
        // bar, each line ended by CR LF.
        QCOMPARE(ReadFile(h.home->Path() + "usrhxact.atb"), std::string("aEditUndo\r\naFind\r\n"));
    }
};

QTEST_MAIN(HexServicesTest)
#include "hex_services_test.moc"
