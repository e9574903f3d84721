#include "editor/text_editor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <limits>

#include "editor/editor_key_map.h"
#include "editor/line_number_gutter.h"
#include "engine/long_line_view.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

namespace quodex::gui {
namespace {

// QScintilla's own accessible object counts characters from the start of the text on every
// change; a plain editable-text accessible keeps a keystroke independent of the block's size.
QAccessibleInterface* PlainAccessible(const QString& className, QObject* object) {
    // Only this exact class name is answered; nullptr lets Qt go on to its other factories for
    // every other object.
    if (className == QLatin1String("quodex::gui::TextEditor") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
    return nullptr;
}

// Copy and paste carry the bytes as they are beside the text, so bytes that are not valid
// UTF-8 and NUL survive a round trip inside the program.
constexpr const char* kRawBytesMime = "application/x-quodex-bytes";
constexpr int kBookmarkMargin = 1;
// One bit for each of the markers 0 to 9, so the bookmark margin draws these ten and no others.
constexpr int kBookmarkMask = 0x3FF;

// One number per key whatever way it arrived: a keypad key as the main key, Shift+Tab as the
// Tab it is rather than the Backtab X reports.
int NormalizedKey(QKeyCombination key) {
    // Shift+Backtab gives the number of Shift+Tab, and Enter on the keypad that of the keypad key
    // without its keypad flag. The key sets must be filled and searched with this number, or the
    // same key would miss its own entry.
    Qt::Key code = key.key();
    if (code == Qt::Key_Backtab)
        code = Qt::Key_Tab;
    return QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, code).toCombined();
}

}  // namespace

TextEditor::TextEditor(QWidget* parent) : QsciScintilla(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(PlainAccessible);
        return true;
    }();
    (void)factoryInstalled;

    setMarginWidth(0, 0);
    setMarginType(kBookmarkMargin, QsciScintilla::SymbolMargin);
    SendScintilla(SCI_SETMARGINMASKN, kBookmarkMargin, kBookmarkMask);
    setMarginWidth(kBookmarkMargin, 14);
    setMarginWidth(2, 0);
    for (int n = 0; n < 10; ++n)
        SendScintilla(SCI_MARKERDEFINE, n, SC_MARK_CHARACTER + '0' + n);
    setWrapMode(WrapNone);
    SendScintilla(SCI_SETMULTIPLESELECTION, 1);
    SendScintilla(SCI_SETADDITIONALSELECTIONTYPING, 1);

    gutterWidget_ = new LineNumberGutter(this);
    gutter_.font = font();
    gutter_.color = palette().color(QPalette::WindowText);
    PrepareDocument();

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
                OnModified(position, type, length);
            });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, gutterWidget_,
            [this](int) { gutterWidget_->update(); });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & SC_UPDATE_H_SCROLL)
            emit textShifted();
    });
    connect(this, &QsciScintillaBase::SCN_ZOOM, this, [this] { LayoutGutter(); });
    LayoutGutter();
}

void TextEditor::setWrapMode(WrapMode mode) {
    QsciScintilla::setWrapMode(mode);
    // QScintilla keeps only the caret line's layout when not wrapping: every other line shown
    // was laid out again on each keystroke, 0.7 s for a screen of 60 KB lines. The lines shown
    // keep theirs (wrapping keeps every line's already).
    if (mode == WrapNone)
        SendScintilla(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
}

// Adds up what lies left of the text: the frame, the viewport margin that holds the gutter,
// Scintilla's five margins and its left padding. With no frame, a gutter of 50, the bookmark
// margin of 14 and a padding of 1, the text starts at 65.
int TextEditor::TextOrigin() const {
    int origin = contentsRect().left() + viewportMargins().left();
    for (int margin = 0; margin < 5; ++margin)
        origin += static_cast<int>(SendScintilla(SCI_GETMARGINWIDTHN, margin));
    return origin + static_cast<int>(SendScintilla(SCI_GETMARGINLEFT));
}

int TextEditor::HorizontalOffset() const {
    return static_cast<int>(SendScintilla(SCI_GETXOFFSET));
}

int TextEditor::ColumnWidth() const {
    static char zero[] = "0";
    return static_cast<int>(
        SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_DEFAULT), zero));
}

