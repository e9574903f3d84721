#pragma once

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QPointer>

#include <QList>
#include <QSet>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "app/bookmarks.h"
#include "editor/soft_line_ends.h"
#include "engine/line_types.h"
#include "lines/line_ends.h"

class QAction;

namespace quodex::gui {

class LineNumberGutter;

// The one editor control of the main window. Text moves in and out as raw bytes; each document
// keeps its own Scintilla document (text, undo history, markers), switched with ShowDocumentOf.
//
// Typing must not cost the block's size: the modification events are cut down to the two
// "before" notifications, which mark the text changed (and move soft line ends). Whoever reads the
// document model first asks TextChangedSinceLoad() and copies Bytes() back then.
class TextEditor : public QsciScintilla {
    Q_OBJECT
  public:
    explicit TextEditor(QWidget* parent = nullptr);
    ~TextEditor() override;

    // Makes the Scintilla document of key the shown one, creating it on first use.
    void ShowDocumentOf(const void* key);
    // Frees key's document; when it is shown, an empty document is shown instead.
    void ReleaseDocumentOf(const void* key);
    const void* ShownKey() const { return shownKey_; }

    // Replaces the text without an undo step and without counting as a user edit.
    void LoadBytes(std::string_view bytes);
    // The same for a document's text with long lines in pieces: a soft line end, which is not
    // the document's, goes before each of pieceStarts (offsets into text, ascending;
    // long_line_view.h).
    void LoadDocumentText(std::string_view text, const std::vector<std::size_t>& pieceStarts);
    // Whether the editor shows exactly that, read in place.
    bool ShowsDocumentText(std::string_view text,
                           const std::vector<std::size_t>& pieceStarts) const;
    // Whether the shown text has soft line ends.
    bool HasPieces() const { return !Soft().Empty(); }
    // The document's text: Bytes() without the soft line ends; and from..to likewise.
    std::string JoinedBytes() const;
    std::string DocumentBytes(long from, long to) const;
    // The whole text, valid until the next change.
    std::string_view Bytes() const;
    // The bytes from..to, valid until the next change. Read in place: Scintilla moves its gap
    // only when the range spans it, unlike the whole text's pointer.
    std::string_view Range(long from, long to) const;
    // Positions of the first byte of line (0-based) and of its end, before the line end.
    long LineStartPosition(LineCount line) const;
    long LineEndPosition(LineCount line) const;
    // Replaces from..to with text as one user edit: one undo step, and the document becomes
    // modified. The caret is left to Scintilla. Answers where the new text ends: a line it
    // makes too long to lay out in time is put in pieces (soft line ends among it).
    long ReplaceRange(long from, long to, std::string_view text);
    // Replaces from..to with text in no undo step of its own: a command that makes many
    // replacements groups them in one (beginUndoAction .. endUndoAction).
    long ReplaceBytes(long from, long to, std::string_view text);
    bool TextChangedSinceLoad() const { return changedSinceSync_; }
    // The lines as a file of this text has them: the empty line after a last line end is
    // not one.
    int FileLineCount() const;
    void MarkSynced() { changedSinceSync_ = false; }

    // Lines of the document shown, which are editor lines unless a line is shown in pieces.
    // Positions are the editor's; a document column counts the line's bytes (or characters)
    // from its first piece, without the soft line ends.
    LineCount DocumentLineCount() const;
    LineCount DocumentLineOf(LineCount editorLine) const;
    // The editor line of a document line's first piece, and of its last.
    LineCount FirstEditorLineOf(LineCount documentLine) const;
    LineCount LastEditorLineOf(LineCount documentLine) const;
    bool IsContinuation(LineCount editorLine) const;
    struct DocumentPoint {
        LineCount line = 0;
        LineCount column = 0;
    };
    // Byte columns: (line, bytes before position in it) and back; a column past the line's
    // end is its end.
    DocumentPoint BytePointOf(long position) const;
    long PositionOfBytePoint(DocumentPoint point) const;
    // Character columns, as the status bar and the caret's place count them.
    DocumentPoint PlaceOf(long position) const;
    long PositionOfPlace(DocumentPoint place) const;
    // A document line's bytes without its line end: in place when it is one piece.
    std::string DocumentLine(LineCount line) const;
    // The caret on a document line and character column, with nothing selected.
    void SetCaretPlace(LineCount line, LineCount column);

