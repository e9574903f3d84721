#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/command_context.h"
#include "highlighters/document_highlighter.h"

class QProcess;
class QsciLexer;

namespace quodex {
class TQXFile;
}

namespace quodex::gui {

class HglLexer;
class TextEditor;
class Highlighting;
class TdResultTool;

// Tools > "Select &HighLighter...", View > "Highlighter On", Action > "Run File" and Help >
// "Context Help"; and the highlighter of every document, applied whenever a document is
// opened, made, saved, closed or shown.
class HighlighterCommands : public QObject {
    Q_OBJECT
  public:
    // What typing aids the active highlighter brings: its file stem and language name, or
    // nothing to clear them.
    using AidsApplier = std::function<void(const HighlighterChoice* highlighter)>;

    HighlighterCommands(const CommandContext& context, Highlighting& highlighting,
                        std::function<TdResultTool&()> results);
    ~HighlighterCommands() override;
    void Install();
    void SetAidsApplier(AidsApplier applier) { aids_ = std::move(applier); }

    // Chooses and sets the current document's highlighter; hint stands for its file name.
    void ApplyDocumentHighlighter(const std::string& hint);
    // The same, telling highlighterApplied: a script or a template gave the document its
    // highlighter.
    void ApplyAndAnnounce(const std::string& hint);
    void SelectHighlighter();
    void ToggleHighlighter();
    void RunFile();
    void ContextHelp();
    // After OK in the options window: the highlighters may have changed.
    void AfterOptions();

    // The current document's state (tests, the automation object).
    DocumentHighlighterState* CurrentState();
    QsciLexer* LexerOfCurrent();

  signals:
    // The current document was given the highlighter of that list name: opened, saved, chosen
    // by the user, a script or a template (not when it is only shown again).
    void highlighterApplied(const std::string& listName);

  private:
    struct Entry {
        DocumentHighlighterState state;
        std::unique_ptr<HglLexer> userLexer;
        std::string userLexerPath;
    };
    Entry* CurrentEntry();
    void Announce();
    QsciLexer* LexerOf(Entry& entry);
    // The editor takes the lexer (or none); the check mark, the status and the aids follow.
    void Show(Entry* entry, QsciLexer* lexer);
    void DropClosedDocuments();
    // The name in the status bar and of the highlighter's settings section.
    std::string CommonName(const Entry& entry) const;
    void RunConsole(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& folder);
    std::string WordAtCaret() const;

    CommandContext context_;
    Highlighting& highlighting_;
    std::function<TdResultTool&()> results_;
    AidsApplier aids_;
    std::map<const TQXFile*, Entry> entries_;
    QPointer<TextEditor> editor_;
};

}  // namespace quodex::gui
