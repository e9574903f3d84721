// The grid view of the editor's text and the character charts: the dialog, titles and rows, the
// links back to the editor (caret on a double-click, a field rewritten as a cell is typed),
// refresh after moving to another block, copying, and the chart files.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "app/document_tabs.h"
#include "app/program_folder.h"
#include "app/tools_panel.h"
#include "datatools/grid_commands.h"
#include "datatools/text_grid_window.h"
#include "datatools/view_grid_dialog.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"

using quodex::MessageType;
using quodex::gui::GridCommands;
using quodex::gui::TdTextGrid;
using quodex::gui::TdViewGrid;
using quodex::testing::Harness;
using quodex::testing::ReadFile;
using quodex::testing::WriteFile;

namespace {

// The commands object is looked up by its object name under the main window and dereferenced at
// once, so the Harness must have built the window first and the name must match the one the object
// was given.
GridCommands& Grids(Harness& h) {
    return *h.Window().findChild<GridCommands*>("gridCommands");
}

// The column titles and the data rows as the view shows them.
QStringList Titles(const TdTextGrid& grid) {
    QStringList titles;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        titles << grid.model()->headerData(c, Qt::Horizontal).toString();
    return titles;
}

// Cells are read through the model's display role, so the tests compare the strings a user would
// see. A line with fewer fields than the widest one shows empty strings in its last columns: "a;b"
// beside "c;d;e" reads back as a, b and "".
QList<QStringList> Rows(const TdTextGrid& grid) {
    QList<QStringList> rows;
    for (int r = 0; r < grid.model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            cells << grid.model()->index(r, c).data().toString();
        rows << cells;
    }
    return rows;
}

// Opens the view through the dialog: delimiter choice (-1 for none) and header flag.
void OpenThroughDialog(Harness& h, int choice, bool header, const QString& custom = {}) {
    // Everything is captured by value because the runner keeps the step after this function has
    // returned, until a later call sets another one for the same dialog class.
    h.dialogRunner.On<TdViewGrid>([=](TdViewGrid& d) {
        d.DelimiterList()->setCurrentIndex(choice);
        // The custom text counts with choice 4, the one that enables the box. An empty argument
        // leaves the box as the dialog made it.
        if (!custom.isEmpty())
            d.CustomBox()->setText(custom);
        d.HeaderBox()->setChecked(header);
        return true;
    });
    h.Trigger("aViewAsGrid");
}

void DoubleClick(TdTextGrid& grid, int row, int column) {
    const QModelIndex index = grid.model()->index(row, column);
    // visualRect gives a place relative to the viewport, so a row scrolled out of view, such as
    // row 65 of a chart, would lie outside it and the clicks would miss the cell.
    grid.scrollTo(index);
    // A widget's double-click comes after the click of the same press, as from the system.
    const QPoint at = grid.visualRect(index).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
}

// Line and column both count from zero, so the pair (1, 4) is the editor's second line, before its
// fifth character.
QPair<int, int> Caret(Harness& h) {
    int line = 0, column = 0;
    h.Editor().getCursorPosition(&line, &column);
    return {line, column};
}

void TriggerMenu(TdTextGrid& grid, const char* name) {
    QAction* action = grid.PopupMenu()->findChild<QAction*>(name);
    // A failed check returns from this helper alone: the test is marked as failed, but its next
    // lines still run.
    QVERIFY2(action, name);
    action->trigger();
}

// The chart file of the program, taken from the source tree into the test's program folder.
void InstallChartFile(const std::string& name) {
    // The name is joined straight onto both folders, so each must end in a separator. Call this
    // once the Harness exists, since its constructor sets up the fresh program folder the file has
    // to land in.
    WriteFile(quodex::ProgramFolder() + name, ReadFile(std::string(QUODEX_DATA_DIR) + name));
}

}  // namespace

