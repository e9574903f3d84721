#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/command_context.h"
#include "search/search_run.h"

class QLabel;
class QPushButton;

namespace quodex::gui {

class TextEditor;

// The editor's document as lines of raw bytes (without their line ends), read straight from
// Scintilla's buffer so that no line is copied; a line shown in pieces is joined into a copy,
// kept while lines near it are read (a pattern of several lines reads its lines together).
class EditorText : public SearchableText {
  public:
    explicit EditorText(TextEditor& editor) : editor_(editor) {}
    LineCount LineTotal() const override;
    std::string_view Line(LineCount index) const override;
    void ReplaceInLine(LineCount index, std::size_t start, std::size_t length,
                       std::string_view text) override;

  private:
    TextEditor& editor_;
    mutable std::map<LineCount, std::string> joined_;
};

// The per-occurrence question of a prompted replace.
class TConfirmReplaceDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TConfirmReplaceDialog(QWidget* parent);
    void SetLabel(const QString& text);
    ReplaceAnswer Ask();

    // Result code of "Yes to &all"; Yes, No and Cancel use their standard codes.
    static constexpr int kYesToAll = 100;

  private:
    QLabel* label_;
    QPushButton* yes_;
};

// Where the question goes so that it does not cover the match: beside the match's left edge
// (pulled back inside the client area), above the match when the match lies in the lower third
// of the client area and below it otherwise; centred when it is as wide as the client area.
QPoint PlaceConfirmWindow(QSize window, const QRect& client, QPoint matchTop, int lineHeight);

// The search host over the main window's editor and its current document.
class EditorSearchHost : public SearchHost {
  public:
    using Answerer = std::function<ReplaceAnswer(const std::string& label, const FoundText&)>;

    explicit EditorSearchHost(const CommandContext& context);
    ~EditorSearchHost() override;

    // Answers the per-occurrence question instead of the dialog (tests, batch runs).
    void SetAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }
    // For a run without a window to answer in: the question goes to ui as a yes/no question,
    // once per block, yes replacing the rest of the block ("Yes to all") and no leaving it.
    static Answerer AskingByBlock(UserInteraction& ui);
    int Beeps() const { return beeps_; }

    TQXFile& Document() override;
    UserInteraction& Interaction() override;
    LinesCount LinesPerBlock() override;
    Result<SearchOutcome> SearchEditor(const std::string& pattern, const std::string& replacement,
                                       const SearchOptions& options, bool regex,
                                       const ReplaceQuestion& question) override;
    bool SingleByteText() override;
    void ShowDocument() override;
    void Beep() override;
    void CollapseSelection(bool toStart) override;
    void DropSelectionKeepCaret() override;
    void ReplaceSelection(const std::string& text) override;
    void ClearStatusText() override;
    ReplaceAnswer AskReplace(const std::string& label, const FoundText& match) override;
    void CloseReplaceQuestion() override;

    // The selected bytes of the editor; empty without a selection.
    std::string SelectedBytes() const;
    // Scintilla position of a (line, byte column) point and back.
    long Position(const TextPoint& point) const;
    TextPoint Point(long position) const;
    // Where a found occurrence ends, also over line ends.
    long MatchEnd(const FoundText& found) const;
    // Selects from anchor to caret and scrolls the caret into view.
    void Select(long anchor, long caret);

  private:
    CommandContext context_;
    Answerer answerer_;
    std::unique_ptr<TConfirmReplaceDialog> dialog_;
    int beeps_ = 0;
};

}  // namespace quodex::gui
