/*
 * Shows the bytes of a store as scrolling rows of offset, hex digits and characters, and edits
 * them through the store. The caret and the anchor span the selection, and topRow_ is the first
 * row shown. Edits change the store first and then pass through Edited(), which updates the scroll
 * bars, places the caret and announces the change. Painting reads just the rows in sight and takes
 * its positions from MakeLayout(). The vertical scroll bar mirrors topRow_, either row for row or,
 * for very large data, in proportion; syncingScrollBar_ keeps the view's own updates of the bar
 * from coming back as scrolling.
 */
#include "hex/hex_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "hex/byte_store.h"

namespace quodex::gui {

namespace {

// Held in 64 bits so that row and offset arithmetic is not done in int.
constexpr std::uint64_t kRow = HexView::kBytesPerRow;
// The vertical scroll bar's range when the rows outnumber an int: positions are then shares of
// the data, and the arrows and the page area still move by exact rows.
constexpr int kScrollSteps = 1 << 30;

const QColor kChangedText(0xC0, 0x00, 0x00);
const QColor kChangedBack(0xFF, 0xF2, 0xCC);
const QColor kOffsetText(0x40, 0x40, 0x90);

QFont HexFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({QStringLiteral("Courier New"), font.family()});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

}  // namespace

HexView::HexView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFont(HexFont());
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &HexView::OnScrollAction);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &HexView::OnScrollValue);
    UpdateScrollBars();
}

HexView::~HexView() = default;

// A null store is allowed and shows as empty. The caret, selection and scroll position go back to
// the start before the signals, so listeners see the new state, and a read failure may be reported
// again.
void HexView::SetStore(ByteStore* store) {
    store_ = store;
    topRow_ = 0;
    readFailureReported_ = false;
    caret_ = anchor_ = 0;
    lowNibble_ = false;
    UpdateScrollBars();
    viewport()->update();
    emit caretMoved();
    emit selectionChanged();
}

// Clamps the scrolling to the data's present size before placing the caret again.
void HexView::Refresh() {
    UpdateScrollBars();
    Place(caret_, anchor_);
    viewport()->update();
}

std::uint64_t HexView::DataSize() const {
    return store_ ? store_->Size() : 0;
}

std::uint64_t HexView::SelectionStart() const {
    return std::min(caret_, anchor_);
}

// Takes the smaller from the larger, as the caret may stand before the anchor and the offsets are
// unsigned.
std::uint64_t HexView::SelectionLength() const {
    return caret_ > anchor_ ? caret_ - anchor_ : anchor_ - caret_;
}

// The length is limited by what remains after the offset, so the sum can't overflow. In 100 bytes,
// offset 90 with length 50 puts the anchor at 90 and the caret at 100.
void HexView::SetSelection(std::uint64_t offset, std::uint64_t length) {
    offset = std::min(offset, DataSize());
    Place(offset + std::min(length, DataSize() - offset), offset);
}

void HexView::SetCaretPane(Pane pane) {
    if (pane == pane_)
        return;
    pane_ = pane;
    lowNibble_ = false;
    viewport()->update();
    emit caretMoved();
}

// Sets no limit on the size; Copy() checks the length before it calls this.
Result<std::vector<std::uint8_t>> HexView::SelectedBytes() const {
    if (!store_)
        return std::vector<std::uint8_t>{};
    return store_->Read(SelectionStart(), SelectionLength());
}

Result<QString> HexView::SelectionAsHex() const {
    Result<std::vector<std::uint8_t>> bytes = SelectedBytes();
    if (!bytes)
        return bytes.failure();
    return HexDigits(bytes.value(), false);
}

// With an empty selection this inserts, and with no bytes it deletes. On success the new bytes are
// selected: 6 bytes over a selection at 10 leave the anchor at 10 and the caret at 16. When the
// store refuses, the view stays as it was.
Status HexView::ReplaceSelection(std::span<const std::uint8_t> bytes,
                                 const std::string& description) {
    if (!store_)
        return Failure{"There is no data to edit."};
    const std::uint64_t start = SelectionStart();
    if (Status replaced = store_->Replace(start, SelectionLength(), bytes, description); !replaced)
        return replaced;
    Edited(start + bytes.size(), start);
    return Succeeded();
}

Status HexView::ReplaceSelectionByHex(const QString& text, const std::string& description) {
    const std::optional<std::vector<std::uint8_t>> bytes = DecodeHexDigits(text);
    if (!bytes)
        return Failure{"\"" + text.toStdString() + "\" is not hexadecimal digits."};
    return ReplaceSelection(*bytes, description);
}

