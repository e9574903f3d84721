// The hex view's input: the caret and the selection moved by the mouse and the keys, the panes
// and modes, typing in either pane, deleting, and the clipboard and undo keys.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

#include "common/hex_digit.h"
#include "hex/byte_store.h"
#include "hex/hex_view.h"

namespace quodex::gui {

namespace {

// The row size as a 64-bit unsigned value, so the offset arithmetic below is not mixed with int.
constexpr std::uint64_t kRow = HexView::kBytesPerRow;

}  // namespace

// The caret and the anchor are each cut to the data size, so callers may pass positions past the
// end.
void HexView::Place(std::uint64_t caret, std::uint64_t anchor, bool lowNibble) {
    // The old state is taken before the members change, for the comparisons that decide which
    // signals are sent.
    const std::uint64_t oldCaret = caret_;
    const std::uint64_t oldStart = SelectionStart();
    const std::uint64_t oldLength = SelectionLength();
    const bool oldNibble = lowNibble_;
    caret_ = std::min(caret, DataSize());
    anchor_ = std::min(anchor, DataSize());
    // At the end of the data there is no byte whose low nibble could be set, so the flag is
    // dropped there and the next digit starts a new byte.
    lowNibble_ = lowNibble && caret_ < DataSize();
    EnsureCaretVisible();
    viewport()->update();
    // Signals go out after all members are set, so a receiver reads the new state. A step between
    // the nibbles of one byte counts as a caret move although the offset stays the same.
    if (caret_ != oldCaret || lowNibble_ != oldNibble)
        emit caretMoved();
    if (SelectionStart() != oldStart || SelectionLength() != oldLength)
        emit selectionChanged();
}

// Without extend the anchor goes along with the caret, which empties the selection. Either way a
// half-typed byte is given up, as Place clears the low nibble flag by default.
void HexView::MoveCaret(std::uint64_t caret, bool extend) {
    Place(caret, extend ? anchor_ : caret);
}

HexView::Pane HexView::PaneAt(QPoint point) const {
    const Layout layout = MakeLayout();
    // The layout is in content pixels, so the horizontal scroll position is added to the
    // viewport's x.
    const int x = point.x() + horizontalScrollBar()->value();
    return x >= layout.charsX - layout.charWidth ? Pane::Characters : Pane::Hex;
}

std::uint64_t HexView::OffsetAt(QPoint point, Pane pane) const {
    const Layout layout = MakeLayout();
    const int x = point.x() + horizontalScrollBar()->value();
    // A byte takes three character widths in the hex pane, two digits and a blank: a point 7
    // widths from the pane's left edge gives 7 / 3 = 2, the third byte. Columns outside the row
    // are clamped below.
    const int column = pane == Pane::Hex ? (x - layout.hexX) / (3 * layout.charWidth)
                                         : (x - layout.charsX) / layout.charWidth;
    // Above or below the rows, the row just past the edge: a drag there scrolls a row a move.
    const int line = std::min((point.y() - layout.rulerHeight) / layout.lineHeight, VisibleRows());
    const std::uint64_t row = point.y() < layout.rulerHeight
                                  ? (topRow_ > 0 ? topRow_ - 1 : 0)
                                  : topRow_ + static_cast<std::uint64_t>(line);
    if (row >= RowCount())
        return DataSize();
    // A point beside the row stays on that row: column 40 in row 2 becomes 15, offset 47, and with
    // only 40 bytes of data the result is 40, the end.
    return std::min(DataSize(), row * kRow + static_cast<std::uint64_t>(
                                                 std::clamp(column, 0, kBytesPerRow - 1)));
}

void HexView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !store_) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // The pane is set first because the offset is then measured in pane_.
    SetCaretPane(PaneAt(at));
    MoveCaret(OffsetAt(at, pane_), (event->modifiers() & Qt::ShiftModifier) != 0);
    dragging_ = true;
}

void HexView::mouseMoveEvent(QMouseEvent* event) {
    // The button state is checked as well, so a drag whose release never arrived here does not go
    // on.
    if (!dragging_ || !(event->buttons() & Qt::LeftButton))
        return;
    // The pane of the press is kept for the whole drag, even when the mouse crosses into the other
    // one.
    MoveCaret(OffsetAt(event->position().toPoint(), pane_), true);
}

