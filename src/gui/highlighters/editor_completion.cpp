/*
 * Offers completions while the user types and replaces the text before the caret with the one
 * chosen. Apply loads templates and proposal items; a shortcut, the typed length or the trigger
 * timer then opens the list, recording in openedAt_ where the completed text begins. From then on
 * FillPopup narrows the rows by the text between openedAt_ and the caret, and a choice replaces
 * that same range. The value of mode_ tells which of the two sources the row indices refer to, so
 * it must be set before the list is filled. Positions are byte offsets in the editor, while
 * matching works on decoded text.
 */
#include "highlighters/editor_completion.h"

#include <QKeyEvent>
#include <algorithm>

#include "app/user_interaction.h"
#include "editor/text_editor.h"
#include "highlighters/completion_popup.h"
#include "highlighters/completion_proposal.h"
#include "lines/line_ends.h"

namespace quodex::gui {

namespace {

constexpr long kLongestPiece = 1024;

bool IsBlank(QChar c) {
    return c == ' ' || c == '\t';
}

bool IsIdentifierPart(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

// Enter on the numeric keypad arrives with the keypad modifier; dropping it lets that key count as
// unmodified.
Qt::KeyboardModifiers Modifiers(const QKeyEvent* event) {
    return event->modifiers() & ~Qt::KeypadModifier;
}

// The modifiers must be equal, not just include Ctrl, or Ctrl+Shift+Space would open the proposal
// instead of the templates.
bool IsProposalKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Space && Modifiers(event) == Qt::ControlModifier;
}

bool IsTemplatesKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Space &&
           Modifiers(event) == (Qt::ControlModifier | Qt::ShiftModifier);
}

// The keys an open list takes for itself.
bool IsListKey(const QKeyEvent* event) {
    // The movement keys and Escape belong to the list under any modifier, but Tab and Enter only
    // when plain, so a combination such as Shift+Tab still reaches the editor.
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Modifiers(event) == Qt::NoModifier;
        default:
            return false;
    }
}

QStringList FromUtf8(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines)
        list << QString::fromStdString(line);
    return list;
}

}  // namespace

EditorCompletion::EditorCompletion(TextEditor& editor, UserInteraction& ui, QObject* parent)
    : QObject(parent), editor_(editor), ui_(ui), popup_(new CompletionPopup(&editor)) {
    timer_.setSingleShot(true);
    timer_.setObjectName("proposalTimer");
    connect(&timer_, &QTimer::timeout, this, [this] {
        // The list may have been opened by another route while the timer ran; it is then left as
        // it is.
        if (!PopupShown())
            ShowProposal();
    });
    connect(popup_, &CompletionPopup::chosen, this, [this] { ChooseCurrent(); });
    connect(&editor_, &QsciScintillaBase::SCN_CHARADDED, this, &EditorCompletion::OnCharAdded);
    // Deleting, pasting or undoing while the list is open: the list follows once the change is
    // made, which the editor announces only before it happens.
    connect(&editor_, &TextEditor::userEdited, this, [this] {
        // Several edits made before the event loop runs again share one queued refill.
        if (!PopupShown() || refillQueued_)
            return;
        refillQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the refill, so that a later edit can queue another one even when
                // the list closes here.
                refillQueued_ = false;
                if (PopupShown() && !FillPopup())
                    ClosePopup();
            },
            Qt::QueuedConnection);
    });
    // Key and focus events arrive at the editor itself, mouse presses at its viewport, so both are
    // watched.
    editor_.installEventFilter(this);
    editor_.viewport()->installEventFilter(this);
}

void EditorCompletion::Apply(const std::string& programFolder, const std::string& highlighterName,
                             const std::string& languageName) {
    // The rows of an open list hold indices into the vectors replaced below, so the list is closed
    // before they change.
    ClosePopup();
    timer_.stop();
    templates_.clear();
    // A template file that fails to load leaves the templates empty, and the proposal is still
    // loaded.
    if (const std::string acp = AutoCompleteFile(programFolder, highlighterName); !acp.empty()) {
        Result<std::vector<AcpTemplate>> loaded = LoadAcpTemplates(acp);
        if (loaded.ok())
            templates_ = std::move(loaded.value());
        else
            Report(loaded.error());
    }
    const TCompletionProposal file(ProposalFile(programFolder, highlighterName), languageName);
    for (const std::string& refusal : file.Refusals())
        Report(refusal);
    proposal_.items = FromUtf8(file.ItemList);
    proposal_.inserts = FromUtf8(file.InsertList);
    proposal_.title = QString::fromStdString(file.Title);
    proposal_.match = file.Match;
    proposal_.caseSensitive = file.CaseSen;
    proposal_.useTimer = file.UseTimer;
    proposal_.interval = file.Timer;
    proposal_.triggers = QString::fromStdString(file.Triggers);
    proposal_.tokens = QString::fromStdString(file.Tokens);
    // The switch and the number are folded into one value: a stored length of 3 with the switch
    // off becomes 0, which OnCharAdded takes as no opening by length.
    proposal_.triggerLength = file.UseTriggerLength ? file.TriggerLength : 0;
}