// Each test builds its own Harness, so no open file, grid page or scripted dialog answer carries
// over from one test to the next. The clipboard is shared by the process, which is why the copy
// test compares it right after each copy.
class GridTest : public QObject {
    Q_OBJECT
  private slots:
    // The step only gathers strings, and they are compared after the dialog is done: QCOMPARE
    // leaves its function without a value on failure, which a step that must return a bool cannot
    // do.
    void dialogOpensGreyedWithNothingChosen() {
        Harness h;
        // What the dialog shows, then the delimiter and the custom box's state after choices.
        QStringList seen;
        h.dialogRunner.On<TdViewGrid>([&](TdViewGrid& d) {
            // Writes the choice, the custom box's state and the resulting delimiter as one string,
            // for example "4 enabled ;". The tab is spelled out so that a failed comparison stays
            // readable.
            auto state = [&] {
                seen << QString("%1 %2 %3")
                            .arg(d.DelimiterList()->currentIndex())
                            .arg(d.CustomBox()->isEnabled() ? "enabled" : "greyed")
                            .arg(d.Delimiter().value() == '\t'
                                     ? QString("TAB")
                                     : QString::fromStdString(
                                           std::string(d.Delimiter().value().Bytes())));
            };
            seen << d.windowTitle();
            for (int i = 0; i < d.DelimiterList()->count(); ++i)
                seen << d.DelimiterList()->itemText(i);
            seen << d.HeaderBox()->text() << (d.HeaderBox()->isChecked() ? "checked" : "clear")
                 << d.OkButton()->text() << d.CancelButton()->text()
                 << QString::number(d.CustomBox()->maxLength());
            // With nothing chosen the index is -1 and the box is greyed, yet the delimiter is
            // already a comma.
            state();
            d.DelimiterList()->setCurrentIndex(4);
            state();  // an empty custom box stands for a comma
            d.CustomBox()->setText(";");
            state();
            // Leaving Custom greys the box again, and the ";" still in it no longer counts: the
            // delimiter is now the tab.
            d.DelimiterList()->setCurrentIndex(1);
            state();
            // False stands for Cancel, which the check on the tools panel below depends on.
            return false;
        });
        h.Trigger("aViewAsGrid");
        QCOMPARE(seen,
                 (QStringList{"View Grid", "Comma", "Tab", "Pipe", "Tilde", "Custom",
                              "First Line contains columns name:", "clear", "&OK", "&Cancel", "2",
                              "-1 greyed ,", "4 enabled ,", "4 enabled ;", "1 greyed TAB"}));
        QVERIFY(!h.Window().Tools().IsShown());  // cancelled: nothing opened
    }

