#pragma once

#include <memory>
#include <optional>
#include <string>

#include "automation/script_engine.h"
#include "automation/vb_object_bridge.h"
#include "vbscript/vb_engine.h"

namespace quodex {
class RunWatchdog;
class UserInteraction;
}  // namespace quodex

namespace quodex::gui {

// VBScript on the interpreter of our own (no VBScript engine exists on Linux): the objects
// published through bridges to their members, MsgBox and InputBox through the program's
// message and input boxes, a watchdog thread that interrupts a run past its time-out.
class VbScriptEngine : public ScriptEngine, private vb::VbUser {
  public:
    explicit VbScriptEngine(UserInteraction& ui);
    ~VbScriptEngine() override;

    void Reset() override;
    void SetTimeout(int milliseconds) override { timeoutMs_ = milliseconds; }
    void AddObject(const std::string& name, QObject* object) override;
    bool AddCode(const std::string& code, const std::string& source) override;
    bool Run(const std::string& procedure, const std::vector<ScriptValue>& args,
             ScriptValue* result) override;
    const ScriptError& Error() const override { return error_; }
    void Raise(const std::string& description) override { raised_ = description; }
    void PauseTimeout() override;
    void ResumeTimeout() override;

  private:
    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    // Runs call under the watchdog; false when it failed or ran out of time.
    template <typename Call>
    bool Watched(Call call);
    void TakeError();

    UserInteraction& ui_;
    std::unique_ptr<vb::VbEngine> engine_;
    VbObjectBridge::Run bridges_;
    std::optional<std::string> raised_;
    int timeoutMs_ = 10000;
    std::string source_;
    ScriptError error_;
    RunWatchdog* watchdog_ = nullptr;  // while a run is on
};

}  // namespace quodex::gui