TextEditor::~TextEditor() {
    // Show a document of the editor's own first, so that no released document is shown.
    SendScintilla(SCI_SETDOCPOINTER, 0, static_cast<long>(0));
    // Each stored document still has the reference it was created with, owned by this map; the
    // view's own reference went with the switch above.
    for (auto& [key, document] : documents_)
        SendScintilla(SCI_RELEASEDOCUMENT, 0, document);
    if (emptyDocument_)
        SendScintilla(SCI_RELEASEDOCUMENT, 0, emptyDocument_);
}

// Line end mode and code page are kept in the Scintilla document, while lineEnds_ and singleByte_
// hold for the whole editor. This must therefore run after every SCI_SETDOCPOINTER, or the
// document shown would keep its own older settings.
void TextEditor::PrepareDocument() {
    SendScintilla(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
    SendScintilla(SCI_SETEOLMODE, lineEnds_ == LineEnds::Lf ? SC_EOL_LF : SC_EOL_CRLF);
    SendScintilla(SCI_SETCODEPAGE, singleByte_ ? 0 : SC_CP_UTF8);
}

// Text already in the document is not converted; only line ends typed from now on follow the new
// mode.
void TextEditor::SetLineEnds(LineEnds ends) {
    lineEnds_ = ends;
    SendScintilla(SCI_SETEOLMODE, ends == LineEnds::Lf ? SC_EOL_LF : SC_EOL_CRLF);
}

void TextEditor::SetSingleByte(bool on) {
    // The code page is compared too, because the field alone does not prove that the shown
    // document has it.
    if (on == singleByte_ && SendScintilla(SCI_GETCODEPAGE) == (on ? 0 : SC_CP_UTF8))
        return;
    singleByte_ = on;
    SendScintilla(SCI_SETCODEPAGE, on ? 0 : SC_CP_UTF8);
    // In single-byte mode the control bytes 0x80 to 0x9F would be drawn as nothing useful.
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        // Scintilla takes the character as a NUL-terminated string, hence the second element. Byte
        // 0x85, for example, is drawn as x85.
        const char key[2] = {static_cast<char>(byte), 0};
        if (on)
            SendScintilla(SCI_SETREPRESENTATION, key,
                          QString::asprintf("x%02X", byte).toLatin1().constData());
        else
            SendScintilla(SCI_CLEARREPRESENTATION,
                          static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(key)), 0L);
    }
}

void TextEditor::ShowDocumentOf(const void* key) {
    if (key == shownKey_)
        return;
    SettlePendingEdit();
    auto it = documents_.find(key);
    if (it == documents_.end()) {
        long document = SendScintilla(SCI_CREATEDOCUMENT, 0, SC_DOCUMENTOPTION_DEFAULT);
        it = documents_.emplace(key, document).first;
    }
    // A wrapped document would be re-wrapped whole, synchronously, on the switch.
    const long wrap = SendScintilla(SCI_GETWRAPMODE);
    if (wrap != SC_WRAP_NONE)
        SendScintilla(SCI_SETWRAPMODE, SC_WRAP_NONE);
    programChange_ = true;
    SendScintilla(SCI_SETDOCPOINTER, 0, it->second);
    programChange_ = false;
    shownKey_ = key;
    changedSinceSync_ = false;
    PrepareDocument();
    if (wrap != SC_WRAP_NONE)
        SendScintilla(SCI_SETWRAPMODE, wrap);
    LayoutGutter();
    emit documentSwitched();
}

void TextEditor::ReleaseDocumentOf(const void* key) {
    SettlePendingEdit();
    documentLexers_.erase(key);
    softEnds_.erase(key);
    auto it = documents_.find(key);
    if (it == documents_.end())
        return;
    if (key == shownKey_) {
        SendScintilla(SCI_SETDOCPOINTER, 0, static_cast<long>(0));
        shownKey_ = nullptr;
        PrepareDocument();
    }
    SendScintilla(SCI_RELEASEDOCUMENT, 0, it->second);
    documents_.erase(it);
}

void TextEditor::LoadBytes(std::string_view bytes) {
    LoadDocumentText(bytes, {});
}