// Nothing selected is a success and never reaches the store.
Status HexView::DeleteSelection(const std::string& description) {
    if (SelectionLength() == 0)
        return Succeeded();
    return ReplaceSelection({}, description);
}

bool HexView::CanUndo() const {
    return store_ && store_->CanUndo();
}

bool HexView::CanRedo() const {
    return store_ && store_->CanRedo();
}

// The store returns the span it restored, which becomes the selection. With nothing to undo, the
// caret stays and no change is announced.
bool HexView::Undo() {
    const std::optional<ByteSpan> back = store_ ? store_->Undo() : std::nullopt;
    if (!back)
        return false;
    Edited(back->offset + back->length, back->offset);
    return true;
}

bool HexView::Redo() {
    const std::optional<ByteSpan> back = store_ ? store_->Redo() : std::nullopt;
    if (!back)
        return false;
    Edited(back->offset + back->length, back->offset);
    return true;
}

// The pane with the caret decides the form: spaced digits or translated text. With nothing
// selected the clipboard keeps its contents.
Status HexView::Copy() {
    if (SelectionLength() == 0)
        return Succeeded();
    if (SelectionLength() > kClipboardLimit)
        return Failure{"The selection is too large for the clipboard."};
    Result<std::vector<std::uint8_t>> bytes = SelectedBytes();
    if (!bytes) {
        ReportReadFailure(bytes.error());
        return bytes.failure();
    }
    QApplication::clipboard()->setText(pane_ == Pane::Hex
                                           ? HexDigits(bytes.value(), true)
                                           : TranslatedText(translation_, bytes.value()));
    return Succeeded();
}

// The copy comes first, so data that can't be read or is too large for the clipboard is not
// deleted.
Status HexView::Cut() {
    if (Status copied = Copy(); !copied)
        return copied;
    return DeleteSelection("Cut");
}

// The pane decides how the clipboard is read. Text that can't be converted completely changes
// nothing.
Status HexView::Paste() {
    if (!store_)
        return Failure{"There is no data to edit."};
    const QString text = QApplication::clipboard()->text();
    const std::optional<std::vector<std::uint8_t>> bytes =
        pane_ == Pane::Hex ? DecodeHexDigits(text) : TranslatedBytes(translation_, text);
    if (!bytes || bytes->empty()) {
        return Failure{pane_ == Pane::Hex
                           ? "The clipboard holds no hexadecimal digits."
                           : "The clipboard holds characters the translation has no byte for."};
    }
    // In insert mode an empty selection makes this an insertion at the caret. Overwriting from the
    // caret is left for overwrite mode with nothing selected.
    if (insertMode_ || SelectionLength() > 0)
        return ReplaceSelection(*bytes, "Paste");
    const std::uint64_t start = caret_;
    if (Status written = store_->Overwrite(start, *bytes, "Paste"); !written)
        return written;
    Edited(start + bytes->size(), start);
    return Succeeded();
}

void HexView::SelectAll() {
    Place(DataSize(), 0);
}

bool HexView::SetTranslation(const QString& name) {
    const std::optional<CharTranslation> found = CharTranslationNamed(name.toStdString());
    if (!found)
        return false;
    translation_ = *found;
    viewport()->update();
    return true;
}