// The trigger characters and the timer switch stay set, but a timer started by them opens nothing,
// as ShowProposal returns at once without items.
void EditorCompletion::Clear() {
    ClosePopup();
    timer_.stop();
    templates_.clear();
    proposal_.items.clear();
    proposal_.inserts.clear();
    proposal_.triggerLength = 0;
}

// Applying happens on every switch of documents: a bad file is reported the first time only.
void EditorCompletion::Report(const std::string& text) {
    if (reported_.insert(text).second)
        ui_.ShowMessage(text, MessageType::Warning, MessageButtons::Ok);
}

bool EditorCompletion::PopupShown() const {
    // The mode is set before the list is filled and placed, so it does not prove by itself that
    // anything is on the screen.
    return mode_ != Mode::None && popup_->isVisible();
}

void EditorCompletion::ClosePopup() {
    mode_ = Mode::None;
    popup_->hide();
}

QString EditorCompletion::Decode(std::string_view bytes) const {
    const auto size = static_cast<qsizetype>(bytes.size());
    return editor_.SingleByte() ? QString::fromLatin1(bytes.data(), size)
                                : QString::fromUtf8(bytes.data(), size);
}

// Must mirror Decode: callers take the size of the encoded text to turn a length in characters
// back into a distance in editor bytes.
std::string EditorCompletion::Encode(const QString& text) const {
    return (editor_.SingleByte() ? text.toLatin1() : text.toUtf8()).toStdString();
}

// At most the last kLongestPiece bytes: no word or token worth completing is longer, and a
// keystroke on a line of megabytes must not decode the whole line.
EditorCompletion::Piece EditorCompletion::LineBeforeCaret() const {
    const long caret = editor_.CaretPosition();
    long start =
        std::max(editor_.LineStartPosition(editor_.LineOfPosition(caret)), caret - kLongestPiece);
    // The byte limit can cut a UTF-8 character in two. With the caret at 3000 on a line starting
    // at 0, the piece starts at 1976; if that byte has the form 10xxxxxx it continues a character,
    // and the start moves on to the next whole one.
    if (!editor_.SingleByte())
        while (start < caret &&
               (static_cast<unsigned char>(editor_.Range(start, start + 1)[0]) & 0xC0) == 0x80)
            ++start;
    return {start, Decode(editor_.Range(start, caret))};
}

EditorCompletion::Piece EditorCompletion::TokenBeforeCaret() const {
    const Piece line = LineBeforeCaret();
    // Walks back to a blank or an end-of-token character. If '.' is one, "foo.ba" with the caret
    // at 6 gives "ba" starting at 4. The start is found by subtracting encoded bytes, because a
    // character may take several.
    qsizetype from = line.text.size();
    while (from > 0 && !IsBlank(line.text[from - 1]) &&
           !proposal_.tokens.contains(line.text[from - 1]))
        --from;
    const QString token = line.text.mid(from);
    return {editor_.CaretPosition() - static_cast<long>(Encode(token).size()), token};
}

EditorCompletion::Piece EditorCompletion::IdentifierBeforeCaret() const {
    const Piece line = LineBeforeCaret();
    qsizetype from = line.text.size();
    while (from > 0 && IsIdentifierPart(line.text[from - 1]))
        --from;
    const QString word = line.text.mid(from);
    return {editor_.CaretPosition() - static_cast<long>(Encode(word).size()), word};
}

// A letter right after the caret means the typing is inside a word, which is no reason to
// offer anything. A tab ends the word as a space does: indentation is not part of a word.
QString EditorCompletion::WordForTriggerLength() const {
    // Reading the next byte needs the check against the line end, as at the end of the text there
    // is none. The range from 'A' to 'z' also takes in the underscore.
    const long caret = editor_.CaretPosition();
    const long lineEnd = editor_.LineEndPosition(editor_.LineOfPosition(caret));
    if (caret < lineEnd) {
        const auto next = static_cast<unsigned char>(editor_.Range(caret, caret + 1)[0]);
        if (next >= 'A' && next <= 'z')
            return {};
    }
    const QString line = LineBeforeCaret().text;
    // The end-of-token characters play no part here: "obj.pri" measures 7, even where '.' makes
    // "pri" the token that gets completed.
    qsizetype from = line.size();
    while (from > 0 && !IsBlank(line[from - 1]) && line[from - 1] != '\r')
        --from;
    return line.mid(from);
}

