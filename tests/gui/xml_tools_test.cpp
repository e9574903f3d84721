// Tools > "XPath Search", Tools > "XSLT" and View > "Web Preview" on the real window: the
// expression window kept open for further searches, transforms kept as new<N>.qtf and shown in
// Results and the browser pane, the pane's history and web links sent to the desktop.
#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

#include "app/command_ids.h"
#include "gui_fixture.h"
#include "xmltools/browser_pane.h"
#include "xmltools/expression_window.h"

using quodex::gui::BrowserPane;
using quodex::gui::ExpressionWindow;
using quodex::testing::FileExists;
using quodex::testing::Harness;
using quodex::testing::ReadFile;
namespace cmd = quodex::gui::cmd;

namespace {

// Shared by the XPath and the transform tests. The two books differ in both id and title, so an
// answer shows which of them was picked.
const char kBooks[] = "<books><book id=\"1\">Dune</book><book id=\"2\">Emma</book></books>";

// The stylesheet puts every title in a list, and links the first one to the web.
const char kListStylesheet[] =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:output method=\"html\"/>"
    "<xsl:template match=\"/\"><ul><xsl:for-each select=\"//book\"><li>"
    "<xsl:value-of select=\".\"/></li></xsl:for-each></ul></xsl:template>"
    "</xsl:stylesheet>";

// Replaces whatever the box held and presses the button with the given object name. click() runs
// the handlers before it returns, so results and messages can be compared right after. The name
// has to exist, as the found button is used unchecked.
void Enter(ExpressionWindow& window, const char* expression, const char* button = "ok") {
    window.Box().setPlainText(expression);
    window.findChild<QPushButton*>(button)->click();
}

}  // namespace

// Each test triggers menu commands on a Harness of its own and then reads what they left behind:
// the Results text, the recorded messages, files in the home folder and the browser pane. File
// dialogs, input boxes and modal dialogs take answers prepared beforehand, so those are set up
// before the command is triggered.
class XmlToolsTest : public QObject {
    Q_OBJECT
  private slots:
    void XPathSearchAddsEachFoundNodeToResultsAndStaysOpen() {
        Harness h;
        QVERIFY(h.Window().OpenDocument(h.MakeFile("books.xml", kBooks), false));
        h.Trigger(cmd::kXPathSearch);
        // This one window serves the whole test; it is hidden and shown again further down, and
        // the pointer stays in use.
        auto* window = h.Window().findChild<ExpressionWindow*>();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Enter XPath Expression"));

        // Four searches in a row: an element, an attribute, a valid expression with no match, and
        // one that cannot be parsed. The first two fill Results and the last two give messages.
        Enter(*window, "//book[2]");
        Enter(*window, "/books/book/@id");
        Enter(*window, "//missing");
        Enter(*window, "//book[");
        // Searches add to Results, one line for each. "/books/book/@id" fits both books, yet only
        // id="1" is expected: one search adds one node, the first.
        QCOMPARE(h.ResultsText(), QString("<book id=\"2\">Emma</book>\nid=\"1\""));
        QCOMPARE(h.MessageTexts(), QStringList({"The XPath expression did not return a node",
                                                "Error: Unable to select node"}));
        QVERIFY(window->isVisible());

        // A file that is no XML: the parser's reason, then the expression finds nothing.
        h.ui.Clear();
        // The expression window stays open over the change of document, and the next search reads
        // the file that is current by then.
        QVERIFY(h.Window().OpenDocument(h.MakeFile("broken.xml", "<a><b></a>"), false));
        Enter(*window, "//b");
        QCOMPARE(h.MessageTexts(),
                 QStringList({"Could not parse document. Reason: Opening and ending tag mismatch: "
                              "b line 1 and a",
                              "The XPath expression did not return a node"}));

        window->findChild<QPushButton*>("cancel")->click();
        QVERIFY(!window->isVisible());
        // Shown again, the window starts with an empty box; the last expression, "//b", is gone.
        h.Trigger(cmd::kXPathSearch);
        QCOMPARE(window->Box().toPlainText(), QString());
    }

