/*
 * Adapts the VBScript interpreter to the interface ScriptRunner drives. AddCode and Run both go
 * through Watched, which interrupts a call that takes too long and copies the interpreter's error
 * on failure. Published objects go in as bridges, and an error a member raises waits in raised_
 * until the bridge collects it. MsgBox and InputBox come back to this class as the interpreter's
 * user and stop the clock while they wait.
 */
#include "automation/vb_script_engine.h"

#include <chrono>

#include "app/user_interaction.h"
#include "automation/run_watchdog.h"
#include "vbscript/vb_convert.h"

namespace quodex::gui {

VbScriptEngine::VbScriptEngine(UserInteraction& ui)
    : ui_(ui), engine_(std::make_unique<vb::VbEngine>()) {
    engine_->SetUser(this);
    // Hands the text out once. A moved-from optional still counts as filled, so without the reset
    // the next member called would fail too.
    bridges_.takeRaised = [this]() -> std::optional<std::string> {
        std::optional<std::string> text = std::move(raised_);
        raised_.reset();
        return text;
    };
}

VbScriptEngine::~VbScriptEngine() = default;

// The bridges refer to objects of the run that ended, so the map is emptied along with the
// interpreter; a raised error nobody collected is dropped too.
void VbScriptEngine::Reset() {
    engine_->Reset();
    bridges_.bridges.clear();
    raised_.reset();
    error_ = {};
}

void VbScriptEngine::AddObject(const std::string& name, QObject* object) {
    vb::Value bridged = VbObjectBridge::Wrap(object, bridges_);
    // Wrap answers Nothing for a null object; whatever holds no object reference is not published.
    if (const vb::Value::Object* held = bridged.ObjectRef())
        engine_->AddObject(name, *held, true);
}

template <typename Call>
bool VbScriptEngine::Watched(Call call) {
    bool ok = false;
    {
        vb::VbEngine* engine = engine_.get();
        // Each call gets its own watchdog with the full time, so a script played three times may
        // use the limit three times over. watchdog_ is set only during the call; outside it,
        // PauseTimeout and ResumeTimeout do nothing.
        RunWatchdog watchdog(std::chrono::milliseconds(timeoutMs_),
                             [engine] { engine->Interrupt(); });
        watchdog_ = &watchdog;
        ok = call();
        watchdog_ = nullptr;
    }
    if (!ok)
        TakeError();
    return ok;
}

void VbScriptEngine::TakeError() {
    const vb::VbScriptError& error = engine_->Error();
    // The source is the name given to the last AddCode, so errors from a later Run carry it too.
    error_.source = source_;
    error_.description = error.description;
    error_.line = error.line;
    error_.lineText = error.lineText;
}

bool VbScriptEngine::AddCode(const std::string& code, const std::string& source) {
    source_ = source;
    error_ = {};
    return Watched([&] { return engine_->AddCode(code, source); });
}

bool VbScriptEngine::Run(const std::string& procedure, const std::vector<ScriptValue>& args,
                         ScriptValue* result) {
    error_ = {};
    std::vector<vb::Value> values;
    // Script values other than a boolean, number or text become Empty.
    for (const ScriptValue& arg : args) {
        if (const bool* b = std::get_if<bool>(&arg))
            values.emplace_back(*b);
        else if (const double* d = std::get_if<double>(&arg))
            values.emplace_back(*d);
        else if (const std::string* s = std::get_if<std::string>(&arg))
            values.emplace_back(*s);
        else
            values.emplace_back();
    }
    vb::Value answer;
    if (!Watched([&] { return engine_->Run(procedure, values, &answer); }))
        return false;
    // Numbers and dates both come back as double, so a Long 5 is 5.0. Objects, arrays, Empty and
    // Null have no counterpart and leave result without a value.
    if (result) {
        const vb::Value::Data& data = answer.data();
        if (const bool* b = std::get_if<bool>(&data))
            *result = *b;
        else if (const std::string* s = answer.String())
            *result = *s;
        else if (answer.IsEmpty() || answer.IsNull() || answer.IsObject() || answer.IsArray())
            *result = std::monostate{};
        else
            *result = vb::ToDouble(answer);
    }
    return true;
}

void VbScriptEngine::PauseTimeout() {
    if (watchdog_)
        watchdog_->Pause();
}

void VbScriptEngine::ResumeTimeout() {
    if (watchdog_)
        watchdog_->Resume();
}

int VbScriptEngine::MsgBox(const std::string& prompt, int buttons, const std::string&) {
    MessageButtons set = MessageButtons::Ok;
    // The low three bits pick the buttons and the bits under 0x70 the icon: 36 is 4 + 32, a Yes/No
    // box of the confirmation type. The answers are VBScript's own numbers, so Yes returns 6.
    switch (buttons & 7) {
        case 1:
        case 2:
        case 5:
            set = MessageButtons::OkCancel;
            break;
        case 3:
            set = MessageButtons::YesNoCancel;
            break;
        case 4:
            set = MessageButtons::YesNo;
            break;
        default:
            break;
    }
    MessageType type = MessageType::Plain;
    switch (buttons & 0x70) {
        case 16:
            type = MessageType::Error;
            break;
        case 32:
            type = MessageType::Confirmation;
            break;
        case 48:
            type = MessageType::Warning;
            break;
        case 64:
            type = MessageType::Information;
            break;
        default:
            break;
    }
    WatchdogPause pause(watchdog_);
    switch (ui_.ShowMessage(prompt, type, set)) {
        case Answer::Ok:
        case Answer::All:
            return 1;
        case Answer::Cancel:
            return 2;
        case Answer::Yes:
            return 6;
        case Answer::No:
            return 7;
    }
    return 1;
}

std::optional<std::string> VbScriptEngine::InputBox(const std::string& prompt,
                                                    const std::string& title,
                                                    const std::string& defaultText) {
    WatchdogPause pause(watchdog_);
    // The script gives the prompt first, the user interface takes the title first.
    return ui_.InputBox(title, prompt, defaultText);
}

}  // namespace quodex::gui
