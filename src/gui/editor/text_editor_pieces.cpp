// The editor's view of lines shown in pieces: soft line ends followed through edits, and the
// document's lines and columns on the editor's.

#include <QTimer>
#include <algorithm>

#include "common/utf8_bytes.h"
#include "editor/text_editor.h"
#include "engine/long_line_view.h"

namespace quodex::gui {
namespace {

LineCount Utf8Characters(std::string_view bytes) {
    return static_cast<LineCount>(Utf8CharacterCount(bytes));
}

}  // namespace

// The edit still pending is applied before the lookup, so callers get soft ends that match the
// text as it stands. A document seen for the first time gets an empty entry in the map.
SoftLineEnds& TextEditor::Soft() {
    SettlePendingEdit();
    return softEnds_[shownKey_];
}

// A document without an entry answers with one shared empty object, so asking does not add to the
// map.
const SoftLineEnds& TextEditor::Soft() const {
    SettlePendingEdit();
    static const SoftLineEnds none;
    const auto it = softEnds_.find(shownKey_);
    return it == softEnds_.end() ? none : it->second;
}

// There is room for one pending edit only, so the previous one is settled before its fields are
// overwritten. The line count is taken while the text is still unchanged; settling later subtracts
// it from the new count to learn how many lines the edit added or took.
void TextEditor::FollowSoftEnds(long position, int type) {
    SoftLineEnds& soft = Soft();  // settles the edit before this one
    (void)soft;
    pendingEdit_.active = true;
    pendingEdit_.inserting = (type & SC_MOD_BEFOREINSERT) != 0;
    pendingEdit_.origin = (type & SC_PERFORMED_UNDO)   ? SoftLineEnds::Origin::Undo
                          : (type & SC_PERFORMED_REDO) ? SoftLineEnds::Origin::Redo
                                                       : SoftLineEnds::Origin::User;
    pendingEdit_.line = LineOfPosition(position);
    pendingEdit_.linesBefore = lines();
}

void TextEditor::SettlePendingEdit() const {
    if (!pendingEdit_.active)
        return;
    pendingEdit_.active = false;
    // The map is read directly because Soft() would call back into this method.
    SoftLineEnds& soft = softEnds_[shownKey_];
    const LineCount now = lines();
    if (pendingEdit_.inserting)
        soft.Inserted(pendingEdit_.line, now - pendingEdit_.linesBefore, pendingEdit_.origin);
    else
        soft.Deleted(pendingEdit_.line, pendingEdit_.linesBefore - now, pendingEdit_.origin);
}

long TextEditor::SoftEndWidth() const {
    return static_cast<long>(LineEndBytes(lineEnds_).size());
}

// Takes pieceStarts in ascending order. With text "abcdef", a piece start of 3 and a two-byte line
// end, the editor must hold 8 bytes: "abc" ending at 3, the next line starting at 5, and "def"
// from there on.
bool TextEditor::ShowsDocumentText(std::string_view text,
                                   const std::vector<std::size_t>& pieceStarts) const {
    const std::vector<LineCount>& soft = Soft().Lines();
    if (soft.size() != pieceStarts.size())
        return false;
    if (soft.empty())
        return Bytes() == text;
    const long width = SoftEndWidth();
    // Comparing lengths first rejects most differing texts without reading them, and keeps the
    // offsets of the walk below inside the shown text.
    const auto length = static_cast<long>(SendScintilla(SCI_GETLENGTH));
    if (length !=
        static_cast<long>(text.size() + pieceStarts.size() * static_cast<std::size_t>(width)))
        return false;
    // Piece by piece, in place: the text between soft ends, and each soft end where it belongs.
    const std::string_view shown = Bytes();
    // The two offsets advance separately: from counts in the document's text, shownFrom in the
    // editor's, which is ahead by one line end width for each piece passed.
    std::size_t from = 0;
    std::size_t shownFrom = 0;
    for (std::size_t k = 0; k < soft.size(); ++k) {
        const std::size_t count = pieceStarts[k] - from;
        const auto shownTo = static_cast<long>(shownFrom + count);
        if (LineEndPosition(soft[k] - 1) != shownTo ||
            LineStartPosition(soft[k]) != shownTo + width ||
            shown.substr(shownFrom, count) != text.substr(from, count))
            return false;
        shownFrom += count + static_cast<std::size_t>(width);
        from = pieceStarts[k];
    }
    return shown.substr(shownFrom) == text.substr(from);
}

std::string TextEditor::WithoutSoftEnds(long from, long to) const {
    const SoftLineEnds& soft = Soft();
    // The search starts one line after that of from, because the soft end leading into from's own
    // line lies before the range.
    const auto [first, last] = soft.Within(LineOfPosition(from) + 1, LineOfPosition(to));
    std::string text;
    long at = from;
    for (std::size_t i = first; i < last; ++i) {
        const LineCount line = soft.Lines()[i];
        // When from stands between the two bytes of a soft line end, the line's end is already
        // behind it; the maximum makes this stretch empty instead of reversed.
        const long end = std::max(at, LineEndPosition(line - 1));
        text += Range(at, end);
        at = std::max(at, std::min(to, LineStartPosition(line)));
    }
    text += Range(at, to);
    return text;
}

long TextEditor::PieceEditedLines(long from, long to) {
    if (SendScintilla(SCI_GETREADONLY))
        return 0;
    const LineCount first = LineOfPosition(from);
    LineCount last = LineOfPosition(to);
    long added = 0;
    for (LineCount line = first; line <= last; ++line) {
        // Most edits leave short lines: their bytes are not read.
        const long start = LineStartPosition(line);
        // The limit is inclusive: a line of exactly kLongestLineShown bytes stays whole.
        const long lineEnd = LineEndPosition(line);
        if (lineEnd - start <= static_cast<long>(kLongestLineShown))
            continue;
        // The cuts are byte offsets from the line's start, so they outlive the range they were
        // computed from, which the first insertion invalidates.
        const std::vector<std::size_t> cuts = PieceCuts(Range(start, lineEnd));
        // No soft line end was shown before: none can come back from the history.
        if (!Soft().Following())
            Soft().Start({});
        // Taken from the last, so that the cuts before stay where they are; each insertion is
        // part of the edit's undo step, and undo and redo follow it as any other.
        const std::string_view end = LineEndBytes(lineEnds_);
        LineCount made = 0;
        for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
            const long before = static_cast<long>(SendScintilla(SCI_GETLENGTH));
            SendScintilla(SCI_INSERTTEXT,
                          static_cast<unsigned long>(start + static_cast<long>(*cut)),
                          std::string(end).c_str());
            // Only a line end that went in is a soft one.
            if (static_cast<long>(SendScintilla(SCI_GETLENGTH)) == before)
                continue;
            Soft().MakeSoft(line + 1);
            ++made;
        }
        added += static_cast<long>(made) * static_cast<long>(end.size());
        line += made;
        last += made;
    }
    return added;
}

