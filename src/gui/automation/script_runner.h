#pragma once

#include <memory>
#include <string>

#include "app/command_context.h"
#include "automation/quodex_object.h"
#include "automation/session_store.h"

namespace quodex::gui {

class CloseAfterRun;
class ScriptEngine;
class TdResultTool;

// Runs script macros for the window: one engine for the window's life, reset for every run, a
// fresh Quodex object per run, the shared value store kept across runs, the results window
// emptied before and shown after. Errors show one box: source, " - ", description, " | ", the
// failing line.
class ScriptRunner {
  public:
    // engine runs JavaScript, vbEngine the ".vbs" files (they say they cannot run without it).
    ScriptRunner(const CommandContext& context, ScriptServices services,
                 std::unique_ptr<ScriptEngine> engine,
                 std::unique_ptr<ScriptEngine> vbEngine = nullptr);
    ~ScriptRunner();

    // Runs procedure of the script file path (times calls in one engine; the results window
    // shown after when alwaysShow or when it holds lines). False when the run failed; a file
    // that does not exist runs nothing (and answers false).
    bool RunFile(const std::string& path, const std::string& procedure, bool alwaysShow,
                 long long times = 1, const std::string& argument = "Test");
    // The same for script text held in memory, always JavaScript.
    bool RunText(const std::string& text, const std::string& procedure, bool alwaysShow);
    bool Running() const { return running_; }

    TdResultTool& Results();
    SessionStore& Session() { return session_; }

  private:
    bool Run(ScriptEngine& engine, const std::string& code, const std::string& source,
             const std::string& folder, const std::string& procedure, bool alwaysShow,
             long long times, const std::string& argument);

    CommandContext context_;
    ScriptServices services_;

  public:
    // Services made after the runner (the highlighters) are added here.
    ScriptServices& Services() { return services_; }
    std::unique_ptr<ScriptEngine> engine_;
    std::unique_ptr<ScriptEngine> vbEngine_;
    SessionStore session_;
    TdResultTool* results_ = nullptr;
    CloseAfterRun* closeAfterRun_;  // owned by the window
    int timeoutMs_ = 10000;
    bool running_ = false;
};

}  // namespace quodex::gui
