// Printing, the print preview, HTML and RTF export and e-mail on the real window.
#include <sys/stat.h>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

#include "app/command_ids.h"
#include "automation/script_commands.h"
#include "automation/script_runner.h"
#include "editor/editor_print.h"
#include "gui_fixture.h"
#include "peripherals/mail_sender.h"
#include "peripherals/print_commands.h"
#include "peripherals/text_print_preview.h"

using quodex::gui::PrintCommands;
using quodex::gui::TextPrintPreview;
using quodex::testing::FileExists;
using quodex::testing::Harness;
using quodex::testing::ReadFile;
using quodex::testing::WriteFile;
namespace cmd = quodex::gui::cmd;

namespace {

// This is the window's own object, so a mail program or an output file set through it holds for
// the commands triggered afterwards.
PrintCommands& Printing(Harness& h) {
    return *h.Window().findChild<PrintCommands*>();
}

// A stand-in for xdg-email that writes its arguments, one a line, beside itself.
std::string FakeMailProgram(Harness& h, int exitCode) {
    const std::string path = h.dir / "xdg-email";
    // The arguments appear at once, whole: written beside, then moved in.
    const std::string part = h.dir / "mail-args.part";
    WriteFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + part + "\"\nmv \"" + part + "\" \"" +
                        h.dir / "mail-args" + "\"\necho refused >&2\nexit " +
                        std::to_string(exitCode) + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
}

// The mail program runs beside the test, so its file is awaited for up to 500 times 10 ms, about
// five seconds, with the event loop kept running. Empty parts are skipped, so the last line break
// adds no entry. A file left from an earlier mail would be taken at once, so callers remove it
// first.
QStringList MailArguments(Harness& h) {
    for (int i = 0; i < 500 && !FileExists(h.dir / "mail-args"); ++i)
        QTest::qWait(10);
    return QString::fromStdString(ReadFile(h.dir / "mail-args")).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

// Dialogs are answered by handlers that must be registered before the command is triggered. What
// was drawn is read back from the print job as "title|Page n", so pages can be compared without
// looking at their pixels.
class PrintingTest : public QObject {
    Q_OBJECT
  private slots:
    void ThePreviewShowsEachPageUnderTheDocumentsTitle() {
        Harness h;
        const std::string file = h.MakeFile("a.txt", Harness::Numbered(150));
        h.Docs().OpenDocument(file, true);
        int pages = 0;
        QList<int> zooms;
        // Values are copied out here and compared after the command, because QVERIFY and QCOMPARE
        // cannot be used in a function that returns a bool.
        h.dialogRunner.On<TextPrintPreview>([&](TextPrintPreview& d) {
            pages = d.PageCount();
            zooms << d.Zoom();
            d.ZoomIn();
            zooms << d.Zoom();
            d.SetZoom(300);
            d.ZoomIn();
            zooms << d.Zoom();
            d.ZoomIn();
            zooms << d.Zoom();
            d.SetZoom(100);
            d.ZoomOut();
            zooms << d.Zoom();
            d.ZoomOut();
            d.ZoomOut();
            zooms << d.Zoom();
            return true;
        });
        h.Trigger(cmd::kPrintPreview);
        // The exact number depends on paper and font, so only a second page is asked for, which
        // the checks below need.
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        // The zoom starts at 0 and the first step in gives 100. From 300 a step gives 400, where
        // the next one stays. From 100 a step out gives 50, and two more end at 25.
        QCOMPARE(zooms, QList<int>({0, 100, 400, 400, 50, 25}));
        const QStringList drawn = Printing(h).Job().DrawnPages();
        QCOMPARE(drawn.size(), pages);
        QCOMPARE(drawn.first(), QString::fromStdString(file) + "|Page 1");
        QCOMPARE(drawn.at(1), QString::fromStdString(file) + "|Page 2");

        // The next document's pages carry its own title only.
        h.Trigger(cmd::kFileNew);
        h.Type("x");
        h.Trigger(cmd::kPrintPreview);
        // One entry in all: the pages of the earlier preview are gone from the job's record.
        QCOMPARE(Printing(h).Job().DrawnPages(), QStringList({"Untitled|Page 1"}));
    }

    void PrintPrintsThePagesTheDialogAsksFor() {
        Harness h;
        h.Docs().OpenDocument(h.MakeFile("a.txt", Harness::Numbered(150)), true);
        const QString pdf = QString::fromStdString(h.dir / "out.pdf");
        int maximum = 0;
        h.dialogRunner.On<QPrintDialog>([&](QPrintDialog& d) {
            maximum = d.maxPage();
            // A file name ending in .pdf makes QPrinter write a PDF, so the test needs no real
            // printer.
            d.printer()->setOutputFileName(pdf);
            d.setPrintRange(QAbstractPrintDialog::PageRange);
            // The range from 2 to 2 is a single page, and it keeps its number in the document: the
            // one page drawn must be "Page 2", not "Page 1".
            d.printer()->setFromTo(2, 2);
            return true;
        });
        h.Trigger(cmd::kPrint);
        QVERIFY(maximum >= 2);
        QCOMPARE(Printing(h).Job().DrawnPages().size(), 1);
        QVERIFY(Printing(h).Job().DrawnPages().first().endsWith("|Page 2"));
        QVERIFY(QFile(pdf).size() > 0);
    }

    void ScriptsPrintAllOfTheDocumentWithoutTheDialog() {
        Harness h;
        const std::string file = h.MakeFile("a.txt", Harness::Numbered(150));
        h.Docs().OpenDocument(file, true);
        const QString pdf = QString::fromStdString(h.dir / "script.pdf");
        // No dialog will come up to set the output, so the file is set on the job's own printer
        // beforehand.
        Printing(h).Job().Printer().setOutputFileName(pdf);
        bool asked = false;
        // The assignment records that the dialog came up and also accepts it, so an unexpected
        // dialog fails the check below instead of waiting for an answer.
        h.dialogRunner.On<QPrintDialog>([&](QPrintDialog&) { return asked = true; });
        auto& scripts = *h.Window().findChild<quodex::gui::ScriptCommands*>();
        QVERIFY(scripts.Runner().RunText("function Run() { Quodex.Print(); }", "Run", false));
        QVERIFY(!asked);
        QVERIFY(Printing(h).Job().DrawnPages().size() >= 2);
        QCOMPARE(Printing(h).Job().DrawnPages().first(), QString::fromStdString(file) + "|Page 1");
        QVERIFY(QFile(pdf).size() > 0);
    }

    void ExportsCarryTheColoursAndEscapeWhatTheFormatsNeed() {
        Harness h;
        // The text holds what each format must escape: the less-than sign, ampersands and quotes
        // for HTML, braces and a letter beyond ASCII for RTF. The keyword and the comment are
        // there for the colours.
        h.Docs().OpenDocument(
            h.MakeFile("a.cpp", "int a = 1 < 2 && \"q\";\r\n// caf\xC3\xA9 {x}\r\nreturn a;\r\n"),
            true);
        // The save dialogs take these names in order, so the HTML export has to be triggered
        // first.
        h.dialogs.saves = {h.dir / "a.htm", h.dir / "a.rtf"};
        h.Trigger(cmd::kExportHtml);
        h.Trigger(cmd::kExportRtf);
        QCOMPARE(h.dialogs.titles, (std::vector<std::string>{"Export HTML", "Export RTF"}));
        const std::string html = ReadFile(h.dir / "a.htm");
        QVERIFY(html.find("<title>" + h.dir / "a.cpp" + "</title>") != std::string::npos);
        QVERIFY(html.find("&lt;") != std::string::npos);
        QVERIFY(html.find("&amp;&amp;") != std::string::npos);
        QVERIFY(html.find("&quot;q&quot;") != std::string::npos);
        // The keyword and the comment are in colours of their own.
        QVERIFY(html.find("<span style=\"color: #00007F\">int</span>") != std::string::npos);
        // HTML keeps the accented letter as its two UTF-8 bytes, and the line break belongs to the
        // comment's span.
        QVERIFY(html.find("<span style=\"color: #007F00\">// caf\xC3\xA9 {x}\r\n</span>") !=
                std::string::npos);
        const std::string rtf = ReadFile(h.dir / "a.rtf");
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        QVERIFY(rtf.rfind("{\\rtf1\\ansi", 0) == 0);
        // The accented letter is U+00E9, which is 233 in decimal; the question mark after it is
        // what a reader without Unicode shows instead.
        QVERIFY(rtf.find("// caf\\u233? \\{x\\}\\par") != std::string::npos);
        QVERIFY(rtf.find("\\cf3") != std::string::npos);  // three colours at least
    }

    void EmailHandsTheMessageToTheMailProgram() {
        Harness h;
        // Quotes, a semicolon and spaces in the name show that the subject arrives as one
        // argument, not split or interpreted by a shell.
        const std::string file = h.MakeFile("a \"b\"; c.txt", "hello\r\n");
        h.Docs().OpenDocument(file, true);
        Printing(h).Mail().SetProgram(FakeMailProgram(h, 0));
        h.Trigger(cmd::kEmailText);
        QCOMPARE(MailArguments(h),
                 QStringList({"--utf8", "--subject", "a \"b\"; c.txt", "--body", "hello"}));
        // Without this, MailArguments would find the previous mail's file and return its
        // arguments.
        std::remove((h.dir / "mail-args").c_str());
        h.Trigger(cmd::kEmailAttachment);
        QCOMPARE(MailArguments(h), QStringList({"--utf8", "--subject", "a \"b\"; c.txt", "--body",
                                                "Please see the attached file.", "--attach",
                                                QString::fromStdString(file)}));

        // A long text goes as an attached copy.
        std::remove((h.dir / "mail-args").c_str());
        h.Docs().OpenDocument(h.MakeFile("big.log", std::string(200 * 1024, 'x')), true);
        h.Trigger(cmd::kEmailText);
        const QStringList big = MailArguments(h);
        // The layout is that of the attachment mail above, seven entries with the path last, at
        // index 6.
        QCOMPARE(big.size(), 7);
        QCOMPARE(big.at(4), QString("Please see the attached file."));
        QCOMPARE(big.at(5), QString("--attach"));
        // The attached file must hold the whole text, 200 times 1024 or 204800 bytes.
        QCOMPARE(ReadFile(big.at(6).toStdString()).size(), 200u * 1024);
        QVERIFY(h.MessageTexts().isEmpty());

        // Failures are told.
        h.Trigger(cmd::kFileNew);
        // A new document has neither a file nor any text, so there is nothing to send.
        h.Trigger(cmd::kEmailAttachment);
        QCOMPARE(h.MessageTexts().last(),
                 QString("Unable to email attachment:Unable to send email message.\n\nReason: "
                         "Tried to send an empty message (no content or attachment)."));
        // With some text the message is no longer empty, so the next failure comes from starting
        // the program.
        h.Type("x");
        Printing(h).Mail().SetProgram(h.dir / "no-such-program");
        h.Trigger(cmd::kEmailText);
        // The failure may be reported only after the command has returned, so the check is
        // repeated until it holds or times out.
        QTRY_VERIFY(h.MessageTexts().last().startsWith(
            "Unable to email text: " + QString::fromStdString(h.dir.Path()) +
            "no-such-program could not be started"));
        Printing(h).Mail().SetProgram(FakeMailProgram(h, 3));
        h.Trigger(cmd::kEmailText);
        // The message carries the script's exit code and what it wrote to its error output.
        QTRY_VERIFY(h.MessageTexts().last().endsWith("ended with 3: refused"));
    }
};

QTEST_MAIN(PrintingTest)
#include "printing_test.moc"
