// Find and replace in files from the main window: the dialog's defaults and checks, the walk
// with its progress, the "File List" results window with its copy commands and double-click.
#include <sys/stat.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <string>

#include "app/tools_panel.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"
#include "search/file_list_window.h"
#include "search/file_search_commands.h"
#include "search/file_search_dialog.h"
#include "without_file_override.h"

using quodex::MessageType;
using quodex::gui::FileSearchCommands;
using quodex::gui::TdFileList;
using quodex::gui::TdFindReplace;
using quodex::testing::Harness;
using quodex::testing::ReadFile;

namespace {

// The object is looked up by name in the harness's window and belongs to it, so the reference is
// good only while the harness lives.
FileSearchCommands& FileSearch(Harness& h) {
    return *h.Window().findChild<FileSearchCommands*>("fileSearchCommands");
}

// The tests fill this by position, as in {"needle", {}, dir, "*.txt", true}, where the last value
// is subfolders. A new field belongs at the end, or those lists would shift.
struct Entries {
    QString find;
    QString replace;
    QString folder;  // empty: the current document
    QString types;
    bool subfolders = false;
    bool replaceMode = false;
};

// Answers the dialog with these entries and the Find (or Replace) button; records whether the
// dialog closed with OK and the folder box's text afterwards.
struct DialogAnswer {
    bool accepted = false;
    QString folderShown;
};
// Only registers the handler; the dialog opens at the next trigger. The entries are copied into
// the lambda, so a temporary will do, but answer is kept as a pointer and must live until that
// trigger has returned.
void Answer(Harness& h, const Entries& e, DialogAnswer* answer) {
    h.dialogRunner.On<TdFindReplace>([=](TdFindReplace& d) {
        d.FindBox()->setPlainText(e.find);
        d.ReplaceBox()->setPlainText(e.replace);
        // With no folder given, the dialog's own choice of where to search is left alone.
        if (!e.folder.isEmpty()) {
            d.InFolder()->setChecked(true);
            d.FolderBox()->setText(e.folder);
        }
        d.FileTypesBox()->setText(e.types);
        d.Subfolders()->setChecked(e.subfolders);
        (e.replaceMode ? d.ReplaceButton() : d.FindButton())->click();
        // The click runs the dialog's checks before it returns. If they refuse, the dialog isn't
        // accepted, and the folder box read next shows what the checks made of its text.
        answer->accepted = d.result() == QDialog::Accepted;
        answer->folderShown = d.FolderBox()->text();
        return answer->accepted;
    });
}

QStringList Rows(TdFileList& list) {
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        rows << item->text(0) + "|" + item->text(1) + "|" + item->text(2) + "|" + item->text(3);
    }
    // The order in which a folder is walked isn't fixed, so the rows are sorted for comparing. The
    // list itself keeps its order.
    rows.sort();
    return rows;
}

}  // namespace

