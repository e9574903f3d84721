#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <set>
#include <string>
#include <vector>

#include "highlighters/acp_templates.h"

class QKeyEvent;

namespace quodex {
class UserInteraction;
}

namespace quodex::gui {

class CompletionPopup;
class TextEditor;

// The typing aids of the active highlighter in the editor: its ".acp" templates
// (Ctrl+Shift+Space) and its code proposal (Ctrl+Space, or by itself after a number of typed
// characters or after a trigger character and the interval).
//
// Keys reach it through an event filter on the editor, ahead of the editor's own handling and
// of anyone listening to the editor's keys, so that while its list is open the list's keys
// (Up, Down, Page Up, Page Down, Tab, Enter, Escape) move and choose in the list and do
// nothing else. What it reads on a keystroke is the caret line before the caret, and at most a
// kilobyte of it.
class EditorCompletion : public QObject {
    Q_OBJECT
  public:
    EditorCompletion(TextEditor& editor, UserInteraction& ui, QObject* parent = nullptr);

    // Loads the aids of a highlighter: highlighterName is the component name of a built-in
    // highlighter or the list name of a user one, languageName its language name (the
    // default title). A list path the ".cmp" may not name is reported once per run.
    void Apply(const std::string& programFolder, const std::string& highlighterName,
               const std::string& languageName);
    // No aids at all: no templates, no proposal items, no opening by typed length.
    void Clear();

    // Ctrl+Shift+Space: the templates, narrowed to those the word before the caret begins;
    // a single one named exactly by the word is expanded at once.
    void ShowTemplates();
    // Ctrl+Space: the proposal items the token before the caret begins; nothing opens when no
    // item matches.
    void ShowProposal();
    void ClosePopup();

    bool PopupShown() const;
    const CompletionPopup& Popup() const { return *popup_; }
    // 0 when the proposal does not open by typed length.
    int TriggerLength() const { return proposal_.triggerLength; }
    const std::vector<AcpTemplate>& Templates() const { return templates_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Mode { None, Proposal, Templates };

    struct Proposal {
        QStringList items;
        QStringList inserts;
        QString title;
        bool match = true;
        bool caseSensitive = false;
        bool useTimer = false;
        int interval = 1000;
        QString triggers;
        QString tokens;
        int triggerLength = 0;
    };

    // A piece of the caret line that ends at the caret.
    struct Piece {
        long start = 0;
        QString text;
    };

    bool OnKey(QKeyEvent* event);
    void OnCharAdded(int character);
    void Report(const std::string& text);

    QString Decode(std::string_view bytes) const;
    std::string Encode(const QString& text) const;
    // The caret line from its start to the caret.
    Piece LineBeforeCaret() const;
    Piece TokenBeforeCaret() const;
    Piece IdentifierBeforeCaret() const;
    // The word the typed-length rule measures; empty when a letter follows the caret.
    QString WordForTriggerLength() const;

    // Fills the list for the current mode; false when nothing in it matches.
    bool FillPopup();
    void PlacePopup(long at);
    void CompleteProposal();
    void InsertTemplate(std::size_t index, long wordStart);
    void ChooseCurrent();

    TextEditor& editor_;
    UserInteraction& ui_;
    CompletionPopup* popup_;
    QTimer timer_;
    Mode mode_ = Mode::None;
    // Where the piece the list was opened for starts: the list closes when the caret goes
    // before it.
    long openedAt_ = 0;
    int lastKey_ = 0;
    bool refillQueued_ = false;
    std::vector<AcpTemplate> templates_;
    Proposal proposal_;
    std::set<std::string> reported_;
};

}  // namespace quodex::gui
