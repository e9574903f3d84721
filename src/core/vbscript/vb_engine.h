#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vbscript/vb_value.h"

namespace quodex::vb {

inline constexpr const char* kTimedOutText = "The script ran longer than its time-out";

// What a script error tells, as the error box shows it: where it came from (the script's
// source name), what went wrong, and the failing line's text.
struct VbScriptError {
    std::string source;
    std::string description;
    std::int32_t number = 0;
    int line = 0;  // from 1; 0 when unknown
    std::string lineText;
};

// What MsgBox and InputBox ask of the program.
class VbUser {
  public:
    virtual ~VbUser() = default;
    // buttons and the answer are VBScript's (vbOKOnly = 0 ..., vbOK = 1 ...).
    virtual int MsgBox(const std::string& prompt, int buttons, const std::string& title) = 0;
    // nullopt when cancelled (InputBox then answers "").
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
};

// A VBScript interpreter: code is parsed into a tree whose variables are resolved to slots, then
// run by walking it. It reads no file, starts no process and opens no connection: what a script
// reaches is the objects published to it and CreateObject("Scripting.Dictionary").
class VbEngine {
  public:
    VbEngine();
    ~VbEngine();
    VbEngine(const VbEngine&) = delete;
    VbEngine& operator=(const VbEngine&) = delete;

    // Forgets all code, variables and objects.
    void Reset();
    // Publishes object under name; with globalMembers its members are also reachable without
    // the name (a name the script declares itself comes first).
    void AddObject(const std::string& name, std::shared_ptr<VbObject> object, bool globalMembers);
    void SetUser(VbUser* user) { user_ = user; }
    // Loads code and runs its top-level statements; false on a syntax or run-time error.
    bool AddCode(const std::string& code, const std::string& source);
    // Calls the Sub or Function procedure (a name without regard to case) with args (passed
    // by value); false when it failed (see Error). result receives a Function's value.
    bool Run(const std::string& procedure, const std::vector<Value>& args, Value* result = nullptr);
    const VbScriptError& Error() const { return error_; }

    // From any thread: the running code stops at its next loop turn or call with the
    // time-out's error.
    void Interrupt() { interrupted_.store(true); }
    // Calls nested deeper than this fail with "Out of stack space" (error 28).
    static constexpr int kMaxCallDepth = 2000;

  private:
    struct State;
    std::unique_ptr<State> state_;
    VbUser* user_ = nullptr;
    VbScriptError error_;
    std::atomic<bool> interrupted_{false};
};

}  // namespace quodex::vb
