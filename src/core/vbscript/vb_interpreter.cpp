// The interpreter's statements, procedure calls and error handling.

#include "vbscript/vb_interpreter.h"

#include <limits>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "vbscript/vb_convert.h"
#include "vbscript/vb_lexer.h"

namespace quodex::vb {
namespace {

// Native stack a run may use: deep recursion fails with error 28 well before the thread's
// stack (8 MiB by default) runs out.
constexpr std::uintptr_t kStackBudget = std::uintptr_t{4} << 20;
// Err.Source for errors that bring no source of their own; see SetErr.
constexpr std::string_view kRuntimeSource = "Microsoft VBScript runtime error";

template <typename T>
const T& As(const Stmt& s) {
    return static_cast<const T&>(s);
}

// Leaves the source empty, which lets SetErr fill in the standard one.
VbError MakeError(std::int32_t number) {
    return VbError{number, Text(number), {}};
}

// Err: Number (the default), Description, Source, Clear, Raise, HelpFile, HelpContext.
class ErrObject final : public VbObject {
  public:
    // Shares the interpreter's error state instead of copying it, so the script reads what SetErr
    // stored there and its own writes are seen as well. The state must outlive this object.
    explicit ErrObject(ErrState& state) : state_(state) {}

    std::string ClassName() const override { return "ErrObject"; }

    int FindMember(std::string_view name) const override {
        // A name's position is its id in Invoke, so the order must match the cases there.
        static constexpr std::string_view kNames[] = {
            "number", "description", "source", "clear", "raise", "helpfile", "helpcontext",
        };
        const std::string lower = LowerName(name);
        for (std::size_t i = 0; i < std::size(kNames); ++i)
            if (kNames[i] == lower)
                return static_cast<int>(i);
        return -1;
    }

    Value Invoke(int id, InvokeKind kind, std::span<Value> args) override {
        const bool put = kind == InvokeKind::Put;
        // Ids up to 2 are the stored properties, with -1 standing for Number as the default.
        // Writing takes just the new value, reading takes no argument.
        if (id <= 2 && args.size() != (put ? 1u : 0u))
            Fail(450);
        switch (id) {
            case -1:
            case 0:
                if (put)
                    state_.number = ToLong(args[0]);
                return put ? Value() : Value(state_.number);
            case 1:
                if (put)
                    state_.description = ToString(args[0]);
                return put ? Value() : Value(state_.description);
            case 2:
                if (put)
                    state_.source = ToString(args[0]);
                return put ? Value() : Value(state_.source);
            case 3:
                state_.Clear();
                return Value();
            case 4:
                // Raise does not return, so control cannot run on into the next case.
                Raise(args);
            case 5:
                // A write to HelpFile or HelpContext is accepted too but stores nothing; both read
                // as fixed values.
                return Value("");
            case 6:
                return Value(std::int32_t{0});
            default:
                Fail(438);
        }
    }

    const void* ClassKey() const override {
        // The address of this static serves as the key, not its content: it is the same for all
        // ErrObject instances and differs from other objects' addresses.
        static const char key = 0;
        return &key;
    }

  private:
    // Takes number, source and description; up to two more arguments are accepted and unused. The
    // error is thrown like one of the interpreter's own, so On Error Resume Next catches it in the
    // same way. Number 0 would mean no error and fails with error 5.
    [[noreturn]] static void Raise(std::span<Value> args) {
        if (args.empty() || args.size() > 5)
            Fail(450);
        const std::int32_t number = ToLong(args[0]);
        if (number == 0)
            Fail(5);
        VbError e{number, {}, {}};
        // An Empty argument counts as left out, so a script can give a description without a
        // source.
        if (args.size() > 1 && !args[1].IsEmpty())
            e.source = ToString(args[1]);
        e.description = args.size() > 2 && !args[2].IsEmpty() ? ToString(args[2]) : Text(number);
        throw e;
    }

