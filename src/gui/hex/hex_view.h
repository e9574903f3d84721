#pragma once

#include <QAbstractScrollArea>
#include <QRect>
#include <QString>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/result.h"
#include "hex/char_translation.h"
#include "hex/hex_text.h"
#include "hex/offset_format.h"

namespace quodex {
class ByteStore;
}

namespace quodex::gui {

// The hex control: the bytes of a ByteStore in rows of 16, with an offset column, a hexadecimal
// pane and a character pane read through a translation, edited with the keyboard, the mouse and
// the clipboard. The store belongs to whoever gives it; the view only reads and edits it, and
// reads no more of it than the rows on screen, so a file of many gigabytes costs a keystroke or
// a paint no more than a small one.
//
// The caret is a position between bytes, 0 to Size() (the end, where typing appends); the byte
// "at the caret" is the one after it. The selection runs from an anchor to the caret.
// Editing:
// - Overwrite mode (the default) never changes the size by typing: a hex digit replaces the
//   high, then the low nibble of the byte at the caret, a character replaces the byte; at the
//   end of the data both append. Typing over a selection types at its start.
// - Insert mode: the first hex digit inserts a new byte (its low nibble 0), the second sets its
//   low nibble; a character inserts its byte; typing over a selection replaces it.
// - Delete and Backspace remove a selection in either mode. With nothing selected, in insert
//   mode Delete removes the byte at the caret and Backspace the one before it; in overwrite mode
//   Delete does nothing (it would change the size) and Backspace steps back one byte.
// - Copy puts the selection on the clipboard as the pane with the caret shows it: digits
//   ("41 42 43") from the hex pane, text through the translation from the character pane.
//   Paste takes the same back (blanks between digits ignored), replaces the selection and
//   selects what it put in; in overwrite mode with nothing selected it overwrites from the caret.
// The vertical scroll bar counts rows while their number fits in an int; past that its positions
// are shares of the data, and its arrows and page area still move by whole rows.
class HexView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    enum class Pane { Hex, Characters };
    static constexpr int kBytesPerRow = 16;
    // The most bytes Copy and Cut put on the clipboard: a whole huge file would not fit in
    // memory three times over as text.
    static constexpr std::uint64_t kClipboardLimit = std::uint64_t{16} << 20;

    explicit HexView(QWidget* parent = nullptr);
    ~HexView() override;

    // Shows store (none: an empty view) from its start, caret and selection at 0.
    void SetStore(ByteStore* store);
    ByteStore* Store() const { return store_; }
    // After others edited the store: keeps the caret and selection in the data and repaints.
    void Refresh();

    std::uint64_t SelectionStart() const;
    std::uint64_t SelectionLength() const;
    // Selects length bytes from offset, the caret after them; both are kept in the data.
    void SetSelection(std::uint64_t offset, std::uint64_t length);
    std::uint64_t CaretOffset() const { return caret_; }
    Pane CaretPane() const { return pane_; }
    void SetCaretPane(Pane pane);

    Result<std::vector<std::uint8_t>> SelectedBytes() const;
    // Two upper-case digits a byte, nothing between them: "414243".
    Result<QString> SelectionAsHex() const;
    // One step of undo, described by description; the new bytes end up selected.
    Status ReplaceSelection(std::span<const std::uint8_t> bytes, const std::string& description);
    // The bytes of hexadecimal digits (blanks between them ignored) replace the selection.
    Status ReplaceSelectionByHex(const QString& text, const std::string& description = "Replace");
    Status DeleteSelection(const std::string& description = "Delete Selection");

    bool CanUndo() const;
    bool CanRedo() const;
    // Each selects the bytes the step brought back; false when there was no step.
    bool Undo();
    bool Redo();
    Status Cut();
    Status Copy();
    Status Paste();
    void SelectAll();

    // One of kCharTranslationNames; false, and nothing changed, for any other name.
    bool SetTranslation(const QString& name);
    QString Translation() const;
    CharTranslation TranslationKind() const { return translation_; }
    const OffsetFormat& Offsets() const { return offsetFormat_; }
    void SetRulerVisible(bool visible);
    bool RulerVisible() const { return rulerVisible_; }
    bool InsertMode() const { return insertMode_; }
    void SetInsertMode(bool insert);
    bool Modified() const;