bool EditorCompletion::FillPopup() {
    const long caret = editor_.CaretPosition();
    // The text between openedAt_ and the caret can be read as typed text only while the caret is
    // on the same line and not before the start. Callers answer false by closing the list.
    if (caret < openedAt_ || editor_.LineOfPosition(caret) != editor_.LineOfPosition(openedAt_))
        return false;
    // Only what was typed since the list opened narrows it.
    const QString typed = Decode(editor_.Range(openedAt_, caret));
    QList<CompletionPopup::Row> rows;
    int current = -1;
    if (mode_ == Mode::Proposal) {
        const Qt::CaseSensitivity sensitivity =
            proposal_.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
        for (qsizetype i = 0; i < proposal_.items.size(); ++i) {
            // For items "begin", "break" and "case" with "c" typed, matching on leaves one row
            // with index 2, while matching off keeps three rows and makes the third current. Empty
            // typed text matches every item, so the first becomes current.
            const bool matches = proposal_.items[i].startsWith(typed, sensitivity);
            if (matches && current < 0)
                current = static_cast<int>(rows.size());
            if (matches || !proposal_.match)
                rows.append({proposal_.items[i], {}, static_cast<int>(i)});
        }
        popup_->SetTitle(proposal_.title);
    } else if (mode_ == Mode::Templates) {
        for (std::size_t i = 0; i < templates_.size(); ++i) {
            const QString name = QString::fromStdString(templates_[i].name);
            if (!name.startsWith(typed, Qt::CaseInsensitive))
                continue;
            current = 0;
            rows.append(
                {name, QString::fromStdString(templates_[i].description), static_cast<int>(i)});
        }
        popup_->SetTitle({});
    }
    // With matching off there may be rows without any match; these do not keep the list open
    // either.
    if (current < 0)
        return false;
    popup_->SetRows(rows, current);
    return true;
}

void EditorCompletion::PlacePopup(long at) {
    QPoint point = editor_.PointOfPosition(at);
    // Moved down by the height of the line, so that the list does not cover the text being
    // completed.
    point.ry() += static_cast<int>(editor_.SendScintilla(
        QsciScintillaBase::SCI_TEXTHEIGHT, static_cast<unsigned long>(editor_.LineOfPosition(at))));
    popup_->ShowAt(editor_.viewport()->mapToGlobal(point));
}

void EditorCompletion::ShowProposal() {
    if (proposal_.items.isEmpty())
        return;
    mode_ = Mode::Proposal;
    // Set before filling, because FillPopup reads its filter text from this position. If the list
    // is already open, it is refilled and placed anew.
    openedAt_ = TokenBeforeCaret().start;
    if (!FillPopup()) {
        ClosePopup();
        return;
    }
    PlacePopup(openedAt_);
}

void EditorCompletion::ShowTemplates() {
    if (templates_.empty())
        return;
    ClosePopup();
    const Piece word = IdentifierBeforeCaret();
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < templates_.size(); ++i)
        if (QString::fromStdString(templates_[i].name).startsWith(word.text, Qt::CaseInsensitive))
            matches.push_back(i);
    // Expanding at once needs a single candidate: with templates "for" and "forb", typing "for"
    // matches both and opens the list. Case is ignored, so "FOR" expands a lone "for".
    if (!word.text.isEmpty() && matches.size() == 1 &&
        QString::fromStdString(templates_[matches[0]].name)
                .compare(word.text, Qt::CaseInsensitive) == 0) {
        InsertTemplate(matches[0], word.start);
        return;
    }
    // A word no template begins is left alone: the list offers them all after it.
    mode_ = Mode::Templates;
    openedAt_ = matches.empty() ? editor_.CaretPosition() : word.start;
    if (!FillPopup()) {
        ClosePopup();
        return;
    }
    PlacePopup(openedAt_);
}

void EditorCompletion::ChooseCurrent() {
    if (mode_ == Mode::Proposal) {
        CompleteProposal();
    } else if (mode_ == Mode::Templates) {
        const int index = popup_->CurrentIndex();
        if (index >= 0)
            InsertTemplate(static_cast<std::size_t>(index), openedAt_);
        ClosePopup();
    }
}

void EditorCompletion::CompleteProposal() {
    const int index = popup_->CurrentIndex();
    const long from = openedAt_;
    // Closed ahead of the replacement, so that the handlers reacting to the change find no list to
    // refill.
    ClosePopup();
    // Items and insert texts are separate lists, and an item past the end of the inserts completes
    // nothing.
    if (index < 0 || index >= proposal_.inserts.size())
        return;
    const std::string text = Encode(proposal_.inserts[index]);
    editor_.ReplaceRange(from, editor_.CaretPosition(), text);
    editor_.MoveCaretTo(from + static_cast<long>(text.size()));
}

