/*
 * Records the editor's keystrokes in a single QsciMacro, plays them back and moves them to and
 * from files. The menu commands and two editor shortcuts lead to the same methods, and recording_
 * together with the enabled state of the commands controls what may run. Recording disables
 * playback until Stop, and each playback disables it until it is done. Both kinds of playback wrap
 * their edits in an UndoStep and then call SyncDocumentText. Install must run before the other
 * methods that switch commands, as they use the registered actions without a null check.
 */
#include "macros/keystroke_macros.h"

#include <Qsci/qscimacro.h>
#include <sys/stat.h>
#include <QAction>
#include <QApplication>
#include <QShortcut>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/documents.h"
#include "app/file_dialogs.h"
#include "app/progress_throttle.h"
#include "common/decimal.h"
#include "editor/text_editor.h"
#include "macros/keystroke_macro_file.h"
#include "options/options_holder.h"

namespace quodex::gui {

namespace {

const QStringList kMacroFilters{"Marco (*.emc)", "All Files (*)"};

// stat follows symbolic links, so a link to a regular file counts, while a directory or a missing
// path does not.
bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// One undo step for everything the macro does while it lives.
class UndoStep {
  public:
    explicit UndoStep(TextEditor& editor) : editor_(editor) {
        editor_.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    }
    ~UndoStep() { editor_.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION); }
    // A copy would send a second SCI_ENDUNDOACTION for a single begin and unbalance Scintilla's
    // nesting.
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

  private:
    TextEditor& editor_;
};

}  // namespace

// The macro is a child of the editor, which deletes it, while this object belongs to the window.
// The destructor therefore has nothing to free.
KeystrokeMacros::KeystrokeMacros(const CommandContext& context)
    : QObject(&context.window), context_(context), macro_(new QsciMacro(&context.editor)) {
    setObjectName("keystrokeMacros");
}

KeystrokeMacros::~KeystrokeMacros() = default;

void KeystrokeMacros::Install() {
    CommandRegistry& c = context_.commands;
    const QString menu = "&Tools/Keystroke &Marcos";
    c.Register({cmd::kMacroPlay, "&Playback", QKeySequence("F12"),
                "Playback previously recorded keystrokes", menu},
               [this] { Play(); });
    c.Register(
        {cmd::kMacroRecord, "&Record", QKeySequence("F10"), "Start recording keystrokes", menu},
        [this] { Record(); });
    c.Register({cmd::kMacroStop, "&Stop", QKeySequence("F11"), "Stop recording keystrokes", menu},
               [this] { Stop(); });
    c.Register({cmd::kMacroPlayPerLine,
                "Play per line",
                {},
                "Play the recorded keystrokes multiple times",
                menu},
               [this] { PlayPerLine(); });
    c.Register({cmd::kMacroOpen, "&Open", {}, "Open keystrokes from file", menu},
               [this] { Open(); });
    c.Register({cmd::kMacroSave, "S&ave", {}, "Save keystrokes to file", menu}, [this] { Save(); });
    // Action's result is dereferenced, so this has to follow the Register calls above.
    c.Action(cmd::kMacroStop)->setEnabled(false);
    EnablePlayback(false);
    // The recorder's own keys, in the editor: Ctrl+Shift+R starts or stops recording,
    // Ctrl+Shift+P plays back.
    auto* toggle = new QShortcut(QKeySequence("Ctrl+Shift+R"), &context_.editor);
    // Limits the shortcut to when the editor itself has the focus, so the keys stay free for other
    // widgets.
    toggle->setContext(Qt::WidgetShortcut);
    connect(toggle, &QShortcut::activated, this, [this] { recording_ ? Stop() : Record(); });
    auto* play = new QShortcut(QKeySequence("Ctrl+Shift+P"), &context_.editor);
    play->setContext(Qt::WidgetShortcut);
    connect(play, &QShortcut::activated, this, [this] {
        // The shortcut calls Play directly instead of triggering the action, so the disabled state
        // has to be tested by hand. Otherwise the key would play during a recording.
        if (context_.commands.Action(cmd::kMacroPlay)->isEnabled())
            Play();
    });
    context_.editor.ReleaseKey(toggle->key());
    context_.editor.ReleaseKey(play->key());
}

void KeystrokeMacros::SetRecording(bool recording) {
    recording_ = recording;
    context_.commands.Action(cmd::kMacroRecord)->setEnabled(!recording);
    context_.commands.Action(cmd::kMacroStop)->setEnabled(recording);
}

void KeystrokeMacros::EnablePlayback(bool enabled) {
    context_.commands.Action(cmd::kMacroPlay)->setEnabled(enabled);
    context_.commands.Action(cmd::kMacroPlayPerLine)->setEnabled(enabled);
}