    ErrState& state_;
};

// Prepares a For loop's start, end and step once, so the loop does not convert them every turn.
// The string "10" becomes the double 10, an object gives its default value, and Null or an array
// fails.
Value Numeric(const Value& v) {
    if (v.IsString())
        return Value(ToDouble(v));
    if (v.IsNull())
        Fail(94);
    if (v.IsObject())
        return Numeric(Dereference(v));
    if (v.IsArray())
        Fail(13);
    return v;
}

// Widens either integer type to 64 bits, so callers can compare or add without overflow.
bool SmallInt(const Value& v, std::int64_t* out) {
    if (const auto* i = std::get_if<std::int16_t>(&v.data())) {
        *out = *i;
        return true;
    }
    if (const auto* i = std::get_if<std::int32_t>(&v.data())) {
        *out = *i;
        return true;
    }
    return false;
}

// Whether a For counter has passed its end.
bool Beyond(const Value& counter, const Value& end, bool down) {
    std::int64_t a = 0;
    std::int64_t b = 0;
    // Two integers are compared exactly; other pairs are compared as doubles. Equality is not
    // beyond, so the end value itself still gets its turn.
    if (SmallInt(counter, &a) && SmallInt(end, &b))
        return down ? a < b : a > b;
    const double x = ToDouble(counter);
    const double y = ToDouble(end);
    return down ? x < y : x > y;
}

// counter = counter + step, in place for the usual integer and double counters.
void StepCounter(Value& counter, const Value& step) {
    Value::Data& data = counter.data();
    std::int64_t by = 0;
    if (auto* i = std::get_if<std::int16_t>(&data)) {
        if (const auto* s = std::get_if<std::int16_t>(&step.data())) {
            // The sum is taken as int and the counter widens when it no longer fits: 32767 + 1
            // turns an Integer into the Long 32768.
            const int sum = *i + *s;
            if (sum >= std::numeric_limits<std::int16_t>::min() &&
                sum <= std::numeric_limits<std::int16_t>::max())
                *i = static_cast<std::int16_t>(sum);
            else
                counter = Value(static_cast<std::int32_t>(sum));
            return;
        }
    } else if (auto* l = std::get_if<std::int32_t>(&data)) {
        if (SmallInt(step, &by)) {
            // A Long that outgrows its range goes on as a double, so 2147483647 + 1 gives
            // 2147483648 instead of wrapping round.
            const std::int64_t sum = *l + by;
            if (sum >= std::numeric_limits<std::int32_t>::min() &&
                sum <= std::numeric_limits<std::int32_t>::max())
                *l = static_cast<std::int32_t>(sum);
            else
                counter = Value(static_cast<double>(sum));
            return;
        }
    } else if (auto* d = std::get_if<double>(&data)) {
        if (SmallInt(step, &by)) {
            *d += static_cast<double>(by);
            return;
        }
        if (const auto* s = std::get_if<double>(&step.data())) {
            *d += *s;
            return;
        }
    }
    // Remaining pairs, such as an Integer counter with a fractional step, follow the script's
    // normal addition, which also decides the resulting type.
    counter = Add(counter, step);
}

// Multiplies the extents, each one more than its upper bound: (2, 3) gives 3 * 4 = 12 items. A
// bound of -1 is a dimension with no items; anything lower fails with error 9. The limit is tested
// after each factor, so a huge product is stopped early.
std::size_t CheckedItems(const std::vector<std::int64_t>& upper) {
    std::size_t total = 1;
    for (std::int64_t u : upper) {
        if (u < -1)
            Fail(9);
        total *= static_cast<std::size_t>(u + 1);
        if (total > kMaxArrayItems)
            Fail(7);
    }
    return total;
}

// An empty bound list makes an array without dimensions, on which any subscript fails with error 9
// until a ReDim gives it a shape.
Value MakeArray(std::vector<std::int64_t> upper) {
    auto array = std::make_shared<VbArray>();
    array->items.resize(upper.empty() ? 0 : CheckedItems(upper));
    array->upper = std::move(upper);
    return Value(std::move(array));
}

}  // namespace

[[noreturn]] void Fail(std::int32_t number) {
    throw MakeError(number);
}

std::string Text(std::int32_t number) {
    std::string text = ErrorText(number);
    // ErrorText's generic answer is the sign to try the numbers below, so this comparison depends
    // on its exact wording.
    if (text != "Unknown runtime error")
        return text;
    switch (number) {
        case 28:
            return "Out of stack space";
        case 35:
            return "Sub or Function not defined";
        case 500:
            return "Variable is undefined";
        case 501:
            return "Illegal assignment";
        default:
            return text;
    }
}

// Makes a frame current and restores the previous one when the scope ends, also while an exception
// unwinds. Caught depends on this: once an error has left a procedure, frame_ is the caller's, and
// so is the resumeNext flag it tests.
class Interpreter::FrameScope {
  public:
    FrameScope(Interpreter& in, Frame& frame) : in_(in), saved_(in.frame_) {
        in.frame_ = &frame;
        ++in.depth_;
    }
    ~FrameScope() {
        in_.frame_ = saved_;
        --in_.depth_;
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

  private:
    Interpreter& in_;
    Frame* saved_;
};

// The flag is kept by reference, so setting it from another thread reaches the code that is
// running.
Interpreter::Interpreter(const std::atomic<bool>& interrupted)
    : interrupted_(interrupted), errObject_(Value::Object(std::make_shared<ErrObject>(err_))) {}

Interpreter::~Interpreter() = default;

void Interpreter::AddObject(const std::string& name, std::shared_ptr<VbObject> object,
                            bool globalMembers) {
    // The name gets its variable slot with or without globalMembers. The object is moved into the
    // slot last, since memberSources needs its own reference first.
    const int g = symbols_.Global(name);
    if (globalMembers && object)
        symbols_.memberSources.push_back(object);
    symbols_.values[static_cast<std::size_t>(g)] = Value(std::move(object));
}

// The boundary between script errors and the host: exceptions from body listed here end as false
// with error filled in. On success error is not touched.
template <typename Body>
bool Interpreter::Protected(VbScriptError* error, Body body) {
    // The address of this local marks where the run's stack begins; CheckCall measures its depth
    // from here.
    char marker = 0;
    stackBase_ = reinterpret_cast<std::uintptr_t>(&marker);
    pending_ = Location{};
    try {
        body();
        return true;
    } catch (const VbError& e) {
        Report(e, error);
    } catch (const TimedOut&) {
        *error = VbScriptError{lastSource_, kTimedOutText, 0, 0, {}};
    } catch (const std::bad_alloc&) {
        // bad_alloc and length_error derive from std::exception, so their handlers must come
        // before the general one. Both count as out of memory, error 7.
        Report(MakeError(7), error);
    } catch (const std::length_error&) {
        Report(MakeError(7), error);
    } catch (const std::exception&) {
        Report(MakeError(51), error);
    }
    return false;
}

void Interpreter::Report(const VbError& e, VbScriptError* error) const {
    error->source = pending_.located ? pending_.block->source : lastSource_;
    error->description = e.description.empty() ? Text(e.number) : e.description;
    error->number = e.number;
    error->line = pending_.located ? pending_.line : 0;
    error->lineText = pending_.located ? LineText(pending_.block->code, pending_.line) : "";
}

// Fills the Err object for a script that resumes after errors. Unlike Report, it keeps the source
// given to Err.Raise.
void Interpreter::SetErr(const VbError& e) {
    err_.number = e.number;
    err_.description = e.description.empty() ? Text(e.number) : e.description;
    err_.source = e.source.empty() ? std::string(kRuntimeSource) : e.source;
}

bool Interpreter::Load(Program program, std::unique_ptr<CodeBlock> block, VbScriptError* error) {
    // The plain pointer is taken before ownership moves to blocks_. Procedures keep it to name
    // their source and quote the failing line, so the block must stay there as long as they do.
    const CodeBlock* code = block.get();
    blocks_.push_back(std::move(block));
    lastSource_ = code->source;
    program.top->block = code;
    for (const auto& proc : program.procedures)
        proc->block = code;
    // Names are resolved before any code runs, and the units are stored before that too, so the
    // procedures stay loaded even if the top-level statements fail.
    Resolve(program, symbols_);
    const Procedure* top = program.top.get();
    units_.push_back(std::move(program.top));
    for (auto& proc : program.procedures)
        units_.push_back(std::move(proc));
    return Protected(error, [&] {
        // Top-level code has no parameters, which is why Enter gets no reference table.
        std::unique_ptr<Value[]> locals(new Value[static_cast<std::size_t>(top->slotCount)]);
        Enter(*top, locals.get(), nullptr);
    });
}

bool Interpreter::Call(const std::string& name, const std::vector<Value>& args, Value* result,
                       VbScriptError* error) {
    return Protected(error, [&] {
        const auto it = symbols_.procedureByName.find(LowerName(name));
        if (it == symbols_.procedureByName.end())
            Fail(35);
        const Procedure& proc = *symbols_.procedures[static_cast<std::size_t>(it->second)];
        if (args.size() != proc.params.size())
            Fail(450);
        std::unique_ptr<Value[]> locals(new Value[static_cast<std::size_t>(proc.slotCount)]);
        std::unique_ptr<Value*[]> refs(new Value*[args.size() + 1]);
        for (std::size_t i = 0; i < args.size(); ++i) {
            // Parameters fill the first slots. A ByRef parameter points at this copy, so the
            // script cannot change the host's own values.
            locals[i] = args[i];
            refs[i] = &locals[i];
        }
        Value answer = Enter(proc, locals.get(), refs.get());
        // Reached only when the call succeeded; after an error result is left alone.
        if (result)
            *result = std::move(answer);
    });
}

// --- procedures

void Interpreter::CheckCall() {
    // Checked at each procedure entry, so recursion without any loop can still be interrupted.
    CheckInterrupt();
    if (depth_ >= VbEngine::kMaxCallDepth)
        Fail(28);
    // The second limit measures bytes, because calls nested in deep expressions can use much stack
    // at a modest call depth. It takes the stack to grow downwards: the distance from Protected's
    // marker to this local is what has been used, with 4 MiB allowed.
    char probe = 0;
    const auto here = reinterpret_cast<std::uintptr_t>(&probe);
    if (here < stackBase_ && stackBase_ - here > kStackBudget)
        Fail(28);
}

// Runs a call made by the script. Arguments are evaluated while frame_ is still the caller's, so
// their names mean the caller's variables; Enter switches frames afterwards.
Value Interpreter::CallProcedure(const Procedure& proc, const ExprList& args) {
    if (args.size() != proc.params.size())
        Fail(450);
    std::unique_ptr<Value[]> locals(new Value[static_cast<std::size_t>(proc.slotCount)]);
    std::unique_ptr<Value*[]> refs(proc.hasByRef ? new Value*[args.size()] : nullptr);
    std::vector<ByRefElement> elements;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (proc.params[i].byRef)
            refs[i] = RefTo(*args[i], locals[i], i, elements);
        else
            locals[i] = Eval(*args[i]);
    }
    Value result = Enter(proc, locals.get(), refs.get());
    // Array elements passed ByRef were copied in, so the changed copies are now written back:
    // after Swap a(1), a(2) both elements are updated here. If the call fails, this is not
    // reached.
    for (ByRefElement& e : elements) {
        if (!e.holder->IsArray())
            continue;
        try {
            *ElementPtr(*e.holder, e.indexes) = std::move(locals[e.param]);
        } catch (const VbError&) {
            // The array changed size under the call: the element is gone.
        }
    }
    return result;
}

// Where a ByRef parameter points: the caller's variable, or own (holding the value) for an
// expression; an array element is copied to own and written back after the call.
Value* Interpreter::RefTo(const Expr& arg, Value& own, std::size_t param,
                          std::vector<ByRefElement>& elements) {
    if (arg.kind == ExprKind::Name) {
        const auto& n = static_cast<const NameExpr&>(arg);
        // Gives a variable declared by later code the chance to be passed by reference; without it
        // the argument would be treated as an expression.
        if (n.nameKind == NameKind::Undefined)
            Rebind(n);
        // A constant falls through to the copy below, so a callee that assigns to its parameter
        // cannot change it.
        if (IsVariable(n.nameKind) && !n.isConst) {
            if (n.args.empty())
                return &Storage(n);
            ArgBuffer indexes(n.args.size());
            EvalArgs(n.args, indexes);
            Value& holder = Storage(n);
            own = Element(holder, indexes, InvokeKind::Get);
            if (holder.IsArray()) {
                const std::span<Value> span = indexes.Span();
                // The index values are kept, not their expressions. If the callee changes i,
                // f(a(i)) still writes back to the element that was read.
                elements.push_back(ByRefElement{&holder, {span.begin(), span.end()}, param});
            }
            return &own;
        }
    }
    own = Eval(arg);
    return &own;
}

Value Interpreter::Enter(const Procedure& proc, Value* locals, Value** refs) {
    // The limits are tested before the frame becomes current, so a refused call is reported at the
    // calling statement.
    CheckCall();
    Frame frame{&proc, locals, refs, false};
    FrameScope scope(*this, frame);
    InitUnit(proc);
    // The returned flow is dropped, which is how Exit Sub and Exit Function end here and go no
    // further.
    ExecBlock(proc.body);
    // VBScript clears Err when a procedure that resumes after errors returns.
    if (frame.resumeNext && !proc.isTopLevel)
        err_.Clear();
    // A function's answer collects in a slot of its own. It can be moved out because the locals
    // are discarded after the call.
    if (proc.isFunction)
        return std::move(locals[proc.returnSlot]);
    return Value();
}

// Runs at every entry, so a procedure's arrays start fresh on each call. Constants are written
// straight to their slots, past the check in AssignName that would refuse them.
void Interpreter::InitUnit(const Procedure& unit) {
    for (const ArrayInit& a : unit.arrays)
        Storage(*a.target) = MakeArray(a.upper);
    for (const ConstInit& c : unit.consts)
        Storage(*c.target) = Eval(*c.value);
}

// --- statements

Interpreter::Flow Interpreter::ExecBlock(const Block& block) {
    // Stops at the first exit and hands it outwards, until the matching loop or the procedure
    // takes it.
    for (const StmtPtr& s : block) {
        const Flow flow = Exec(*s);
        if (flow != Flow::Normal)
            return flow;
    }
    return Flow::Normal;
}

// Every statement has its own try, so after a handled error execution goes on with the statement
// after the failing one. An error in a loop's or an If's own condition gives up that whole
// statement, while one in its body is handled at the inner statement.
Interpreter::Flow Interpreter::Exec(const Stmt& s) {
    try {
        return ExecStatement(s);
    } catch (const VbError& e) {
        Caught(e, s);
    } catch (const std::bad_alloc&) {
        Caught(MakeError(7), s);
    } catch (const std::length_error&) {
        Caught(MakeError(7), s);
    } catch (const std::exception&) {
        Caught(MakeError(51), s);
    }
    return Flow::Normal;
}

// An error in statement s: handled by On Error Resume Next, or passed on to the caller.
void Interpreter::Caught(const VbError& e, const Stmt& s) {
    // The innermost statement gets here first and records the place. Enclosing statements meet the
    // same error on its way out and must not overwrite it with their own lines.
    if (!pending_.located) {
        pending_.located = true;
        pending_.block = frame_->unit->block;
        pending_.line = s.line;
    }
    if (!frame_->resumeNext)
        throw e;
    // The error is dealt with, so the place is cleared; otherwise the next error would be reported
    // at this one's line.
    pending_ = Location{};
    SetErr(e);
}

Interpreter::Flow Interpreter::ExecStatement(const Stmt& s) {
    switch (s.kind) {
        case StmtKind::Assign: {
            const auto& a = As<AssignStmt>(s);
            // Set for s = s & ..., where the text can grow in its slot without being copied.
            if (a.selfAppend)
                AppendAssign(a);
            else
                Assign(*a.target, Eval(*a.value), a.isSet);
            return Flow::Normal;
        }
        case StmtKind::Call:
            EvalCall(*As<CallStmt>(s).call, InvokeKind::Call);
            return Flow::Normal;
        case StmtKind::If:
            return ExecIf(As<IfStmt>(s));
        case StmtKind::Select:
            return ExecSelect(As<SelectStmt>(s));
        case StmtKind::For:
            return ExecFor(As<ForStmt>(s));
        case StmtKind::ForEach:
            return ExecForEach(As<ForEachStmt>(s));
        case StmtKind::Do:
            return ExecDo(As<DoStmt>(s));
        case StmtKind::With:
            return ExecWith(As<WithStmt>(s));
        case StmtKind::ReDim:
            ExecReDim(As<ReDimStmt>(s));
            return Flow::Normal;
        case StmtKind::Erase:
            ExecErase(As<EraseStmt>(s));
            return Flow::Normal;
        case StmtKind::OnError:
            // The flag belongs to the current frame, so it does not reach into called procedures.
            // Either form of On Error also clears Err.
            frame_->resumeNext = As<OnErrorStmt>(s).resumeNext;
            err_.Clear();
            return Flow::Normal;
        case StmtKind::Exit:
            switch (As<ExitStmt>(s).what) {
                case ExitKind::Do:
                    return Flow::ExitDo;
                case ExitKind::For:
                    return Flow::ExitFor;
                case ExitKind::Procedure:
                    return Flow::ExitProcedure;
            }
    }
    return Flow::Normal;
}

void Interpreter::AppendAssign(const AssignStmt& a) {
    // These casts are unchecked and depend on selfAppend marking just assignments of a
    // concatenation to a name that is also its first part.
    const auto& target = static_cast<const NameExpr&>(*a.target);
    const auto& concat = static_cast<const ConcatExpr&>(*a.value);
    Value& slot = Storage(target);
    std::string* text = std::get_if<std::string>(&slot.data());
    // A variable not yet holding text takes the ordinary way, which evaluates the whole chain
    // including its first part.
    if (!text) {
        Assign(target, EvalConcat(concat), false);
        return;
    }
    const std::size_t size = text->size();
    try {
        // Starts at 1 because part 0 is the variable itself, whose text is already in the slot.
        for (std::size_t i = 1; i < concat.parts.size(); ++i) {
            Value temp;
            AppendValue(slot, EvalRef(*concat.parts[i], temp));
        }
    } catch (...) {
        // A failing piece leaves the variable as it was.
        if (std::string* now = std::get_if<std::string>(&slot.data()); now && now->size() > size)
            now->resize(size);
        throw;
    }
}

Interpreter::Flow Interpreter::ExecIf(const IfStmt& s) {
    for (const IfStmt::Branch& b : s.branches) {
        Value temp;
        if (IsTrue(EvalRef(*b.condition, temp)))
            return ExecBlock(b.body);
    }
    return ExecBlock(s.otherwise);
}

// A range includes both ends, so Case 1 To 5 matches 5. Its upper end is evaluated even when the
// lower comparison has already failed.
bool Interpreter::CaseMatches(const CaseItem& item, const Value& test) {
    const Value first = Eval(*item.first);
    switch (item.kind) {
        case CaseItem::Kind::Value:
            return IsTrue(Compare(CompareOp::Equal, test, first));
        case CaseItem::Kind::Is:
            return IsTrue(Compare(item.op, test, first));
        case CaseItem::Kind::Range: {
            const Value last = Eval(*item.last);
            return IsTrue(Compare(CompareOp::GreaterEqual, test, first)) &&
                   IsTrue(Compare(CompareOp::LessEqual, test, last));
        }
    }
    return false;
}

Interpreter::Flow Interpreter::ExecSelect(const SelectStmt& s) {
    // Evaluated once for all clauses. Case items are then evaluated in order up to the first
    // match, so later ones have no side effects.
    const Value test = Eval(*s.test);
    for (const SelectStmt::Clause& clause : s.clauses)
        for (const CaseItem& item : clause.items)
            if (CaseMatches(item, test))
                return ExecBlock(clause.body);
    return ExecBlock(s.otherwise);
}

Interpreter::Flow Interpreter::ExecFor(const ForStmt& s) {
    // Start, end and step are fixed before the first turn; changing the variables they came from
    // inside the loop has no effect on it.
    const Value from = Numeric(Eval(*s.from));
    const Value to = Numeric(Eval(*s.to));
    const Value step = s.step ? Numeric(Eval(*s.step)) : Value(std::int16_t{1});
    // A step of 0 counts as upwards, so such a loop runs until something in it exits or changes
    // the counter.
    const bool down = ToDouble(step) < 0;
    const NameExpr& counter = *s.counter;
    if (counter.isConst)
        Fail(501);
    Storage(counter) = from;
    for (;;) {
        CheckInterrupt();
        // Tested before the body, so For i = 5 To 1 runs no turn. The slot is looked up afresh
        // each time because the body may assign the counter. After a full run of 1 To 3 the
        // counter is left at 4.
        if (Beyond(Storage(counter), to, down))
            break;
        const Flow flow = ExecBlock(s.body);
        if (flow == Flow::ExitFor)
            break;
        // Exit Do and leaving the procedure are meant for something further out, so they are
        // passed on.
        if (flow != Flow::Normal)
            return flow;
        StepCounter(Storage(counter), step);
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::ExecForEach(const ForEachStmt& s) {
    Value group = Eval(*s.group);
    // An object is walked through its Keys (a Dictionary's keys).
    if (group.IsObject()) {
        VbObject& object = ObjectOf(group);
        const int id = object.FindMember("Keys");
        if (id < 0)
            throw VbError{451, "Object not a collection", {}};
        // From here on the loop walks the array of keys and no longer the object.
        group = object.Invoke(id, InvokeKind::Get, {});
    }
    const Value::Array* held = group.ArrayRef();
    if (!held)
        throw VbError{451, "Object not a collection", {}};
    const Value::Array array = *held;  // the loop walks the array as it was
    const NameExpr& element = *s.element;
    if (element.isConst)
        Fail(501);
    // Items are visited in flat order, so in an array of several dimensions the last subscript
    // moves fastest. An empty array pointer gives no turns.
    const std::size_t count = array ? array->items.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        CheckInterrupt();
        Storage(element) = array->items[i];
        const Flow flow = ExecBlock(s.body);
        if (flow == Flow::ExitFor)
            break;
        if (flow != Flow::Normal)
            return flow;
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::ExecDo(const DoStmt& s) {
    for (;;) {
        CheckInterrupt();
        if (s.preTest != DoStmt::Test::None) {
            Value temp;
            // One test serves both forms. While stops on false and Until stops on true, so the
            // loop ends when the condition's truth differs from being a While: for Until, true !=
            // false breaks.
            if (IsTrue(EvalRef(*s.pre, temp)) != (s.preTest == DoStmt::Test::While))
                break;
        }
        const Flow flow = ExecBlock(s.body);
        // While...Wend is not a target of Exit Do, so there the exit travels on to an enclosing Do
        // loop.
        if (flow == Flow::ExitDo && !s.isWend)
            break;
        if (flow != Flow::Normal)
            return flow;
        if (s.postTest != DoStmt::Test::None) {
            Value temp;
            if (IsTrue(EvalRef(*s.post, temp)) != (s.postTest == DoStmt::Test::While))
                break;
        }
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::ExecWith(const WithStmt& s) {
    // The object is evaluated once and parked in a slot of its own, where EvalMember finds it for
    // names with a leading dot. Nested With blocks can each have a slot.
    frame_->locals[s.slot] = Eval(*s.object);
    const Flow flow = ExecBlock(s.body);
    // Releases the object as soon as the block ends, also when it was left by an Exit.
    frame_->locals[s.slot] = Value();
    return flow;
}

void Interpreter::ExecReDim(const ReDimStmt& s) {
    for (const ReDimStmt::Item& item : s.items) {
        ArgBuffer bounds(item.bounds.size());
        EvalArgs(item.bounds, bounds);
        std::vector<std::int64_t> upper;
        for (const Value& b : bounds.Span())
            upper.push_back(ToLong(b));
        if (item.target->isConst)
            Fail(501);
        // The new array is complete before the variable changes, so bounds that are too large or
        // negative leave the old contents in place.
        Value made = MakeArray(upper);
        Value& v = Storage(*item.target);
        const Value::Array* old = v.ArrayRef();
        // Preserve has nothing to copy for a variable that is no array or has no dimensions yet;
        // those just get the new array.
        if (s.preserve && old && *old && !(*old)->upper.empty()) {
            const VbArray& from = **old;
            if (from.upper.size() != upper.size())
                Fail(9);
            VbArray& to = *std::get<Value::Array>(made.data());
            // Copies the elements whose indexes both shapes have.
            const std::size_t dims = upper.size();
            // Splits each old position into subscripts from the last dimension back, and builds
            // the new position as it goes. Growing (1, 2) to (1, 3), flat 5 gives index 2 with
            // rest 1, then index 1; the target is 2 + 1 * 4 = 6. Elements outside the new bounds
            // are dropped.
            for (std::size_t flat = 0; flat < from.items.size(); ++flat) {
                std::size_t rest = flat;
                std::size_t target = 0;
                std::size_t scale = 1;
                bool inside = true;
                for (std::size_t k = dims; k-- > 0;) {
                    const auto extent = static_cast<std::size_t>(from.upper[k] + 1);
                    const std::size_t index = rest % extent;
                    rest /= extent;
                    if (static_cast<std::int64_t>(index) > upper[k])
                        inside = false;
                    target += index * scale;
                    scale *= static_cast<std::size_t>(upper[k] + 1);
                }
                if (inside)
                    to.items[target] = from.items[flat];
            }
        }
        v = std::move(made);
    }
}

void Interpreter::ExecErase(const EraseStmt& s) {
    for (const EraseStmt::Item& item : s.items) {
        Value& v = Storage(*item.target);
        if (!v.IsArray())
            Fail(13);
        // A fixed array keeps its shape and has its elements emptied; a dynamic one loses its
        // dimensions and needs a ReDim before it is used again.
        if (item.fixed) {
            auto& array = std::get<Value::Array>(v.data());
            // Others may share these elements, and erasing must not clear theirs.
            if (array.use_count() > 1)
                array = std::make_shared<VbArray>(*array);
            for (Value& x : array->items)
                x = Value();
        } else {
            v = Value(std::make_shared<VbArray>());
        }
    }
}

}  // namespace quodex::vb
