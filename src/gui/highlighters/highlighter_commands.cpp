/*
 * Gives the editor the lexer that belongs to the current document and keeps the menu check mark,
 * the status panel and the typing aids in step with it. Per-document state lives in entries_,
 * keyed by the document's address. Open, close, save and tab-change events go through
 * ApplyDocumentHighlighter, which resolves the choice, turns it into a lexer with LexerOf and
 * passes that to Show. Lexers of user highlighters are owned by their entries, so the editor must
 * let go of one before it is replaced or erased. Running a file and context help read their
 * settings from the section named after the active highlighter.
 */
#include "highlighters/highlighter_commands.h"

#include <Qsci/qscilexer.h>

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QUrl>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/dialog_runner.h"
#include "app/documents.h"
#include "app/status_panels.h"
#include "app/tools_panel.h"
#include "automation/result_tool.h"
#include "editor/text_editor.h"
#include "engine/document_record.h"
#include "highlighters/hgl_lexer.h"
#include "highlighters/highlighting.h"
#include "highlighters/run_command.h"
#include "highlighters/select_highlighter_dialog.h"
#include "options/config_keys.h"
#include "options/options_holder.h"

namespace quodex::gui {

namespace {

constexpr const char* kAlwaysUseQuestion =
    "Do you want to always use this highlighter for this file type?";

QStringList ToQStrings(const std::vector<std::string>& words) {
    QStringList list;
    for (const auto& word : words)
        list << QString::fromStdString(word);
    return list;
}

}  // namespace

HighlighterCommands::HighlighterCommands(const CommandContext& context, Highlighting& highlighting,
                                         std::function<TdResultTool&()> results)
    : QObject(&context.window),
      context_(context),
      highlighting_(highlighting),
      results_(std::move(results)),
      editor_(&context.editor) {}

HighlighterCommands::~HighlighterCommands() {
    // The editor may still hold a document's lexer, which goes with its entry; the window may
    // have deleted the editor first.
    if (editor_)
        editor_->SetHighlighter(nullptr);
}

// Registers the commands and then hooks up the signals that keep the colouring current. The
// handlers go through CurrentEntry, so they also cope with there being no document.
void HighlighterCommands::Install() {
    CommandRegistry& c = context_.commands;
    c.Register({cmd::kSelectHighlighter,
                "Select &HighLighter...",
                {},
                "Select Highlighter|Choose how the document is coloured",
                "&Tools"},
               [this] { SelectHighlighter(); });
    c.Register({cmd::kHighlighterOn,
                "Highlighter On",
                {},
                "Highlighter On|Show or hide the document's colouring",
                "&View",
                true},
               [this] { ToggleHighlighter(); });
    c.Register({cmd::kRunFile, "Run File", QKeySequence(Qt::Key_F9),
                "Run File|Run the document with its highlighter's program", "&Action"},
               [this] { RunFile(); });
    c.Register({cmd::kContextHelp, "Context Help", QKeySequence(Qt::Key_F1),
                "Context Help|Help on the word at the caret", "&Help"},
               [this] { ContextHelp(); });

    connect(&context_.documents, &Documents::documentEvent, this, [this](DocumentEvent kind) {
        switch (kind) {
            case DocumentEvent::Open: {
                // The empty hint leaves the choice to the document's stored state and its file
                // name.
                ApplyDocumentHighlighter({});
                // Opened: later calls do not search by extension again.
                if (Entry* entry = CurrentEntry();
                    entry && !context_.documents.Current()->IsNewFile())
                    entry->state.fixed = true;
                Announce();
                break;
            }
            case DocumentEvent::Close:
                // Entries go before the highlighter is applied again. They are keyed by address,
                // so a stale one could be taken over by a later document allocated at the same
                // place.
                DropClosedDocuments();
                ApplyDocumentHighlighter({});
                break;
            case DocumentEvent::Save:
                // Saving can change the file name and end the document's new-file state, and both
                // feed the resolution, so it runs again.
                ApplyDocumentHighlighter({});
                Announce();
                break;
            case DocumentEvent::TabChange:
                // Applied without Announce, unlike opening and saving: listeners of
                // highlighterApplied hear nothing from a mere change of tab.
                ApplyDocumentHighlighter({});
                break;
            case DocumentEvent::Change:
                break;
        }
    });
    // Scintilla keeps the lexer with the view: a document shown again takes its own.
    connect(&context_.editor, &TextEditor::documentSwitched, this, [this] {
        // Goes straight to the editor instead of through Show, so the check mark, the status panel
        // and the stored on flag stay untouched here. A document whose highlighter is off gets no
        // lexer.
        if (Entry* entry = CurrentEntry(); entry && entry->state.on)
            context_.editor.SetHighlighter(LexerOf(*entry));
        else
            context_.editor.SetHighlighter(nullptr);
    });
    // Highlighters draw in the editor's font.
    highlighting_.Pack().SetTextFont(context_.editor.TextFont(), context_.editor.TextColor());
    connect(&context_.editor, &TextEditor::textFontChanged, this, [this] {
        highlighting_.Pack().SetTextFont(context_.editor.TextFont(), context_.editor.TextColor());
    });
    highlighting_.SetDesignerLauncher([this](const std::string& path) {
        // The highlighter file is text: the editor is its designer.
        context_.documents.OpenDocument(path, true);
    });
}

// Null without a document. Otherwise the lookup creates a default entry the first time a document
// is asked for, so callers need no separate step to add one. Do not keep the pointer across
// DropClosedDocuments, which erases entries.
HighlighterCommands::Entry* HighlighterCommands::CurrentEntry() {
    const auto& doc = context_.documents.Current();
    if (!doc)
        return nullptr;
    return &entries_[doc.get()];
}

DocumentHighlighterState* HighlighterCommands::CurrentState() {
    Entry* entry = CurrentEntry();
    return entry ? &entry->state : nullptr;
}

// Can load a highlighter file and show an error, because it goes through LexerOf.
QsciLexer* HighlighterCommands::LexerOfCurrent() {
    Entry* entry = CurrentEntry();
    return entry ? LexerOf(*entry) : nullptr;
}

// Keeps the entries whose address still matches an open document. The stored address is just
// compared, not followed, so it does not matter that the document may already be gone.
void HighlighterCommands::DropClosedDocuments() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        bool open = false;
        for (int i = 0; i < context_.documents.Count() && !open; ++i)
            open = context_.documents.Files().Get(i).get() == it->first;
        if (open) {
            ++it;
            continue;
        }
        // Erasing the entry destroys its lexer, so the editor is detached from it first.
        if (it->second.userLexer && context_.editor.lexer() == it->second.userLexer.get())
            context_.editor.SetHighlighter(nullptr);
        // erase returns the following element, which is why the loop header has no increment.
        it = entries_.erase(it);
    }
}