void TextEditor::PieceLaterIfLong(long position, long length) {
    // Typing adds a character at a time; only a paste or drop brings a whole long line.
    if (length < static_cast<long>(kPieceBytes) || pieceCheckPending_)
        return;
    pieceCheckPending_ = true;
    const void* key = shownKey_;
    // The zero timer runs once control is back in the event loop, when the announced edit is in
    // the text. By then another document may be shown, to which the position would not apply, or
    // the text may be shorter, hence the key test and the clamping.
    QTimer::singleShot(0, this, [this, key, position, length] {
        pieceCheckPending_ = false;
        if (key != shownKey_)
            return;
        const long size = static_cast<long>(SendScintilla(SCI_GETLENGTH));
        const long from = std::min(position, size);
        SendScintilla(SCI_BEGINUNDOACTION);
        PieceEditedLines(from, std::min(size, from + length));
        SendScintilla(SCI_ENDUNDOACTION);
    });
}

std::string TextEditor::JoinedBytes() const {
    return HasPieces() ? WithoutSoftEnds(0, static_cast<long>(SendScintilla(SCI_GETLENGTH)))
                       : std::string(Bytes());
}

std::string TextEditor::DocumentBytes(long from, long to) const {
    return HasPieces() ? WithoutSoftEnds(from, to) : std::string(Range(from, to));
}

// Each soft line end adds one editor line: ten document lines, one of them in three pieces, make
// 12 editor lines, and 12 - 2 gives 10 again.
LineCount TextEditor::DocumentLineCount() const {
    return lines() - static_cast<LineCount>(Soft().Lines().size());
}

LineCount TextEditor::DocumentLineOf(LineCount editorLine) const {
    return Soft().LineOf(editorLine);
}

LineCount TextEditor::FirstEditorLineOf(LineCount documentLine) const {
    return Soft().FirstEditorLine(documentLine);
}

// The last document line, or a number past it, answers with the editor's last line, since no
// following line exists to count back from.
LineCount TextEditor::LastEditorLineOf(LineCount documentLine) const {
    if (documentLine + 1 >= DocumentLineCount())
        return lines() - 1;
    return FirstEditorLineOf(documentLine + 1) - 1;
}

