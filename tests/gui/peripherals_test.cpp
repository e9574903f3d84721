// Help, the about box, HTML Colors, Calendar and the column ruler on the real window.
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>

#include "app/command_ids.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"
#include "peripherals/about_dialog.h"
#include "peripherals/calendar_dialog.h"
#include "peripherals/color_picker_dialog.h"
#include "peripherals/column_ruler_widget.h"
#include "peripherals/help_window.h"
#include "peripherals/peripheral_commands.h"

using quodex::gui::AboutDialog;
using quodex::gui::CalendarDialog;
using quodex::gui::ColorPickerDialog;
using quodex::gui::PeripheralCommands;
using quodex::testing::Harness;
namespace cmd = quodex::gui::cmd;

namespace {

// These tests run the smaller tools through the main window's commands and check what reaches the
// editor, the help window or the ruler. Dialog handlers registered with the harness act as the
// user, and returning true accepts the dialog, so they must be in place before the command is
// triggered. The commands object is found as a child of the window, and through it the tests fix
// today's date, catch opened addresses and reach the help window and the ruler.
PeripheralCommands& Peripherals(Harness& h) {
    return *h.Window().findChild<PeripheralCommands*>();
}

}  // namespace

class PeripheralsTest : public QObject {
    Q_OBJECT
  private slots:
    void HtmlColorsConvertBothWaysAndInsertTheCode() {
        Harness h;
        h.Docs().OpenDocument(h.MakeFile("a.txt", "ab"), true);
        // Results are collected while the dialog is up and compared after the command returns,
        // because a failed QCOMPARE returns from the function it stands in and would not fit a
        // handler that returns bool.
        QStringList seen;
        h.dialogRunner.On<ColorPickerDialog>([&](ColorPickerDialog& d) {
            d.RedEdit().setText("255");
            d.GreenEdit().setText("128");
            d.BlueEdit().setText("0");
            // Setting the fields from code is followed by an explicit call to the conversion, here
            // and for the code field below. 255, 128 and 0 give FF, 80 and 00.
            d.NumbersChanged();
            seen << d.CodeEdit().text();
            // Neither value is refused. 300 is hexadecimal 12C, of which the last two digits
            // remain, giving 2C, and the "x" counts as 00.
            d.RedEdit().setText("300");
            d.GreenEdit().setText("x");
            d.NumbersChanged();
            seen << d.CodeEdit().text();
            // Here a bad part does bring a message, naming "zz", and the red field keeps its 300.
            d.CodeEdit().setText("#zz0000");
            d.CodeChanged();
            seen << d.RedEdit().text();  // kept
            d.CodeEdit().setText("#00ff7f");
            d.CodeChanged();
            seen << d.RedEdit().text() + "," + d.GreenEdit().text() + "," + d.BlueEdit().text();
            return true;
        });
        h.Trigger(cmd::kHtmlColors);
        QCOMPARE(seen, QStringList({"#FF8000", "#2C0000", "300", "0,255,127"}));
        QCOMPARE(h.MessageTexts(), QStringList({"'zz' is not a valid integer value"}));
        // The code goes in at the start of the text exactly as it was typed, in lower case, while
        // codes worked out from the numbers are in capitals.
        QCOMPARE(h.EditorText(), std::string("#00ff7fab"));
    }

    void TheCalendarInsertsTheDayItWasFirstOpenedOn() {
        // The expected text holds English day and month names, so the default locale is fixed for
        // this test and set back at its end.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Harness h;
        h.Docs().OpenDocument(h.MakeFile("a.txt", ""), true);
        // A fixed day keeps the expected text independent of the clock.
        Peripherals(h).SetToday(QDate(2026, 12, 15));
        QDate proposed;
        h.dialogRunner.On<CalendarDialog>([&](CalendarDialog& d) {
            proposed = d.Calendar().selectedDate();
            return true;
        });
        h.Trigger(cmd::kCalendar);
        QCOMPARE(h.EditorText(), std::string("Tuesday, Dec 15, 2026"));
        Peripherals(h).SetToday(QDate(2027, 1, 2));  // days later: the window was made already
        h.dialogRunner.On<CalendarDialog>([&](CalendarDialog& d) {
            proposed = d.Calendar().selectedDate();
            d.Calendar().setSelectedDate(QDate(2027, 1, 2));
            return true;
        });
        h.Trigger(cmd::kCalendar);
        // The window still proposes the day it was first opened on, although today has moved on.
        // The day inserted is the one the handler selects.
        QCOMPARE(proposed, QDate(2026, 12, 15));
        QCOMPARE(h.EditorText(), std::string("Tuesday, Dec 15, 2026Saturday, Jan 02, 2027"));
        QLocale::setDefault(QLocale::system());
    }

