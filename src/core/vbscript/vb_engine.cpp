/*
 * Runs scripts through an interpreter held in State. AddCode tokenizes, parses and loads source,
 * and Run then calls a procedure in it; both first clear the last error and pass on the current
 * user. Reset replaces the interpreter, so objects and code must be added again.
 */
#include "vbscript/vb_engine.h"

#include "vbscript/vb_interpreter.h"
#include "vbscript/vb_lexer.h"
#include "vbscript/vb_parser.h"

namespace quodex::vb {

struct VbEngine::State {
    explicit State(const std::atomic<bool>& interrupted) : interpreter(interrupted) {}
    Interpreter interpreter;
};

VbEngine::VbEngine() : state_(std::make_unique<State>(interrupted_)) {}

// Defined here because destroying state_ needs the full State type.
VbEngine::~VbEngine() = default;

void VbEngine::Reset() {
    state_ = std::make_unique<State>(interrupted_);
    error_ = {};
}

void VbEngine::AddObject(const std::string& name, std::shared_ptr<VbObject> object,
                         bool globalMembers) {
    state_->interpreter.AddObject(name, std::move(object), globalMembers);
}

bool VbEngine::AddCode(const std::string& code, const std::string& source) {
    error_ = {};
    // Clears a stop left from an earlier run, which would otherwise reach this one.
    interrupted_.store(false);
    std::vector<Token> tokens;
    SyntaxError syntax;
    Program program;
    // Parse runs only if Tokenize succeeds; whichever fails fills syntax.
    if (!Tokenize(code, &tokens, &syntax) || !Parse(tokens, &program, &syntax)) {
        error_ = VbScriptError{source, syntax.description, syntax.number, syntax.line,
                               LineText(code, syntax.line)};
        return false;
    }
    tokens = {};
    state_->interpreter.SetUser(user_);
    return state_->interpreter.Load(std::move(program),
                                    std::make_unique<CodeBlock>(CodeBlock{source, code}), &error_);
}

bool VbEngine::Run(const std::string& procedure, const std::vector<Value>& args, Value* result) {
    error_ = {};
    interrupted_.store(false);
    state_->interpreter.SetUser(user_);
    return state_->interpreter.Call(procedure, args, result, &error_);
}

}  // namespace quodex::vb