QString HexView::Translation() const {
    const std::string_view name = CharTranslationName(translation_);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

void HexView::SetRulerVisible(bool visible) {
    rulerVisible_ = visible;
    UpdateScrollBars();
    viewport()->update();
}

// Drops a half-typed position, so the caret is back on the first digit of its byte.
void HexView::SetInsertMode(bool insert) {
    insertMode_ = insert;
    lowNibble_ = false;
    viewport()->update();
}

bool HexView::Modified() const {
    return store_ && store_->Modified();
}

std::uint64_t HexView::RowCount() const {
    // One row more than the full ones, so that the offset just past the data has a place for the
    // caret. At 16 bytes a row, 31 bytes take 2 rows and 32 bytes take 3, the last one empty.
    return store_ ? store_->Size() / kRow + 1 : 0;
}

// The size may have changed, so topRow_ is clamped before the caret is placed. The signal comes
// last, when listeners can already see the new caret.
void HexView::Edited(std::uint64_t caret, std::uint64_t anchor, bool lowNibble) {
    UpdateScrollBars();
    Place(caret, anchor, lowNibble);
    emit changed();
}

// --- Reading and painting ---

HexView::Layout HexView::MakeLayout() const {
    // Positions are in pixels of the unscrolled content. Width and line height are at least 1,
    // because the line height is a divisor in VisibleRows().
    const QFontMetrics metrics(font());
    Layout layout;
    layout.charWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('0')));
    layout.lineHeight = std::max(1, metrics.height());
    layout.ascent = metrics.ascent();
    const int cw = layout.charWidth;
    // The widest offset is the end's; measured whole, as a glyph's advance may be fractional.
    layout.offsetX = cw / 2;
    layout.offsetWidth = metrics.horizontalAdvance(
        QString::fromStdString(offsetFormat_.Format(DataSize(), DataSize())));
    layout.hexX = layout.offsetX + layout.offsetWidth + 2 * cw;
    // Each byte takes three characters, two digits and a blank. One more character makes room for
    // the separator line drawn one character before charsX.
    layout.charsX = layout.hexX + (3 * kBytesPerRow + 1) * cw;
    layout.contentWidth = layout.charsX + kBytesPerRow * cw + cw / 2;
    layout.rulerHeight = rulerVisible_ ? layout.lineHeight + 4 : 0;
    return layout;
}

// Reads the rows in one go and retries row by row only after a failure. The byte buffer ends with
// the data, so the last rows may have fewer bytes or none: at 16 bytes a row, rows 1 to 3 of 40
// bytes give 24 bytes, 16 and 8 and then an empty row.
HexView::ShownRows HexView::ReadRows(std::uint64_t firstRow, std::uint64_t count,
                                     bool withChanges) {
    ShownRows rows;
    rows.firstRow = firstRow;
    rows.readable.assign(count, 1);
    const std::uint64_t size = DataSize();
    const std::uint64_t from = firstRow * kRow;
    if (!store_ || from > size)
        return rows;
    const std::uint64_t end = std::min(size, (firstRow + count) * kRow);
    rows.bytes.resize(end - from);
    if (Status read = store_->ReadInto(from, rows.bytes); !read) {
        // Row by row: rows of typed bytes, and of the file where it is still whole, show.
        for (std::uint64_t i = 0; i < count && i * kRow < rows.bytes.size(); ++i) {
            const std::span<std::uint8_t> row =
                std::span(rows.bytes)
                    .subspan(i * kRow, std::min<std::uint64_t>(kRow, rows.bytes.size() - i * kRow));
            if (!store_->ReadInto(from + i * kRow, row))
                rows.readable[i] = 0;
        }
        ReportReadFailure(read.error());
    }
    if (withChanges) {
        // One flag for each byte read. The store's spans carry offsets in the whole data, so the
        // start of the rows is taken off.
        rows.changed.assign(rows.bytes.size(), 0);
        for (const ByteSpan& span : store_->ChangedSpans(from, rows.bytes.size()))
            std::fill_n(rows.changed.begin() + static_cast<std::ptrdiff_t>(span.offset - from),
                        span.length, char{1});
    }
    return rows;
}

HexRowText HexView::TextOf(const ShownRows& rows, std::uint64_t index) const {
    const std::uint64_t at = index * kRow;
    std::span<const std::uint8_t> bytes;
    if (at < rows.bytes.size())
        bytes = std::span(rows.bytes).subspan(at, std::min(kRow, rows.bytes.size() - at));
    // The index counts from the first row read, while the offset shown counts from the start of
    // the data.
    const std::uint64_t offset = (rows.firstRow + index) * kRow;
    if (!rows.readable[index]) {
        // Passing no bytes keeps whatever the failed read left in the buffer off the screen.
        HexRowText row = MakeRowText(offsetFormat_, translation_, offset, {}, DataSize());
        row.readable = false;
        return row;
    }
    return MakeRowText(offsetFormat_, translation_, offset, bytes, DataSize());
}

HexRowText HexView::RowText(std::uint64_t row) {
    return TextOf(ReadRows(row, 1, false), 0);
}

void HexView::ReportReadFailure(const std::string& text) {
    // A file cut short fails every read after, so one message tells all.
    if (readFailureReported_)
        return;
    readFailureReported_ = true;
    // Queued, because failures turn up while painting: a slot that opens a message box then runs
    // after the paint event. With the view as context, the call is dropped if the view is
    // destroyed first.
    QMetaObject::invokeMethod(
        this, [this, message = QString::fromStdString(text)] { emit readFailed(message); },
        Qt::QueuedConnection);
}