    // Rows of the data: the last one holds the end, so data filling its rows has an empty one
    // after them to append in.
    std::uint64_t RowCount() const;
    std::uint64_t TopRow() const { return topRow_; }
    void ScrollToRow(std::uint64_t row);
    // The text of a row exactly as the view paints it (reading it as a paint does).
    HexRowText RowText(std::uint64_t row);
    // Where the byte at offset is drawn in pane, in the viewport; empty when it is not shown.
    QRect ByteRect(std::uint64_t offset, Pane pane) const;

  signals:
    // The data was edited through the view, or an edit undone or redone.
    void changed();
    void selectionChanged();
    // The caret moved, or went to the other pane.
    void caretMoved();
    // Bytes of the store could not be read (its file was cut short by another program): the
    // rows concerned show only their offset. Sent once per store, from the event loop, never
    // from inside a paint, so a receiver may show a message box.
    void readFailed(QString text);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    // Where things are drawn, in pixels of the content (before horizontal scrolling).
    struct Layout {
        int charWidth = 0;
        int lineHeight = 0;
        int ascent = 0;
        int offsetX = 0;
        int offsetWidth = 0;
        int hexX = 0;
        int charsX = 0;
        int contentWidth = 0;
        int rulerHeight = 0;
    };
    // Rows read at once for a paint; bytes holds those of the rows that reach into the data.
    struct ShownRows {
        std::uint64_t firstRow = 0;
        std::vector<std::uint8_t> bytes;
        std::vector<char> readable;  // one a row
        std::vector<char> changed;   // one a byte
    };

    Layout MakeLayout() const;
    ShownRows ReadRows(std::uint64_t firstRow, std::uint64_t count, bool withChanges);
    HexRowText TextOf(const ShownRows& rows, std::uint64_t index) const;
    void PaintRuler(QPainter& painter, const Layout& layout) const;
    void PaintRow(QPainter& painter, const Layout& layout, const ShownRows& rows,
                  std::uint64_t index) const;
    void ReportReadFailure(const std::string& text);

    int VisibleRows() const;
    std::uint64_t MaxTopRow() const;
    bool ScrollsByRow() const;
    int ScrollValueOf(std::uint64_t row) const;
    std::uint64_t RowOfScrollValue(int value) const;
    void UpdateScrollBars();
    void OnScrollAction(int action);
    void OnScrollValue(int value);
    void EnsureCaretVisible();

    // Sets the caret and the anchor (kept in the data), shows the caret and tells listeners.
    void Place(std::uint64_t caret, std::uint64_t anchor, bool lowNibble = false);
    void MoveCaret(std::uint64_t caret, bool extend);
    bool HandleShortcut(QKeyEvent* event);
    bool HandleMove(QKeyEvent* event);
    bool HandleTyping(QKeyEvent* event);
    void DeleteKey(bool backspace);
    void TypeHexDigit(int value);
    void TypeCharacter(char32_t character);
    std::uint64_t OffsetAt(QPoint point, Pane pane) const;
    Pane PaneAt(QPoint point) const;
    // After an edit: the size may have changed, the caret goes where the edit left it.
    void Edited(std::uint64_t caret, std::uint64_t anchor, bool lowNibble = false);
    std::uint64_t DataSize() const;

    ByteStore* store_ = nullptr;
    OffsetFormat offsetFormat_;
    CharTranslation translation_ = CharTranslation::Windows;
    bool rulerVisible_ = true;
    bool insertMode_ = false;
    std::uint64_t caret_ = 0;
    std::uint64_t anchor_ = 0;
    // In the hex pane, the next digit typed sets the low nibble of the byte at the caret.
    bool lowNibble_ = false;
    Pane pane_ = Pane::Hex;
    std::uint64_t topRow_ = 0;
    bool syncingScrollBar_ = false;
    bool dragging_ = false;
    int wheelRemainder_ = 0;
    bool readFailureReported_ = false;
};

}  // namespace quodex::gui
