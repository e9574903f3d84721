// The hex view over a byte store: what each row shows, typing in both panes and both modes,
// selection with the keys and the mouse, the clipboard, undo, a file cut short by another
// program, and data too large for an int of rows.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hex/byte_store.h"
#include "hex/hex_view.h"
#include "temp_dir.h"

using quodex::ByteSpan;
using quodex::ByteStore;
using quodex::gui::HexView;
using Pane = quodex::gui::HexView::Pane;

namespace {

// Three rows: plain text, bytes the translations read differently, and a short last row.
const std::string kForty =
    std::string("Quodex hex view!") +
    std::string("\x00\x09\x0D\x0A\x1F\x20\x7E\x7F\x80\x8A\xA9\xB0\xD0\xE9\xF0\xFF", 16) +
    "01234567";

// A store over a file (or over bytes in memory) shown in a view.
struct Viewed {
    // With inFile the bytes go to disk first and the store opens that file; otherwise path only
    // names a file that is not created. The path initialiser uses dir, which works because dir is
    // declared before path.
    explicit Viewed(const std::string& bytes, bool inFile = true) : path(dir / "data.bin") {
        if (inFile) {
            quodex::testing::WriteFile(path, bytes);
            Open();
        } else {
            // FromBytes takes unsigned bytes, so the string is copied into a vector. Its length
            // goes with it, and zero bytes inside the data survive.
            store = std::make_unique<ByteStore>(
                ByteStore::FromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
        }
        Show();
    }
    // A file that is already there.
    explicit Viewed(std::string existing, std::nullptr_t) : path(std::move(existing)) {
        // The nullptr argument keeps this constructor apart from the first one, which would take a
        // lone string as the contents of a new file. The caller owns the file and must keep it
        // until the view and the store are gone.
        Open();
        Show();
    }

    // Must run before Show, which hands the store's address to the view. A failed open ends the
    // program, because a QVERIFY here would only return from the helper and leave the test running
    // without a store.
    void Open() {
        quodex::Result<ByteStore> opened = ByteStore::Open(path);
        if (!opened)
            qFatal("%s", opened.error().c_str());
        // The store is moved to the heap so that its address stays the same for as long as the
        // view points to it.
        store = std::make_unique<ByteStore>(std::move(opened.value()));
    }
    void Show() {
        // The fixed size limits how many rows fit. The test with 64 GiB of data relies on fewer
        // than 40 of them, and the mouse tests need rows 0 to 2 to be on screen.
        view.resize(720, 400);
        view.SetStore(store.get());
        view.show();
    }

    // Reads the whole store into memory, edits included, so it suits only small data. A failed
    // read comes back as text, which makes the next comparison fail and print the reason.
    std::string Data() const {
        quodex::Result<std::vector<std::uint8_t>> bytes = store->Read(0, store->Size());
        return bytes ? std::string(bytes.value().begin(), bytes.value().end())
                     : "failed: " + bytes.error();
    }
    // The same bytes as a QByteArray, whose left() lets a test compare just the front of the data,
    // and whose comparison takes in zero bytes.
    QByteArray Bytes() const { return QByteArray::fromStdString(Data()); }
    // Keys go to the view itself, while the mouse tests send their events to the viewport, the
    // child widget that receives them in a scroll area.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&view, key, modifiers);
    }
    // Characters as a keyboard types them, whatever the key.
    void Type(const QString& text) {
        for (const QChar c : text) {
            // Key code 0 leaves only the text to go by, so characters such as é and € need no key
            // of their own. sendEvent delivers at once, and the edit is done when Type returns.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&view, &press);
        }
    }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // view goes before the store it points to, and the store before the directory that holds its
    // file.
    quodex::testing::TempDir dir;
    std::string path;
    std::unique_ptr<ByteStore> store;
    HexView view;
};

// Base 16 without a prefix, used for row numbers in failure messages: 255 gives "ff".
std::string Hex(std::uint64_t value) {
    return QString::number(value, 16).toStdString();
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot named before that ending. The tests build their own Viewed, so no bytes, caret or undo
// steps pass from one to the next.
class HexViewTest : public QObject {
    Q_OBJECT
  private slots:
    // QFETCH and QTEST look the columns up by name while the test runs, so a column renamed here
    // has to be renamed in the test as well.
    void RowsShowOffsetsHexAndCharacters_data() {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("characters");
        const QString textHex = "51 75 6F 64 65 78 20 68 65 78 20 76 69 65 77 21";
        // The first of these bytes is zero, which is why kForty gives the length 16 for this row:
        // a plain literal would end at once.
        const QString mixedHex = "00 09 0D 0A 1F 20 7E 7F 80 8A A9 B0 D0 E9 F0 FF";
        const QString lastHex = "30 31 32 33 34 35 36 37";
        QTest::newRow("Windows text")
            << "Windows" << 0 << "0x00000000" << textHex << "Quodex hex view!";
        // Bytes 00 to 1F and 7F show as dots, while 20 shows as a real space. From 80 on the
        // translation decides: 80 is the euro sign here.
        QTest::newRow("Windows controls and upper half")
            << "Windows" << 1 << "0x00000010" << mixedHex << QStringLiteral("..... ~.€Š©°Ðéðÿ");
        // Row 2 starts at 2 * 16 = 32, or 0x20, and holds the last 8 of the 40 bytes. Neither text
        // is padded to the width of a full row.
        QTest::newRow("Windows short last row")
            << "Windows" << 2 << "0x00000020" << lastHex << "01234567";
        QTest::newRow("Macintosh text")
            << "Macintosh" << 0 << "0x00000000" << textHex << "Quodex hex view!";
        QTest::newRow("Macintosh controls and upper half")
            << "Macintosh" << 1 << "0x00000010" << mixedHex
            << QStringLiteral("..... ~.Ää©∞–È\uF8FFˇ");
        QTest::newRow("Macintosh short last row")
            << "Macintosh" << 2 << "0x00000020" << lastHex << "01234567";
    }
    void RowsShowOffsetsHexAndCharacters() {
        QFETCH(QString, translation);
        QFETCH(int, row);
        Viewed v(kForty);
        // 40 / 16 + 1 = 3 rows.
        QCOMPARE(v.view.RowCount(), 3u);
        QVERIFY(v.view.SetTranslation(translation));
        QCOMPARE(v.view.Translation(), translation);
        // An unknown name is refused and must leave the translation that was set before in force.
        QVERIFY(!v.view.SetTranslation("Klingon"));
        QCOMPARE(v.view.Translation(), translation);
        const quodex::gui::HexRowText text = v.view.RowText(static_cast<std::uint64_t>(row));
        QVERIFY(text.readable);
        // QTEST compares with the named column of the current data row, so the expected texts need
        // no QFETCH.
        QTEST(text.offset, "offset");
        QTEST(text.hex, "hex");
        QTEST(text.characters, "characters");
        // The paint reads the same rows: it must not fail on any of them.
        QSignalSpy failed(&v.view, &HexView::readFailed);
        // Grabbing draws the view at once. A failed read is only reported later from the event
        // loop, so the events have to be processed before the count of 0 means anything.
        v.view.grab();
        QCoreApplication::processEvents();
        QCOMPARE(failed.count(), 0);
    }

    void TypedHexDigitsEditTheByteAtTheCaret_data() {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<QByteArray>("afterFirstDigit");
        QTest::addColumn<QByteArray>("typed");
        // Byte 5 is 'x' (0x78): overwriting keeps its low nibble until the second digit.
        QTest::newRow("overwrite") << false << QByteArray("Quode\x48") << QByteArray("QuodeA hex");
        // The first digit puts in a new byte 0x40 ahead of the 'x', and the second fills its low
        // nibble to make 0x41, 'A'. The 'x' moves from offset 5 to 6.
        QTest::newRow("insert") << true << QByteArray("Quode\x40x") << QByteArray("QuodeAx hex");
    }
    void TypedHexDigitsEditTheByteAtTheCaret() {
        QFETCH(bool, insert);
        QFETCH(QByteArray, afterFirstDigit);
        QFETCH(QByteArray, typed);
        Viewed v(kForty);
        // The spy starts after the store is set, so it counts the edits alone.
        QSignalSpy changed(&v.view, &HexView::changed);
        if (insert)
            v.Key(Qt::Key_Insert);
        // The view starts in overwrite mode, and the Insert key switches it.
        QCOMPARE(v.view.InsertMode(), insert);
        v.view.SetSelection(5, 0);
        v.Key(Qt::Key_4);
        QCOMPARE(v.Bytes().left(afterFirstDigit.size()), afterFirstDigit);
        // After one digit the caret is still on byte 5, halfway through it. Only the second digit
        // moves it on to 6.
        QCOMPARE(v.view.CaretOffset(), 5u);
        v.Key(Qt::Key_1);
        QCOMPARE(v.Bytes().left(typed.size()), typed);
        // Two digits make one byte, so inserting gives 41 bytes and overwriting leaves 40.
        QCOMPARE(v.Data().size(), kForty.size() + (insert ? 1 : 0));
        QCOMPARE(v.view.CaretOffset(), 6u);
        // Both digits report a change, although they edit the same byte.
        QCOMPARE(changed.count(), 2);
        QVERIFY(v.view.Modified());
        // Both modes mark the same span, one byte at offset 5. Bytes pushed along by an insertion
        // do not count as changed.
        QCOMPARE(v.store->ChangedSpans(0, v.store->Size()), (std::vector<ByteSpan>{{5, 1}}));

        // Undo restores the file's bytes and selects them; redo brings the typing back.
        v.Key(Qt::Key_Z, Qt::ControlModifier);
        // Two undos take back both digits. The view then counts as unmodified again, because the
        // data is back to what the file holds.
        v.Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(v.Data(), kForty);
        QVERIFY(!v.view.Modified());
        QVERIFY(v.store->ChangedSpans(0, v.store->Size()).empty());
        QCOMPARE(v.view.SelectionStart(), 5u);
        // An undone insertion leaves no byte to select, so only the caret returns to 5. An undone
        // overwrite selects the one byte it restored.
        QCOMPARE(v.view.SelectionLength(), insert ? 0u : 1u);
        v.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        v.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(v.Bytes().left(typed.size()), typed);
        QVERIFY(!v.view.CanRedo());
    }

    void TypedCharactersGoThroughTheTranslation() {
        Viewed v(kForty);
        // Tab moves the caret from the hex pane, where it starts, to the characters.
        v.Key(Qt::Key_Tab);
        QCOMPARE(v.view.CaretPane(), Pane::Characters);
        v.view.SetSelection(3, 0);
        QVERIFY(v.view.SetTranslation("Macintosh"));
        // In the Macintosh translation é is byte 8E, where Windows would have E9. The two
        // characters overwrite 'd' and 'e' at offsets 3 and 4, and the caret ends at 5.
        v.Type(QStringLiteral("éZ"));
        QCOMPARE(v.Data().substr(0, 6), std::string("Quo\x8EZx"));
        QCOMPARE(v.view.CaretOffset(), 5u);
        // A character with no byte in the translation types nothing; hex digits are characters.
        QVERIFY(v.view.SetTranslation("ASCII"));
        // ASCII has no euro sign, so the caret stays at 5 and the '4' lands there as the character
        // 0x34, in place of 'x'.
        v.Type(QStringLiteral("€4"));
        QCOMPARE(v.Data().substr(0, 7), std::string("Quo\x8EZ4 "));
        v.Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(v.view.CaretPane(), Pane::Hex);
        // In the hex pane a letter that is no digit types nothing.
        v.Type("g");
        // The caret was at 6, so a "g" taken as input would have changed the space there or the
        // size.
        QCOMPARE(v.Data().size(), kForty.size());
        QCOMPARE(v.Data()[6], ' ');
    }

    // Run in both panes, because a key has to move by whole bytes in either, although a byte takes
    // two digits in one and a single character in the other.
    void ShiftAndTheMovesSelect_data() {
        QTest::addColumn<bool>("characterPane");
        QTest::newRow("hex pane") << false;
        QTest::newRow("character pane") << true;
    }
    void ShiftAndTheMovesSelect() {
        QFETCH(bool, characterPane);
        Viewed v(kForty);
        if (characterPane)
            v.Key(Qt::Key_Tab);
        v.view.SetSelection(2, 0);
        // Created after SetSelection, so that the count of 3 belongs to the three key presses.
        QSignalSpy selection(&v.view, &HexView::selectionChanged);
        for (int i = 0; i < 3; ++i)
            v.Key(Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(selection.count(), 3);
        QCOMPARE(v.view.SelectionStart(), 2u);
        QCOMPARE(v.view.SelectionLength(), 3u);
        QCOMPARE(v.view.CaretOffset(), 5u);
        // Bytes 2 to 4 are "ode". SelectionAsHex gives the digits without spaces, unlike the text
        // that copying from the hex pane makes.
        QCOMPARE(v.view.SelectionAsHex().value(), QString("6F6465"));
        v.Key(Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(v.view.SelectionLength(), 2u);
        v.Key(Qt::Key_Down, Qt::ShiftModifier);
        // Left took the caret back to 4, and Down adds one row of 16 to reach 20. With the anchor
        // still at 2 that selects 18 bytes.
        QCOMPARE(v.view.SelectionLength(), 18u);
        v.Key(Qt::Key_End, Qt::ShiftModifier);
        // End stops on the last byte of the caret's row, 31 for the row from 16 to 31. Offset 32
        // would already belong to the next row.
        QCOMPARE(v.view.CaretOffset(), 31u);
        v.Key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        // The anchor stays at 2 while the caret passes it to 0, so the selection turns round and
        // covers bytes 0 and 1.
        QCOMPARE(v.view.SelectionStart(), 0u);
        QCOMPARE(v.view.SelectionLength(), 2u);
        v.Key(Qt::Key_End, Qt::ControlModifier);
        // Without Shift the selection is dropped. The caret may stand at 40, one past the last
        // byte, which is where appended bytes go.
        QCOMPARE(v.view.CaretOffset(), 40u);
        QCOMPARE(v.view.SelectionLength(), 0u);
        v.Key(Qt::Key_Down);
        // There is no row below, so Down leaves the caret where it is.
        QCOMPARE(v.view.CaretOffset(), 40u);
        v.Key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(v.view.SelectionStart(), 0u);
        QCOMPARE(v.view.SelectionLength(), 40u);
        QCOMPARE(v.view.CaretPane(), characterPane ? Pane::Characters : Pane::Hex);
    }

    void ClickPlacesTheCaretInThePaneAndShiftOrDragSelects() {
        Viewed v(kForty);
        // Byte 19 is the fourth in row 1. ByteRect answers in viewport coordinates, so its centre
        // can be clicked directly.
        const QRect character = v.view.ByteRect(19, Pane::Characters);
        QVERIFY(!character.isEmpty());
        QTest::mouseClick(v.view.viewport(), Qt::LeftButton, {}, character.center());
        QCOMPARE(v.view.CaretPane(), Pane::Characters);
        QCOMPARE(v.view.CaretOffset(), 19u);
        // Shift keeps the anchor at 19 although the click falls in the other pane: 35 - 19 = 16
        // bytes are selected, and the caret changes to the hex pane.
        QTest::mouseClick(v.view.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          v.view.ByteRect(35, Pane::Hex).center());
        QCOMPARE(v.view.CaretPane(), Pane::Hex);
        QCOMPARE(v.view.SelectionStart(), 19u);
        QCOMPARE(v.view.SelectionLength(), 16u);

        QTest::mousePress(v.view.viewport(), Qt::LeftButton, {},
                          v.view.ByteRect(1, Pane::Hex).center());
        // Built by hand so that the left button counts as held during the move, which makes it a
        // drag.
        QMouseEvent move(QEvent::MouseMove, v.view.ByteRect(4, Pane::Hex).center(),
                         v.view.viewport()->mapToGlobal(v.view.ByteRect(4, Pane::Hex).center()),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v.view.viewport(), &move);
        QTest::mouseRelease(v.view.viewport(), Qt::LeftButton, {},
                            v.view.ByteRect(4, Pane::Hex).center());
        // The byte under the pointer at the end is not included: from 1 to 4 selects bytes 1, 2
        // and 3.
        QCOMPARE(v.view.SelectionStart(), 1u);
        QCOMPARE(v.view.SelectionLength(), 3u);
    }

    void DeleteAndBackspace_data() {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<bool>("backspace");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("caret");
        // Without a selection, overwrite mode never removes a byte: Delete leaves data and caret
        // alone, and Backspace only moves the caret.
        QTest::newRow("overwrite Delete keeps the size")
            << false << false << 2 << 0 << QByteArray("ABCDEFGH") << 2;
        QTest::newRow("overwrite Backspace steps back")
            << false << true << 2 << 0 << QByteArray("ABCDEFGH") << 1;
        // A selection is removed even in overwrite mode, so the size does change here: "CDE" goes
        // and five bytes remain.
        QTest::newRow("overwrite selection")
            << false << false << 2 << 3 << QByteArray("ABFGH") << 2;
        QTest::newRow("insert Delete") << true << false << 2 << 0 << QByteArray("ABDEFGH") << 2;
        QTest::newRow("insert Backspace") << true << true << 2 << 0 << QByteArray("ACDEFGH") << 1;
        // Backspace with a selection removes just that, and not the 'B' before it too.
        QTest::newRow("insert selection") << true << true << 2 << 3 << QByteArray("ABFGH") << 2;
        // At either end of the data there is no byte to remove in that direction, so this row and
        // the next expect no change.
        QTest::newRow("insert Backspace at the start")
            << true << true << 0 << 0 << QByteArray("ABCDEFGH") << 0;
        QTest::newRow("insert Delete at the end")
            << true << false << 8 << 0 << QByteArray("ABCDEFGH") << 8;
    }
    void DeleteAndBackspace() {
        QFETCH(bool, insert);
        QFETCH(bool, backspace);
        QFETCH(int, start);
        QFETCH(int, length);
        // These edits need no file, so the bytes are held in memory.
        Viewed v("ABCDEFGH", false);
        v.view.SetInsertMode(insert);
        v.view.SetSelection(static_cast<std::uint64_t>(start), static_cast<std::uint64_t>(length));
        v.Key(backspace ? Qt::Key_Backspace : Qt::Key_Delete);
        QTEST(v.Bytes(), "data");
        QTEST(static_cast<int>(v.view.CaretOffset()), "caret");
        QCOMPARE(v.view.SelectionLength(), 0u);
    }

    void ClipboardAndHexReplacement() {
        Viewed v("ABCDEFGH", false);
        QClipboard* clipboard = QApplication::clipboard();
        v.view.SetSelection(0, 3);
        QCOMPARE(v.view.SelectionAsHex().value(), QString("414243"));
        v.Key(Qt::Key_C, Qt::ControlModifier);
        // The caret's pane decides the form of the copy: spaced digit pairs from the hex pane,
        // text from the characters.
        QCOMPARE(clipboard->text(), QString("41 42 43"));
        v.Key(Qt::Key_Tab);
        v.Key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QString("ABC"));
        v.Key(Qt::Key_Tab);

        // Hex digits pasted in the hex pane replace the selection and are selected.
        clipboard->setText("41 42");
        v.view.SetSelection(4, 3);
        // Three bytes, "EFG", give way to two, so the data shrinks from 8 bytes to 7 although the
        // view is in overwrite mode.
        v.Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(v.Data(), std::string("ABCDABH"));
        QCOMPARE(v.view.SelectionStart(), 4u);
        QCOMPARE(v.view.SelectionLength(), 2u);
        clipboard->setText("4G");
        // One bad digit refuses the whole paste. Were the leading 4 taken, the data would differ.
        QVERIFY(!v.view.Paste());
        QCOMPARE(v.Data(), std::string("ABCDABH"));
        // In overwrite mode, with nothing selected, pasted bytes overwrite.
        clipboard->setText("7a\r\n7A");
        // The line break between the pairs is skipped and both cases of digit are read, so two
        // bytes 7A, "zz", replace the first two.
        v.view.SetSelection(0, 0);
        QVERIFY(v.view.Paste());
        QCOMPARE(v.Data(), std::string("zzCDABH"));
        // Text in the character pane, in insert mode, goes in through the translation.
        v.view.SetInsertMode(true);
        v.Key(Qt::Key_Tab);
        // The translation is still the one the view starts with, and it turns the euro sign into
        // byte 80. Offset 7 is the end of the data, so both bytes are appended.
        clipboard->setText(QStringLiteral("x€"));
        v.view.SetSelection(7, 0);
        QVERIFY(v.view.Paste());
        QCOMPARE(v.Data(), std::string("zzCDABHx\x80"));
        v.view.SetSelection(0, 2);
        v.Key(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QString("zz"));
        QCOMPARE(v.Data(), std::string("CDABHx\x80"));

        // White space may fall anywhere, even inside a pair: the digits run together as 4142,
        // "AB". Nothing is selected after the cut, so they go in at offset 0. The second argument
        // names the undo step.
        QVERIFY(v.view.ReplaceSelectionByHex("4 14\t2", "Hex").ok());
        QCOMPARE(v.Data(), std::string("ABCDABHx\x80"));
        QCOMPARE(v.store->UndoDescription(), std::string("Hex"));
        // An odd number of digits, a letter that is no digit, and two texts with no digits at all.
        // None may alter the data, or the next comparison would fail.
        for (const char* bad : {"414", "41 4Z", "", " "})
            QVERIFY2(!v.view.ReplaceSelectionByHex(bad).ok(), bad);
        // The bytes put in last are still selected, so this removes "AB" again.
        QVERIFY(v.view.DeleteSelection().ok());
        QCOMPARE(v.Data(), std::string("CDABHx\x80"));
        QCOMPARE(v.store->UndoDescription(), std::string("Delete Selection"));
        QVERIFY(v.view.Undo());
        QCOMPARE(v.view.SelectionStart(), 0u);
        QCOMPARE(v.view.SelectionLength(), 2u);
    }

    void AFileCutShortByAnotherProgramReportsOnceAndShowsOffsetsOnly() {
        Viewed v(kForty);
        QSignalSpy failed(&v.view, &HexView::readFailed);
        // The store is already open and expects 40 bytes. Row 1 starts at 16, beyond the 10 that
        // are left.
        std::filesystem::resize_file(v.path, 10);
        const quodex::gui::HexRowText row = v.view.RowText(1);
        QVERIFY(!row.readable);
        QCOMPARE(row.offset, QString("0x00000010"));
        QVERIFY(row.hex.isEmpty());
        QVERIFY(row.characters.isEmpty());
        QCOMPARE(failed.count(), 0);  // never from inside the read
        // The report is queued, so it arrives only once events are processed.
        QCoreApplication::processEvents();
        QCOMPARE(failed.count(), 1);
        QVERIFY(!failed.front().front().toString().isEmpty());

        // Painting, selecting, copying and typing go on without a crash or a second report.
        v.view.grab();
        v.view.SetSelection(0, 3);
        // Bytes 0 to 2 are still in the shortened file, yet reading them is expected to fail too,
        // and with it the copy.
        QVERIFY(!v.view.SelectionAsHex().ok());
        QVERIFY(!v.view.Copy().ok());
        v.Key(Qt::Key_4);  // overwriting needs the byte's other nibble: nothing is typed
        v.view.SetInsertMode(true);
        v.view.SetSelection(0, 0);
        v.Key(Qt::Key_4);
        v.Key(Qt::Key_1);
        // Typing an inserted byte needs nothing read from the file. The store still counts the 40
        // bytes it had when opened, so the new size is 41 and not 11.
        QCOMPARE(v.store->Size(), kForty.size() + 1);
        v.view.grab();
        QCoreApplication::processEvents();
        QCOMPARE(failed.count(), 1);
    }

    // Rows past an int: the scroll bar works in shares of the data, the keys and the arrows
    // still move by rows, and the offsets widen to fit.
    void DataOfManyGigabytesScrollsToItsEnd() {
        // Declared before the view, so the file is still there when the view and the store are
        // destroyed.
        quodex::testing::TempDir dir;
        const std::string path = dir / "sparse.bin";
        const std::uint64_t size = std::uint64_t{64} << 30;
        quodex::testing::WriteFile(path, "");
        std::error_code error;
        // The file is grown without writing its bytes, so it needs little disk space where sparse
        // files exist. With the error code a refusal skips the test instead of throwing.
        std::filesystem::resize_file(path, size, error);
        if (error)
            QSKIP("no sparse file of 64 GiB here");
        Viewed v(path, nullptr);
        QSignalSpy failed(&v.view, &HexView::readFailed);
        // 2^36 bytes make 2^32 full rows, and one empty row follows for the caret at the end:
        // 4294967297, too many even for 32 unsigned bits.
        const std::uint64_t rows = size / 16 + 1;
        QCOMPARE(v.view.RowCount(), rows);
        QScrollBar* bar = v.view.verticalScrollBar();

        v.Key(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(v.view.CaretOffset(), size);
        QCOMPARE(bar->value(), bar->maximum());
        // Offsets have at least 8 digits. 2^36 needs 10, and the row before it is padded with a
        // zero to the same width.
        QCOMPARE(v.view.RowText(rows - 1).offset, QString("0x1000000000"));
        QCOMPARE(v.view.RowText(rows - 2).offset, QString("0x0FFFFFFFF0"));
        QCOMPARE(v.view.RowText(rows - 2).hex,
                 QString("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
        const std::uint64_t lastTop = v.view.TopRow();
        // The top row must leave the last row visible, and fewer than 40 rows fit in the view.
        QVERIFY2(lastTop > rows - 40 && lastTop < rows, Hex(lastTop).c_str());

        v.Key(Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(v.view.TopRow(), 0u);
        QCOMPARE(bar->value(), 0);
        // The bar's int value has at most 2^31 positions for 2^32 rows, so one position stands for
        // two rows or more. A single step must still move by exactly one row.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(v.view.TopRow(), 1u);
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(v.view.TopRow(), 0u);
        bar->setValue(bar->maximum() / 2);
        // Halfway along the bar should be about halfway through the rows. The margin of 16 rows
        // allows for rounding in the conversion.
        const std::uint64_t middle = lastTop / 2;
        QVERIFY2(v.view.TopRow() + 16 > middle && v.view.TopRow() < middle + 16,
                 Hex(v.view.TopRow()).c_str());
        v.view.SetSelection(size / 2, 0);
        v.Key(Qt::Key_PageDown, Qt::ShiftModifier);
        // The selection starts at a row boundary and a page is a whole number of rows, so its
        // length has to be a multiple of 16.
        QVERIFY(v.view.SelectionLength() > 0 && v.view.SelectionLength() % 16 == 0);
        v.view.grab();
        QCoreApplication::processEvents();
        QCOMPARE(failed.count(), 0);
    }
};

// Supplies a main with a QApplication, which widgets and the clipboard need. The class is defined
// in a source file, so its moc output has to be included below.
QTEST_MAIN(HexViewTest)
#include "hex_view_test.moc"