void HexView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    painter.setFont(font());
    const Layout layout = MakeLayout();
    // From here on drawing uses content positions, and the translation takes care of the
    // horizontal scrolling.
    painter.translate(-horizontalScrollBar()->value(), 0);
    const int height = viewport()->height();
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(layout.hexX - layout.charWidth, 0, layout.hexX - layout.charWidth, height);
    painter.drawLine(layout.charsX - layout.charWidth, 0, layout.charsX - layout.charWidth, height);
    if (rulerVisible_)
        PaintRuler(painter, layout);
    if (!store_)
        return;
    // One row more than fits whole, for the row cut off at the bottom edge. topRow_ never exceeds
    // MaxTopRow(), which is below the row count, so the difference doesn't wrap.
    const std::uint64_t shown = std::min<std::uint64_t>(
        RowCount() - topRow_, static_cast<std::uint64_t>(VisibleRows()) + 1);
    const ShownRows rows = ReadRows(topRow_, shown, true);
    painter.setClipRect(QRect(0, layout.rulerHeight, layout.contentWidth, height));
    for (std::uint64_t i = 0; i < shown; ++i)
        PaintRow(painter, layout, rows, i);
}

void HexView::PaintRuler(QPainter& painter, const Layout& layout) const {
    const int cw = layout.charWidth;
    painter.fillRect(
        QRect(0, 0, std::max(layout.contentWidth, viewport()->width()) + cw, layout.rulerHeight),
        palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::ButtonText));
    const int baseline = 2 + layout.ascent;
    for (int i = 0; i < kBytesPerRow; ++i) {
        const std::uint8_t number[1] = {static_cast<std::uint8_t>(i)};
        painter.drawText(layout.hexX + 3 * i * cw, baseline, HexDigits(number, false));
        // Over the characters there is room for one digit, so the low one is shown: 0A appears as
        // A.
        painter.drawText(layout.charsX + i * cw, baseline, HexDigits(number, false).right(1));
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, layout.rulerHeight - 1, layout.contentWidth, layout.rulerHeight - 1);
}

void HexView::PaintRow(QPainter& painter, const Layout& layout, const ShownRows& rows,
                       std::uint64_t index) const {
    const int cw = layout.charWidth;
    const int y = layout.rulerHeight + static_cast<int>(index) * layout.lineHeight;
    const int baseline = y + layout.ascent;
    const HexRowText text = TextOf(rows, index);
    painter.setPen(kOffsetText);
    painter.drawText(QRect(layout.offsetX, y, layout.offsetWidth, layout.lineHeight),
                     Qt::AlignRight | Qt::AlignVCenter, text.offset);

    const std::uint64_t rowOffset = (rows.firstRow + index) * kRow;
    const std::uint64_t selectionStart = SelectionStart();
    const std::uint64_t selectionEnd = selectionStart + SelectionLength();
    const QColor normal = palette().color(QPalette::Text);
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlightedText = palette().color(QPalette::HighlightedText);
    QColor faintHighlight = highlight;
    faintHighlight.setAlpha(90);
    // One character stands for each byte, so this is the number of bytes in the row; it is 0 for
    // an unreadable row and for the empty one at the end.
    const auto count = static_cast<int>(text.characters.size());
    for (int col = 0; col < count; ++col) {
        const std::uint64_t offset = rowOffset + static_cast<std::uint64_t>(col);
        const bool selected = offset >= selectionStart && offset < selectionEnd;
        // Needs rows read with their changes, as paintEvent() does; otherwise there are no flags
        // to look up.
        const bool changed = rows.changed[offset - rows.firstRow * kRow] != 0;
        // A selected byte's cell reaches over the blank to the next selected byte.
        const bool joined = selected && col + 1 < count && offset + 1 < selectionEnd;
        const QRect hexCell(layout.hexX + 3 * col * cw, y, (joined ? 3 : 2) * cw,
                            layout.lineHeight);
        const QRect charCell(layout.charsX + col * cw, y, cw, layout.lineHeight);
        const QColor pen = changed ? kChangedText : normal;
        if (selected) {
            // The pane with the caret gets the full highlight, the other a faint one. A selected
            // byte hides the background of a changed one.
            painter.fillRect(hexCell, pane_ == Pane::Hex ? highlight : faintHighlight);
            painter.fillRect(charCell, pane_ == Pane::Characters ? highlight : faintHighlight);
        } else if (changed) {
            painter.fillRect(hexCell, kChangedBack);
            painter.fillRect(charCell, kChangedBack);
        }
        painter.setPen(selected && pane_ == Pane::Hex ? highlightedText : pen);
        // The digits of byte col start at 3 * col, as HexDigits() spaces them.
        painter.drawText(hexCell.left(), baseline, text.hex.mid(3 * col, 2));
        painter.setPen(selected && pane_ == Pane::Characters ? highlightedText : pen);
        painter.drawText(charCell.left(), baseline, QString(text.characters.at(col)));
    }

    // The first test keeps the subtraction in the second from wrapping.
    if (caret_ < rowOffset || caret_ - rowOffset >= kRow)
        return;
    // The caret: a block (a bar in insert mode) in its pane, an outline of the byte in the other.
    const auto col = static_cast<int>(caret_ - rowOffset);
    const QRect hexByte(layout.hexX + 3 * col * cw, y, 2 * cw, layout.lineHeight);
    const QRect charByte(layout.charsX + col * cw, y, cw, layout.lineHeight);
    const QRect active =
        pane_ == Pane::Hex ? QRect(hexByte.left() + (lowNibble_ ? cw : 0), y, cw, layout.lineHeight)
                           : charByte;
    painter.setPen(normal);
    // drawRect() with a one-pixel pen reaches a pixel past the rectangle's size, hence the
    // reduction.
    painter.drawRect((pane_ == Pane::Hex ? charByte : hexByte).adjusted(0, 0, -1, -1));
    if (insertMode_) {
        painter.fillRect(QRect(active.left(), y, 2, layout.lineHeight), normal);
        return;
    }
    // The block covers the glyph, so it is drawn again in the background colour. At the end of the
    // data or in an unreadable row there is none to redraw.
    painter.fillRect(active, normal);
    if (col >= count || !text.readable)
        return;
    painter.setPen(palette().color(QPalette::Base));
    const QString glyph = pane_ == Pane::Hex ? text.hex.mid(3 * col + (lowNibble_ ? 1 : 0), 1)
                                             : QString(text.characters.at(col));
    painter.drawText(active.left(), baseline, glyph);
}

