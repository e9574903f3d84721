// The caret's place in the whole file on the status bar: from the editor for a small document,
// from a count on another thread for one in blocks, whose line starts then make Goto Line a
// seek.
#include <QTest>

#include "app/documents.h"
#include "app/status_panels.h"
#include "editor/text_editor.h"
#include "engine/document_record.h"
#include "gui_fixture.h"

using quodex::testing::Harness;

namespace {

QString FilePosition(Harness& h) {
    return h.Window().Status().FilePositionText();
}

}  // namespace

class FilePositionTest : public QObject {
    Q_OBJECT
  private slots:
    void ASmallDocumentCountsFromTheEditor() {
        Harness h;
        QVERIFY(h.Window().OpenDocument(h.MakeFile("s.txt", Harness::Numbered(3)), false));
        h.Editor().setCursorPosition(1, 0);
        QTRY_COMPARE(FilePosition(h), QString("Line 2 of 3 (66%)"));
        h.Editor().setCursorPosition(2, 1);
        h.Type("x\r");
        QTRY_COMPARE(FilePosition(h), QString("Line 4 of 4 (100%)"));
    }

    void ADocumentInBlocksShowsTheCountOnceItEnds() {
        Harness h(Harness::Blocks(2));
        QVERIFY(h.Window().OpenDocument(h.MakeFile("b.txt", Harness::Numbered(10)), false));
        QTRY_COMPARE(FilePosition(h), QString("Line 1 of 10 (10%)"));
        h.Trigger("anext");
        QTRY_COMPARE(FilePosition(h), QString("Line 3 of 10 (30%)"));
    }

    void TheCountsLineStartsServeGotoLine() {
        Harness h(Harness::Blocks(1000));
        std::string text;
        for (int i = 1; i <= 200000; ++i)
            text += std::to_string(i) + "\n";
        QVERIFY(h.Window().OpenDocument(h.MakeFile("big.txt", text), false));
        QTRY_COMPARE(FilePosition(h), QString("Line 1 of 200000 (0%)"));
        const auto& doc = h.Docs().Current();
        QVERIFY(doc->LineCheckpoints().Size() >= 3);
        QVERIFY(doc->LocateRange(quodex::LineNumber(150000), quodex::LineNumber(150001)).ok());
        QVERIFY(doc->Lines().JoinedText().substr(0, 14) == "150000\n150001");
    }
};

QTEST_MAIN(FilePositionTest)
#include "file_position_test.moc"