// Built-in lexers come from the shared pack. A user lexer is loaded on first use and reused until
// the active path differs from the one it was loaded from. Null means there is no active
// highlighter or its file could not be loaded.
QsciLexer* HighlighterCommands::LexerOf(Entry& entry) {
    const auto& active = entry.state.active;
    if (!active)
        return nullptr;
    if (!active->IsUser())
        return highlighting_.Pack().BuiltIn(active->builtIn);
    if (!entry.userLexer || entry.userLexerPath != active->userPath) {
        auto lexer = highlighting_.Pack().LoadUser(active->userPath);
        if (!lexer) {
            // A cache line naming a deleted file, or a file that does not parse.
            ShowError(context_.ui, lexer.error());
            // With active cleared, the next call returns null at the top instead of reporting the
            // same file again, unless something sets it anew. Callers therefore must not
            // dereference active until they have seen a lexer.
            entry.state.active.reset();
            entry.userLexer.reset();
            return nullptr;
        }
        // The assignment below destroys the previous lexer, so the editor must not be using it any
        // more.
        if (context_.editor.lexer() == entry.userLexer.get())
            context_.editor.SetHighlighter(nullptr);
        entry.userLexer = std::move(lexer.value());
        entry.userLexerPath = active->userPath;
    }
    return entry.userLexer.get();
}

