#include "search/editor_search_host.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

#include "app/documents.h"
#include "app/status_panels.h"
#include "editor/editor_edits.h"
#include "editor/text_editor.h"
#include "options/options_holder.h"
#include "search/plain_search.h"
#include "search/regex_search.h"

namespace quodex::gui {

LineCount EditorText::LineTotal() const {
    return editor_.DocumentLineCount();
}

std::string_view EditorText::Line(LineCount index) const {
    const LineCount first = editor_.FirstEditorLineOf(index);
    if (first == editor_.LastEditorLineOf(index))
        return editor_.Range(editor_.LineStartPosition(first), editor_.LineEndPosition(first));
    // Lines read well away from this one are done with (a search walks either way).
    constexpr LineCount kKeptAround = 64;
    joined_.erase(joined_.begin(), joined_.lower_bound(index - kKeptAround));
    joined_.erase(joined_.upper_bound(index + kKeptAround), joined_.end());
    auto it = joined_.find(index);
    if (it == joined_.end())
        it = joined_.emplace(index, editor_.DocumentLine(index)).first;
    return it->second;
}

void EditorText::ReplaceInLine(LineCount index, std::size_t start, std::size_t length,
                               std::string_view text) {
    const LineCount column = static_cast<LineCount>(start);
    const long from = editor_.PositionOfBytePoint({index, column});
    const long to = editor_.PositionOfBytePoint({index, column + static_cast<LineCount>(length)});
    editor_.ReplaceBytes(from, to, text);
    joined_.erase(index);
}

// Every button closes the dialog with a result code of its own, and Ask turns that code into a
// ReplaceAnswer. A new button needs both a code here and a case there.
TConfirmReplaceDialog::TConfirmReplaceDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Confirm replace");
    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(size, size));
    label_ = new QLabel(this);
    label_->setObjectName("confirmLabel");
    auto* buttons = new QDialogButtonBox(this);
    yes_ = buttons->addButton("&Yes", QDialogButtonBox::AcceptRole);
    QPushButton* yes = yes_;
    QPushButton* no = buttons->addButton("&No", QDialogButtonBox::NoRole);
    QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    QPushButton* all = buttons->addButton("Yes to &all", QDialogButtonBox::YesRole);
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    // Accepted + 1 is 2, which keeps "No" apart from Rejected (0), Accepted (1) and kYesToAll
    // (100).
    connect(no, &QPushButton::clicked, this, [this] { done(QDialog::Accepted + 1); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(all, &QPushButton::clicked, this, [this] { done(kYesToAll); });
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(label_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

void TConfirmReplaceDialog::SetLabel(const QString& text) {
    label_->setText(text);
    // The placement is worked out from the dialog's size, so the size has to follow the new text
    // before the dialog is moved.
    adjustSize();
}

ReplaceAnswer TConfirmReplaceDialog::Ask() {
    // Each question starts on "&Yes", so Enter replaces this occurrence and moves on; without
    // it the window system focuses the first button of the row ("Yes to &all" in some button
    // orders), which Enter then presses.
    yes_->setFocus();
    switch (exec()) {
        case QDialog::Accepted:
            return ReplaceAnswer::Replace;
        case QDialog::Accepted + 1:
            return ReplaceAnswer::Skip;
        case kYesToAll:
            return ReplaceAnswer::ReplaceAll;
        // Escape and the window's close button end in Rejected as well, so they stop the run just
        // as "Cancel" does.
        default:
            return ReplaceAnswer::Cancel;
    }
}

// All coordinates must share one system. Example: client area 900 by 600 at (0, 0), window 300 by
// 100, match at (700, 450), line height 20. 700 + 300 passes the right edge at 900, so x becomes
// 600; the line's bottom, 470, is below 400, so y becomes 450 - 4 - 100 = 346.
QPoint PlaceConfirmWindow(QSize window, const QRect& client, QPoint matchTop, int lineHeight) {
    int x = matchTop.x();
    if (window.width() >= client.width())
        x = client.left() + (client.width() - window.width()) / 2;
    else if (x + window.width() > client.left() + client.width())
        x = client.left() + client.width() - window.width();
    // The line's bottom edge decides the side, not its top. With the match at y 200 in the same
    // example it is 220, and the window goes 4 pixels below it, to 224.
    const int bottom = matchTop.y() + lineHeight;
    const int y = bottom > client.top() + client.height() * 2 / 3
                      ? matchTop.y() - 4 - window.height()
                      : bottom + 4;
    return {x, y};
}

EditorSearchHost::EditorSearchHost(const CommandContext& context) : context_(context) {}

EditorSearchHost::~EditorSearchHost() = default;

TQXFile& EditorSearchHost::Document() {
    // Whoever asks for the record reads its Lines or moves it to another block: both need the
    // editor's latest text.
    context_.documents.SyncDocumentText();
    context_.documents.StoreEditorHistory();
    // The caller must have a current document, since the pointer is dereferenced here.
    return *context_.documents.Current();
}

UserInteraction& EditorSearchHost::Interaction() {
    return context_.ui;
}

LinesCount EditorSearchHost::LinesPerBlock() {
    return LinesCount(context_.options.DefaultLineFetch());
}

long EditorSearchHost::Position(const TextPoint& point) const {
    return context_.editor.PositionOfBytePoint({point.line, static_cast<LineCount>(point.column)});
}

long EditorSearchHost::MatchEnd(const FoundText& f) const {
    const TextEditor& e = context_.editor;
    const long from = Position({f.line, f.match.start});
    if (!e.HasPieces())
        return from + static_cast<long>(f.match.length);
    // A match may run on over line ends; the soft ones between pieces are not in it.
    LineCount line = f.line;
    LineCount column = static_cast<LineCount>(f.match.start);
    LineCount left = static_cast<LineCount>(f.match.length);
    const LineCount endWidth = static_cast<LineCount>(LineEndBytes(e.LineEndsInUse()).size());
    while (line + 1 < e.DocumentLineCount()) {
        const LineCount length = e.BytePointOf(e.LineEndPosition(e.LastEditorLineOf(line))).column;
        if (column + left <= length)
            break;
        left -= length - column + endWidth;
        column = 0;
        ++line;
    }
    return Position({line, static_cast<std::size_t>(column + std::max<LineCount>(left, 0))});
}

TextPoint EditorSearchHost::Point(long position) const {
    const TextEditor::DocumentPoint point = context_.editor.BytePointOf(position);
    return {point.line, static_cast<std::size_t>(point.column)};
}

// An anchor behind the caret makes a selection that runs backwards; equal values leave a bare
// caret.
void EditorSearchHost::Select(long anchor, long caret) {
    TextEditor& e = context_.editor;
    e.SelectRange(anchor, caret);
    e.ScrollToCaret();
}

std::string EditorSearchHost::SelectedBytes() const {
    // The namespace is needed: the plain name would find this member, which takes no argument,
    // instead of the free function.
    return gui::SelectedBytes(context_.editor);
}

bool EditorSearchHost::SingleByteText() {
    return context_.editor.SingleByte();
}

Result<SearchOutcome> EditorSearchHost::SearchEditor(const std::string& pattern,
                                                     const std::string& replacement,
                                                     const SearchOptions& options, bool regex,
                                                     const ReplaceQuestion& question) {
    TextEditor& e = context_.editor;
    // A kept block is read-only history: there is nothing in it to replace.
    if (options.replace && e.isReadOnly())
        return SearchOutcome{};
    SearchRequest request;
    request.pattern = pattern;
    request.replacement = replacement;
    request.options = options;
    request.caret = Point(e.CaretPosition());
    const TextEditor::SelectionMode mode = e.CurrentSelectionMode();
    if (mode == TextEditor::SelectionMode::Rectangle) {
        request.selectionShape = SelectionShape::Column;
        request.selectionBegin = Point(e.RectangleAnchor());
        request.selectionEnd = Point(e.RectangleCaret());
    } else {
        if (mode == TextEditor::SelectionMode::Lines)
            request.selectionShape = SelectionShape::Lines;
        request.selectionBegin = Point(e.Anchor());
        request.selectionEnd = request.caret;
    }
    // Each occurrence is selected and in view while the question about it is asked.
    ReplaceQuestion ask;
    if (question) {
        ask = [this, &question](const FoundText& f) {
            Select(Position({f.line, f.match.start}), MatchEnd(f));
            return question(f);
        };
    }
    // Latin-1 letters fold only where the bytes are shown as single-byte characters.
    const bool singleByte = e.SingleByte();
    PlainSearch plain(singleByte);
    RegexSearch expression(!singleByte);
    SearchEngine& engine = regex ? static_cast<SearchEngine&>(expression) : plain;
    EditorText text(e);
    // One undo step for all the replacements of the run on this block.
    e.beginUndoAction();
    Result<SearchOutcome> out = SearchReplace(text, engine, request, ask);
    e.endUndoAction();
    if (!out.ok())
        return out;
    if (out.value().found) {
        const FoundText& f = *out.value().found;
        const long from = Position({f.line, f.match.start});
        const long to = MatchEnd(f);
        if (options.backward)
            Select(to, from);
        else
            Select(from, to);
    } else if (out.value().replaced > 0) {
        const long at = Position(out.value().caret);
        Select(at, at);
    }
    return out;
}

void EditorSearchHost::ShowDocument() {
    context_.documents.ShowDocument();
}

void EditorSearchHost::Beep() {
    ++beeps_;
    QApplication::beep();
}

void EditorSearchHost::CollapseSelection(bool toStart) {
    TextEditor& e = context_.editor;
    const long at = toStart ? e.SelectionStart() : e.SelectionEnd();
    Select(at, at);
}

void EditorSearchHost::DropSelectionKeepCaret() {
    TextEditor& e = context_.editor;
    // Unlike CollapseSelection, this leaves the caret at the end where it already is and does not
    // ask for a scroll.
    e.SetEmptySelection(e.CaretPosition());
}

void EditorSearchHost::ReplaceSelection(const std::string& text) {
    TextEditor& e = context_.editor;
    const long from = e.SelectionStart();
    const long to = e.SelectionEnd();
    // An empty selection is left alone; the text is not inserted at the caret.
    if (from == to)
        return;
    e.ReplaceRange(from, to, text);
    // The caret lands behind the new text: replacing 10 to 14 with 6 bytes puts it at 16.
    const long at = from + static_cast<long>(text.size());
    Select(at, at);
}

void EditorSearchHost::ClearStatusText() {
    context_.status.SetHighlighterName(QString());
}

// The dialog is made at the first question and reused for the following ones. Its label is set
// before it is moved, because the placement depends on its size.
ReplaceAnswer EditorSearchHost::AskReplace(const std::string& label, const FoundText& match) {
    if (answerer_)
        return answerer_(label, match);
    if (!dialog_)
        dialog_ = std::make_unique<TConfirmReplaceDialog>(&context_.window);
    dialog_->SetLabel(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())));
    TextEditor& e = context_.editor;
    const long pos = Position({match.line, match.match.start});
    const int height = e.textHeight(static_cast<int>(match.line));
    // The dialog is a window of its own and moves in screen coordinates, so the client area and
    // the match point are both mapped to the screen first.
    const QRect client(context_.window.mapToGlobal(QPoint(0, 0)), context_.window.size());
    dialog_->move(PlaceConfirmWindow(dialog_->frameGeometry().size(), client,
                                     e.viewport()->mapToGlobal(e.PointOfPosition(pos)), height));
    return dialog_->Ask();
}

// The returned function keeps a reference to ui, so ui must live as long as the answerer is in
// use.
EditorSearchHost::Answerer EditorSearchHost::AskingByBlock(UserInteraction& ui) {
    return [&ui](const std::string& label, const FoundText&) {
        return ui.ShowMessage(label, MessageType::Confirmation, MessageButtons::YesNo) ==
                       Answer::Yes
                   ? ReplaceAnswer::ReplaceAll
                   : ReplaceAnswer::Cancel;
    };
}

void EditorSearchHost::CloseReplaceQuestion() {
    dialog_.reset();
}

}  // namespace quodex::gui