    void viewShowsNumberedTitlesAndRowsInTheToolsPanel() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("d.txt", "a;b\r\nc;d;e\r\n"), false));
        OpenThroughDialog(h, 4, false, ";");
        TdTextGrid& grid = Grids(h).Grid();
        // The widest line sets the number of columns: "c;d;e" has three fields, so there are three
        // titles. Without the header flag they are plain numbers from 1.
        QCOMPARE(Titles(grid), (QStringList{"1", "2", "3"}));
        QCOMPARE(Rows(grid), (QList<QStringList>{{"a", "b", ""}, {"c", "d", "e"}}));
        QCOMPARE(grid.verticalHeader()->defaultSectionSize(), 20);
        QCOMPARE(grid.model()->headerData(1, Qt::Vertical).toString(), QString("2"));
        QVERIFY(h.Window().Tools().IsShown());
        QCOMPARE(h.Window().Tools().currentWidget(), &grid);
        QCOMPARE(h.Window().Tools().tabText(h.Window().Tools().currentIndex()),
                 QString("Text Grid"));
        // Opening again reuses the page and replaces the content.
        OpenThroughDialog(h, -1, true);
        // Choice -1 leaves the comma as delimiter. The first line, "a;b", has no comma, so with
        // the header flag it becomes a single title. The reference to the grid still holds because
        // the same widget is filled again.
        QCOMPARE(h.Window().Tools().count(), 1);
        QCOMPARE(Titles(grid), (QStringList{"a;b"}));
    }

    // "§" is two bytes in a UTF-8 document: the grid cuts at both, never between them, and a
    // cell typed beyond a line's fields gets whole delimiters before it.
    void aCustomUtf8DelimiterIsOneWholeCharacter() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("s.txt", "a§b§©\r\nd"), false));
        QVERIFY(!h.Editor().SingleByte());
        OpenThroughDialog(h, 4, false, QString::fromUtf8("§"));
        TdTextGrid& grid = Grids(h).Grid();
        QCOMPARE(Titles(grid), (QStringList{"1", "2", "3"}));
        // In UTF-8 "§" is C2 A7 and "©" is C2 A9. They share their first byte, so a cut made at C2
        // alone would break the "©" apart; getting it back whole shows that both bytes are
        // matched.
        QCOMPARE(Rows(grid),
                 (QList<QStringList>{{"a", "b", QString::fromUtf8("©")}, {"d", "", ""}}));
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(1, 2));
        QTest::keyClick(&grid, Qt::Key_X);
        // The second line has one field and the key went to the third column, so two delimiters
        // are put in before the x.
        QCOMPARE(h.EditorText(), std::string("a§b§©\r\nd§§x"));

        // More than one character is refused, and the grid stays as it was.
        h.ui.Clear();
        OpenThroughDialog(h, 4, false, "ab");
        // The custom box holds up to two characters, so "ab" goes in whole and the refusal has to
        // come as a message.
        QCOMPARE(h.MessageTexts(), QStringList{"The delimiter must be one character"});
        QCOMPARE(h.ui.messages[0].type, MessageType::Error);
        QCOMPARE(Titles(grid), (QStringList{"1", "2", "3"}));
    }

    void doubleClickPutsTheCaretOnTheFieldOfTheEditorLine() {
        Harness h;
        QVERIFY(
            h.Docs().OpenDocument(h.MakeFile("p.csv", "Name,Age\r\nBob,42\r\nEve,7\r\n"), false));
        OpenThroughDialog(h, 0, true);
        TdTextGrid& grid = Grids(h).Grid();
        QCOMPARE(Titles(grid), (QStringList{"Name", "Age"}));
        QCOMPARE(Rows(grid).value(0), (QStringList{"Bob", "42"}));
        DoubleClick(grid, 0, 1);
        QCOMPARE(Caret(h), qMakePair(1, 4));  // line 2, after the first comma
        DoubleClick(grid, 1, 0);
        QCOMPARE(Caret(h), qMakePair(2, 0));
        // Moving the caret from the grid must not mark the document as changed.
        QVERIFY(!h.Docs().Current()->IsChanged());
    }

    void typingInACellRewritesItsFieldAsItIsTyped() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("t.csv", "a,,c\r\nd"), false));
        OpenThroughDialog(h, 0, false);
        TdTextGrid& grid = Grids(h).Grid();
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(0, 1));
        QTest::keyClick(&grid, Qt::Key_X);  // starts the cell's editor with the key
        // The first key both opens the cell and reaches the document: the empty field between the
        // two commas is already "x" before the edit is confirmed.
        QCOMPARE(h.EditorText(), std::string("a,x,c\r\nd"));
        QVERIFY(h.Docs().Current()->IsChanged());
        QVERIFY(h.Window().Tabs().IsChanged(0));
        // The open cell's line edit is a child of the grid's viewport. The following keys go
        // straight to it, and the editor's text is compared after them while the cell is still
        // open.
        auto* cell = grid.viewport()->findChild<QLineEdit*>();
        QVERIFY(cell);
        QTest::keyClicks(cell, "yz");
        QCOMPARE(h.EditorText(), std::string("a,xyz,c\r\nd"));
        QTest::keyClick(cell, Qt::Key_Backspace);
        QCOMPARE(h.EditorText(), std::string("a,xy,c\r\nd"));
        QTest::keyClick(cell, Qt::Key_Return);
        QCOMPARE(grid.model()->index(0, 1).data().toString(), QString("xy"));
        // Return closes the cell. The text was written while typing, so confirming it must not
        // write the field a second time.
        QCOMPARE(h.EditorText(), std::string("a,xy,c\r\nd"));
        // A cell beyond the line's fields gets the delimiters that lead to it.
        grid.setCurrentIndex(grid.model()->index(1, 2));
        QTest::keyClick(&grid, Qt::Key_Q);
        // "d" is the only field of its line, so typing in the third column adds two commas and
        // then the q.
        QCOMPARE(h.EditorText(), std::string("a,xy,c\r\nd,,q"));
        // The editor undoes a cell's edit like any other.
        QTest::keyClick(grid.viewport()->findChild<QLineEdit*>(), Qt::Key_Escape);
        // A single undo takes back the q together with the two commas added for it, leaving "d".
        // The open cell is closed with Escape first.
        h.Editor().undo();
        QCOMPARE(h.EditorText(), std::string("a,xy,c\r\nd"));
    }

    void refreshAfterNextKeepsTheTitlesAndShowsTheNewBlock() {
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(
            h.MakeFile("big.csv", "Name,Age\r\nA,1\r\nB,2\r\nC,3\r\nD,4,x\r\nE,5\r\n"), false));
        Grids(h).ViewAsGrid(',', true);
        TdTextGrid& grid = Grids(h).Grid();
        // The block holds the file's first three lines. One of them gives the titles, so two rows
        // are filled and the third is empty.
        QCOMPARE(Rows(grid), (QList<QStringList>{{"A", "1"}, {"B", "2"}, {"", ""}}));
        grid.setCurrentIndex(grid.model()->index(1, 1));
        h.Trigger("anext");
        QCOMPARE(h.ShownBlock(), std::make_pair(4LL, 3));
        QCOMPARE(Rows(grid).value(0), (QStringList{"A", "1"}));  // the view does not follow
        TriggerMenu(grid, "gridRefresh");
        // The titles come from the first block, as this one has no header line of its own. "D,4,x"
        // brings a third column, which has no title to show.
        QCOMPARE(Titles(grid), (QStringList{"Name", "Age", ""}));
        QCOMPARE(Rows(grid), (QList<QStringList>{{"C", "3", ""}, {"D", "4", "x"}, {"E", "5", ""}}));
        QCOMPARE(grid.currentIndex(), grid.model()->index(1, 1));
        DoubleClick(grid, 0, 1);
        QCOMPARE(Caret(h), qMakePair(0, 2));  // the block's first line
    }

    void aCellOfAKeptPriorBlockTakesNoEdit() {
        Harness h(Harness::Blocks(2));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.csv", "a,b\r\nc,d\r\ne,f\r\n"), false));
        // Going on to the second block and back is what turns the first one into a kept block;
        // when first opened it is not shown this way.
        h.Trigger("anext");
        h.Trigger("aprior");  // a kept block is shown read-only
        QVERIFY(h.Editor().isReadOnly());
        Grids(h).ViewAsGrid(',', false);
        TdTextGrid& grid = Grids(h).Grid();
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(0, 0));
        QTest::keyClick(&grid, Qt::Key_X);
        QTest::keyClick(grid.viewport()->findChild<QLineEdit*>(), Qt::Key_Return);
        QCOMPARE(h.EditorText(), std::string("a,b\r\nc,d"));
        // The typed x must be gone from the cell as well, or the grid would show a value that the
        // read-only text does not have.
        QCOMPARE(grid.model()->index(0, 0).data().toString(), QString("a"));
        QVERIFY(!h.Docs().Current()->IsChanged());
    }

    void copyPutsTabSeparatedLinesOnTheClipboard() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("c.txt", "a|b|c\r\nd|e|f\r\n"), false));
        OpenThroughDialog(h, 2, false);
        TdTextGrid& grid = Grids(h).Grid();
        grid.selectionModel()->select(
            QItemSelection(grid.model()->index(0, 0), grid.model()->index(1, 1)),
            QItemSelectionModel::ClearAndSelect);
        TriggerMenu(grid, "gridCopy");
        QCOMPARE(QApplication::clipboard()->text(), QString("a\tb\r\nd\te\r\n"));
        TriggerMenu(grid, "gridCopyWithHeaders");
        // Only the titles of the selected columns are added, as a first line. The row numbers stay
        // out of this form.
        QCOMPARE(QApplication::clipboard()->text(), QString("1\t2\r\na\tb\r\nd\te\r\n"));
        // The selections with headers take in the row numbers and titles as cells.
        grid.setCurrentIndex(grid.model()->index(1, 2));
        TriggerMenu(grid, "gridSelectWithHeadersRow");
        TriggerMenu(grid, "gridCopy");
        // The current cell is in row 1, whose number is "2", so that number comes before the row's
        // three fields.
        QCOMPARE(QApplication::clipboard()->text(), QString("2\td\te\tf\r\n"));
        TriggerMenu(grid, "gridSelectWithHeadersColumn");
        TriggerMenu(grid, "gridCopy");
        // The current cell is still in the third column after the row selection, so the column's
        // title "3" comes first, then its two cells.
        QCOMPARE(QApplication::clipboard()->text(), QString("3\r\nc\r\nf\r\n"));
        TriggerMenu(grid, "gridSelectData");
        TriggerMenu(grid, "gridCopy");
        // Selecting the data alone drops the titles and row numbers that the two selections before
        // it had brought in.
        QCOMPARE(QApplication::clipboard()->text(), QString("a\tb\tc\r\nd\te\tf\r\n"));
    }

    void chartDoubleClickInsertsTheCellsText() {
        Harness h;
        InstallChartFile("acs.qef");
        InstallChartFile("hcs.qef");
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("n.txt", "say yes"), false));
        // Selects "yes", so the insert must replace the selection and not just add to the text.
        h.Editor().setSelection(0, 4, 0, 7);
        h.Trigger("aViewASCIICodes");
        TdTextGrid* ascii = Grids(h).Chart("ASCII Codes");
        QVERIFY(ascii);
        QCOMPARE(h.Window().Tools().tabText(h.Window().Tools().currentIndex()),
                 QString("ASCII Codes"));
        QCOMPARE(Titles(*ascii), (QStringList{"Dec", "Hex", "Oct", "Char"}));
        // The chart starts at code 0, so the row index equals the code: row 65 is the letter A.
        QCOMPARE(Rows(*ascii).value(65), (QStringList{"65", "41", "101", "A"}));
        QVERIFY(!(ascii->model()->flags(ascii->model()->index(0, 0)) & Qt::ItemIsEditable));
        DoubleClick(*ascii, 65, 3);
        QCOMPARE(h.EditorText(), std::string("say A"));
        // "A" replaced the three letters at column 4, and the caret stands after it at column 5.
        QCOMPARE(Caret(h), qMakePair(0, 5));

        h.Trigger("aviewHTMLcodes");
        TdTextGrid* html = Grids(h).Chart("HTML Codes");
        QVERIFY(html);
        QCOMPARE(Titles(*html), (QStringList{"Character", "Entity", "Number", "Description"}));
        QCOMPARE(h.Window().Tools().count(), 2);
        int eacute = -1;
        // The row is searched for by its entity, so the test does not depend on the order of the
        // chart file. The loop ends at the first match.
        for (int r = 0; r < html->model()->rowCount() && eacute < 0; ++r)
            if (html->model()->index(r, 1).data().toString() == "&eacute;")
                eacute = r;
        QVERIFY(eacute >= 0);
        DoubleClick(*html, eacute, 0);
        // The bytes C3 A9 are "é" in UTF-8. The click was on the character column, so the
        // character goes in and not its entity.
        QCOMPARE(h.EditorText(), std::string("say A\xC3\xA9"));
        // Asked for again, the chart's page is reused.
        h.Trigger("aViewASCIICodes");
        QCOMPARE(h.Window().Tools().count(), 2);
        QCOMPARE(h.Window().Tools().currentWidget(), ascii);
    }

    void aMissingChartFileStopsWithTheSystemsText() {
        Harness h;
        h.Trigger("aSymName");
        // The fresh program folder has no chart files, as InstallChartFile was not called. The
        // message is the full path followed by the system's text for a file that does not exist.
        QCOMPARE(h.MessageTexts(), QStringList{QString::fromStdString(quodex::ProgramFolder()) +
                                               "sns.qef: No such file or directory"});
        QCOMPARE(h.ui.messages[0].type, MessageType::Error);
        // A failed load must leave nothing behind: no chart to be found under its title and no
        // tools panel opened for it.
        QVERIFY(!Grids(h).Chart("Symbol Names"));
        QVERIFY(!h.Window().Tools().IsShown());
    }
};

QTEST_MAIN(GridTest)
#include "grid_test.moc"