void TextEditor::LoadDocumentText(std::string_view text,
                                  const std::vector<std::size_t>& pieceStarts) {
    programChange_ = true;
    // Loading into a wrapped document wraps every line at once (seconds for a block); wrapping
    // switched on afterwards wraps what is shown and the rest in the background.
    const long wrap = SendScintilla(SCI_GETWRAPMODE);
    if (wrap != SC_WRAP_NONE)
        SendScintilla(SCI_SETWRAPMODE, SC_WRAP_NONE);
    const long readOnly = SendScintilla(SCI_GETREADONLY);
    SendScintilla(SCI_SETREADONLY, 0);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0);
    SendScintilla(SCI_CLEARALL);
    // A soft line end before each piece start. Pieces go in a megabyte at a time: an append
    // per piece costs the control as much as the bytes.
    const std::string_view end = LineEndBytes(lineEnds_);
    // Room for all of it at once, rather than a regrowth (and copy) per megabyte.
    SendScintilla(SCI_ALLOCATE,
                  static_cast<unsigned long>(text.size() + pieceStarts.size() * end.size()));
    std::string chunk;
    const auto append = [this](std::string_view bytes) {
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
    };
    std::size_t from = 0;
    for (std::size_t at : pieceStarts) {
        chunk.append(text.substr(from, at - from));
        chunk.append(end);
        from = at;
        if (chunk.size() >= std::size_t{1} << 20) {
            append(chunk);
            chunk.clear();
        }
    }
    append(chunk);
    append(text.substr(from));
    SendScintilla(SCI_SETUNDOCOLLECTION, 1);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0);
    SendScintilla(SCI_SETREADONLY, readOnly);
    if (wrap != SC_WRAP_NONE)
        SendScintilla(SCI_SETWRAPMODE, wrap);
    programChange_ = false;
    changedSinceSync_ = false;
    pendingEdit_ = {};
    Soft().Stop();
    pieceCharacters_ = {};
    if (!pieceStarts.empty()) {
        std::vector<LineCount> lines;
        lines.reserve(pieceStarts.size());
        for (std::size_t k = 0; k < pieceStarts.size(); ++k)
            lines.push_back(
                LineOfPosition(static_cast<long>(pieceStarts[k] + (k + 1) * end.size())));
        Soft().Start(std::move(lines));
    }
    LayoutGutter();
}

// Asking for the character pointer makes Scintilla close the gap in its buffer, so that the text
// lies in one piece. The length is fetched separately because the text may hold NUL bytes.
std::string_view TextEditor::Bytes() const {
    auto* self = const_cast<TextEditor*>(this);
    const long length = self->SendScintilla(SCI_GETLENGTH);
    const char* text = reinterpret_cast<const char*>(self->SendScintilla(SCI_GETCHARACTERPOINTER));
    return std::string_view(text, static_cast<std::size_t>(length));
}

// An empty or reversed range gives an empty view. Otherwise both ends must lie inside the
// document, as they are not clipped here. Scintilla wants a start and a length, so 10 to 14 is
// passed as 10 and 4.
std::string_view TextEditor::Range(long from, long to) const {
    if (to <= from)
        return {};
    const auto* text = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    return std::string_view(text, static_cast<std::size_t>(to - from));
}

long TextEditor::LineStartPosition(LineCount line) const {
    return SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

long TextEditor::LineEndPosition(LineCount line) const {
    return SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
}

long TextEditor::ReplaceRange(long from, long to, std::string_view text) {
    SendScintilla(SCI_BEGINUNDOACTION);
    const long end = ReplaceBytes(from, to, text);
    SendScintilla(SCI_ENDUNDOACTION);
    return end;
}

long TextEditor::ReplaceBytes(long from, long to, std::string_view text) {
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
    SendScintilla(SCI_REPLACETARGET, text.size(), text.data());
    const long end = from + static_cast<long>(text.size());
    return end + PieceEditedLines(from, end);
}

void TextEditor::OnModified(int position, int type, int length) {
    if (programChange_ || !(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)))
        return;
    const bool inserting = (type & SC_MOD_BEFOREINSERT) != 0;
    const bool undoOrRedo = (type & (SC_PERFORMED_UNDO | SC_PERFORMED_REDO)) != 0;
    if (inserting && !undoOrRedo)
        PieceLaterIfLong(position, length);
    if (position < pieceCharacters_.pieceStart)
        pieceCharacters_ = {};
    changedSinceSync_ = true;
    emit userEdited();
    // After the announcement, whose readers still see the text as it is.
    if (Soft().Following())
        FollowSoftEnds(position, type);
}

void TextEditor::SetLineNumberBase(LineCount base) {
    lineNumberBase_ = base;
    LayoutGutter();
    gutterWidget_->update();
}

LineCount TextEditor::GutterNumber(int line) const {
    return lineNumberBase_ + DocumentLineOf(line) + (gutter_.zeroStart ? 0 : 1);
}

