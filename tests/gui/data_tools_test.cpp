// The data tools in the main window: sorting and the text transforms on the editor's selection
// or whole text, and "Delete Field" from its dialog to the opened output.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/status_panels.h"
#include "datatools/field_deletion_dialog.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"

using quodex::MessageType;
using quodex::gui::TdlgDelField;
using quodex::testing::Harness;
using quodex::testing::ReadFile;

namespace {

// A small document opened whole with text, ready for editing.
void OpenText(Harness& h, const std::string& text) {
    // A failing QVERIFY returns from this helper and not from the test that called it; the failure
    // is recorded all the same.
    QVERIFY(h.Docs().OpenDocument(h.MakeFile("data.txt", text), false));
}

}  // namespace

// Each test opens a text, sets the selection or caret by byte position, runs a command by its name
// and checks the editor's text and the recorded messages. The "Delete Field" tests register a
// handler that fills the dialog and returns whether it is accepted. Answers are used up in the
// order of the questions, so they are queued in that order.
class DataToolsTest : public QObject {
    Q_OBJECT
  private slots:
    // The input is b, A, a, and the comparison ignores case, so A and a are equal. Ascending gives
    // a, A, b and descending is exactly its reverse; without duplicates the A stays, as it was met
    // before a.
    void sortCommandsRewriteTheWholeTextAsOneUndoableEdit_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("expected");
        // The later of two equal lines comes first; removing keeps the first met.
        QTest::newRow("ascending") << "aSortAsc"
                                   << "a\r\nA\r\nb";
        QTest::newRow("descending") << "aSortDesc"
                                    << "b\r\nA\r\na";
        QTest::newRow("ascending, no duplicates") << "aSortAscRmDup"
                                                  << "A\r\nb";
        QTest::newRow("descending, no duplicates") << "aSortDescRmDup"
                                                   << "b\r\nA";
        // Deleting duplicates sorts as well: b stood first in the input and comes after A here.
        // Unlike the other rows the text keeps a final line break.
        QTest::newRow("delete duplicates") << "aDelDup"
                                           << "A\r\nb\r\n";
    }
    void sortCommandsRewriteTheWholeTextAsOneUndoableEdit() {
        QFETCH(QString, command);
        QFETCH(QString, expected);
        Harness h;
        OpenText(h, "b\r\nA\r\na\r\n");
        h.Trigger(command.toLatin1().constData());
        QCOMPARE(QString::fromStdString(h.EditorText()), expected);
        QCOMPARE(h.Window().Status().ModifiedText(), QString("Modified"));
        // One undo must bring back the whole text. It lacks the file's final break because the
        // editor's text did so from the start.
        h.Editor().undo();
        QCOMPARE(QString::fromStdString(h.EditorText()), QString("b\r\nA\r\na"));
    }

    void sortingASelectionOfWholeLinesDropsItsFinalBreak() {
        Harness h;
        OpenText(h, "c\r\nb\r\na\r\nz");
        // Bytes 0 to 9 are the three lines c, b and a with their breaks; z begins at 9. The
        // suffixes UL and L fit the overload that takes two integers, among others that take
        // pointers.
        h.Editor().SendScintilla(QsciScintillaBase::SCI_SETSEL, 0UL, 9L);
        h.Trigger("aSortAsc");
        // The sorted selection ends without a break, so its last line c runs into the unselected
        // z.
        QCOMPARE(QString::fromStdString(h.EditorText()), QString("a\r\nb\r\ncz"));
    }

    void caseAndBase64ChangeOnlyTheSelection() {
        Harness h;
        OpenText(h, "ab\xE9z Cd");
        h.Trigger("auppercase");  // nothing selected: the whole text; é (single byte) stays
        QCOMPARE(QString::fromStdString(h.EditorText()), QString("AB\xE9Z CD"));
        // The é is one byte here, so "CD" lies at 5 to 7; positions count bytes, not characters.
        h.Editor().SendScintilla(QsciScintillaBase::SCI_SETSEL, 5UL, 7L);
        h.Trigger("alowercase");
        QCOMPARE(QString::fromStdString(h.EditorText()), QString("AB\xE9Z cd"));
        // "AB" is two bytes, which Base64 turns into three letters and one padding sign, "QUI=".
        // The text behind the selection is left as it was.
        h.Editor().SendScintilla(QsciScintillaBase::SCI_SETSEL, 0UL, 2L);
        h.Trigger("abaseencode");
        QCOMPARE(QString::fromStdString(h.EditorText()), QString("QUI=\xE9Z cd"));
    }

    void asciiCodeInsertsTheLowByteOrComplains() {
        Harness h;
        OpenText(h, "xy");
        h.Editor().SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 1UL);
        // 321 is 256 + 65, and the low byte 65 is "A". It goes in at the caret, between x and y.
        h.ui.QueueInput("321");
        h.Trigger("aAsciiCode");
        QCOMPARE(QString::fromStdString(h.EditorText()), QString("xAy"));
        // What is no number gives an error message in place of an insertion.
        h.ui.QueueInput("sixty");
        h.Trigger("aAsciiCode");
        QCOMPARE(h.MessageTexts(), QStringList{"Please enter a valid integer value."});
        QCOMPARE(h.ui.messages[0].type, MessageType::Error);
        QCOMPARE(h.ui.inputBoxes.front(),
                 std::string("Insert ASCII Code as Charactor|Enter ASCII Code|"));
    }

    void numCountInsertsAColumnGoingOnPastTheLastLine() {
        Harness h;
        OpenText(h, "xx\r\nyy\r\n");
        // The caret's column, 1, sets where each number goes in on the lines below it.
        h.Editor().SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 1UL);
        // A range may run downwards: 3, 2, 1. Two lines take 3 and 2. The third number has no
        // line, so one is added and padded with a space up to column 1.
        h.ui.QueueInput("3-1");
        h.Trigger("aNumCount");
        QCOMPARE(QString::fromStdString(h.EditorText()), QString("x3x\r\ny2y\r\n 1"));
        QCOMPARE(h.ui.inputBoxes.back(),
                 std::string("Insert Numeric Count|Enter Number Range|0-10"));
        // A single number is not a range: a notice appears and the text stays as the first run
        // left it.
        h.ui.QueueInput("5");
        h.Trigger("aNumCount");
        QCOMPARE(h.MessageTexts(), QStringList{"Range not found, starting at 0"});
        QCOMPARE(h.ui.messages[0].type, MessageType::Information);
        QCOMPARE(QString::fromStdString(h.EditorText()), QString("x3x\r\ny2y\r\n 1"));
    }

    void codeLookUpsShowTheSelectionsCodeAndCharacter() {
        Harness h;
        OpenText(h, "A 66");
        h.Editor().SendScintilla(QsciScintillaBase::SCI_SETSEL, 0UL, 1L);
        h.Trigger("aASCIIvalue");
        h.Editor().SendScintilla(QsciScintillaBase::SCI_SETSEL, 2UL, 4L);
        h.Trigger("aGetCharforCode");
        // The results appear as the suggested text of an input box, so they can be copied from
        // there: the selected "A" gives 65 and the selected "66" gives B. The document itself is
        // not changed.
        QCOMPARE(h.ui.inputBoxes,
                 (std::vector<std::string>{"ASCII code value|ASCII code for A is|65",
                                           "ASCII Charactor value|ASCII charactor for 66 is|B"}));
        QCOMPARE(QString::fromStdString(h.EditorText()), QString("A 66"));
    }

    void deleteFieldWritesTheOutputOpensItAndMovesOn() {
        // Blocks of two lines split the five-line input and the four-line output, so the run has
        // to read beyond the block shown.
        Harness h(Harness::Blocks(2));
        OpenText(h, "a,b,c\r\nd,e\r\n,f\r\ng,h,i\r\nj,k,l\r\n");
        const std::string output = h.dir / "out.txt";
        QStringList seen;  // title, the three defaults, OK enabled, the counted fields
        h.dialogRunner.On<TdlgDelField>([&](TdlgDelField& d) {
            seen << d.windowTitle() << d.FieldCountBox()->text() << d.FieldNumberBox()->text()
                 << d.OutputBox()->text() << QString::number(d.OkButton()->isEnabled());
            d.DelimiterBox()->setText(",");
            // Setting the text in code does not move the focus out of the box, so the step for
            // leaving it is called by hand. It counts the fields of the first line, a,b,c, which
            // changes the count from 0 to 3.
            d.DelimiterLeft();
            seen << d.FieldCountBox()->text();
            d.FieldNumberBox()->setText("2");
            d.OutputBox()->setText(QString::fromStdString(output));
            // Accepts just if the button has become enabled by now; it was disabled when the
            // dialog opened without a delimiter.
            return d.OkButton()->isEnabled();
        });
        h.Trigger("adelfield");
        QCOMPARE(h.MessageTexts(), (QStringList{"5 Records processed successfully",
                                                "Would you like to open the output file?"}));
        // Checked before the entries are read by index; another size would mean that the dialog
        // did not run exactly once.
        QCOMPARE(seen.size(), 6);
        QCOMPARE(seen[0], QString("Delete Field"));
        QCOMPARE(seen[1], QString("0"));
        QCOMPARE(seen[2], QString("1"));
        QVERIFY(seen[3].endsWith("/output.txt"));
        QCOMPARE(seen[4], QString("0"));  // no delimiter yet
        // The first line has three fields; d,e joined with ,f completes a record.
        QCOMPARE(seen[5], QString("3"));
        QCOMPARE(h.ui.messages[0].type, MessageType::Plain);
        QCOMPARE(h.ui.progressTitles, std::vector<std::string>{"Processing Field Delete"});
        // Field 2 is gone, and each remaining field is followed by the delimiter, the last one
        // too. The short lines d,e and ,f were joined to d,e,f, which is written as d,f,.
        QCOMPARE(ReadFile(output), std::string("a,c,\r\nd,f,\r\ng,i,\r\nj,l,\r\n"));
        // No answer was queued for the question, and the output is opened. It is in edit mode
        // although the input was opened for reading.
        QCOMPARE(h.Docs().Current()->Filename(), output);
        QVERIFY(h.Docs().Current()->EditMode());
        // The final Next moved the output just opened on to its second block.
        QCOMPARE(h.ShownBlock(), std::make_pair(3LL, 2));
    }

    // "§" is two bytes in a UTF-8 document; the dialog counts and the run cuts at both.
    void deleteFieldTakesAWholeUtf8CharacterAsTheDelimiter() {
        Harness h;
        // In UTF-8 "§" is C2 A7 and "©" is C2 A9. They share their first byte, so a delimiter cut
        // down to one byte would also split inside "©" and give a wrong count.
        OpenText(h, "a§©§c\r\nd§e§f\r\n");
        const std::string output = h.dir / "out.txt";
        QString delimiter = "ab";
        QString counted;
        // The handler holds the delimiter by reference, so this one registration serves both runs:
        // first with "ab", then with the sign set below.
        h.dialogRunner.On<TdlgDelField>([&](TdlgDelField& d) {
            d.DelimiterBox()->setText(delimiter);
            d.DelimiterLeft();
            counted = d.FieldCountBox()->text();
            d.FieldNumberBox()->setText("2");
            d.OutputBox()->setText(QString::fromStdString(output));
            return true;
        });
        h.Trigger("adelfield");  // more than one character: refused, nothing written
        QCOMPARE(h.MessageTexts(), QStringList{"The delimiter must be one character"});
        QCOMPARE(h.ui.messages[0].type, MessageType::Error);
        QVERIFY(!quodex::testing::FileExists(output));

        h.ui.Clear();
        delimiter = QString::fromUtf8("§");
        // Ok goes to the summary and No to the question about opening, in the order in which the
        // two appear.
        h.ui.QueueAnswer(quodex::Answer::Ok);
        h.ui.QueueAnswer(quodex::Answer::No);
        h.Trigger("adelfield");
        QCOMPARE(counted, QString("3"));
        QCOMPARE(h.MessageTexts(), (QStringList{"2 Records processed successfully",
                                                "Would you like to open the output file?"}));
        // Whole characters are kept: "©" disappears as field 2 of the first line, and "§" follows
        // each field that is left.
        QCOMPARE(ReadFile(output), std::string("a§c§\r\nd§f§\r\n"));
    }

    void deleteFieldAnswersNoLeavesTheDocumentCurrent() {
        Harness h;
        OpenText(h, "a;b\r\n");
        const std::string output = h.dir / "out.txt";
        h.dialogRunner.On<TdlgDelField>([&](TdlgDelField& d) {
            d.DelimiterBox()->setText(";");
            d.FieldNumberBox()->setText(
                "9");  // lacking: the error names the line, then the summary
            d.OutputBox()->setText(QString::fromStdString(output));
            return true;
        });
        h.ui.QueueAnswer(quodex::Answer::Ok);
        h.ui.QueueAnswer(quodex::Answer::Ok);
        h.ui.QueueAnswer(quodex::Answer::No);
        h.Trigger("adelfield");
        QCOMPARE(h.MessageTexts(), (QStringList{"Error Deleting Field from record, Line:1",
                                                "1 Records processed successfully",
                                                "Would you like to open the output file?"}));
        // No second document was opened, and as the one record lacks field 9, nothing was written
        // from it.
        QCOMPARE(h.Docs().Count(), 1);
        QCOMPARE(ReadFile(output), std::string());
    }

    void deleteFieldNeedsTextAndAFile() {
        Harness h;
        // The first line is empty, so there are no fields to offer: the command stops before the
        // dialog is shown.
        OpenText(h, "\r\nsecond\r\n");
        bool asked = false;
        // The assignment notes that the dialog ran and also is the value returned; it must not
        // happen here.
        h.dialogRunner.On<TdlgDelField>([&](TdlgDelField&) { return asked = true; });
        h.Trigger("adelfield");
        QCOMPARE(h.MessageTexts(), QStringList{"You must open a file in read mode first"});
        QCOMPARE(h.ui.messages[0].type, MessageType::Error);
        QVERIFY(!asked);

        h.ui.Clear();
        // A new document has text but no file behind it. This time the dialog is shown and
        // accepted, and the run is turned down afterwards with a notice, not an error.
        h.Trigger("aFileNew");
        h.Type("a,b");
        h.dialogRunner.On<TdlgDelField>([&](TdlgDelField& d) {
            d.DelimiterBox()->setText(",");
            return true;
        });
        h.Trigger("adelfield");
        QCOMPARE(h.MessageTexts(), QStringList{"The file must open a file first?"});
        QCOMPARE(h.ui.messages[0].type, MessageType::Information);
    }
};

QTEST_MAIN(DataToolsTest)
#include "data_tools_test.moc"