// Gives viewport coordinates, so the horizontal scrolling is subtracted here. The offset just past
// the data is accepted, as is a row partly visible at the bottom; rows out of sight give an empty
// rectangle.
QRect HexView::ByteRect(std::uint64_t offset, Pane pane) const {
    const std::uint64_t row = offset / kRow;
    if (!store_ || offset > DataSize() || row < topRow_ ||
        row - topRow_ > static_cast<std::uint64_t>(VisibleRows()))
        return {};
    const Layout layout = MakeLayout();
    const auto col = static_cast<int>(offset % kRow);
    const int y = layout.rulerHeight + static_cast<int>(row - topRow_) * layout.lineHeight;
    const int x = pane == Pane::Hex ? layout.hexX + 3 * col * layout.charWidth
                                    : layout.charsX + col * layout.charWidth;
    return QRect(x - horizontalScrollBar()->value(), y,
                 (pane == Pane::Hex ? 2 : 1) * layout.charWidth, layout.lineHeight);
}

// --- Scrolling ---

int HexView::VisibleRows() const {
    const Layout layout = MakeLayout();
    return std::max(1, (viewport()->height() - layout.rulerHeight) / layout.lineHeight);
}

// The top row at which the last row stands at the bottom, or 0 when all rows fit.
std::uint64_t HexView::MaxTopRow() const {
    const std::uint64_t rows = RowCount();
    const auto visible = static_cast<std::uint64_t>(VisibleRows());
    return rows > visible ? rows - visible : 0;
}

bool HexView::ScrollsByRow() const {
    return MaxTopRow() <= static_cast<std::uint64_t>(INT_MAX);
}

int HexView::ScrollValueOf(std::uint64_t row) const {
    if (ScrollsByRow())
        return static_cast<int>(row);
    // The product can exceed 64 bits, so it is worked out in 128. With MaxTopRow() at 2^32, row
    // 2^31 gives 2^29, half the bar. The divisor isn't 0, as a small MaxTopRow() has returned
    // above.
    return static_cast<int>(static_cast<unsigned __int128>(row) * kScrollSteps / MaxTopRow());
}