void TextEditor::SetGutterStyle(const GutterStyle& style) {
    gutter_ = style;
    LayoutGutter();
    // Laying out again does not repaint a gutter whose size stays the same, as after a change of
    // colour, so a repaint is asked for.
    gutterWidget_->update();
}

// The viewport margin makes room for the gutter, which is then placed in it by hand. textShifted
// follows the new margin because TextOrigin reads it. The height is the viewport's, so the gutter
// ends above a horizontal scroll bar.
void TextEditor::LayoutGutter() {
    const int width = gutterWidget_->WidthNeeded();
    setViewportMargins(width, 0, 0, 0);
    emit textShifted();
    const QRect area = contentsRect();
    gutterWidget_->setGeometry(area.left(), area.top(), width, viewport()->height());
    gutterWidget_->setVisible(width > 0);
}

void TextEditor::resizeEvent(QResizeEvent* event) {
    QsciScintilla::resizeEvent(event);
    LayoutGutter();
}

void TextEditor::SetScrollWidthChars(LineCount chars) {
    // Lines in pieces are never wider than the longest line shown whole.
    if (HasPieces())
        chars = std::min<LineCount>(chars, static_cast<LineCount>(kLongestLineShown) + 64);
    const long charWidth = SendScintilla(SCI_TEXTWIDTH, STYLE_DEFAULT, "9");
    // The control keeps the width in an int of pixels.
    const LineCount most = std::numeric_limits<int>::max() / std::max(1L, charWidth);
    SendScintilla(SCI_SETSCROLLWIDTH,
                  static_cast<unsigned long>(std::clamp<LineCount>(chars, 1, most) * charWidth));
}

// The number is first taken off whatever line has it, so a bookmark set here stands on one line at
// most. The set argument alone decides whether it is placed again; the former state is not looked
// at.
void TextEditor::ToggleBookmark(int number, bool set) {
    SendScintilla(SCI_MARKERDELETEALL, number);
    if (set)
        SendScintilla(SCI_MARKERADD, CaretLine(), number);
}

bool TextEditor::GotoBookmark(int number) {
    long line = SendScintilla(SCI_MARKERNEXT, 0, 1 << number);
    if (line < 0)
        return false;
    SendScintilla(SCI_GOTOLINE, line);
    return true;
}

// The result is ordered by bookmark number, not by line, and leaves out numbers that are not set.
std::vector<TEdtMark> TextEditor::Bookmarks() const {
    std::vector<TEdtMark> marks;
    auto* self = const_cast<TextEditor*>(this);
    for (int n = 0; n < 10; ++n) {
        long line = self->SendScintilla(SCI_MARKERNEXT, 0, 1 << n);
        if (line >= 0)
            marks.push_back(TEdtMark{line, 0, n, n, true});
    }
    return marks;
}

// Replaces all ten bookmarks: those missing from marks are gone afterwards, and entries numbered
// outside 0 to 9 are skipped.
void TextEditor::SetBookmarks(const std::vector<TEdtMark>& marks) {
    for (int n = 0; n < 10; ++n)
        SendScintilla(SCI_MARKERDELETEALL, n);
    for (const auto& mark : marks)
        if (mark.BookmarkNumber >= 0 && mark.BookmarkNumber < 10)
            SendScintilla(SCI_MARKERADD, static_cast<long>(mark.Line), mark.BookmarkNumber);
}

void TextEditor::ReleaseKey(const QKeySequence& key) {
    if (key.isEmpty())
        return;
    const int combined = key[0].toCombined();
    // QScintilla's commands hold their keys apart from the sets of this class, as a main and an
    // alternate key, so both are checked.
    for (QsciCommand* command : standardCommands()->commands()) {
        if (command->key() == combined)
            command->setKey(0);
        if (command->alternateKey() == combined)
            command->setAlternateKey(0);
    }
    const int released = NormalizedKey(key[0]);
    // ClearKeyBindings leaves this set alone, which is what keeps the key refused when another key
    // map is applied later.
    releasedKeys_.insert(released);
    if (claimedKeys_.remove(released))
        SendScintilla(SCI_CLEARCMDKEY, ScintillaKeyOf(key[0]));
    // Iterates over a copy because the loop removes from keyActions_. Only the first key is
    // compared, so releasing Ctrl+K also deletes an action on Ctrl+K, B.
    for (QAction* action : QList<QAction*>(keyActions_)) {
        if (NormalizedKey(action->shortcut()[0]) != released)
            continue;
        keyActions_.removeOne(action);
        delete action;
    }
    actionKeys_.remove(released);
    sequenceFirstKeys_.remove(released);
}