bool TextEditor::IsContinuation(LineCount editorLine) const {
    return Soft().IsSoft(editorLine);
}

TextEditor::DocumentPoint TextEditor::BytePointOf(long position) const {
    const LineCount editorLine = LineOfPosition(position);
    const LineCount line = DocumentLineOf(editorLine);
    const LineCount first = FirstEditorLineOf(line);
    // Every soft line end between the first piece and the position is the document's line end.
    const long start = LineStartPosition(first);
    // With a line starting at 100, its second piece at 152 and two-byte line ends, position 157
    // gives column 157 - 100 - 2 = 55.
    return {line, position - start - (editorLine - first) * SoftEndWidth()};
}

// Searches the pieces by halves. A column on the border of two pieces gives the start of the later
// one, not the end of the earlier.
long TextEditor::PositionOfBytePoint(DocumentPoint point) const {
    LineCount lo = FirstEditorLineOf(point.line);
    LineCount hi = LastEditorLineOf(point.line);
    const long start = LineStartPosition(lo);
    const LineCount first = lo;
    // The last piece that starts at or before the column.
    const auto pieceColumn = [&](LineCount piece) {
        return LineStartPosition(piece) - start - (piece - first) * SoftEndWidth();
    };
    while (lo < hi) {
        // Rounded up, so that lo = mid makes progress when only two pieces are left; rounded down,
        // the loop would not end.
        const LineCount mid = lo + (hi - lo + 1) / 2;
        if (pieceColumn(mid) <= point.column)
            lo = mid;
        else
            hi = mid - 1;
    }
    const long position = LineStartPosition(lo) + (point.column - pieceColumn(lo));
    return std::min(position, LineEndPosition(lo));
}

TextEditor::DocumentPoint TextEditor::PlaceOf(long position) const {
    if (!HasPieces()) {
        int line = 0, index = 0;
        lineIndexFromPosition(static_cast<int>(position), &line, &index);
        return {line, index};
    }
    const DocumentPoint bytes = BytePointOf(position);
    if (singleByte_)
        return bytes;
    const LineCount editorLine = LineOfPosition(position);
    const long pieceStart = LineStartPosition(editorLine);
    // The count before the piece is reused while document, editor line and piece start stay the
    // same, so only the bytes from the piece's start to the position are counted again.
    PieceCharacters& known = pieceCharacters_;
    if (known.key != shownKey_ || known.piece != editorLine || known.pieceStart != pieceStart) {
        const LineCount first = FirstEditorLineOf(bytes.line);
        // The soft line ends are single-byte characters.
        known = {shownKey_, pieceStart, editorLine,
                 Utf8Characters(Range(LineStartPosition(first), pieceStart)) -
                     (editorLine - first) * SoftEndWidth()};
    }
    return {bytes.line, known.before + Utf8Characters(Range(pieceStart, position))};
}

long TextEditor::PositionOfPlace(DocumentPoint place) const {
    if (!HasPieces())
        return positionFromLineIndex(static_cast<int>(place.line), static_cast<int>(place.column));
    if (singleByte_)
        return PositionOfBytePoint(place);
    // Pieces of 48 and 30 characters with column 60 leave 12 after the first, so the answer is 12
    // characters into the second. Column 48 fits the first piece and gives its end.
    LineCount left = place.column;
    const LineCount last = LastEditorLineOf(place.line);
    for (LineCount piece = FirstEditorLineOf(place.line);; ++piece) {
        const long start = LineStartPosition(piece);
        const long end = LineEndPosition(piece);
        const LineCount characters = Utf8Characters(Range(start, end));
        if (left <= characters || piece == last)
            return std::min(end, PositionAfterCharacters(start, left));
        left -= characters;
    }
}

std::string TextEditor::DocumentLine(LineCount line) const {
    const LineCount first = FirstEditorLineOf(line);
    const LineCount last = LastEditorLineOf(line);
    if (first == last)
        return std::string(Range(LineStartPosition(first), LineEndPosition(first)));
    return WithoutSoftEnds(LineStartPosition(first), LineEndPosition(last));
}

void TextEditor::SetCaretPlace(LineCount line, LineCount column) {
    // At least 0, because std::clamp needs an upper bound that is not below the lower one.
    const LineCount lastLine = std::max<LineCount>(0, DocumentLineCount() - 1);
    line = std::clamp<LineCount>(line, 0, lastLine);
    MoveCaretTo(PositionOfPlace({line, std::max<LineCount>(0, column)}));
}

}  // namespace quodex::gui