    // The gutter shows base + 1 on the first line (file line numbers of a block).
    void SetLineNumberBase(LineCount base);
    LineCount LineNumberBase() const { return lineNumberBase_; }
    // The number the gutter shows beside editor line (0-based).
    LineCount GutterNumber(int line) const;

    struct GutterStyle {
        bool visible = true;
        bool lineNumbers = true;
        bool leadingZeros = false;
        bool zeroStart = false;
        int digitCount = 4;
        int leftOffset = 16;
        int rightOffset = 2;
        QFont font;
        QColor color;
    };
    void SetGutterStyle(const GutterStyle& style);
    const GutterStyle& Gutter() const { return gutter_; }

    // The horizontal extent in characters (MaxLineWidth).
    void SetScrollWidthChars(LineCount chars);

    // Bookmarks 0 to 9 as markers 0 to 9.
    void ToggleBookmark(int number, bool set);
    bool GotoBookmark(int number);
    std::vector<TEdtMark> Bookmarks() const;
    void SetBookmarks(const std::vector<TEdtMark>& marks);

    // Frees a key the main window's commands use from the editor's own bindings, now and in
    // every key map applied later.
    void ReleaseKey(const QKeySequence& key);

    // The key bindings of the keystroke map (editor_key_map.h). ClearKeyBindings empties
    // Scintilla's key table and drops the key actions. BindScintillaKey binds a key to a
    // Scintilla message and makes the editor take that key before any window shortcut;
    // AddKeyAction runs run when keys are pressed while the editor has the focus. A key already
    // bound, or released to the window, is refused (false).
    void ClearKeyBindings();
    bool BindScintillaKey(QKeyCombination key, int message);
    bool AddKeyAction(const QKeySequence& keys, std::function<void()> run);
    // Makes a key Scintilla has no binding for do nothing there rather than type its text, and
    // leaves it to the window's shortcuts.
    void SilenceKey(QKeyCombination key);

    // Shows the bytes as single-byte characters instead of UTF-8; the bytes stay as they are.
    void SetSingleByte(bool on);
    // The line end typed by Enter in the document shown.
    void SetLineEnds(LineEnds ends);
    LineEnds LineEndsInUse() const { return lineEnds_; }
    bool SingleByte() const { return singleByte_; }

    void SetColumnSelection(bool on);
    bool ColumnSelection() const { return columnSelection_; }

    int CaretLine() const;    // 0-based
    int CaretColumn() const;  // 0-based
    int LinesShown() const;

    // Byte positions in the shown document. QScintilla's own (line, index) calls count
    // characters, which is not what the engine's byte columns mean.
    long CaretPosition() const;
    long Anchor() const;
    long SelectionStart() const;
    long SelectionEnd() const;
    long LineOfPosition(long position) const;
    // The position count characters after position (bytes in single-byte mode).
    long PositionAfterCharacters(long position, long count) const;
    // The top left of position's character, in the viewport's coordinates.
    QPoint PointOfPosition(long position) const;

    // Selects from anchor to caret, either way round, without scrolling.
    void SelectRange(long anchor, long caret);
    // The caret at position with nothing selected, scrolled into view.
    void MoveCaretTo(long position);
    // Drops the selection and leaves the caret at position, without scrolling.
    void SetEmptySelection(long position);
    void ScrollToCaret();

    // How the current selection was made; a rectangle has corners instead of a stream's ends.
    enum class SelectionMode { Stream, Lines, Rectangle };
    SelectionMode CurrentSelectionMode() const;
    long RectangleAnchor() const;
    long RectangleCaret() const;

    // What Tab and Shift+Tab do: a tab at the caret, or the selected lines indented or
    // unindented.
    void Indent();
    void Unindent();

    // Whether the caret may stand in the space past a line's end.
    void SetCaretPastLineEnd(bool allowed);
    // The font and colour of all the text: the default style, copied to every other style.
    void SetTextFont(const QFont& font, const QColor& color);
    const QFont& TextFont() const { return textFont_; }
    // Where column 1 starts in the editor's own coordinates when the text is not scrolled
    // sideways, how far it is scrolled, and the width of a column ("0" in the text font).
    int TextOrigin() const;
    int HorizontalOffset() const;
    int ColumnWidth() const;
    const QColor& TextColor() const { return textColor_; }
    void setWrapMode(WrapMode mode) override;
    // Colours the shown document with lexer, or with none (the text font alone). Set again
    // after every switch of document: Scintilla keeps the lexer with the view.
    void SetHighlighter(QsciLexer* lexer);