void TextEditor::ClearKeyBindings() {
    // QScintilla's own command set would keep claiming its old keys; clearing a command's key
    // also clears it in Scintilla, so this comes before the table is emptied.
    standardCommands()->clearKeys();
    standardCommands()->clearAlternateKeys();
    SendScintilla(SCI_CLEARALLCMDKEYS);
    qDeleteAll(keyActions_);
    keyActions_.clear();
    claimedKeys_.clear();
    actionKeys_.clear();
    sequenceFirstKeys_.clear();
}

bool TextEditor::BindScintillaKey(QKeyCombination key, int message) {
    const int normalized = NormalizedKey(key);
    const int scintillaKey = ScintillaKeyOf(key);
    // The first binding of a key wins. A key with no Scintilla equivalent (0) is refused along
    // with those released, bound or opening a sequence.
    if (scintillaKey == 0 || releasedKeys_.contains(normalized) ||
        claimedKeys_.contains(normalized) || actionKeys_.contains(normalized) ||
        sequenceFirstKeys_.contains(normalized))
        return false;
    SendScintilla(SCI_ASSIGNCMDKEY, scintillaKey, message);
    claimedKeys_.insert(normalized);
    return true;
}

// Several sequences may share a first key, such as Ctrl+K, B and Ctrl+K, U, but a key cannot both
// act alone and open a sequence: whichever is added second is refused.
bool TextEditor::AddKeyAction(const QKeySequence& keys, std::function<void()> run) {
    if (keys.isEmpty())
        return false;
    const int first = NormalizedKey(keys[0]);
    const bool sequence = keys.count() > 1;
    if (releasedKeys_.contains(first) || claimedKeys_.contains(first) ||
        actionKeys_.contains(first) || (!sequence && sequenceFirstKeys_.contains(first)))
        return false;
    // The sets know first keys only, so a sequence added twice is caught by comparing it whole.
    for (const QAction* action : keyActions_)
        if (action->shortcut() == keys)
            return false;
    auto* action = new QAction(this);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    addAction(action);
    keyActions_.append(action);
    (sequence ? sequenceFirstKeys_ : actionKeys_).insert(first);
    return true;
}

void TextEditor::SilenceKey(QKeyCombination key) {
    // The key is not entered in claimedKeys_, so event() does not take it from the window, and a
    // later BindScintillaKey can still bind it.
    if (!claimedKeys_.contains(NormalizedKey(key)))
        SendScintilla(SCI_ASSIGNCMDKEY, ScintillaKeyOf(key), SCI_NULL);
}

// A key of the map is the editor's before it is any window shortcut's, as Scintilla's own
// bindings are; a key of an editor action is left to the shortcut map, even an unmodified
// character, which QScintilla would otherwise take as typing.
bool TextEditor::event(QEvent* event) {
    // Qt sends this event before it tries shortcuts. Accepting it makes the key arrive as an
    // ordinary key press, which Scintilla's key table then handles.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int pressed = NormalizedKey(key->keyCombination());
        if (claimedKeys_.contains(pressed)) {
            event->accept();
            return true;
        }
        // Goes past QsciScintilla's own handling of the event to its base class, so that the
        // shortcut map gets to see the key.
        if (actionKeys_.contains(pressed) || sequenceFirstKeys_.contains(pressed))
            return QsciScintillaBase::event(event);
    }
    return QsciScintilla::event(event);
}

// Column mode only changes how the mouse and the selection keys select (see the key and mouse
// handlers): switching Scintilla's own selection mode leaves a sticky state in which plain
// arrows no longer move the caret.
void TextEditor::SetColumnSelection(bool on) {
    columnSelection_ = on;
}

int TextEditor::CaretLine() const {
    int line = 0, column = 0;
    getCursorPosition(&line, &column);
    return line;
}

int TextEditor::CaretColumn() const {
    int line = 0, column = 0;
    getCursorPosition(&line, &column);
    return column;
}

int TextEditor::LinesShown() const {
    return static_cast<int>(const_cast<TextEditor*>(this)->SendScintilla(SCI_LINESONSCREEN));
}

long TextEditor::CaretPosition() const {
    return SendScintilla(SCI_GETCURRENTPOS);
}