    void TransformsAreKeptAsNewFilesAndShownInResultsAndThePreview() {
        Harness h;
        const std::string home = h.home->Path();
        QVERIFY(h.Window().OpenDocument(h.MakeFile("books.xml", kBooks), false));
        const std::string stylesheet = h.MakeFile("list.xsl", kListStylesheet);
        // The line breaks belong to the expected output: the stylesheet asks for the html method,
        // and the list comes out with each item on its own line.
        const std::string output = "<ul>\n<li>Dune</li>\n<li>Emma</li>\n</ul>\n";

        // "Refresh" before any stylesheet was chosen asks for one, as "Transform" does.
        h.dialogs.opens.push_back({stylesheet});
        h.Trigger(cmd::kXsltRefresh);
        QCOMPARE(h.dialogs.titles, std::vector<std::string>{"Select XSLT File"});
        QCOMPARE(ReadFile(home + "new0.qtf"), output);
        // Results shows the markup as it was written to the file, while the browser pane below
        // shows the rendered text without tags.
        QCOMPARE(h.ResultsText(), QString::fromStdString(output));
        auto* browser = h.Window().findChild<BrowserPane*>();
        QVERIFY(browser && browser->isVisible());
        QCOMPARE(browser->View().toPlainText().trimmed(), QString("Dune\nEmma"));
        QVERIFY(h.Window().ViewerPane().isVisible());

        // Then the same stylesheet again without asking; the next free name each time.
        h.Trigger(cmd::kXsltRefresh);
        // Still one title, so the second run opened no file dialog.
        QCOMPARE(h.dialogs.titles.size(), std::size_t(1));
        QCOMPARE(ReadFile(home + "new1.qtf"), output);

        // Transform XNODE: the node the expression selects, with the last stylesheet.
        h.dialogRunner.On<ExpressionWindow>([](ExpressionWindow& w) {
            // For this command the window is run as a dialog. The handler enters the expression
            // and reports whether "ok" accepted it.
            Enter(w, "//missing");
            return w.result() == QDialog::Accepted;
        });
        h.Trigger(cmd::kXsltTransformNode);
        QCOMPARE(h.MessageTexts(), QStringList({"The XPath expression did not return a node"}));
        // The failed selection wrote no file, so the number 2 is still free for the next
        // transform.
        QVERIFY(!FileExists(home + "new2.qtf"));
        h.dialogRunner.On<ExpressionWindow>([](ExpressionWindow& w) {
            Enter(w, "//book[2]");
            return w.result() == QDialog::Accepted;
        });
        h.Trigger(cmd::kXsltTransformNode);
        // The stylesheet selects "//book", yet only Emma is listed: the chosen node is transformed
        // by itself, without the rest of its document.
        QCOMPARE(ReadFile(home + "new2.qtf"), std::string("<ul><li>Emma</li></ul>\n"));
        // Unlike the searches, a transform replaces what Results held before.
        QCOMPARE(h.ResultsText(), QString("<ul><li>Emma</li></ul>\n"));

        // A stylesheet that is not well-formed is named; nothing is written.
        h.ui.Clear();
        // "Transform" asks for a file even though a stylesheet is already chosen, so a new answer
        // has to be waiting.
        h.dialogs.opens.push_back({h.MakeFile("bad.xsl", "<xsl:stylesheet")});
        h.Trigger(cmd::kXsltTransform);
        QCOMPARE(h.dialogs.titles.back(), std::string("Select XSLT File"));
        QCOMPARE(h.MessageTexts().size(), 1);
        // Only the start is compared, because the parser's own reason follows it.
        QVERIFY(h.MessageTexts()[0].startsWith(QString::fromStdString(
            "Form \"" + h.dir.Path() + "bad.xsl\" is could not be loaded: ")));
        QVERIFY(!FileExists(home + "new3.qtf"));
    }

    void WebPreviewShowsTheFileAndSendsWebLinksToTheDesktop() {
        Harness h;
        const std::string second = h.MakeFile("second.html", "<p>Second page</p>");
        const std::string first =
            h.MakeFile("page.html", "<h1>First page</h1><a href=\"https://example.org/a\">out</a>");
        QVERIFY(h.Window().OpenDocument(first, false));
        h.Trigger(cmd::kWebPreview);
        auto* browser = h.Window().findChild<BrowserPane*>();
        QVERIFY(browser && h.Window().ViewerPane().isVisible());
        QCOMPARE(browser->View().toPlainText(), QString("First page\nout"));

        std::vector<QString> opened;
        // Stands in for the desktop, so no real browser is started; the addresses are collected
        // for the comparison below.
        browser->SetLinkOpener([&opened](const QUrl& url) { opened.push_back(url.toString()); });
        // The signal is sent by hand instead of clicking on the link. A web address goes to the
        // opener and the pane keeps its page.
        emit browser->View().anchorClicked(QUrl("https://example.org/a"));
        QCOMPARE(browser->View().toPlainText(), QString("First page\nout"));
        // A local file is shown in the pane itself and joins its history, which gives "back" and
        // "forward" somewhere to go.
        emit browser->View().anchorClicked(QUrl::fromLocalFile(QString::fromStdString(second)));
        QCOMPARE(browser->View().toPlainText(), QString("Second page"));
        browser->Action("back")->trigger();
        QCOMPARE(browser->View().toPlainText(), QString("First page\nout"));
        browser->Action("forward")->trigger();
        QCOMPARE(browser->View().toPlainText(), QString("Second page"));

        h.ui.QueueInput(std::string("https://example.org/typed"));
        browser->Action("navigate")->trigger();
        // The input box is recorded as title, prompt and preset text, joined by '|'.
        QCOMPARE(h.ui.inputBoxes.back(), std::string("Navigate|Enter Address|http://"));
        // Both web addresses arrive in order, whether clicked or typed; the local file is not
        // among them.
        QCOMPARE(opened,
                 (std::vector<QString>{"https://example.org/a", "https://example.org/typed"}));

        browser->Action("close")->trigger();
        QVERIFY(!h.Window().ViewerPane().isVisible());
    }
};

QTEST_MAIN(XmlToolsTest)
#include "xml_tools_test.moc"
