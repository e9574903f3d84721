#pragma once

#include <QJSEngine>
#include <memory>
#include <string>

#include "automation/run_watchdog.h"
#include "automation/script_engine.h"

namespace quodex::gui {

class JsObjectWrapper;

// JavaScript on Qt's own engine: a new engine per run, objects published as globals, a
// watchdog thread that interrupts a run past its time-out.
class JsScriptEngine : public ScriptEngine {
  public:
    JsScriptEngine();
    ~JsScriptEngine() override;

    void Reset() override;
    void SetTimeout(int milliseconds) override { timeoutMs_ = milliseconds; }
    void AddObject(const std::string& name, QObject* object) override;
    bool AddCode(const std::string& code, const std::string& source) override;
    bool Run(const std::string& procedure, const std::vector<ScriptValue>& args,
             ScriptValue* result) override;
    const ScriptError& Error() const override { return error_; }
    void Raise(const std::string& description) override;
    void PauseTimeout() override;
    void ResumeTimeout() override;

    // Text of the error a run past its time-out ends with.
    static constexpr const char* kTimedOutText = "The script ran longer than its time-out";

  private:
    bool Failed(const QJSValue& value);

    std::unique_ptr<QJSEngine> engine_;
    std::unique_ptr<JsObjectWrapper> wrapper_;  // holds values of engine_: declared after it
    int timeoutMs_ = 10000;
    std::string source_;
    std::string code_;
    ScriptError error_;
    RunWatchdog* watchdog_ = nullptr;  // while a run is on
};

}  // namespace quodex::gui