long TextEditor::Anchor() const {
    return SendScintilla(SCI_GETANCHOR);
}

long TextEditor::SelectionStart() const {
    return SendScintilla(SCI_GETSELECTIONSTART);
}

long TextEditor::SelectionEnd() const {
    return SendScintilla(SCI_GETSELECTIONEND);
}

long TextEditor::LineOfPosition(long position) const {
    return SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
}

// In UTF-8, two characters of two bytes each after position 10 end at 14. Scintilla answers 0 when
// the count runs past either end of the text, so a result of 0 needs care.
long TextEditor::PositionAfterCharacters(long position, long count) const {
    return SendScintilla(SCI_POSITIONRELATIVE, static_cast<unsigned long>(position), count);
}

QPoint TextEditor::PointOfPosition(long position) const {
    return {static_cast<int>(SendScintilla(SCI_POINTXFROMPOSITION, 0ul, position)),
            static_cast<int>(SendScintilla(SCI_POINTYFROMPOSITION, 0ul, position))};
}

void TextEditor::SelectRange(long anchor, long caret) {
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
}

void TextEditor::MoveCaretTo(long position) {
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(position));
}

void TextEditor::SetEmptySelection(long position) {
    SendScintilla(SCI_SETEMPTYSELECTION, position);
}

void TextEditor::ScrollToCaret() {
    SendScintilla(SCI_SCROLLCARET);
}

TextEditor::SelectionMode TextEditor::CurrentSelectionMode() const {
    switch (SendScintilla(SCI_GETSELECTIONMODE)) {
        // A thin selection is a rectangle without width, as when a caret is stretched over several
        // lines, and has corners too.
        case SC_SEL_RECTANGLE:
        case SC_SEL_THIN:
            return SelectionMode::Rectangle;
        case SC_SEL_LINES:
            return SelectionMode::Lines;
        default:
            return SelectionMode::Stream;
    }
}

long TextEditor::RectangleAnchor() const {
    return SendScintilla(SCI_GETRECTANGULARSELECTIONANCHOR);
}

long TextEditor::RectangleCaret() const {
    return SendScintilla(SCI_GETRECTANGULARSELECTIONCARET);
}

void TextEditor::Indent() {
    SendScintilla(SCI_TAB);
}

void TextEditor::Unindent() {
    SendScintilla(SCI_BACKTAB);
}

void TextEditor::SetCaretPastLineEnd(bool allowed) {
    SendScintilla(SCI_SETVIRTUALSPACEOPTIONS, allowed ? SCVS_USERACCESSIBLE : SCVS_NONE);
}

void TextEditor::SetTextFont(const QFont& textFont, const QColor& color) {
    // Compared before the fields are overwritten. The signal goes out even when a lexer is set,
    // since the highlighters then have to follow the font themselves.
    const bool changed = textFont != textFont_ || color != textColor_;
    textFont_ = textFont;
    textColor_ = color;
    setFont(textFont);
    if (changed)
        emit textFontChanged();
    // A lexer's styles carry their own fonts and colours (the highlighters keep them in step
    // with this font); clearing all styles would wipe them.
    if (lexer())
        return;
    SendScintilla(SCI_STYLESETFONT, STYLE_DEFAULT, textFont.family().toUtf8().constData());
    SendScintilla(SCI_STYLESETSIZE, STYLE_DEFAULT, textFont.pointSize());
    SendScintilla(SCI_STYLESETBOLD, STYLE_DEFAULT, textFont.bold());
    SendScintilla(SCI_STYLESETITALIC, STYLE_DEFAULT, textFont.italic());
    SendScintilla(SCI_STYLESETFORE, STYLE_DEFAULT, color);
    // Copies the default style to all others, so it has to come after every default attribute has
    // been set.
    SendScintilla(SCI_STYLECLEARALL);
}