std::uint64_t HexView::RowOfScrollValue(int value) const {
    if (ScrollsByRow())
        return static_cast<std::uint64_t>(value);
    // Undoes ScrollValueOf() up to rounding: with MaxTopRow() at 2^32 a step is four rows, so row
    // 5 gives value 1, which leads back to row 4.
    return static_cast<std::uint64_t>(static_cast<unsigned __int128>(value) * MaxTopRow() /
                                      kScrollSteps);
}

void HexView::UpdateScrollBars() {
    // Changing the range or the value makes the bar signal, and a rounded value coming back would
    // move topRow_.
    syncingScrollBar_ = true;
    topRow_ = std::min(topRow_, MaxTopRow());
    QScrollBar* bar = verticalScrollBar();
    if (ScrollsByRow()) {
        bar->setRange(0, static_cast<int>(MaxTopRow()));
        bar->setPageStep(VisibleRows());
    } else {
        bar->setRange(0, kScrollSteps);
        bar->setPageStep(std::max(1, ScrollValueOf(static_cast<std::uint64_t>(VisibleRows()))));
    }
    bar->setSingleStep(1);
    bar->setValue(ScrollValueOf(topRow_));
    const Layout layout = MakeLayout();
    horizontalScrollBar()->setRange(0, std::max(0, layout.contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(layout.charWidth);
    syncingScrollBar_ = false;
}

// Takes rows past the end and stops at the last page, so callers need to guard only against going
// below 0.
void HexView::ScrollToRow(std::uint64_t row) {
    topRow_ = std::min(row, MaxTopRow());
    syncingScrollBar_ = true;
    verticalScrollBar()->setValue(ScrollValueOf(topRow_));
    syncingScrollBar_ = false;
    viewport()->update();
}

void HexView::OnScrollAction(int action) {
    if (ScrollsByRow())
        return;
    // A step of the proportional bar is many rows: the arrows and the page area move by rows.
    const auto page = static_cast<std::uint64_t>(VisibleRows());
    std::uint64_t row = topRow_;
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            row = topRow_ + 1;
            break;
        case QAbstractSlider::SliderSingleStepSub:
            row = topRow_ > 0 ? topRow_ - 1 : 0;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            row = topRow_ + page;
            break;
        case QAbstractSlider::SliderPageStepSub:
            row = topRow_ > page ? topRow_ - page : 0;
            break;
        default:
            return;
    }
    // The slot runs before the bar takes on its new value. Setting the slider position replaces
    // the bar's own step, and OnScrollValue() then ignores the value because it matches topRow_.
    topRow_ = std::min(row, MaxTopRow());
    syncingScrollBar_ = true;
    verticalScrollBar()->setSliderPosition(ScrollValueOf(topRow_));
    syncingScrollBar_ = false;
    viewport()->update();
}

void HexView::OnScrollValue(int value) {
    // A value that is already the top row's comes from the view itself.
    if (syncingScrollBar_ || value == ScrollValueOf(topRow_))
        return;
    topRow_ = std::min(RowOfScrollValue(value), MaxTopRow());
    viewport()->update();
}

// Nothing is shifted on screen; a repaint with the current top row and horizontal position does it
// all.
void HexView::scrollContentsBy(int, int) {
    viewport()->update();
}

// Scrolls as little as needed. With 10 rows visible from row 0, a caret in row 12 makes row 3 the
// top one, so 3 to 12 show.
void HexView::EnsureCaretVisible() {
    const std::uint64_t row = caret_ / kRow;
    const auto visible = static_cast<std::uint64_t>(VisibleRows());
    if (row < topRow_)
        ScrollToRow(row);
    else if (row >= topRow_ + visible)
        ScrollToRow(row - visible + 1);
}

void HexView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The height decides how many rows fit, and with that the last possible top row.
    UpdateScrollBars();
}

void HexView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateScrollBars();
}

void HexView::wheelEvent(QWheelEvent* event) {
    if (event->angleDelta().y() == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // A wheel notch is 120 units, while fine devices send less at a time. Three events of 50 add
    // up to 150, which makes one step and leaves 30 for the next. Division rounds towards zero, so
    // it works the same downwards.
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / 120;
    wheelRemainder_ -= steps * 120;
    const auto rows =
        static_cast<std::uint64_t>(std::abs(steps) * QApplication::wheelScrollLines());
    if (steps > 0)
        ScrollToRow(topRow_ > rows ? topRow_ - rows : 0);
    else if (steps < 0)
        ScrollToRow(topRow_ + rows);
    event->accept();
}

}  // namespace quodex::gui