void HexView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
    event->accept();
}

bool HexView::event(QEvent* event) {
    // Tab moves between the panes, not to the next widget.
    if (event->type() == QEvent::KeyPress) {
        // QWidget::event would use Tab to move the focus before keyPressEvent saw it, so it is
        // passed on by hand.
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void HexView::keyPressEvent(QKeyEvent* event) {
    // The handlers run in this order until one takes the key. They use the store without checking
    // it, so none runs when there is none.
    if (store_ && (HandleShortcut(event) || HandleMove(event) || HandleTyping(event))) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Returns true once a printable character was seen, even one that only beeped, so a wrong digit
// does not travel on to the base class.
bool HexView::HandleTyping(QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    bool typed = false;
    for (const char32_t character : text.toUcs4()) {
        // Enter, Escape and the like are keys, not bytes.
        if (character < 0x20 || character == 0x7F)
            continue;
        typed = true;
        if (pane_ == Pane::Characters)
            TypeCharacter(character);
        else if (const int value = HexDigitValue(character); value >= 0)
            TypeHexDigit(value);
        else
            QApplication::beep();
    }
    return typed;
}

bool HexView::HandleShortcut(QKeyEvent* event) {
    // The keypad flag is removed because the comparisons below are exact: Insert and Delete on the
    // keypad then work like the others.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const bool ctrl = modifiers == Qt::ControlModifier;
    const bool ctrlShift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    const bool shift = modifiers == Qt::ShiftModifier;
    const auto report = [](const Status& status) {
        if (!status)
            QApplication::beep();
    };
    if (ctrl && key == Qt::Key_Z)
        Undo();
    else if ((ctrlShift && key == Qt::Key_Z) || (ctrl && key == Qt::Key_Y))
        Redo();
    else if (ctrl && key == Qt::Key_A)
        SelectAll();
    else if ((ctrl && key == Qt::Key_C) || (ctrl && key == Qt::Key_Insert))
        report(Copy());
    else if ((ctrl && key == Qt::Key_X) || (shift && key == Qt::Key_Delete))
        report(Cut());
    else if ((ctrl && key == Qt::Key_V) || (shift && key == Qt::Key_Insert))
        report(Paste());
    else if (modifiers == Qt::NoModifier && key == Qt::Key_Insert)
        SetInsertMode(!insertMode_);
    else if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !ctrl)
        SetCaretPane(pane_ == Pane::Hex ? Pane::Characters : Pane::Hex);
    else if (modifiers == Qt::NoModifier && (key == Qt::Key_Delete || key == Qt::Key_Backspace))
        DeleteKey(key == Qt::Key_Backspace);
    else
        return false;
    return true;
}

bool HexView::HandleMove(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool extend = (modifiers & Qt::ShiftModifier) != 0;
    const bool wholeData = (modifiers & Qt::ControlModifier) != 0;
    if (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    const std::uint64_t size = DataSize();
    const std::uint64_t rowStart = caret_ - caret_ % kRow;
    // A page in bytes: 20 visible rows make 320.
    const std::uint64_t page = static_cast<std::uint64_t>(VisibleRows()) * kRow;
    switch (event->key()) {
        case Qt::Key_Left:
            if (lowNibble_ && !extend)
                Place(caret_, caret_);  // back to the byte's high nibble
            else
                MoveCaret(caret_ > 0 ? caret_ - 1 : 0, extend);
            return true;
        case Qt::Key_Right:
            MoveCaret(std::min(size, caret_ + 1), extend);
            return true;
        case Qt::Key_Up:
            // In the first row there is no row above, so the caret goes to 0 rather than keeping
            // its column.
            MoveCaret(caret_ >= kRow ? caret_ - kRow : 0, extend);
            return true;
        case Qt::Key_Down:
            // The remaining distance is compared, so the sum cannot overflow. With 40 bytes, caret
            // 20 goes to 36, but caret 30 has only 10 left and goes to 40.
            MoveCaret(size - caret_ >= kRow ? caret_ + kRow : size, extend);
            return true;
        case Qt::Key_PageUp:
            // Scrolling comes before the caret move, so that the view turns by a page instead of
            // just far enough to show the caret.
            ScrollToRow(topRow_ > page / kRow ? topRow_ - page / kRow : 0);
            MoveCaret(caret_ >= page ? caret_ - page : 0, extend);
            return true;
        case Qt::Key_PageDown:
            ScrollToRow(topRow_ + page / kRow);
            MoveCaret(size - caret_ >= page ? caret_ + page : size, extend);
            return true;
        case Qt::Key_Home:
            MoveCaret(wholeData ? 0 : rowStart, extend);
            return true;
        case Qt::Key_End:
            // The row's last byte, not the next row's first.
            MoveCaret(wholeData ? size : std::min(size, rowStart + kRow - 1), extend);
            return true;
        default:
            return false;
    }
}

void HexView::DeleteKey(bool backspace) {
    if (SelectionLength() > 0) {
        (void)DeleteSelection("Delete");
        return;
    }
    if (!insertMode_) {
        if (backspace)
            MoveCaret(caret_ > 0 ? caret_ - 1 : 0, false);
        return;
    }
    // Backspace at 0 also yields 0 here; the check below keeps it from deleting the first byte.
    const std::uint64_t at = backspace ? caret_ - (caret_ > 0 ? 1 : 0) : caret_;
    if (at >= DataSize() || (backspace && caret_ == 0))
        return;
    if (store_->Delete(at, 1, "Delete"))
        Edited(at, at);
}

// A byte is typed in two steps. Overwriting 3C with A and then 5 gives AC, then A5; in insert mode
// A inserts A0 and 5 makes it A5. Only the second digit moves the caret on.
void HexView::TypeHexDigit(int value) {
    const auto digit = static_cast<std::uint8_t>(value);
    if (lowNibble_) {
        std::uint8_t byte = 0;
        // The high nibble has to come from the store; if it cannot be read, nothing is written.
        if (Status read = store_->ReadInto(caret_, std::span(&byte, 1)); !read) {
            ReportReadFailure(read.error());
            return;
        }
        byte = static_cast<std::uint8_t>((byte & 0xF0) | digit);
        if (store_->Replace(caret_, 1, std::span(&byte, 1), "Typing"))
            Edited(caret_ + 1, caret_ + 1);
        return;
    }
    const std::uint64_t at = SelectionStart();
    std::uint8_t byte = static_cast<std::uint8_t>(digit << 4);
    Status typed = Succeeded();
    if (insertMode_) {
        // With nothing selected the replaced length is 0, which makes this a pure insertion.
        typed = store_->Replace(at, SelectionLength(), std::span(&byte, 1), "Typing");
    } else {
        // Overwriting keeps the low nibble until the second digit.
        std::uint8_t old = 0;
        // At the end there is no byte to read: old stays 0, and A appends A0.
        if (at < DataSize()) {
            if (Status read = store_->ReadInto(at, std::span(&old, 1)); !read) {
                ReportReadFailure(read.error());
                return;
            }
        }
        byte = static_cast<std::uint8_t>(byte | (old & 0x0F));
        typed = store_->Overwrite(at, std::span(&byte, 1), "Typing");
    }
    if (typed)
        Edited(at, at, true);
}

void HexView::TypeCharacter(char32_t character) {
    const std::optional<std::uint8_t> byte = ByteOfCharacter(translation_, character);
    if (!byte) {
        QApplication::beep();
        return;
    }
    const std::uint64_t at = SelectionStart();
    // With 4 bytes selected, insert mode puts one byte in their place and the data shrinks by 3;
    // overwrite mode changes just the first of them.
    const Status typed =
        insertMode_ ? store_->Replace(at, SelectionLength(), std::span(&*byte, 1), "Typing")
                    : store_->Overwrite(at, std::span(&*byte, 1), "Typing");
    if (typed)
        Edited(at + 1, at + 1);
}

}  // namespace quodex::gui