void EditorCompletion::InsertTemplate(std::size_t index, long wordStart) {
    ClosePopup();
    const long caret = editor_.CaretPosition();
    const long lineStart = editor_.LineStartPosition(editor_.LineOfPosition(wordStart));
    const std::string_view before = editor_.Range(lineStart, wordStart);
    // The leading blanks of the line are copied out of the view before the text is replaced. For a
    // word at column 4 after four spaces the search finds no other character, and the whole prefix
    // becomes the indentation.
    const std::string indent(before.substr(0, before.find_first_not_of(" \t")));
    const TemplateInsertion insertion =
        InsertionOf(templates_[index], LineEndBytes(editor_.LineEndsInUse()), indent);
    editor_.ReplaceRange(wordStart, caret, insertion.text);
    // The insertion's caret counts from the start of its text, so it is added to the position
    // where the word began.
    editor_.MoveCaretTo(wordStart + static_cast<long>(insertion.caret));
}

bool EditorCompletion::OnKey(QKeyEvent* event) {
    // Kept for OnCharAdded, which is told the character but not the key that produced it.
    lastKey_ = event->key();
    // Each key press cancels a pending delayed opening; if it types a trigger character,
    // OnCharAdded starts the interval again.
    timer_.stop();
    if (IsProposalKey(event)) {
        ShowProposal();
        return true;
    }
    if (IsTemplatesKey(event)) {
        ShowTemplates();
        return true;
    }
    if (!PopupShown())
        return false;
    switch (event->key()) {
        case Qt::Key_Escape:
            ClosePopup();
            return true;
        case Qt::Key_Up:
            popup_->MoveCurrent(-1);
            return true;
        case Qt::Key_Down:
            popup_->MoveCurrent(1);
            return true;
        case Qt::Key_PageUp:
            popup_->MoveCurrent(-popup_->PageRows());
            return true;
        case Qt::Key_PageDown:
            popup_->MoveCurrent(popup_->PageRows());
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            // The caret is about to leave the completed text, so the list closes, and the key
            // still goes to the editor to move it.
            ClosePopup();
            return false;
        default:
            break;
    }
    if (IsListKey(event)) {
        ChooseCurrent();
        return true;
    }
    // An end-of-token character completes the chosen item, then is typed after it.
    const QString text = event->text();
    if (mode_ == Mode::Proposal && text.size() == 1 && proposal_.tokens.contains(text[0]))
        CompleteProposal();
    return false;
}

void EditorCompletion::OnCharAdded(int character) {
    // An open list is narrowed first; if the new character leaves no match it closes, and the
    // checks below may then open a new one.
    if (PopupShown() && !FillPopup())
        ClosePopup();
    // Codes that do not fit one UTF-16 unit become a null character, which starts no timer.
    const QChar typed = character > 0 && character < 0x10000 ? QChar(character) : QChar();
    if (proposal_.useTimer && !typed.isNull() && proposal_.triggers.contains(typed))
        timer_.start(proposal_.interval);
    if (proposal_.triggerLength <= 0 || mode_ == Mode::Templates || PopupShown())
        return;
    if (lastKey_ == Qt::Key_Space || lastKey_ == Qt::Key_Return || lastKey_ == Qt::Key_Enter ||
        lastKey_ == Qt::Key_Backspace)
        return;
    // With a length of 3, "pr" opens nothing and "pri" opens the list, provided some item matches
    // the token.
    if (WordForTriggerLength().size() >= proposal_.triggerLength)
        ShowProposal();
}

bool EditorCompletion::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &editor_) {
        switch (event->type()) {
            case QEvent::ShortcutOverride: {
                // Ahead of the window's shortcuts, as the editor's own keys are.
                auto* key = static_cast<QKeyEvent*>(event);
                // Accepting the override makes Qt deliver the key as an ordinary press, which then
                // reaches OnKey instead of triggering a shortcut.
                if (IsProposalKey(key) || IsTemplatesKey(key) || (PopupShown() && IsListKey(key))) {
                    key->accept();
                    return true;
                }
                break;
            }
            case QEvent::KeyPress:
                return OnKey(static_cast<QKeyEvent*>(event));
            case QEvent::FocusOut:
                ClosePopup();
                break;
            default:
                break;
        }
    } else if (watched == editor_.viewport() && event->type() == QEvent::MouseButtonPress) {
        // A click can move the caret away from the completed text. The press is passed on, so the
        // editor still handles it.
        ClosePopup();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quodex::gui