// Most tests follow one path: lay out files, register the dialog's answer, trigger the command,
// then look at the result list and at the files on disk.
class FindInFilesTest : public QObject {
    Q_OBJECT
  private slots:
    void dialogOpensWithTheDocumentsFolderAndTheLastTexts() {
        Harness h;
        // The open document supplies the folder that the dialog offers.
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("a.txt", "needle\r\n"), false));
        QStringList seen;
        h.dialogRunner.On<TdFindReplace>([&](TdFindReplace& d) {
            // The values are read before anything is typed, so they are what the dialog opened
            // with. In the second run they show what the first one left behind.
            seen << d.windowTitle() << d.FolderBox()->text() << d.FindBox()->toPlainText()
                 << QString::number(d.CurrentDocument()->isChecked())
                 << QString::number(d.Backup()->isChecked())
                 << QString::number(d.Subfolders()->isChecked());
            d.FindBox()->setPlainText("nee\ndle");
            d.FindButton()->click();
            return d.result() == QDialog::Accepted;
        });
        h.Trigger("aextendfr");
        const QString folder = QString::fromStdString(h.dir / "");
        // The folder is offered with its closing slash. The three digits are the current-document
        // choice, switched on, and backup and subfolders, both off.
        QCOMPARE(seen, (QStringList{"Find & Replace", folder, "", "1", "0", "0"}));
        // The texts are remembered for the next time, with their line breaks.
        seen.clear();
        // The handler is still registered and fills seen again, this time with the remembered text
        // at index 2.
        h.Trigger("aextendfr");
        QCOMPARE(seen.value(2), QString("nee\ndle"));
    }

    void findListsEveryPlaceDocksTheListAndCopiesIt() {
        Harness h;
        const std::string dir = h.dir / "tree";
        std::filesystem::create_directories(dir + "/sub");
        quodex::testing::WriteFile(dir + "/a.txt", "one\r\nthe needle\r\nneedle needle\r\n");
        quodex::testing::WriteFile(dir + "/sub/b.txt", "needle\n");
        quodex::testing::WriteFile(dir + "/c.TXT", "needle\r\n");  // types are case-sensitive
        quodex::testing::WriteFile(dir + "/d.log", "needle\r\n");
        DialogAnswer answer;
        // Subfolders are on, so sub/b.txt is found too; "*.txt" keeps out both c.TXT and d.log.
        Answer(h, {"needle", {}, QString::fromStdString(dir), "*.txt", true}, &answer);
        h.Trigger("aextendfr");
        QVERIFY(answer.accepted);
        TdFileList& list = FileSearch(h).Results();
        const QString root = QString::fromStdString(dir);
        QCOMPARE(Rows(list), (QStringList{"a.txt|" + root + "/|2|the needle",
                                          "a.txt|" + root + "/|3|needle needle",
                                          "b.txt|" + root + "/sub/|1|needle"}));
        QCOMPARE(h.Window().Tools().tabText(h.Window().Tools().currentIndex()),
                 QString("File List"));
        QVERIFY(h.Window().Tools().IsShown());
        QCOMPARE(h.ui.progressTitles, std::vector<std::string>{"Searching files"});
        QCOMPARE(h.ui.progress.front().status, "Searching\r\n" + dir);
        // The progress window must be closed again once the walk has ended.
        QVERIFY(!h.ui.progressOpen);

        list.setCurrentItem(list.topLevelItem(0));
        list.findChild<QAction*>("fileListCopy")->trigger();
        // Copy takes only the first column, the file's name, while Copy All takes whole rows with
        // their four columns parted by tabs.
        QCOMPARE(QApplication::clipboard()->text(), list.topLevelItem(0)->text(0));
        list.findChild<QAction*>("fileListCopyAll")->trigger();
        const QStringList lines = QApplication::clipboard()->text().split("\r\n");
        // The CR LF after the last row makes split() return a fourth, empty piece.
        QCOMPARE(lines.size(), 4);  // three rows, each with its CR LF
        QCOMPARE(lines[0].split('\t').size(), 4);
        QVERIFY(lines[3].isEmpty());

        // A double-click opens the file and goes to the row's line.
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            if (list.topLevelItem(i)->text(2) == "3")
                row = list.topLevelItem(i);
        emit list.itemDoubleClicked(row, 0);
        QCOMPARE(h.Docs().Current()->Filename(), dir + "/a.txt");
        QCOMPARE(h.Editor().CaretLine(), 2);
    }

    void folderIsTrimmedAndAMissingOneKeepsTheDialogOpen() {
        Harness h;
        const std::string dir = h.dir / "data";
        std::filesystem::create_directories(dir);
        DialogAnswer answer;
        Answer(h, {"x", {}, QString::fromStdString(dir + "/nothing/"), {}}, &answer);
        h.Trigger("aextendfr");
        QVERIFY(!answer.accepted);
        QCOMPARE(h.MessageTexts(), QStringList{"Directory doesn't exist"});
        QCOMPARE(h.ui.messages[0].type, MessageType::Error);
        // The closing slash is removed even though the folder was refused, so the user sees the
        // trimmed text in the open dialog.
        QCOMPARE(answer.folderShown, QString::fromStdString(dir + "/nothing"));

        // Forgets the error of the first run, so that the empty message list below speaks for the
        // second run alone.
        h.ui.Clear();
        Answer(h, {"x", {}, QString::fromStdString(dir + "/"), {}}, &answer);
        h.Trigger("aextendfr");
        // The folder exists but holds no files; finding nothing is no reason to refuse the dialog.
        QVERIFY(answer.accepted);
        QCOMPARE(answer.folderShown, QString::fromStdString(dir));
        QVERIFY(h.ui.messages.empty());
    }

    // A replace run leaves a binary file as it was and lists it once, says once at the end what
    // it left, and lists after the places found the folder it could not read.
    void replaceListsWhatItLeftAndWhatItCouldNotRead() {
        using namespace std::string_literals;
        Harness h;
        const std::string dir = h.dir / "tree";
        std::filesystem::create_directories(dir + "/locked");
        // The s suffix keeps the length of the literal. Without it the string would end at the
        // zero byte, and both the binary mark and the two matches would be lost.
        const std::string binary = "MZ\0\r\nold\r\nold\r\n"s;
        quodex::testing::WriteFile(dir + "/tool.exe", binary);
        quodex::testing::WriteFile(dir + "/a.txt", "old\r\n");
        quodex::testing::WriteFile(dir + "/locked/b.txt", "old\r\n");
        // The file inside is written first, since nothing can be created in the folder once its
        // rights are gone.
        QCOMPARE(::chmod((dir + "/locked").c_str(), 0), 0);
        DialogAnswer answer;
        Answer(h, {"old", "new", QString::fromStdString(dir), {}, true, true}, &answer);
        {
            // Root may read a folder whatever its mode, so that right is given up for the search
            // alone. The block's end restores it before the mode is set back.
            quodex::testing::WithoutFileOverride unprivileged;
            if (!unprivileged.Active())
                QSKIP("root's right to read every folder cannot be given up here");
            h.Trigger("aextendfr");
        }
        ::chmod((dir + "/locked").c_str(), 0755);
        QVERIFY(answer.accepted);
        TdFileList& list = FileSearch(h).Results();
        const QString root = QString::fromStdString(dir) + "/";
        QCOMPARE(Rows(list),
                 (QStringList{"a.txt|" + root + "|1|old",
                              "locked|" + root + "||folder not searched: Permission denied",
                              "tool.exe|" + root + "|2|binary file, not replaced"}));
        // The folder's row comes last and opens nothing.
        QTreeWidgetItem* locked = list.topLevelItem(list.topLevelItemCount() - 1);
        QCOMPARE(locked->text(0), QString("locked"));
        QVERIFY(!(locked->flags() & Qt::ItemIsEnabled));
        // The count covers the binary file only; the folder that couldn't be read is reported by
        // its row and not here.
        QCOMPARE(h.MessageTexts(), QStringList{"1 file holding the find text was not replaced (1 "
                                               "binary); it is listed with the reason."});
        QCOMPARE(ReadFile(dir + "/tool.exe"), binary);
        QCOMPARE(ReadFile(dir + "/a.txt"), std::string("new\r\n"));
        // The mode was set back above, so the file can be read again to show that it was left
        // alone.
        QCOMPARE(ReadFile(dir + "/locked/b.txt"), std::string("old\r\n"));
    }

    void replaceRewritesOnlyTheCurrentDocumentsFile() {
        Harness h;
        const std::string path = h.MakeFile("doc.txt", "a\r\nold x\r\nb\r\n");
        const std::string other = h.MakeFile("other.txt", "old\r\n");
        QVERIFY(h.Docs().OpenDocument(path, false));
        // The document's file is the one searched, whatever the folder box says.
        const std::string elsewhere = h.dir / "elsewhere";
        std::filesystem::create_directories(elsewhere);
        quodex::testing::WriteFile(elsewhere + "/doc.txt", "old\r\n");
        // Written out here because Answer() switches to the folder choice whenever it is given a
        // folder. This test needs the folder box filled while the current document stays chosen.
        h.dialogRunner.On<TdFindReplace>([&](TdFindReplace& d) {
            d.FindBox()->setPlainText("old");
            d.ReplaceBox()->setPlainText("new\nlines");
            d.FolderBox()->setText(QString::fromStdString(elsewhere));
            d.ReplaceButton()->click();
            return d.result() == QDialog::Accepted;
        });
        h.Trigger("aextendfr");
        QCOMPARE(ReadFile(path), std::string("a\r\nnew\r\nlines\r\nb\r\n"));
        QCOMPARE(ReadFile(other), std::string("old\r\n"));
        QCOMPARE(ReadFile(elsewhere + "/doc.txt"), std::string("old\r\n"));
        // Just one row: neither other.txt beside the document nor the file of the same name
        // elsewhere was searched.
        QCOMPARE(Rows(FileSearch(h).Results()),
                 QStringList{"doc.txt|" + QString::fromStdString(h.dir / "") + "|2|old x"});
    }
};

QTEST_MAIN(FindInFilesTest)
#include "find_in_files_test.moc"