  signals:
    // A change made by the user (typing, paste, undo, ...), announced before it is applied.
    void userEdited();
    // A key the editor is about to handle; set *consumed to swallow it.
    void keyAboutToBePressed(QKeyEvent* event, bool* consumed);
    void keyReleased();
    // Local files dropped from the desktop, in the order dropped.
    void filesDropped(const QStringList& files);
    // Another Scintilla document is shown (its lexer is to be set again).
    void documentSwitched();
    // The text font or colour changed (highlighters draw in it too).
    void textFontChanged();
    // The text was scrolled sideways, or the margins before it changed width.
    void textShifted();
    // A command of the keystroke map that the window serves (bookmarks, the Block Select state,
    // indenting, context help), asked for by its key or menu item.
    void keystrokeCommand(int command);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;

  private:
    void PrepareDocument();
    void SetLexerOnEmptyDocument(QsciLexer* lexer);
    void SetDocumentLexer(QsciLexer* lexer);
    void OnModified(int position, int type, int length);
    // Notes an insertion or deletion at position that is about to be made; the soft line ends
    // move once it is made (SettlePendingEdit, on the next look at them), by the lines it added
    // or took. Only the "before" events are asked for: QScintilla answers the others with a
    // count of characters from the start of the text, for accessibility, which would cost every
    // keystroke the block's size; and the "before" events carry no text.
    void FollowSoftEnds(long position, int type);
    void SettlePendingEdit() const;
    // A paste or drop of length bytes at position may make a line too long to lay out: once
    // the edit is done, such lines are put in pieces (an undo step of their own).
    void PieceLaterIfLong(long position, long length);
    SoftLineEnds& Soft();
    const SoftLineEnds& Soft() const;
    // The bytes of a soft line end: the document's line end.
    long SoftEndWidth() const;
    // The bytes from..to without the soft line ends among them.
    std::string WithoutSoftEnds(long from, long to) const;
    // Puts the lines edited from..to that grew longer than an editor lays out in time into
    // pieces, within the edit's undo step.
    // Answers how many bytes of soft line ends it added.
    long PieceEditedLines(long from, long to);
    void LayoutGutter();

    friend class LineNumberGutter;
    LineNumberGutter* gutterWidget_;
    GutterStyle gutter_;
    LineCount lineNumberBase_ = 0;
    bool programChange_ = false;
    bool changedSinceSync_ = false;
    bool columnSelection_ = false;
    bool singleByte_ = false;
    QFont textFont_;
    QColor textColor_;
    // The lexer each document was last given (its lexer settings stay with the document).
    struct DocumentLexer {
        QPointer<QsciLexer> lexer;
        const QsciLexer* raw = nullptr;
        bool set = false;
    };
    std::map<const void*, DocumentLexer> documentLexers_;
    // Shown while QScintilla is handed a lexer.
    long emptyDocument_ = 0;
    LineEnds lineEnds_ = LineEnds::CrLf;
    // Keys as NormalizedKey gives them: those the editor takes before the window's shortcuts,
    // the first keys of its key actions, and those released to the window.
    QSet<int> claimedKeys_;
    QSet<int> actionKeys_;
    QSet<int> sequenceFirstKeys_;
    QSet<int> releasedKeys_;
    QList<QAction*> keyActions_;
    std::map<const void*, long> documents_;
    // Each document's soft line ends (empty for most).
    mutable std::map<const void*, SoftLineEnds> softEnds_;
    struct PendingEdit {
        bool active = false;
        bool inserting = false;
        SoftLineEnds::Origin origin = SoftLineEnds::Origin::User;
        LineCount line = 0;
        LineCount linesBefore = 0;
    };
    mutable PendingEdit pendingEdit_;
    const void* shownKey_ = nullptr;
    bool pieceCheckPending_ = false;
    // The characters of a long line before the start of one of its pieces: typing in that
    // piece asks for the caret's column again and again, and nothing before the piece changed.
    struct PieceCharacters {
        const void* key = nullptr;
        long pieceStart = -1;
        LineCount piece = 0;
        LineCount before = 0;
    };
    mutable PieceCharacters pieceCharacters_;
};

}  // namespace quodex::gui
