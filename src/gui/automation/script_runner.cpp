/*
 * Loads script text, picks the engine by file extension and carries one run from start to end.
 * RunFile and RunText both end in Run, which resets the engine, publishes a new Quodex object,
 * loads the code, calls the procedure and then shows either the results or an error box. running_
 * spans the time the engine works and turns away a nested run.
 */
#include "automation/script_runner.h"

#include <fstream>
#include <sstream>

#include "app/ascii_case.h"
#include "app/documents.h"
#include "app/path_names.h"
#include "app/tools_panel.h"
#include "app/user_interaction.h"
#include "automation/close_after_run.h"
#include "automation/quodex_object.h"
#include "automation/result_tool.h"
#include "automation/script_engine.h"
#include "options/options_holder.h"

namespace quodex::gui {

namespace {

// The length test comes first because size() - 4 would wrap round for a shorter path and make
// substr throw. "A.VBS" counts as well.
bool IsVbScript(const std::string& path) {
    return path.size() >= 4 &&
           EqualsIgnoreCase(std::string_view(path).substr(path.size() - 4), ".vbs");
}

}  // namespace

ScriptRunner::ScriptRunner(const CommandContext& context, ScriptServices services,
                           std::unique_ptr<ScriptEngine> engine,
                           std::unique_ptr<ScriptEngine> vbEngine)
    : context_(context),
      services_(services),
      engine_(std::move(engine)),
      vbEngine_(std::move(vbEngine)),
      closeAfterRun_(new CloseAfterRun(context.window, running_)) {}

ScriptRunner::~ScriptRunner() = default;

// Made on first use; the window is its Qt parent and deletes it, so results_ is a plain pointer.
TdResultTool& ScriptRunner::Results() {
    if (!results_)
        results_ = new TdResultTool(&context_.window);
    return *results_;
}

bool ScriptRunner::RunFile(const std::string& path, const std::string& procedure, bool alwaysShow,
                           long long times, const std::string& argument) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream code;
    code << in.rdbuf();
    if (IsVbScript(path) && !vbEngine_) {
        ShowError(context_.ui, path + " - VBScript is not available in this build | ");
        return false;
    }
    ScriptEngine& engine = IsVbScript(path) ? *vbEngine_ : *engine_;
    return Run(engine, code.str(), path, FolderOf(path), procedure, alwaysShow, times, argument);
}

bool ScriptRunner::RunText(const std::string& text, const std::string& procedure, bool alwaysShow) {
    return Run(*engine_, text, "script", std::string(), procedure, alwaysShow, 1, "Test");
}

bool ScriptRunner::Run(ScriptEngine& engine, const std::string& code, const std::string& source,
                       const std::string& folder, const std::string& procedure, bool alwaysShow,
                       long long times, const std::string& argument) {
    // Refused before anything is touched: the Reset below would pull the code and objects from
    // under the script still running.
    if (running_)
        return false;
    running_ = true;
    TdResultTool& results = Results();
    TQuodexor quodex(
        context_, services_, session_, engine,
        [&results](const std::string& line) { results.AddLine(line); }, folder);
    engine.Reset();
    // Asked for on each run, so a changed option counts from the next run on.
    timeoutMs_ = context_.options.ReadSettingInt("Settings", "edtscrtimeout", timeoutMs_);
    engine.SetTimeout(timeoutMs_);
    engine.AddObject("Quodex", &quodex);
    bool ok = engine.AddCode(code, source);
    results.Clear();
    // The code is loaded once, and the first failing call ends the loop. With times at 0 no call
    // is made and ok keeps the result of the load.
    for (long long i = 0; ok && i < times; ++i)
        ok = engine.Run(procedure, {argument});
    // Copied, since the Reset below may clear the engine's own record, as VbScriptEngine does.
    const ScriptError error = engine.Error();
    // The document the script moved is shown as it now is.
    context_.documents.ShowDocument();
    engine.Reset();  // nothing of the run, its objects included, outlives it
    running_ = false;
    results.Flush();
    // A failed run does not dock the results, even with alwaysShow; the error box is shown
    // instead.
    if (ok && (alwaysShow || !results.Empty()))
        context_.tools.DockToolWindow(&results);
    if (!ok)
        ShowError(context_.ui, error.source + " - " + error.description + " | " + error.lineText);
    // After the error box, which has an event loop of its own.
    closeAfterRun_->RunEnded();
    return ok;
}

}  // namespace quodex::gui