    void AboutShowsTheVersionAndTheMaker() {
        Harness h;
        QString version, title;
        int makers = 0;
        h.dialogRunner.On<AboutDialog>([&](AboutDialog& d) {
            title = d.windowTitle();
            version = d.findChild<QLabel*>("lblVersion")->text();
            // A comparison counts as 1 or 0, so this adds up the labels whose whole text is the
            // maker's name. Two are expected.
            for (QLabel* label : d.findChildren<QLabel*>())
                makers += label->text() == "Harlowe Works";
            return true;
        });
        h.Trigger(cmd::kAbout);
        QCOMPARE(title, QString("About"));
        QVERIFY2(QRegularExpression("^Version \\d+\\.\\d+\\.\\d+ \\(Build \\d+\\)$")
                     .match(version)
                     .hasMatch(),
                 qPrintable(version));
        QCOMPARE(makers, 2);
    }

    void HelpTopicsShowTheManualAndSendWebLinksToTheDesktop() {
        Harness h;
        // The help pages must be in the harness's home before the first help command opens them.
        // Both paths are joined without a separator, so each base has to end in one.
        std::filesystem::copy(std::string(QUODEX_DATA_DIR) + "help", h.home->Path() + "help",
                              std::filesystem::copy_options::recursive);
        QList<QUrl> opened;
        // Web addresses are collected here and not passed to the desktop, so the test starts no
        // browser.
        Peripherals(h).SetUrlOpener([&](const QUrl& url) { opened << url; });
        h.Trigger(cmd::kHelpTopics);
        quodex::gui::HelpWindow* help = Peripherals(h).Help();
        QVERIFY(help);
        QCOMPARE(help->windowTitle(), QString("Quodex Help"));
        QVERIFY(help->Browser().toPlainText().contains("Quodex is a text editor"));
        // Emitting the signal stands for a click on a link. A relative page loads in the help
        // window, while a web address goes to the opener.
        emit help->Browser().anchorClicked(QUrl("toolbars.html"));
        QCOMPARE(help->Browser().source().fileName(), QString("toolbars.html"));
        QVERIFY(help->windowTitle().startsWith("Quodex Help - "));
        emit help->Browser().anchorClicked(QUrl("https://example.org/x"));
        QCOMPARE(opened, QList<QUrl>({QUrl("https://example.org/x")}));
        h.Trigger(cmd::kScriptHelp);
        QCOMPARE(help->Browser().source().fileName(), QString("index.html"));
        // The file name alone does not tell which manual is showing, so the folder is checked as
        // well.
        QVERIFY(help->Browser().source().path().endsWith("/help/scripting/index.html"));
        h.Trigger(cmd::kOnlineHelp);
        // Online help goes through the same opener, which makes this the second address collected.
        QCOMPARE(opened.size(), 2);
    }

    void TheRulerStandsOverTheEditorsColumnsAndScrollsWithThem() {
        Harness h;
        // A line of 400 characters is far wider than the 800-pixel window, so going to its end has
        // to scroll sideways.
        h.Docs().OpenDocument(h.MakeFile("a.dat", std::string(400, 'x') + "\r\n"), true);
        h.Window().resize(800, 600);
        h.Window().show();
        // Positions on screen are compared below, so the window must really be up before anything
        // is measured.
        QVERIFY(QTest::qWaitForWindowExposed(&h.Window()));
        h.Trigger(cmd::kRulerBar);
        quodex::gui::ColumnRulerWidget& ruler = Peripherals(h).Ruler();
        QVERIFY(ruler.isVisible());
        // A number ends on the column it names: the 5 stands in column 5, and the 0 of 10 in
        // column 10.
        QVERIFY(ruler.NumbersLine().startsWith("....5...10...15"));
        QVERIFY(ruler.MarksLine().startsWith(".2.4.6.8.|.2"));
        quodex::gui::TextEditor& editor = h.Editor();
        // The editor and the ruler have separate coordinates, so the start of the text is taken to
        // screen coordinates and from there into the ruler's.
        const int origin =
            ruler.mapFromGlobal(editor.mapToGlobal(QPoint(editor.TextOrigin(), 0))).x();
        QCOMPARE(ruler.ColumnOneX(), origin);
        h.Key(Qt::Key_End);  // the text scrolls sideways to the caret
        QVERIFY(editor.HorizontalOffset() > 0);
        // Column one moves left by as much as the text has scrolled, and may lie outside the ruler
        // at a negative position.
        QCOMPARE(ruler.ColumnOneX(), origin - editor.HorizontalOffset());
        // The ruler's text must still reach the right edge after scrolling. With column one at
        // -2000 and a width of 800, for example, it has to cover 2800 pixels.
        QVERIFY(ruler.NumbersLine().size() * editor.ColumnWidth() >=
                ruler.width() - ruler.ColumnOneX());
    }
};

QTEST_MAIN(PeripheralsTest)
#include "peripherals_test.moc"