// Sets everything that tells whether colouring is on from one fact: a null lexer means off. The
// entry may be null when no document is open; then there is no flag to store and the status name
// is emptied.
void HighlighterCommands::Show(Entry* entry, QsciLexer* lexer) {
    context_.editor.SetHighlighter(lexer);
    const bool on = lexer != nullptr;
    if (QAction* check = context_.commands.Action(cmd::kHighlighterOn))
        check->setChecked(on);
    if (entry)
        entry->state.on = on;
    context_.status.SetHighlighterName(on && entry ? QString::fromStdString(CommonName(*entry))
                                                   : QString());
}

// For a loaded user highlighter the name comes from its definition, otherwise from the catalog,
// and it is empty without an active one. The path is not compared here, so after active changes
// LexerOf has to run first, or the name would be the previous file's. RunFile and ContextHelp use
// the same string as their settings section.
std::string HighlighterCommands::CommonName(const Entry& entry) const {
    if (entry.userLexer && entry.state.active && entry.state.active->IsUser())
        return entry.userLexer->Definition().name;
    return entry.state.active ? highlighting_.Catalog().CommonName(*entry.state.active)
                              : std::string();
}

void HighlighterCommands::ApplyDocumentHighlighter(const std::string& hint) {
    Entry* entry = CurrentEntry();
    if (!entry) {
        Show(nullptr, nullptr);
        if (aids_)
            aids_(nullptr);
        return;
    }
    const auto& doc = context_.documents.Current();
    // Updates the entry's state in place, so active has to be read after this call.
    ResolveDocumentHighlighter(highlighting_.Catalog(), entry->state, doc->IsNewFile(),
                               doc->Filename(), hint);
    // Must come before the aids are told, since a failed load clears active. A lexer that is not
    // null guarantees that active holds a value.
    QsciLexer* lexer = LexerOf(*entry);
    Show(entry, lexer);
    if (aids_)
        aids_(lexer ? &*entry->state.active : nullptr);
}

void HighlighterCommands::ApplyAndAnnounce(const std::string& hint) {
    ApplyDocumentHighlighter(hint);
    Announce();
}

// Emits the list name, not the common name shown in the status panel, and stays silent while
// colouring is off or nothing is active.
void HighlighterCommands::Announce() {
    Entry* entry = CurrentEntry();
    if (entry && entry->state.on && entry->state.active)
        emit highlighterApplied(highlighting_.Catalog().ListName(*entry->state.active));
}

void HighlighterCommands::SelectHighlighter() {
    Entry* entry = CurrentEntry();
    if (!entry)
        return;
    SelectHighlighterDialog dialog(highlighting_.Catalog().ListHighlighterNames(),
                                   &context_.window);
    if (!context_.dialogs.Run(dialog))
        return;
    const std::string chosen = dialog.Selected();
    if (chosen.empty())
        return;
    auto found = highlighting_.Catalog().FindByName(chosen);
    if (!found)
        return;
    // Set before LexerOf, which picks the lexer from active.
    entry->state.active = found;
    QsciLexer* lexer = LexerOf(*entry);
    Show(entry, lexer);
    if (aids_)
        aids_(lexer ? &*entry->state.active : nullptr);
    // Marks the choice as the user's own and keeps its name in the document's state, next to what
    // automatic resolution works with.
    entry->state.chosen = true;
    entry->state.name = chosen;
    Announce();

    const auto& doc = context_.documents.Current();
    // A new file has no extension to remember yet, so the question is put just for files that have
    // a name on disk.
    if (doc->IsNewFile() || !ConfirmYesNo(context_.ui, kAlwaysUseQuestion))
        return;
    HighlighterCatalog& catalog = highlighting_.Catalog();
    const std::string extension = FileExtension(doc->Filename());
    // Works from found rather than from state.active, which LexerOf may have cleared. The three
    // steps share one status: a failure skips the steps after it, and the first error is the one
    // shown. Without an extension no choice is stored, but the settings are still saved.
    Status added = catalog.AddExtension(*found, extension);
    if (added && !extension.empty())
        added = catalog.StoreChoice(extension, chosen);
    if (added)
        added = context_.options.SaveSettings();
    if (!added)
        ShowError(context_.ui, added.error());
}