// Works in two steps: the view gets the lexer's styles if it has another lexer, then the shown
// document gets the lexer's settings unless it already has them.
void TextEditor::SetHighlighter(QsciLexer* lexer) {
    if (lexer != this->lexer())
        SetLexerOnEmptyDocument(lexer);
    // The set flag tells a document never given a lexer from one given none. The raw address and
    // the QPointer must both match, because the QPointer turns null when its lexer is deleted, so
    // a new lexer at the same address is not taken for the old one.
    DocumentLexer& shown = documentLexers_[shownKey_];
    const bool current =
        shown.set && shown.raw == lexer && (lexer == nullptr || shown.lexer == lexer);
    if (!current) {
        SetDocumentLexer(lexer);
        shown = {lexer, lexer, true};
    }
    if (lexer) {
        // Only what is shown is coloured at once; the rest when the editor is idle, so
        // neither opening a block nor a keystroke pays for the whole block.
        SendScintilla(SCI_SETIDLESTYLING, SC_IDLESTYLING_TOVISIBLE);
    } else {
        // SetTextFont left the styles alone while a lexer was on, so the stored font and colour
        // are applied now.
        SetTextFont(textFont_, textColor_);
    }
}

// QScintilla colours the whole document when it is given a lexer (50 ms for a block of 50000
// lines of C++). The lexer's styles belong to the view, so it is given one while an empty
// document is shown; the shown document then gets the lexer's own settings alone, and is
// coloured as far as it is shown.
void TextEditor::SetLexerOnEmptyDocument(QsciLexer* lexer) {
    if (!emptyDocument_)
        emptyDocument_ = SendScintilla(SCI_CREATEDOCUMENT, 0, SC_DOCUMENTOPTION_DEFAULT);
    const long shown = SendScintilla(SCI_GETDOCPOINTER);
    // The view's reference goes with the switch; the document may have no other.
    SendScintilla(SCI_ADDREFDOCUMENT, 0, shown);
    // Selection and scroll position belong to the view and are lost when another document is
    // shown, so they are kept here and restored at the end.
    const long anchor = SendScintilla(SCI_GETANCHOR);
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long firstLine = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long xOffset = SendScintilla(SCI_GETXOFFSET);
    const long wrap = SendScintilla(SCI_GETWRAPMODE);
    if (wrap != SC_WRAP_NONE)
        SendScintilla(SCI_SETWRAPMODE, SC_WRAP_NONE);
    // The switches and the handing over of the lexer must not count as user edits.
    programChange_ = true;
    SendScintilla(SCI_SETDOCPOINTER, 0, emptyDocument_);
    setLexer(lexer);
    SendScintilla(SCI_SETDOCPOINTER, 0, shown);
    programChange_ = false;
    // Gives back the reference added above; the view holds one again by now.
    SendScintilla(SCI_RELEASEDOCUMENT, 0, shown);
    PrepareDocument();
    if (wrap != SC_WRAP_NONE)
        SendScintilla(SCI_SETWRAPMODE, wrap);
    // Setting the selection can scroll the view, so the scroll position is restored after it.
    SendScintilla(SCI_SETSEL, anchor, caret);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, firstLine);
    SendScintilla(SCI_SETXOFFSET, xOffset);
}

void TextEditor::SetDocumentLexer(QsciLexer* lexer) {
    if (!lexer) {
        // The container lexer replaces the one the document had, so Scintilla no longer colours
        // the text with the old language.
        SendScintilla(SCI_SETLEXER, SCLEX_CONTAINER);
        return;
    }
    // A QScintilla lexer names its Scintilla lexer either by a string or, when that is null, by a
    // number.
    if (lexer->lexer())
        SendScintilla(SCI_SETLEXERLANGUAGE, 0UL, lexer->lexer());
    else
        SendScintilla(SCI_SETLEXER, lexer->lexerId());
    // Scintilla's keyword sets are numbered 0 to 8.
    for (int set = 0; set <= 8; ++set) {
        // QScintilla counts keyword sets from 1, so Scintilla's set 0 takes keywords(1) and set 8
        // takes keywords(9). A missing set is sent as an empty one, to clear any words left there
        // before.
        const char* words = lexer->keywords(set + 1);
        SendScintilla(SCI_SETKEYWORDS, static_cast<unsigned long>(set), words ? words : "");
    }
    // The properties reach Scintilla through signals to the editor the lexer is attached to, which
    // is why SetHighlighter gives the view its lexer first.
    lexer->refreshProperties();
    // Marks the text as uncoloured from position 0, so the colours of an earlier lexer are
    // replaced as lines come into view.
    SendScintilla(SCI_STARTSTYLING, 0UL, 0L);
}

