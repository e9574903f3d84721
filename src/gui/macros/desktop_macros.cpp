/*
 * Drives the shared DesktopJournal from one window's five macro commands, with the path in file_
 * as the link between them. Stop has the recording written to file_ and Play reads it back from
 * there, so no events are kept here. Open only changes the path, while Save copies the old file to
 * the new path first. saved_ decides whether Record asks before going on. As other windows use the
 * same journal, Record and Play can be refused even while their commands are enabled here.
 */
#include "macros/desktop_macros.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/file_dialogs.h"
#include "app/user_interaction.h"
#include "macros/desktop_journal.h"
#include "macros/desktop_macro_file.h"
#include "macros/desktop_recorder.h"
#include "options/options_holder.h"

namespace quodex::gui {

namespace {

const QStringList kMacroFilters{"Win Marco (*.wmc)", "All Files (*)"};

FileDialogKind OpenDialog() {
    return {"Open Win Macro", kMacroFilters, "wmc"};
}

}  // namespace

DesktopMacros::DesktopMacros(const CommandContext& context)
    : DesktopMacros(
          context.ui, context.fileDialogs, context.options.ProgramFolder(),
          [&commands = context.commands](const char* id) { return commands.Action(id); },
          &context.window) {
    // Install dereferences commands_, and this constructor alone sets it, so an object made with
    // the other one must not call Install.
    commands_ = &context.commands;
}

DesktopMacros::DesktopMacros(UserInteraction& ui, FileDialogs& fileDialogs,
                             std::string dialogFolder, CommandOf commandOf, QObject* parent)
    : QObject(parent),
      ui_(ui),
      fileDialogs_(fileDialogs),
      dialogFolder_(std::move(dialogFolder)),
      commandOf_(std::move(commandOf)) {
    setObjectName("desktopMacros");
}

void DesktopMacros::Install() {
    CommandRegistry& c = *commands_;
    const QString menu = "&Tools/Window Macros";
    c.Register({cmd::kWinMacroRecord, "Record", QKeySequence("Ctrl+Alt+R"),
                "Record Mouse & Keyboard Movements", menu},
               [this] { Record(); });
    c.Register({cmd::kWinMacroPlay, "Play", QKeySequence("Ctrl+Alt+P"),
                "Playback Mouse & Keyboard Movements", menu},
               [this] { Play(); });
    c.Register({cmd::kWinMacroStop, "Stop", QKeySequence("Ctrl+Alt+S"), "Stop Recording", menu},
               [this] { Stop(); });
    c.Register({cmd::kWinMacroOpen, "Open", {}, "Open Marco", menu}, [this] { Open(); });
    c.Register({cmd::kWinMacroSave, "Save", {}, "Save Mouse & Keyboard Movements", menu},
               [this] { Save(); });
    Enable(cmd::kWinMacroStop, false);
}

// An id for which commandOf_ gives null is skipped, so a window may lack some of the commands.
void DesktopMacros::Enable(const char* id, bool enabled) {
    if (QAction* action = commandOf_(id))
        action->setEnabled(enabled);
}

// A path already set is kept, so a recording made after Open or Save is written to that same file.
void DesktopMacros::UseTemporaryFileWhenNone() {
    if (!file_.empty())
        return;
    // A folder that cannot be made private leaves no file: the write then fails and says so.
    if (Result<std::string> path = TemporaryDesktopMacroPath(); path.ok())
        file_ = path.value();
}

void DesktopMacros::Record() {
    if (!file_.empty() && !saved_) {
        const Answer answer =
            ui_.ShowMessage("Do you want to save your current macro?", MessageType::Confirmation,
                            MessageButtons::YesNoCancel);
        if (answer == Answer::Cancel)
            return;
        if (answer == Answer::Yes)
            Save();
    }
    UseTemporaryFileWhenNone();
    Enable(cmd::kWinMacroStop, true);
    Enable(cmd::kWinMacroRecord, false);
    Enable(cmd::kWinMacroPlay, false);
    if (DesktopJournal::Instance().StartRecording()) {
        // The macro counts as unsaved from the start of recording, not from Stop, so the next
        // Record asks about it.
        saved_ = false;
        return;
    }
    // Play stays disabled, as the recording it would play did not happen.
    Enable(cmd::kWinMacroStop, false);
    Enable(cmd::kWinMacroRecord, true);
    ShowError(ui_, "Error Starting Macro.");
}

void DesktopMacros::Stop() {
    UseTemporaryFileWhenNone();
    Enable(cmd::kWinMacroRecord, true);
    Enable(cmd::kWinMacroPlay, true);
    Enable(cmd::kWinMacroStop, false);
    // Only a positive result means a file was written; the journal marks the path as known on the
    // same condition.
    if (DesktopJournal::Instance().StopRecording(file_) < 1)
        ShowError(ui_, "Error Saving Macro File.");
}

void DesktopMacros::Play() {
    if (file_.empty()) {
        const std::optional<std::string> chosen =
            fileDialogs_.OpenFileOf(OpenDialog(), dialogFolder_);
        // Cancelling leaves file_ empty, so the next Play asks for a file again.
        if (!chosen)
            return;
        file_ = *chosen;
        saved_ = true;
    }
    PlayCurrentFile();
}

void DesktopMacros::PlayCurrentFile() {
    // A playback that cannot start is not reported: a missing, unreadable or empty file, or
    // the recorder busy, plays nothing.
    DesktopJournal& journal = DesktopJournal::Instance();
    // Tested before the file is read, so that a busy journal never leads to the question about an
    // unknown macro.
    if (journal.Busy())
        return;
    Result<std::vector<DesktopEvent>> events = ReadDesktopMacro(file_);
    if (!events.ok() || events.value().empty())
        return;
    // A macro drives the whole desktop: one from elsewhere is shown for what it is first.
    if (!journal.Known().Knows(file_)) {
        if (!ConfirmYesNo(ui_, UnknownMacroQuestion(events.value())))
            return;
        // Remembered by path, so playing this file again in the same run does not repeat the
        // question.
        journal.Known().Remember(file_);
    }
    // The journal calls back from the event loop, after StartPlayback has returned. Play is
    // therefore disabled before the callback enables it again. Passing this as the receiver makes
    // the journal drop the callback if this object is destroyed during playback.
    if (journal.StartPlayback(std::move(events.value()), this, [this] {
            Enable(cmd::kWinMacroPlay, true);
            emit playbackFinished();
        }))
        Enable(cmd::kWinMacroPlay, false);
}

void DesktopMacros::Open() {
    const std::optional<std::string> chosen = fileDialogs_.OpenFileOf(OpenDialog(), dialogFolder_);
    if (!chosen)
        return;
    // Only the path is taken here; the file is first read when it is played.
    file_ = *chosen;
    saved_ = true;
}

void DesktopMacros::Save() {
    const std::optional<std::string> chosen =
        fileDialogs_.SaveFileOf({"Save Win Macro", kMacroFilters, "wmc"}, dialogFolder_);
    if (!chosen)
        return;
    // With no current macro there is nothing to copy, and the chosen path just becomes the place
    // where the next recording is written.
    if (!file_.empty()) {
        KnownMacroFiles& known = DesktopJournal::Instance().Known();
        // A copy of a file that would be asked about is asked about too.
        const bool sourceKnown = known.Knows(file_);
        const Result<bool> copied = CopyDesktopMacro(file_, *chosen);
        if (!copied.ok())
            ShowError(ui_, copied.error());
        else if (copied.value() && sourceKnown)
            known.Remember(*chosen);
    }
    file_ = *chosen;
    saved_ = true;
}

}  // namespace quodex::gui
