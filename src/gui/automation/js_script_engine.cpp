/*
 * Runs a script on a QJSEngine and turns what goes wrong into the one ScriptError that Error
 * returns. The order is Reset, AddObject for what the script may use, AddCode to evaluate its top
 * level, then Run to call one of its functions by name; Reset discards all that was published or
 * defined before. AddCode and Run clear the error first and hand their outcome to Failed, which
 * finds the failing line in the code AddCode stored. The watchdog exists only during the call in
 * Run.
 */
#include "automation/js_script_engine.h"

#include "automation/js_object_wrapper.h"

namespace quodex::gui {

namespace {

QJSValue ToJs(const ScriptValue& value) {
    if (std::holds_alternative<bool>(value))
        return QJSValue(std::get<bool>(value));
    if (std::holds_alternative<double>(value))
        return QJSValue(std::get<double>(value));
    if (std::holds_alternative<std::string>(value))
        return QJSValue(QString::fromStdString(std::get<std::string>(value)));
    return QJSValue(QJSValue::UndefinedValue);
}

// Numbers come back as double, whole ones too. Null, undefined, objects and functions give the
// empty value.
ScriptValue FromJs(const QJSValue& value) {
    if (value.isBool())
        return value.toBool();
    if (value.isNumber())
        return value.toNumber();
    if (value.isString())
        return value.toString().toStdString();
    return {};
}

// The text of line `line` (from 1) of code.
std::string LineOf(const std::string& code, int line) {
    std::size_t start = 0;
    for (int i = 1; i < line && start != std::string::npos; ++i) {
        start = code.find('\n', start);
        if (start != std::string::npos)
            ++start;
    }
    if (line < 1 || start == std::string::npos)
        return std::string();
    std::size_t end = code.find('\n', start);
    std::string text = code.substr(start, end == std::string::npos ? end : end - start);
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

}  // namespace

JsScriptEngine::JsScriptEngine() {
    Reset();
}

JsScriptEngine::~JsScriptEngine() = default;

void JsScriptEngine::Reset() {
    // The wrapper goes first: it holds values of the old engine, which the next line destroys.
    wrapper_.reset();
    engine_ = std::make_unique<QJSEngine>();
    engine_->installExtensions(QJSEngine::ConsoleExtension);
    wrapper_ = std::make_unique<JsObjectWrapper>(*engine_);
    code_.clear();
    source_.clear();
    error_ = {};
}

void JsScriptEngine::AddObject(const std::string& name, QObject* object) {
    // Set before Wrap, whose newQObject would otherwise give a parentless object to the garbage
    // collector.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    const QJSValue wrapped = wrapper_->Wrap(object);
    QJSValue global = engine_->globalObject();
    global.setProperty(QString::fromStdString(name), wrapped);
    // Its members are globals too, so a script may leave out the object's name: each method
    // the object's own forwarding function, each property a global with its get and put.
    QJSValue publish = engine_->evaluate(
        "(function (g, o) {"
        "  var p = Object.getPrototypeOf(o);"
        "  for (var k in p) (function (m) {"
        "    if (m in g) return;"
        "    if (p.$methods.indexOf(m) >= 0)"
        "      g[m] = o[m];"
        "    else Object.defineProperty(g, m, {"
        "      get: function () { return o[m]; }, set: function (v) { o[m] = v; },"
        "      configurable: true });"
        "  })(k);"
        "})");
    // A name the global object already has is skipped, so built-ins, object names and members of
    // objects added earlier win a clash. Methods are copied as functions, but properties become
    // accessors, so each use reads or writes the current value.
    publish.call({global, wrapped});
}

// Evaluating the code runs its top-level statements and makes its functions properties of the
// global object, where Run looks them up.
bool JsScriptEngine::AddCode(const std::string& code, const std::string& source) {
    code_ = code;
    source_ = source;
    error_ = {};
    return !Failed(engine_->evaluate(QString::fromStdString(code), QString::fromStdString(source)));
}

bool JsScriptEngine::Run(const std::string& procedure, const std::vector<ScriptValue>& args,
                         ScriptValue* result) {
    error_ = {};
    QJSValue function = engine_->globalObject().property(QString::fromStdString(procedure));
    if (!function.isCallable()) {
        error_ = {source_, "'" + procedure + "' is not a function of the script", 0, {}};
        return false;
    }
    QJSValueList jsArgs;
    for (const ScriptValue& arg : args)
        jsArgs.append(ToJs(arg));
    QJSValue answer;
    bool timedOut = false;
    {
        // The block ends the watchdog before the interrupt flag is cleared again after it; a flag
        // left set would stop the next evaluation as well.
        engine_->setInterrupted(false);
        QJSEngine* engine = engine_.get();
        RunWatchdog watchdog(std::chrono::milliseconds(timeoutMs_),
                             [engine] { engine->setInterrupted(true); });
        // Lets C++ methods that the script calls pause the time-out through PauseTimeout and
        // ResumeTimeout.
        watchdog_ = &watchdog;
        answer = function.call(jsArgs);
        watchdog_ = nullptr;
        timedOut = watchdog.Fired();
    }
    engine_->setInterrupted(false);
    // Tested before Failed, because an interrupted call also returns an error value, whose text
    // would hide the time-out.
    if (timedOut) {
        error_ = {source_, kTimedOutText, 0, {}};
        return false;
    }
    if (Failed(answer))
        return false;
    if (result)
        *result = FromJs(answer);
    return true;
}

// The exception takes effect when the C++ method called by the script returns, so callers return
// right after raising and their result is dropped.
void JsScriptEngine::Raise(const std::string& description) {
    engine_->throwError(QString::fromStdString(description));
}

void JsScriptEngine::PauseTimeout() {
    if (watchdog_)
        watchdog_->Pause();
}

void JsScriptEngine::ResumeTimeout() {
    if (watchdog_)
        watchdog_->Resume();
}

bool JsScriptEngine::Failed(const QJSValue& value) {
    if (!value.isError())
        return false;
    error_.source = source_;
    error_.description = value.property("message").toString().toStdString();
    error_.line = value.property("lineNumber").toInt();
    // A member called without its object's name fails inside the forwarding function the
    // engine made: the line to show is the innermost one of the script itself.
    const QString script = QString::fromStdString(source_);
    for (const QString& frame : value.property("stack").toString().split('\n')) {
        const qsizetype colon = frame.lastIndexOf(':');
        if (colon > 0 && frame.left(colon).endsWith(script)) {
            error_.line = frame.mid(colon + 1).toInt();
            break;
        }
    }
    error_.lineText = LineOf(code_, error_.line);
    return true;
}

}  // namespace quodex::gui