void HighlighterCommands::ToggleHighlighter() {
    Entry* entry = CurrentEntry();
    QAction* check = context_.commands.Action(cmd::kHighlighterOn);
    // The action has already flipped its check mark: what it was decides.
    const bool wasOn = check && !check->isChecked();
    // Without a document the click has still flipped the mark; Show takes it back.
    if (!entry) {
        Show(nullptr, nullptr);
        return;
    }
    // If the mark was set, the click cleared it, so wasOn is true and the lexer is removed. When
    // switching on finds no lexer, Show clears the mark again. The typing aids are not told, so
    // they stay as they were.
    Show(entry, wasOn ? nullptr : LexerOf(*entry));
}

void HighlighterCommands::AfterOptions() {
    if (!highlighting_.Changed())
        return;
    // Colours or files changed: lexers are made again from them.
    for (auto& [doc, entry] : entries_) {
        if (entry.userLexer && context_.editor.lexer() == entry.userLexer.get())
            context_.editor.SetHighlighter(nullptr);
        // An empty userLexer makes LexerOf load the file again. Just the current document is
        // handled at once, below; the others follow when their lexer is next asked for.
        entry.userLexer.reset();
        entry.userLexerPath.clear();
    }
    Entry* entry = CurrentEntry();
    ApplyDocumentHighlighter(entry ? entry->state.sourceName : std::string());
}

void HighlighterCommands::RunFile() {
    const auto& doc = context_.documents.Current();
    if (!doc)
        return;
    // The program reads the file from disk, so unsaved edits are put to SaveCheck first, and a
    // false answer ends the run.
    if (doc->EditMode() && doc->IsChanged() &&
        !context_.documents.SaveCheck(context_.documents.CurrentIndex(), false, true))
        return;
    // Read after SaveCheck, because saving may have given the document its name.
    const std::string fileName = doc->Filename();
    if (doc->IsNewFile() || fileName.empty())
        return;
    // These stay empty without an active highlighter, and BuildRunFileCommand then decides from
    // the file name alone.
    std::string program, parameters;
    bool console = false;
    Entry* entry = CurrentEntry();
    if (entry && entry->state.active) {
        const std::string section = CommonName(*entry);
        Tfopts& o = context_.options;
        program = o.ReadSetting(section, config::kRunProgramKey, "");
        parameters = o.ReadSetting(section, config::kRunParametersKey, "");
        console = o.ReadSettingBool(section, config::kRunInConsoleKey, false);
    }
    const RunFileCommand command = BuildRunFileCommand(fileName, program, parameters, console);
    switch (command.kind) {
        case RunFileCommand::Kind::OpenWithDesktop:
            if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(fileName))))
                ShowError(context_.ui, "Unable to open " + fileName);
            break;
        case RunFileCommand::Kind::StartProgram:
            // A detached program keeps running after the editor closes, and its output is not
            // collected.
            if (!QProcess::startDetached(QString::fromStdString(command.program),
                                         ToQStrings(command.arguments),
                                         QString::fromStdString(command.workingFolder)))
                ShowError(context_.ui, "Unable to run " + command.program);
            break;
        case RunFileCommand::Kind::CaptureOutput:
            RunConsole(command.program, command.arguments, command.workingFolder);
            break;
    }
}

