#pragma once

#include <string>
#include <vector>

#include "automation/script_value.h"

class QObject;

namespace quodex::gui {

// What a script error tells: where it came from, what went wrong, and the failing line.
struct ScriptError {
    std::string source;
    std::string description;
    int line = 0;  // from 1; 0 when unknown
    std::string lineText;
};

// One script language as the macro commands drive it: a run resets the engine, publishes the
// objects, loads the code and calls one procedure by name. A second language plugs in here
// without touching the commands.
class ScriptEngine {
  public:
    virtual ~ScriptEngine() = default;
    // Forgets objects and code of the run before.
    virtual void Reset() = 0;
    // The longest a run may take, in milliseconds, before it is interrupted.
    virtual void SetTimeout(int milliseconds) = 0;
    // Publishes object under name, with its members reachable as globals' members.
    virtual void AddObject(const std::string& name, QObject* object) = 0;
    // Loads code (source names it in errors); false on a syntax error (see Error).
    virtual bool AddCode(const std::string& code, const std::string& source) = 0;
    // Calls procedure with args; false when it failed or ran out of time (see Error). result,
    // when given, receives what the procedure returned.
    virtual bool Run(const std::string& procedure, const std::vector<ScriptValue>& args,
                     ScriptValue* result = nullptr) = 0;
    virtual const ScriptError& Error() const = 0;
    // Raises an automation error in the running script: the member that calls it fails with
    // description as the error's message.
    virtual void Raise(const std::string& description) = 0;
    // Time a member spends waiting for the user does not count against the time-out; the
    // calls may nest (see TimeoutPause).
    virtual void PauseTimeout() = 0;
    virtual void ResumeTimeout() = 0;
};

// Pauses the engine's time-out for its own lifetime: around a modal dialog a member shows.
class TimeoutPause {
  public:
    explicit TimeoutPause(ScriptEngine& engine) : engine_(engine) { engine_.PauseTimeout(); }
    ~TimeoutPause() { engine_.ResumeTimeout(); }
    TimeoutPause(const TimeoutPause&) = delete;
    TimeoutPause& operator=(const TimeoutPause&) = delete;

  private:
    ScriptEngine& engine_;
};

}  // namespace quodex::gui
