#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "vbscript/vb_builtins.h"
#include "vbscript/vb_engine.h"
#include "vbscript/vb_resolver.h"
#include "vbscript/vb_tree.h"

namespace quodex::vb {

// What Err holds: the last error a handler caught.
struct ErrState {
    std::int32_t number = 0;
    std::string description;
    std::string source;
    void Clear() {
        number = 0;
        description.clear();
        source.clear();
    }
};

// Evaluated arguments: a few kept inline, so most calls allocate nothing.
class ArgBuffer {
  public:
    explicit ArgBuffer(std::size_t count) : count_(count) {
        if (count > kInline)
            heap_.resize(count);
    }
    Value& operator[](std::size_t i) { return count_ > kInline ? heap_[i] : inline_[i]; }
    std::span<Value> Span() {
        return count_ > kInline ? std::span<Value>(heap_) : std::span<Value>(inline_, count_);
    }

  private:
    static constexpr std::size_t kInline = 4;
    Value inline_[kInline];
    std::vector<Value> heap_;
    std::size_t count_;
};

// The error that ends a run past its time-out: no handler catches it.
struct TimedOut {};

// Runs resolved code by walking its tree. Holds everything loaded: globals, procedures,
// published objects, Err.
class Interpreter {
  public:
    explicit Interpreter(const std::atomic<bool>& interrupted);
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    void SetUser(VbUser* user) { context_.user = user; }
    void AddObject(const std::string& name, std::shared_ptr<VbObject> object, bool globalMembers);
    // Binds program's names and runs its top-level code; false with error filled when a
    // run-time error ended it.
    bool Load(Program program, std::unique_ptr<CodeBlock> block, VbScriptError* error);
    // Calls a procedure with args by value.
    bool Call(const std::string& name, const std::vector<Value>& args, Value* result,
              VbScriptError* error);

  private:
    enum class Flow : std::uint8_t { Normal, ExitDo, ExitFor, ExitProcedure };
    struct Frame {
        const Procedure* unit = nullptr;
        Value* locals = nullptr;
        Value** refs = nullptr;  // ByRef parameters' storage
        bool resumeNext = false;
    };
    class FrameScope;
    // An array element passed ByRef: copied in, written back after the call.
    struct ByRefElement {
        Value* holder;
        std::vector<Value> indexes;
        std::size_t param;
    };
    // Where the error that is unwinding happened: its innermost statement.
    struct Location {
        bool located = false;
        const CodeBlock* block = nullptr;
        int line = 0;
    };

    void CheckInterrupt() const {
        if (interrupted_.load(std::memory_order_relaxed))
            throw TimedOut{};
    }
    template <typename Body>
    bool Protected(VbScriptError* error, Body body);
    void Report(const VbError& e, VbScriptError* error) const;
    void SetErr(const VbError& e);

    // Procedures (vb_interpreter.cpp).
    Value CallProcedure(const Procedure& proc, const ExprList& args);
    Value* RefTo(const Expr& arg, Value& own, std::size_t param,
                 std::vector<ByRefElement>& elements);
    Value Enter(const Procedure& proc, Value* locals, Value** refs);
    void InitUnit(const Procedure& unit);
    void CheckCall();

    // Statements (vb_interpreter.cpp).
    Flow ExecBlock(const Block& block);
    Flow Exec(const Stmt& s);
    Flow ExecStatement(const Stmt& s);
    void Caught(const VbError& e, const Stmt& s);
    void AppendAssign(const AssignStmt& a);
    Flow ExecIf(const IfStmt& s);
    Flow ExecSelect(const SelectStmt& s);
    bool CaseMatches(const CaseItem& item, const Value& test);
    Flow ExecFor(const ForStmt& s);
    Flow ExecForEach(const ForEachStmt& s);
    Flow ExecDo(const DoStmt& s);
    Flow ExecWith(const WithStmt& s);
    void ExecReDim(const ReDimStmt& s);
    void ExecErase(const EraseStmt& s);

    // Expressions and assignment (vb_eval.cpp).
    Value Eval(const Expr& e);
    // e's value, read in place when it is a literal or a plain variable.
    const Value& EvalRef(const Expr& e, Value& temp);
    Value EvalCall(const Expr& e, InvokeKind kind);
    Value EvalName(const NameExpr& n, InvokeKind kind);
    Value EvalMember(const MemberExpr& m, InvokeKind kind);
    Value EvalIndex(const IndexExpr& ix, InvokeKind kind);
    Value EvalUnary(const UnaryExpr& u);
    Value EvalBinary(const BinaryExpr& b);
    Value EvalConcat(const ConcatExpr& c);
    Value CallBuiltin(const NameExpr& n);
    void EvalArgs(const ExprList& list, ArgBuffer& args);
    Value Element(const Value& holder, ArgBuffer& args, InvokeKind kind);
    Value& Storage(const NameExpr& n);
    bool Rebind(const NameExpr& n);
    Value* LvaluePtr(const Expr& e);
    void Assign(const Expr& target, Value value, bool isSet);
    void AssignName(const NameExpr& n, Value value);

    const std::atomic<bool>& interrupted_;
    Symbols symbols_;
    std::vector<std::unique_ptr<Procedure>> units_;
    std::vector<std::unique_ptr<CodeBlock>> blocks_;
    std::string lastSource_;
    ErrState err_;
    Value errObject_;
    BuiltinContext context_;
    Frame* frame_ = nullptr;
    int depth_ = 0;
    std::uintptr_t stackBase_ = 0;
    Location pending_;
};

// Shared by the interpreter's files: Fail throws error number with Text, VBScript's text.
[[noreturn]] void Fail(std::int32_t number);
std::string Text(std::int32_t number);
VbObject& ObjectOf(const Value& value);
std::size_t FlatIndex(const VbArray& array, std::span<Value> indexes);
// The element, the array made the variable's own first (arrays are copied on write).
Value* ElementPtr(Value& holder, std::span<Value> indexes);
// acc & piece, in acc's buffer when acc is a string.
void AppendValue(Value& acc, const Value& piece);
// Bounds that keep a runaway script from taking all memory (error 7, "Out of memory").
inline constexpr std::size_t kMaxStringBytes = std::size_t{1} << 28;
inline constexpr std::size_t kMaxArrayItems = std::size_t{1} << 24;

}  // namespace quodex::vb