void HighlighterCommands::RunConsole(const std::string& program,
                                     const std::vector<std::string>& arguments,
                                     const std::string& folder) {
    // The signal handlers below hold this by reference, so the tool has to exist for as long as
    // the process can still report.
    TdResultTool& results = results_();
    context_.tools.DockToolWindow(&results);
    // Being a child ties the process to this object: destroying a QProcess that is still running
    // kills its program. Otherwise the handlers below delete it when it ends or fails to start.
    auto* process = new QProcess(this);
    // Error output joins standard output in one stream, so readAll delivers both.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setWorkingDirectory(QString::fromStdString(folder));
    // Output arrives in pieces that may end inside a line: whole lines go to the window as
    // they come, the rest when the program ends.
    auto pending = std::make_shared<std::string>();
    // The lambda is copied into two connections; the shared pointer lets both copies work on the
    // same unfinished line.
    auto deliver = [process, pending, &results](bool all) {
        pending->append(process->readAll().toStdString());
        std::size_t start = 0;
        // With "ab\r\ncd" pending, end is 3 and length 3; the carriage return at 2 cuts length to
        // 2, so "ab" is added and start becomes 4. No further line break is found, and the erase
        // leaves "cd" for the next piece.
        for (auto end = pending->find('\n'); end != std::string::npos;
             end = pending->find('\n', start)) {
            std::size_t length = end - start;
            // The length test comes first: for an empty line at the very start end is 0, and end -
            // 1 would wrap round.
            if (length > 0 && (*pending)[end - 1] == '\r')
                --length;
            results.AddLine(pending->substr(start, length));
            start = end + 1;
        }
        pending->erase(0, start);
        if (all && !pending->empty()) {
            results.AddLine(*pending);
            pending->clear();
        }
    };
    connect(process, &QProcess::readyRead, this, [deliver] { deliver(false); });
    connect(process, &QProcess::finished, this, [process, deliver, &results] {
        // Reads what is still buffered and adds a last line that has no line break, before the
        // process is deleted.
        deliver(true);
        results.Flush();
        process->deleteLater();
    });
    connect(process, &QProcess::errorOccurred, this,
            [this, process, program](QProcess::ProcessError error) {
                // A program that never started emits no finished signal, so this handler has to
                // clean up. After a crash finished does follow and does the cleaning up.
                if (error != QProcess::FailedToStart)
                    return;
                ShowError(context_.ui,
                          "Unable to run " + program + ": " + process->errorString().toStdString());
                process->deleteLater();
            });
    // Started after the connections are made, so a failure to start or early output finds its
    // handler in place.
    process->start(QString::fromStdString(program), ToQStrings(arguments));
}

// A selection wins over the word at the caret and is taken as it is, even when it spans several
// words.
std::string HighlighterCommands::WordAtCaret() const {
    TextEditor& editor = context_.editor;
    if (editor.SelectionStart() != editor.SelectionEnd())
        return editor.DocumentBytes(editor.SelectionStart(), editor.SelectionEnd());
    const long caret = editor.CaretPosition();
    // The 1 restricts the search to word characters. In "foo(bar" with the caret at 5, from is 4
    // and to is 7, giving "bar". With no word character on either side both stay at the caret and
    // the result is empty.
    const long from = editor.SendScintilla(QsciScintilla::SCI_WORDSTARTPOSITION, caret, 1L);
    const long to = editor.SendScintilla(QsciScintilla::SCI_WORDENDPOSITION, caret, 1L);
    return std::string(editor.Range(from, to));
}

void HighlighterCommands::ContextHelp() {
    std::string helpFile, parameters;
    Entry* entry = CurrentEntry();
    if (entry && entry->state.active) {
        const std::string section = CommonName(*entry);
        helpFile = context_.options.ReadSetting(section, config::kHelpFileKey, "");
        parameters = context_.options.ReadSetting(section, config::kHelpFileParametersKey, "");
    }
    // Empty settings are passed on as they are; the target's kind tells which of the three ways
    // below applies.
    const ContextHelpTarget target = BuildContextHelpTarget(helpFile, parameters, WordAtCaret());
    switch (target.kind) {
        case ContextHelpTarget::Kind::OwnHelp: {
            const std::string index = context_.options.ProgramFolder() + "help/index.html";
            // The existence test comes first, so a missing index is reported without asking the
            // desktop to open it.
            if (!QFileInfo::exists(QString::fromStdString(index)) ||
                !QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(index))))
                ShowError(context_.ui, "Unable to open the help file " + index);
            break;
        }
        case ContextHelpTarget::Kind::OpenHelpFile:
            if (!QDesktopServices::openUrl(
                    QUrl::fromLocalFile(QString::fromStdString(target.file))))
                ShowError(context_.ui, "Unable to open the help file " + target.file);
            break;
        case ContextHelpTarget::Kind::StartProgram:
            if (!QProcess::startDetached(QString::fromStdString(target.file),
                                         ToQStrings(target.arguments)))
                ShowError(context_.ui, "Unable to run " + target.file);
            break;
    }
}

}  // namespace quodex::gui