void KeystrokeMacros::Record() {
    if (recording_)
        return;
    SetRecording(true);
    EnablePlayback(false);
    // QsciMacro discards the macro it holds when recording starts, so the earlier one is gone even
    // if nothing is typed.
    macro_->startRecording();
}

void KeystrokeMacros::Stop() {
    if (!recording_)
        return;
    SetRecording(false);
    EnablePlayback(true);
    macro_->endRecording();
}

void KeystrokeMacros::Play() {
    EnablePlayback(false);
    {
        // The inner block closes the undo action before playback is enabled again and the document
        // text is synchronised.
        const UndoStep step(context_.editor);
        macro_->play();
    }
    EnablePlayback(true);
    context_.documents.SyncDocumentText();
}

void KeystrokeMacros::PlayPerLine() {
    EnablePlayback(false);
    QApplication::processEvents();
    TextEditor& editor = context_.editor;
    // The file's line count is the proposal, and it is also used when InputBox returns no value: a
    // file of 40 lines then gives 40 plays.
    const std::string proposed = std::to_string(editor.FileLineCount());
    const std::string answer =
        context_.ui
            .InputBox("Play macro multiple times",
                      "Enter the number time you want to play the macro", proposed)
            .value_or(proposed);
    const std::optional<std::int64_t> count = ParseDecimal(answer);
    // Only text that does not parse is refused. Zero or a negative number passes, and the loop
    // below then runs no times.
    if (!count) {
        ShowError(context_.ui, NotAnIntegerText(answer));
        EnablePlayback(true);
        return;
    }
    // No screen updates while it plays; a long run also hides the editor.
    const bool hide = *count > 100;
    editor.setUpdatesEnabled(false);
    // A count of 100 keeps the editor visible; 101 is the first that hides it.
    if (hide)
        editor.hide();
    {
        ProgressThrottle progress(context_.ui);
        progress.SetTitle("Playing macro for each line");
        progress.Show();
        // Spans the whole loop, so one undo takes back all the plays. Leaving the loop early still
        // runs the destructor, and the plays made so far remain one step.
        const UndoStep step(editor);
        for (std::int64_t i = 1; i <= *count; ++i) {
            macro_->play();
            // Asked after each play, so a false answer at i = 3 leaves three plays done.
            if (!progress.UpdateProgress("Currently processing line " + std::to_string(i), i, false,
                                         *count))
                break;
        }
        progress.Hide();
    }
    if (hide)
        editor.show();
    editor.setUpdatesEnabled(true);
    context_.documents.SyncDocumentText();
    EnablePlayback(true);
}

Status KeystrokeMacros::Load(const std::string& path) {
    Result<std::string> text = LoadKeystrokeMacro(path);
    if (!text.ok())
        return text.failure();
    // Parsed into a recorder of its own first: a file that fails half-way replaces nothing.
    QsciMacro loaded(&context_.editor);
    if (!loaded.load(
            QString::fromLatin1(text.value().data(), static_cast<qsizetype>(text.value().size()))))
        return Failure{path + " is not a keystroke macro file"};
    // The parsed macro is passed on as text through save and load. macro_ stays the same object,
    // and it is touched only after the parse has succeeded.
    macro_->load(loaded.save());
    return Succeeded();
}

void KeystrokeMacros::Open() {
    const std::optional<std::string> path = context_.fileDialogs.OpenFileOf(
        {"Open Macro", kMacroFilters, "emc"}, context_.options.ProgramFolder());
    if (path) {
        // A failed load returns early and leaves the playback commands as they were, unlike
        // OpenFile, which enables them even then.
        if (Status loaded = Load(*path); !loaded) {
            ShowError(context_.ui, loaded.error());
            return;
        }
    }
    EnablePlayback(true);
}

void KeystrokeMacros::Save() {
    const std::optional<std::string> path = context_.fileDialogs.SaveFileOf(
        {"Save Macro", kMacroFilters, "emc"}, context_.options.ProgramFolder());
    if (!path)
        return;
    if (Status saved = SaveFile(*path); !saved)
        ShowError(context_.ui, saved.error());
}

Status KeystrokeMacros::OpenFile(const std::string& path) {
    // A path that is not a regular file counts as success, and the macro held so far stays in
    // place.
    Status loaded = IsFile(path) ? Load(path) : Succeeded();
    EnablePlayback(true);
    return loaded;
}

Status KeystrokeMacros::SaveFile(const std::string& path) {
    // Latin-1 matches the fromLatin1 in Load, so each character is one byte both ways. The array
    // is kept in a local because the string_view below only points into it.
    const QByteArray text = macro_->save().toLatin1();
    return SaveKeystrokeMacro(
        path, std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

}  // namespace quodex::gui
