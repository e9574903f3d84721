// The interpreter's expressions: names, members, arrays, operators, and assignment.

#include <string>
#include <utility>

#include "vbscript/vb_convert.h"
#include "vbscript/vb_interpreter.h"
#include "vbscript/vb_lexer.h"

namespace quodex::vb {
namespace {

// The cast is unchecked, so a caller must have established e.kind first; a node of another type
// here would be undefined behaviour.
template <typename T>
const T& As(const Expr& e) {
    return static_cast<const T&>(e);
}

// True for x but not for x(1): arguments mean an element read or a default member call, which has
// to be evaluated. A plain variable can be read straight from its slot.
bool IsPlainVariable(const Expr& e) {
    if (e.kind != ExprKind::Name)
        return false;
    const auto& n = As<NameExpr>(e);
    return IsVariable(n.nameKind) && n.args.empty();
}

// Looks up a member's id with a one-entry cache kept on the expression node, so a member access in
// a loop searches by name once per class. The cached id is reused for another object with the same
// ClassKey, so such objects must give the same id for the same name. A null key turns the cache
// off.
int MemberId(const MemberExpr& m, const VbObject& object) {
    const void* key = object.ClassKey();
    if (key && key == m.cacheKey)
        return m.cacheId;
    const int id = object.FindMember(m.name);
    if (id < 0)
        Fail(438);
    m.cacheKey = key;
    m.cacheId = id;
    return id;
}

// Runs before the text grows, so a string that would become too long fails with error 7 and stays
// as it was.
void CheckLength(std::size_t size) {
    if (size > kMaxStringBytes)
        Fail(7);
}

}  // namespace

// Tells two failures apart: 424 when the value is no object at all, 91 when it is an object
// reference holding Nothing. The result is borrowed, so value must keep the object alive while it
// is used.
VbObject& ObjectOf(const Value& value) {
    const Value::Object* object = value.ObjectRef();
    if (!object)
        Fail(424);
    if (!*object)
        Fail(91);
    return **object;
}

// Turns subscripts into a position in the flat item list, with the last subscript moving fastest.
// For upper bounds (2, 3) and subscripts (1, 2): 0 * 3 + 1 = 1, then 1 * 4 + 2 = 6. A wrong number
// of subscripts, or an array without dimensions, fails with error 9.
std::size_t FlatIndex(const VbArray& array, std::span<Value> indexes) {
    if (indexes.size() != array.upper.size() || indexes.empty())
        Fail(9);
    std::size_t flat = 0;
    for (std::size_t k = 0; k < indexes.size(); ++k) {
        const std::int64_t i = ToLong(indexes[k]);
        if (i < 0 || i > array.upper[k])
            Fail(9);
        flat = flat * static_cast<std::size_t>(array.upper[k] + 1) + static_cast<std::size_t>(i);
    }
    if (flat >= array.items.size())
        Fail(9);
    return flat;
}

// Gives a writable address inside the array. The holder must already be known to hold an array,
// since std::get throws otherwise. The pointer goes stale once the holder's array is replaced, so
// no script code may run between taking it and writing through it.
Value* ElementPtr(Value& holder, std::span<Value> indexes) {
    auto& array = std::get<Value::Array>(holder.data());
    if (!array)
        Fail(9);
    const std::size_t flat = FlatIndex(*array, indexes);
    // Copy on write: the elements may be shared, for example with a For Each that is walking them,
    // and the write must not show there. The index is checked first, so a bad one costs no copy.
    if (array.use_count() > 1)
        array = std::make_shared<VbArray>(*array);
    return &array->items[flat];
}

// Grows acc in place once it holds text, which saves copying the whole string for each piece.
// Anything else goes through Concat first, which replaces acc with a new value. A Null piece adds
// nothing to existing text.
void AppendValue(Value& acc, const Value& piece) {
    std::string* text = std::get_if<std::string>(&acc.data());
    if (!text) {
        acc = Concat(acc, piece);
        return;
    }
    if (const std::string* s = piece.String()) {
        CheckLength(text->size() + s->size());
        text->append(*s);
    } else if (!piece.IsNull()) {
        const std::string piecesText = ToString(piece);
        CheckLength(text->size() + piecesText.size());
        text->append(piecesText);
    }
}

// Evaluates to a value of its own. Names, members and indexes reached from here are reads, so they
// pass InvokeKind::Get; a statement's call comes through EvalCall instead.
Value Interpreter::Eval(const Expr& e) {
    switch (e.kind) {
        case ExprKind::Literal:
            return As<LiteralExpr>(e).value;
        case ExprKind::Name: {
            const auto& n = As<NameExpr>(e);
            if (IsVariable(n.nameKind) && n.args.empty())
                return Storage(n);
            return EvalName(n, InvokeKind::Get);
        }
        case ExprKind::Member:
            return EvalMember(As<MemberExpr>(e), InvokeKind::Get);
        case ExprKind::Index:
            return EvalIndex(As<IndexExpr>(e), InvokeKind::Get);
        case ExprKind::Unary:
            return EvalUnary(As<UnaryExpr>(e));
        case ExprKind::Binary:
            return EvalBinary(As<BinaryExpr>(e));
        case ExprKind::Concat:
            return EvalConcat(As<ConcatExpr>(e));
        // The parentheses change nothing here, but their node matters to RefTo: it finds no Name,
        // so f((x)) passes a copy even to a ByRef parameter.
        case ExprKind::Paren:
            return Eval(*As<ParenExpr>(e).inner);
    }
    Fail(51);
}

// Avoids a copy where it can: the result refers to the literal, to the variable's slot, or to
// temp. It holds only while temp lives and, for a variable, shows any change made to it before the
// result is used.
const Value& Interpreter::EvalRef(const Expr& e, Value& temp) {
    if (e.kind == ExprKind::Literal)
        return As<LiteralExpr>(e).value;
    if (IsPlainVariable(e))
        return Storage(As<NameExpr>(e));
    temp = Eval(e);
    return temp;
}

// Hands kind on to the forms that can end in an object's Invoke, so the object can tell a
// statement's call from a read. Other expressions are simply evaluated.
Value Interpreter::EvalCall(const Expr& e, InvokeKind kind) {
    switch (e.kind) {
        case ExprKind::Name:
            return EvalName(As<NameExpr>(e), kind);
        case ExprKind::Member:
            return EvalMember(As<MemberExpr>(e), kind);
        case ExprKind::Index:
            return EvalIndex(As<IndexExpr>(e), kind);
        default:
            return Eval(e);
    }
}

// Evaluates from left to right. args must have at least as many slots as list; assignments make it
// one larger and fill the last slot with the new value.
void Interpreter::EvalArgs(const ExprList& list, ArgBuffer& args) {
    for (std::size_t i = 0; i < list.size(); ++i)
        args[i] = Eval(*list[i]);
}

// Finds the live slot behind a name, so writing to the result changes the variable. Names that are
// no variable fail with error 501. The second call after Rebind ends, because the node is by then
// a Global or a Procedure.
Value& Interpreter::Storage(const NameExpr& n) {
    switch (n.nameKind) {
        case NameKind::Local:
            return frame_->locals[n.index];
        // The frame keeps a pointer here rather than a value, so a write to a ByRef parameter
        // lands in the caller's variable.
        case NameKind::RefParam:
            return *frame_->refs[n.index];
        case NameKind::Global:
            return symbols_.values[static_cast<std::size_t>(n.index)];
        case NameKind::Undefined:
            if (Rebind(n))
                return Storage(n);
            Fail(500);
        default:
            Fail(501);
    }
}

// A name undefined when its code was loaded may have been declared by code loaded since.
bool Interpreter::Rebind(const NameExpr& n) {
    // The answer is stored in the node itself, so the lookup by name is not repeated once it
    // succeeds. A variable is preferred to a procedure of the same name.
    const std::string lower = LowerName(n.name);
    if (const auto it = symbols_.globalByName.find(lower); it != symbols_.globalByName.end()) {
        n.nameKind = NameKind::Global;
        n.index = it->second;
        return true;
    }
    if (const auto it = symbols_.procedureByName.find(lower);
        it != symbols_.procedureByName.end()) {
        n.nameKind = NameKind::Procedure;
        n.index = it->second;
        return true;
    }
    return false;
}

// Reads holder(args): a copy of the array element, or the object's default member, which has the
// id -1. Any other value fails with error 13.
Value Interpreter::Element(const Value& holder, ArgBuffer& args, InvokeKind kind) {
    if (const Value::Array* array = holder.ArrayRef()) {
        if (!*array)
            Fail(9);
        return (*array)->items[FlatIndex(**array, args.Span())];
    }
    if (holder.IsObject())
        return ObjectOf(holder).Invoke(-1, kind, args.Span());
    Fail(13);
}

Value Interpreter::EvalName(const NameExpr& n, InvokeKind kind) {
    switch (n.nameKind) {
        case NameKind::Local:
        case NameKind::RefParam:
        case NameKind::Global: {
            if (n.args.empty()) {
                Value& v = Storage(n);
                if (kind != InvokeKind::Call)
                    return v;
                // A variable as a statement: an object's default member, else no procedure.
                if (!v.IsObject())
                    Fail(13);
                return ObjectOf(v).Invoke(-1, kind, {});
            }
            // Arguments come before the variable is read, so an index that calls a function which
            // replaces the array is applied to the new array.
            ArgBuffer args(n.args.size());
            EvalArgs(n.args, args);
            return Element(Storage(n), args, kind);
        }
        case NameKind::Procedure:
            // The argument expressions are passed on unevaluated, because a ByRef parameter needs
            // the variable behind its argument and not just the value.
            return CallProcedure(*symbols_.procedures[static_cast<std::size_t>(n.index)], n.args);
        case NameKind::Builtin:
            return CallBuiltin(n);
        case NameKind::Constant:
            if (!n.args.empty())
                Fail(13);
            return n.constant;
        case NameKind::GlobalMember: {
            ArgBuffer args(n.args.size());
            EvalArgs(n.args, args);
            // The node already carries both the publishing object's position and the member's id,
            // so no search by name is needed here.
            VbObject& source = *symbols_.memberSources[static_cast<std::size_t>(n.index)];
            return source.Invoke(n.member, kind, args.Span());
        }
        case NameKind::ErrObject: {
            // Err on its own is the object, which a script can pass on or use with Set. As a
            // statement, or with arguments, it goes to the default member.
            if (n.args.empty() && kind != InvokeKind::Call)
                return errObject_;
            ArgBuffer args(n.args.size());
            EvalArgs(n.args, args);
            return Element(errObject_, args, kind);
        }
        case NameKind::CreateObject: {
            if (n.args.size() != 1)
                Fail(450);
            Value temp;
            return CreateObject(ToString(EvalRef(*n.args.front(), temp)));
        }
        case NameKind::Undefined:
            // On success the node has a new kind, so the second call takes that kind's case and
            // does not come back here.
            if (Rebind(n))
                return EvalName(n, kind);
            Fail(500);
        case NameKind::Unresolved:
            break;
    }
    Fail(51);
}

// Checks the count before evaluating anything, so a wrong call has no side effects and a function
// can rely on its first minArgs arguments being there. A negative maxArgs means no upper limit.
Value Interpreter::CallBuiltin(const NameExpr& n) {
    const BuiltinFunction& f = *n.builtin;
    const std::size_t count = n.args.size();
    if (count < static_cast<std::size_t>(f.minArgs) ||
        (f.maxArgs >= 0 && count > static_cast<std::size_t>(f.maxArgs)))
        Fail(450);
    ArgBuffer args(count);
    EvalArgs(n.args, args);
    return f.call(args.Span(), context_);
}

Value Interpreter::EvalMember(const MemberExpr& m, InvokeKind kind) {
    ArgBuffer args(m.args.size());
    if (m.object && !IsPlainVariable(*m.object)) {
        // This copy keeps the object alive during the call even when nothing else refers to it, as
        // with the result of a function.
        const Value holder = Eval(*m.object);
        EvalArgs(m.args, args);
        VbObject& object = ObjectOf(holder);
        return object.Invoke(MemberId(m, object), kind, args.Span());
    }
    // A variable's object is used in place, read after the arguments (which cannot change it
    // behind the call: only the call's own code runs).
    EvalArgs(m.args, args);
    // No object expression means a leading dot, as in .Name inside With; ExecWith has put the
    // object in this slot.
    const Value& holder = m.object ? Storage(As<NameExpr>(*m.object)) : frame_->locals[m.withSlot];
    VbObject& object = ObjectOf(holder);
    return object.Invoke(MemberId(m, object), kind, args.Span());
}

// Serves chains such as a(1)(2). The callee is evaluated to a value before the arguments, so an
// argument that changes a does not affect what is indexed.
Value Interpreter::EvalIndex(const IndexExpr& ix, InvokeKind kind) {
    const Value callee = Eval(*ix.callee);
    ArgBuffer args(ix.args.size());
    EvalArgs(ix.args, args);
    return Element(callee, args, kind);
}

Value Interpreter::EvalUnary(const UnaryExpr& u) {
    Value temp;
    const Value& v = EvalRef(*u.operand, temp);
    switch (u.op) {
        case UnaryOp::Negate:
            return Negate(v);
        case UnaryOp::Not:
            return Not(v);
        // A plus sign converts nothing: +"3" is still the string "3".
        case UnaryOp::Plus:
            break;
    }
    return v;
}

// Both sides are evaluated before the operator is looked at, And and Or included. There is no
// short circuit: in i <= n And a(i) > 0 the element is read even when i is too large.
Value Interpreter::EvalBinary(const BinaryExpr& b) {
    Value leftTemp;
    Value rightTemp;
    // The left side is read in place only when the right side cannot change it.
    const Value& l = b.right->pure ? EvalRef(*b.left, leftTemp) : (leftTemp = Eval(*b.left));
    // No further expression is evaluated after this one, so the right side can be read in place.
    const Value& r = EvalRef(*b.right, rightTemp);
    switch (b.op) {
        case BinaryOp::Power:
            return Power(l, r);
        case BinaryOp::Multiply:
            return Multiply(l, r);
        case BinaryOp::Divide:
            return Divide(l, r);
        case BinaryOp::IntDivide:
            return IntDivide(l, r);
        case BinaryOp::Modulo:
            return Modulo(l, r);
        case BinaryOp::Add:
            return Add(l, r);
        case BinaryOp::Subtract:
            return Subtract(l, r);
        case BinaryOp::Equal:
            return Compare(CompareOp::Equal, l, r);
        case BinaryOp::NotEqual:
            return Compare(CompareOp::NotEqual, l, r);
        case BinaryOp::Less:
            return Compare(CompareOp::Less, l, r);
        case BinaryOp::LessEqual:
            return Compare(CompareOp::LessEqual, l, r);
        case BinaryOp::Greater:
            return Compare(CompareOp::Greater, l, r);
        case BinaryOp::GreaterEqual:
            return Compare(CompareOp::GreaterEqual, l, r);
        case BinaryOp::Is:
            return Value(SameObject(l, r));
        case BinaryOp::And:
            return And(l, r);
        case BinaryOp::Or:
            return Or(l, r);
        case BinaryOp::Xor:
            return Xor(l, r);
        case BinaryOp::Eqv:
            return Eqv(l, r);
        case BinaryOp::Imp:
            return Imp(l, r);
    }
    Fail(51);
}

// Joins a whole chain in one growing value instead of making a new string per operator. For 1 & 2
// & 3, acc starts as the number 1, becomes the text "12" through Concat, and then has "3"
// appended.
Value Interpreter::EvalConcat(const ConcatExpr& c) {
    Value acc = Eval(*c.parts.front());
    for (std::size_t i = 1; i < c.parts.size(); ++i) {
        Value temp;
        AppendValue(acc, EvalRef(*c.parts[i], temp));
    }
    return acc;
}

// Finds the place an assignment can write to: a variable, or an element at any depth of nested
// arrays. A null result means there is no such place, as for a function call or an object's
// default member, and the caller must go another way.
Value* Interpreter::LvaluePtr(const Expr& e) {
    if (e.kind == ExprKind::Name) {
        const auto& n = As<NameExpr>(e);
        if (!IsVariable(n.nameKind))
            return nullptr;
        if (n.args.empty())
            return &Storage(n);
        ArgBuffer indexes(n.args.size());
        EvalArgs(n.args, indexes);
        Value& holder = Storage(n);
        return holder.IsArray() ? ElementPtr(holder, indexes.Span()) : nullptr;
    }
    if (e.kind == ExprKind::Index) {
        const auto& ix = As<IndexExpr>(e);
        ArgBuffer indexes(ix.args.size());
        // Indexes are evaluated before the holder's address is taken, since an index may run code
        // that replaces the array and would leave the address dangling.
        EvalArgs(ix.args, indexes);
        Value* holder = LvaluePtr(*ix.callee);
        return holder && holder->IsArray() ? ElementPtr(*holder, indexes.Span()) : nullptr;
    }
    return nullptr;
}

// Set needs an object and fails with error 424 without one. A plain assignment of an object stores
// its default value instead of the reference.
void Interpreter::Assign(const Expr& target, Value value, bool isSet) {
    if (isSet) {
        if (!value.IsObject())
            Fail(424);
    } else if (value.IsObject()) {
        value = Dereference(value);
    }
    switch (target.kind) {
        case ExprKind::Name:
            AssignName(As<NameExpr>(target), std::move(value));
            return;
        case ExprKind::Member: {
            const auto& m = As<MemberExpr>(target);
            const std::size_t count = m.args.size();
            // The extra slot carries the new value last, as Invoke gets it for a Put: d.Item("k")
            // = 5 passes "k", 5.
            ArgBuffer args(count + 1);
            // Holding a copy keeps the chosen object even if evaluating an argument sets the
            // variable to another one.
            Value holder = m.object ? Eval(*m.object) : frame_->locals[m.withSlot];
            EvalArgs(m.args, args);
            args[count] = std::move(value);
            VbObject& object = ObjectOf(holder);
            object.Invoke(MemberId(m, object), InvokeKind::Put, args.Span());
            return;
        }
        case ExprKind::Index: {
            const auto& ix = As<IndexExpr>(target);
            const std::size_t count = ix.args.size();
            ArgBuffer args(count + 1);
            EvalArgs(ix.args, args);
            // Taken after the arguments have run. Only the first count of them are subscripts; the
            // spare slot is for the object case below.
            Value* place = LvaluePtr(*ix.callee);
            if (place && place->IsArray()) {
                *ElementPtr(*place, args.Span().first(count)) = std::move(value);
                return;
            }
            const Value base = place ? *place : Eval(*ix.callee);
            if (base.IsArray())
                return;  // an element of a temporary array: nothing keeps it
            args[count] = std::move(value);
            // What is left must be an object, whose default member takes the value; ObjectOf fails
            // with error 424 for anything else.
            ObjectOf(base).Invoke(-1, InvokeKind::Put, args.Span());
            return;
        }
        default:
            Fail(501);
    }
}

// Writes to a variable, to an element of its array, to its object's default member, or to a member
// published without its object's name. Constants, procedures and built-in names fail with error
// 501.
void Interpreter::AssignName(const NameExpr& n, Value value) {
    switch (n.nameKind) {
        case NameKind::Local:
        case NameKind::RefParam:
        case NameKind::Global: {
            if (n.isConst)
                Fail(501);
            if (n.args.empty()) {
                Storage(n) = std::move(value);
                return;
            }
            const std::size_t count = n.args.size();
            ArgBuffer args(count + 1);
            EvalArgs(n.args, args);
            // Read after the arguments, which may have changed the variable from an array to
            // something else.
            Value& holder = Storage(n);
            if (holder.IsArray()) {
                *ElementPtr(holder, args.Span().first(count)) = std::move(value);
                return;
            }
            args[count] = std::move(value);
            ObjectOf(holder).Invoke(-1, InvokeKind::Put, args.Span());
            return;
        }
        case NameKind::GlobalMember: {
            const std::size_t count = n.args.size();
            ArgBuffer args(count + 1);
            EvalArgs(n.args, args);
            args[count] = std::move(value);
            VbObject& source = *symbols_.memberSources[static_cast<std::size_t>(n.index)];
            source.Invoke(n.member, InvokeKind::Put, args.Span());
            return;
        }
        case NameKind::Undefined:
            if (Rebind(n)) {
                AssignName(n, std::move(value));
                return;
            }
            Fail(500);
        default:
            Fail(501);
    }
}

}  // namespace quodex::vb