// A slot on keyAboutToBePressed writes through the pointer to a local variable, so it has to be
// connected directly, not queued.
void TextEditor::keyPressEvent(QKeyEvent* event) {
    bool consumed = false;
    emit keyAboutToBePressed(event, &consumed);
    if (consumed) {
        event->accept();
        return;
    }
    // In column mode the plain selection keys make rectangles, which the editor binds to
    // Alt+Shift with the movement keys.
    static const int movementKeys[] = {Qt::Key_Left,   Qt::Key_Right,   Qt::Key_Up,
                                       Qt::Key_Down,   Qt::Key_Home,    Qt::Key_End,
                                       Qt::Key_PageUp, Qt::Key_PageDown};
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool movement = std::find(std::begin(movementKeys), std::end(movementKeys),
                                    event->key()) != std::end(movementKeys);
    // In column mode Shift+Down is passed on as Alt+Shift+Down. A key already pressed with Alt
    // goes through unchanged, as does movement without Shift.
    if (columnSelection_ && movement && (modifiers & Qt::ShiftModifier) &&
        !(modifiers & Qt::AltModifier)) {
        QKeyEvent rectangular(event->type(), event->key(), modifiers | Qt::AltModifier,
                              event->text(), event->isAutoRepeat(),
                              static_cast<quint16>(event->count()));
        QsciScintilla::keyPressEvent(&rectangular);
        // Qt looks at the original event to decide whether to offer the key to the parent, so the
        // copy's answer is carried back.
        event->setAccepted(rectangular.isAccepted());
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

void TextEditor::keyReleaseEvent(QKeyEvent* event) {
    QsciScintilla::keyReleaseEvent(event);
    emit keyReleased();
}

// QScintilla on X11 makes a rectangle only while Control is held during the drag.
void TextEditor::mousePressEvent(QMouseEvent* event) {
    if (!columnSelection_)
        return QsciScintilla::mousePressEvent(event);
    QMouseEvent withControl(event->type(), event->position(), event->scenePosition(),
                            event->globalPosition(), event->button(), event->buttons(),
                            event->modifiers() | Qt::ControlModifier);
    QsciScintilla::mousePressEvent(&withControl);
}

void TextEditor::mouseMoveEvent(QMouseEvent* event) {
    if (!columnSelection_)
        return QsciScintilla::mouseMoveEvent(event);
    QMouseEvent withControl(event->type(), event->position(), event->scenePosition(),
                            event->globalPosition(), event->button(), event->buttons(),
                            event->modifiers() | Qt::ControlModifier);
    QsciScintilla::mouseMoveEvent(&withControl);
}

// Files from the desktop open as documents; text drags stay text drags.
void TextEditor::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        return;
    }
    QsciScintilla::dragEnterEvent(event);
}

void TextEditor::dropEvent(QDropEvent* event) {
    // Links that are not local files are left out, but the drop is still taken and filesDropped
    // emitted, so its slots must cope with an empty list.
    if (event->mimeData()->hasUrls()) {
        QStringList files;
        for (const QUrl& url : event->mimeData()->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
        event->acceptProposedAction();
        emit filesDropped(files);
        return;
    }
    QsciScintilla::dropEvent(event);
}

QMimeData* TextEditor::toMimeData(const QByteArray& text, bool rectangular) const {
    // What is copied or dragged is the document's text: a soft line end is not in it.
    const long from = SelectionStart();
    const long to = SelectionEnd();
    const QByteArray copied =
        HasPieces() && !rectangular && Range(from, to) == std::string_view(text.data(), text.size())
            ? QByteArray::fromStdString(WithoutSoftEnds(from, to))
            : text;
    QMimeData* mime = QsciScintilla::toMimeData(copied, rectangular);
    mime->setData(kRawBytesMime, copied);
    return mime;
}

bool TextEditor::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasFormat(kRawBytesMime) || QsciScintilla::canInsertFromMimeData(source);
}

QByteArray TextEditor::fromMimeData(const QMimeData* source, bool& rectangular) const {
    // The base class is called even when its text is not used, because it sets rectangular from
    // the formats in source.
    QByteArray fallback = QsciScintilla::fromMimeData(source, rectangular);
    if (source->hasFormat(kRawBytesMime))
        return source->data(kRawBytesMime);
    return fallback;
}

int TextEditor::FileLineCount() const {
    const int length = static_cast<int>(SendScintilla(SCI_GETLENGTH));
    const auto last =
        length > 0 ? static_cast<char>(SendScintilla(SCI_GETCHARAT, length - 1)) : '\0';
    return static_cast<int>(DocumentLineCount()) - (last == '\n' || last == '\r' ? 1 : 0);
}

}  // namespace quodex::gui
