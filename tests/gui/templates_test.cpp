// File > "Save As Template..." and "New (Template)..." on the real window: the editor's text
// kept as a template, a new document made from it, the dialog's refusals and its folder menu.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/command_ids.h"
#include "app/status_panels.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"
#include "repository/template_dialog.h"

using quodex::gui::TemplateDialog;
using quodex::testing::FileExists;
using quodex::testing::Harness;
using quodex::testing::ReadFile;

namespace {

// Clicks OK as the user does; the dialog closes only when it could do its part.
bool ClickOk(TemplateDialog& d) {
    d.findChild<QPushButton*>("ok")->click();
    // The result becomes Accepted only when the dialog accepts, so a refused OK reads as false and
    // the handler can go on with the open dialog.
    return d.result() == QDialog::Accepted;
}

void Choose(QListWidget& list, const QString& text) {
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    // qFatal ends the whole run. A QVERIFY here would only leave this helper, and the caller would
    // go on with the wrong item.
    if (found.isEmpty())
        qFatal("no %s in the list", qPrintable(text));
    list.setCurrentItem(found.front());
}

}  // namespace

// The dialogs are driven by handlers registered before the command is triggered. QVERIFY and
// QCOMPARE return without a value and so don't fit in handlers that return bool, which is why
// these copy what they see into locals that are compared after Trigger.
class TemplatesTest : public QObject {
    Q_OBJECT
  private slots:
    void TheTextIsKeptAsATemplateAndANewDocumentIsMadeFromIt() {
        Harness h;
        const std::string templates = h.home->Path() + "templates";
        QVERIFY(h.Window().OpenDocument(h.MakeFile("page.html", "<p>\r\nhi\r\n"), false));
        QString caption;
        QString nameShown;
        // Each early return true means that OK went through where it should have been refused; the
        // checks after Trigger then fail.
        h.dialogRunner.On<TemplateDialog>([&](TemplateDialog& d) {
            caption = d.windowTitle();
            nameShown = d.FileName().text();
            // No folder yet: OK says so and the dialog stays.
            if (ClickOk(d))
                return true;
            // The answer must be queued before the action runs, as the action asks for the name at
            // once. The new folder is then used without being chosen in the list.
            h.ui.QueueInput(std::string("Web"));
            d.findChild<QAction*>("newFolder")->trigger();
            // From the Web folder this name would land in the templates folder itself, so OK has
            // to refuse it and write nothing there.
            d.FileName().setText("../escape.html");
            if (ClickOk(d))
                return true;
            d.FileName().setText("page.html");
            return ClickOk(d);
        });
        h.Trigger(quodex::gui::cmd::kSaveAsTemplate);
        QCOMPARE(caption, QString("Save As Template"));
        QCOMPARE(nameShown, QString("page.html"));
        QCOMPARE(h.MessageTexts().front(), QString("Select a folder first"));
        QCOMPARE(h.ui.inputBoxes.back(), std::string("Create New Folder|Folder Name:|"));
        QVERIFY(!FileExists(templates + "/escape.html"));
        // The line break at the end of the page is not kept: "hi\r\n" is stored as "hi".
        QCOMPARE(ReadFile(templates + "/Web/page.html"), std::string("<p>\r\nhi"));

        // The new document holds the template's text as an unsaved, untitled document.
        QString fileShown;
        h.dialogRunner.On<TemplateDialog>([&](TemplateDialog& d) {
            caption = d.windowTitle();
            // Only saving needs a name, so the field must be hidden here. Returning false gives up
            // before any file is chosen, and the checks below fail.
            if (d.FileName().isVisible())
                return false;
            Choose(d.Folders(), "Web");
            // A list widget keeps its current item apart from the selection, so both are cleared
            // to get the state in which no file is picked.
            d.Files().clearSelection();
            d.Files().setCurrentItem(nullptr);
            if (ClickOk(d))
                return true;
            Choose(d.Files(), "page.html");
            fileShown = d.Files().currentItem()->text();
            return ClickOk(d);
        });
        h.Trigger(quodex::gui::cmd::kNewFromTemplate);
        QCOMPARE(caption, QString("New File from Template"));
        QCOMPARE(h.MessageTexts().back(), QString("Select a file first"));
        QCOMPARE(fileShown, QString("page.html"));
        QVERIFY(h.Docs().Current()->IsNewFile());
        QCOMPARE(h.EditorText(), std::string("<p>\r\nhi"));
        QCOMPARE(h.Window().windowTitle(), QString("Quodex - Untitled"));
        // Nothing was typed, yet the document counts as changed, since its text exists in no file
        // of its own.
        QVERIFY(h.Editor().isModified());
        // Coloured as the template's file would be.
        QCOMPARE(h.Window().Status().HighlighterText(), QString("HTML"));
    }

    void DeleteFolderAsksWhenItHoldsTemplates() {
        Harness h;
        const std::string templates = h.home->Path() + "templates";
        std::filesystem::create_directories(templates + "/Old");
        std::filesystem::create_directories(templates + "/Empty");
        quodex::testing::WriteFile(templates + "/Old/a.txt", "a");
        h.dialogRunner.On<TemplateDialog>([&](TemplateDialog& d) {
            QAction* remove = d.findChild<QAction*>("deleteFolder");
            Choose(d.Folders(), "Empty");
            // No answer is queued for the empty folder: it has to go without a question.
            remove->trigger();
            Choose(d.Folders(), "Old");
            h.ui.QueueAnswer(quodex::Answer::No);
            remove->trigger();
            // Choosing Old again also proves that the answer No left it in the list, because
            // Choose stops the run when the name is missing.
            Choose(d.Folders(), "Old");
            h.ui.QueueAnswer(quodex::Answer::Yes);
            remove->trigger();
            // Leaves the dialog without making a document; the folders are already deleted by
            // then.
            return false;
        });
        h.Trigger(quodex::gui::cmd::kNewFromTemplate);
        // Two questions, one for each try at Old; a third would mean that Empty was asked about
        // too.
        QCOMPARE(h.MessageTexts(),
                 QStringList({"Would you like to delete all templates in this folder?",
                              "Would you like to delete all templates in this folder?"}));
        QVERIFY(!FileExists(templates + "/Empty"));
        QVERIFY(!FileExists(templates + "/Old"));
    }
};

QTEST_MAIN(TemplatesTest)
#include "templates_test.moc"
