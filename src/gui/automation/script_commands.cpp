/*
 * Puts the script macro commands on the Tools menu and turns a choice there into a run. Apart from
 * PlayLast, the play commands ask for a file, some also for a function name or a count, and hand
 * over to RunFile, which blocks the menu commands around the runner's work. Play and PlayFunction
 * record what they ran so that PlayLast can repeat it. Install has to come before any run, because
 * RunFile and RememberLast look the actions up by id.
 */
#include "automation/script_commands.h"

#include <sys/stat.h>
#include <QAction>
#include <QMenu>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/documents.h"
#include "app/file_dialogs.h"
#include "app/path_names.h"
#include "app/text_file.h"
#include "automation/js_script_engine.h"
#include "automation/script_runner.h"
#include "automation/vb_script_engine.h"
#include "common/decimal.h"
#include "options/options_holder.h"

namespace quodex::gui {

namespace {

// A folder or a missing path answers false; stat follows symbolic links, so a link to a script
// counts as a file.
bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// The window is the QObject parent and so deletes this object. The VBScript engine gets the user
// interface for its MsgBox and InputBox.
ScriptCommands::ScriptCommands(const CommandContext& context, ScriptServices services)
    : QObject(&context.window),
      context_(context),
      runner_(std::make_unique<ScriptRunner>(context, services, std::make_unique<JsScriptEngine>(),
                                             std::make_unique<VbScriptEngine>(context.ui))) {
    setObjectName("scriptCommands");
}

// Defined here, where ScriptRunner is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
ScriptCommands::~ScriptCommands() = default;

void ScriptCommands::Install() {
    CommandRegistry& c = context_.commands;
    const QString menu = "&Tools/Script Macros";
    c.Register({cmd::kScriptCreate, "Create", {}, {}, menu}, [this] { Create(); });
    c.Register({cmd::kScriptPlay, "Play", {}, {}, menu}, [this] { Play(); });
    c.Register({cmd::kScriptEdit, "Edit", {}, {}, menu}, [this] { Edit(); });
    c.Menu(menu)->addSeparator();
    c.Register({cmd::kScriptPlayMany, "Play Multiples", {}, {}, menu}, [this] { PlayMultiples(); });
    c.Register({cmd::kScriptPlayFunction, "Play Function", {}, {}, menu},
               [this] { PlayFunction(); });
    // Starts disabled, as there is nothing to repeat until RememberLast enables it.
    c.Register({cmd::kScriptPlayLast, "Play Last", QKeySequence("Ctrl+F12"), {}, menu}, [this] {
         PlayLast();
     })->setEnabled(false);
}

std::optional<std::string> ScriptCommands::ChooseScript() {
    const std::string folder =
        dialogFolder_.empty() ? context_.options.ProgramFolder() + "scripts" : dialogFolder_;
    static const FileDialogKind kScripts{
        "Open File", {"Script Files (*.js *.vbs)", "All Files (*)"}, "js"};
    const std::optional<std::string> chosen = context_.fileDialogs.OpenFileOf(kScripts, folder);
    if (!chosen)
        return std::nullopt;
    // Only a confirmed choice moves the folder; a cancel leaves it as it was.
    dialogFolder_ = FolderOf(*chosen);
    return chosen;
}

// lastFunction_ is left alone here, so the flag decides: after Play Function and then Play,
// PlayLast calls Run and not the older function name.
void ScriptCommands::RememberLast(const std::string& file, bool function) {
    lastFile_ = file;
    lastWasFunction_ = function;
    context_.commands.Action(cmd::kScriptPlayLast)->setEnabled(true);
}

void ScriptCommands::RunFile(const std::string& file, const std::string& procedure, bool alwaysShow,
                             long long times) {
    // No second run starts from the menu while one runs (a script may let events through).
    const char* const ids[] = {cmd::kScriptCreate,       cmd::kScriptPlay,
                               cmd::kScriptEdit,         cmd::kScriptPlayMany,
                               cmd::kScriptPlayFunction, cmd::kScriptPlayLast};
    // The state of each action is kept instead of enabling all afterwards: Play Multiples can run
    // while Play Last is still disabled for want of a remembered script, and it has to stay so.
    std::vector<std::pair<QAction*, bool>> before;
    for (const char* id : ids) {
        QAction* action = context_.commands.Action(id);
        before.emplace_back(action, action->isEnabled());
        action->setEnabled(false);
    }
    runner_->RunFile(file, procedure, alwaysShow, times);
    for (const auto& [action, enabled] : before)
        action->setEnabled(enabled);
}

void ScriptCommands::Create() {
    Documents& docs = context_.documents;
    docs.NewDocument();
    const std::string path = context_.options.ProgramFolder() + "scripting.js";
    Result<std::string> text = ReadWholeFile(path);
    if (!text.ok()) {
        ShowError(context_.ui, "Cannot open file " + path);
        return;
    }
    docs.Current()->EditableLines().Assign(text.value());
    docs.Current()->SetChanged(true);
    docs.ShowDocument();
}

void ScriptCommands::Play() {
    const std::optional<std::string> file = ChooseScript();
    if (!file)
        return;
    // Remembered before the check, so even a file that cannot be opened becomes the last script;
    // PlayLast tests it again.
    RememberLast(*file, false);
    if (!IsFile(*file)) {
        ShowError(context_.ui, "Cannot open file " + *file);
        return;
    }
    RunFile(*file, "Run", false);
}

void ScriptCommands::Edit() {
    context_.documents.ShowOpen(true, "scripts");
}

void ScriptCommands::PlayMultiples() {
    const std::optional<std::string> file = ChooseScript();
    if (!file)
        return;
    const std::optional<std::string> answer = context_.ui.InputBox(
        "Play script multiple times", "Enter the number time you want to play the script", "1");
    if (!answer)
        return;
    const std::optional<std::int64_t> times = ParseDecimal(*answer);
    if (!times) {
        ShowError(context_.ui, NotAnIntegerText(*answer));
        return;
    }
    if (!IsFile(*file)) {
        ShowError(context_.ui, "Cannot open file " + *file);
        return;
    }
    // The count goes on as entered: 3 calls Run three times in one loaded script, while 0 or less
    // loads the script and calls nothing.
    RunFile(*file, "Run", false, *times);
}

void ScriptCommands::PlayFunction() {
    const std::optional<std::string> file = ChooseScript();
    if (!file)
        return;
    const std::optional<std::string> name =
        context_.ui.InputBox("Call Function", "Function Name:", lastFunction_);
    if (!name)
        return;
    // Stored only once the box is confirmed; it is the default text next time and the name
    // PlayLast calls.
    lastFunction_ = *name;
    RememberLast(*file, true);
    RunFile(*file, lastFunction_, true);
}

void ScriptCommands::PlayLast() {
    // A script deleted since is passed by without a word.
    if (lastFile_.empty() || !IsFile(lastFile_))
        return;
    RunFile(lastFile_, lastWasFunction_ ? lastFunction_ : "Run", true);
}

}  // namespace quodex::gui
