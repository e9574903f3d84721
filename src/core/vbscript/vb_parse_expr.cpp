/*
 * Turns tokens into an expression tree by precedence climbing: ParseBinary reads a unary operand,
 * then folds in operators at least as strong as its limit, calling itself for the right sides.
 * ParseUnary hands input without a prefix operator to ParsePrimary and ParsePostfix, which build
 * literals, names, calls and member accesses. Nodes with children record their depth, read from
 * the children before these are moved in, and CheckDepth refuses trees past a limit.
 */
#include "vbscript/vb_parse_expr.h"

#include <algorithm>
#include <utility>

namespace quodex::vb {
namespace {

struct Operator {
    Tok kind;
    int precedence;
    BinaryOp op;
};
struct WordOperator {
    Kw keyword;
    int precedence;
    BinaryOp op;
};
// & (8) is not here: concatenation has its own node.
constexpr Operator kOperators[] = {
    {Tok::Eq, 7, BinaryOp::Equal},       {Tok::Ne, 7, BinaryOp::NotEqual},
    {Tok::Lt, 7, BinaryOp::Less},        {Tok::Le, 7, BinaryOp::LessEqual},
    {Tok::Gt, 7, BinaryOp::Greater},     {Tok::Ge, 7, BinaryOp::GreaterEqual},
    {Tok::Amp, 8, BinaryOp::Add},        {Tok::Plus, 9, BinaryOp::Add},
    {Tok::Minus, 9, BinaryOp::Subtract}, {Tok::Backslash, 11, BinaryOp::IntDivide},
    {Tok::Star, 12, BinaryOp::Multiply}, {Tok::Slash, 12, BinaryOp::Divide},
    {Tok::Caret, 14, BinaryOp::Power},
};
constexpr WordOperator kWordOperators[] = {
    {Kw::Imp, 1, BinaryOp::Imp},     {Kw::Eqv, 2, BinaryOp::Eqv}, {Kw::Xor, 3, BinaryOp::Xor},
    {Kw::Or, 4, BinaryOp::Or},       {Kw::And, 5, BinaryOp::And}, {Kw::Is, 7, BinaryOp::Is},
    {Kw::Mod, 10, BinaryOp::Modulo},
};
// The cast is unchecked, so e.kind must be tested first.
template <typename T>
const T& As(const Expr& e) {
    return static_cast<const T&>(e);
}

}  // namespace

bool IsCallable(const Expr& e) {
    return e.kind == ExprKind::Name || e.kind == ExprKind::Member || e.kind == ExprKind::Index;
}

int DepthOf(const ExprList& list) {
    int depth = 0;
    for (const ExprPtr& e : list)
        depth = std::max(depth, e->depth);
    return depth;
}

// Binding strength of a binary operator (0 for none): Imp weakest, ^ strongest; Not sits
// between And and the comparisons, unary minus between * and ^.
int ExprParser::Precedence(const Token& t, BinaryOp* op) {
    for (const auto& [keyword, precedence, binary] : kWordOperators)
        if (t.kind == Tok::Name && t.keyword == keyword) {
            *op = binary;
            return precedence;
        }
    for (const auto& [kind, precedence, binary] : kOperators)
        if (t.kind == kind) {
            *op = binary;
            return precedence;
        }
    return 0;
}

ExprPtr ExprParser::ParseBinary(int minPrecedence) {
    Nest nest(*this);
    ExprPtr left = ParseUnary();
    for (;;) {
        BinaryOp op = BinaryOp::Add;
        // The operator table gives & its strength of 8 paired with Add; this flag sends it to
        // Concat instead, so that Add is not used for it.
        const bool concat = Is(Tok::Amp);
        const int precedence = Precedence(Peek(), &op);
        // Zero means the token is no binary operator; it is left unconsumed for the caller.
        if (precedence == 0 || precedence < minPrecedence)
            return left;
        Take();
        // The higher limit makes equal operators group to the left: in 10 - 4 - 3 the right side
        // stops after 4, giving (10 - 4) - 3, and 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2.
        ExprPtr right = ParseBinary(precedence + 1);
        left = concat ? Concat(std::move(left), std::move(right))
                      : Binary(op, std::move(left), std::move(right));
    }
}

ExprPtr ExprParser::ParseUnary() {
    UnaryOp op;
    int operandPrecedence;
    if (IsKw(Kw::Not)) {
        op = UnaryOp::Not;
        operandPrecedence = kNotOperand;
    } else if (Is(Tok::Minus)) {
        op = UnaryOp::Negate;
        operandPrecedence = kMinusOperand;
    } else if (Is(Tok::Plus)) {
        op = UnaryOp::Plus;
        operandPrecedence = kMinusOperand;
    } else {
        return ParsePostfix(ParsePrimary());
    }
    Take();
    auto u = std::make_unique<UnaryExpr>();
    u->op = op;
    // The operand is parsed as a binary expression, so stronger operators go inside: -2 ^ 2
    // negates 4, and Not a = b negates the comparison.
    u->operand = ParseBinary(operandPrecedence);
    u->depth = u->operand->depth + 1;
    CheckDepth(u->depth);
    return u;
}

// True, False, Empty, Null, Nothing.
ExprPtr ExprParser::WordLiteral() {
    Value value;
    switch (Peek().keyword) {
        case Kw::True:
            value = Value(true);
            break;
        case Kw::False:
            value = Value(false);
            break;
        // A default Value is already Empty.
        case Kw::Empty:
            break;
        case Kw::Null:
            value = Value(VbNull{});
            break;
        case Kw::Nothing:
            value = Value::Nothing();
            break;
        case Kw::New:
            Fail(1002, "Syntax error");
        default:
            Fail(1023, "Expected expression");
    }
    Take();
    return std::make_unique<LiteralExpr>(std::move(value));
}

ExprPtr ExprParser::ParsePrimary() {
    // t is read after Take, so the reference must stay valid when the parser moves on.
    const Token& t = Peek();
    switch (t.kind) {
        case Tok::Literal:
            Take();
            return std::make_unique<LiteralExpr>(t.value);
        case Tok::Name:
            if (t.keyword == Kw::None) {
                Take();
                return NameOf(t.text);
            }
            return WordLiteral();
        case Tok::LParen: {
            Take();
            ExprPtr e = ParseExpr();
            Expect(Tok::RParen, 1006, "Expected ')'");
            // Parentheses survive as a node only around names, members and index expressions.
            // Without that node, (f)(1) would attach the argument to f itself in ApplyArgs.
            return IsCallable(*e) ? Parenthesized(std::move(e)) : std::move(e);
        }
        case Tok::Dot:
            return WithMember();
        default:
            Fail(1023, "Expected expression");
    }
}

ExprPtr ExprParser::ParsePostfix(ExprPtr e) {
    // A literal takes no arguments or members; a following ( or . is left for the caller.
    if (e->kind == ExprKind::Literal)
        return e;
    for (;;) {
        if (Is(Tok::LParen))
            e = ApplyArgs(std::move(e));
        else if (Is(Tok::Dot))
            e = MemberOf(std::move(e));
        else
            return e;
    }
}

// Arguments; an omitted one (f(1, , 3)) is Empty.
ExprList ExprParser::ParseArgs(bool parenthesized) {
    ExprList args;
    if (parenthesized && Is(Tok::RParen))
        return args;
    for (;;) {
        // A comma or the end of the list where an argument should stand counts as an omitted one,
        // so f(1,) has two arguments. Without parentheses, a call made at the statement end yields
        // one Empty argument, not an empty list.
        if (Is(Tok::Comma) || (parenthesized ? Is(Tok::RParen) : AtStatementEnd()))
            args.push_back(std::make_unique<LiteralExpr>());
        else
            args.push_back(ParseExpr());
        if (!Is(Tok::Comma))
            return args;
        Take();
    }
}

ExprPtr ExprParser::ApplyArgs(ExprPtr e) {
    Nest nest(*this);
    Take();
    ExprList args = ParseArgs(true);
    Expect(Tok::RParen, 1006, "Expected ')'");
    const int depth = std::max(e->depth, DepthOf(args)) + 1;
    CheckDepth(depth);
    // The first list goes into the name or member node itself, and hasArgs tells f() from f. A
    // further list wraps the node, so f(1)(2) is an Index node whose callee is f(1).
    if (e->kind == ExprKind::Name && !As<NameExpr>(*e).hasArgs) {
        auto& n = static_cast<NameExpr&>(*e);
        n.args = std::move(args);
        n.hasArgs = true;
        n.depth = depth;
        return e;
    }
    if (e->kind == ExprKind::Member && !As<MemberExpr>(*e).hasArgs) {
        auto& m = static_cast<MemberExpr&>(*e);
        m.args = std::move(args);
        m.hasArgs = true;
        m.depth = depth;
        return e;
    }
    auto ix = std::make_unique<IndexExpr>();
    ix->callee = std::move(e);
    ix->args = std::move(args);
    ix->depth = depth;
    return ix;
}

ExprPtr ExprParser::MemberOf(ExprPtr object) {
    Take();
    auto m = std::make_unique<MemberExpr>();
    m->name = ExpectMemberName().text;
    m->depth = object->depth + 1;
    CheckDepth(m->depth);
    m->object = std::move(object);
    return m;
}

ExprPtr ExprParser::WithMember() {
    if (withSlots_.empty())
        Fail(1002, "Syntax error");
    Take();
    auto m = std::make_unique<MemberExpr>();
    m->name = ExpectMemberName().text;
    // object is left unset; the slot of the innermost open With stands in for it.
    m->withSlot = withSlots_.back();
    return m;
}

ExprPtr ExprParser::Parenthesized(ExprPtr e) {
    auto p = std::make_unique<ParenExpr>();
    p->depth = e->depth + 1;
    p->inner = std::move(e);
    return p;
}

void ExprParser::CheckDepth(int depth) {
    // A chain such as a + b + c adds a tree level per operator without deeper recursion in
    // ParseBinary, so the node depth needs its own limit.
    if (depth > kMaxExprDepth)
        Fail(1002, "Syntax error");
}

ExprPtr ExprParser::Binary(BinaryOp op, ExprPtr left, ExprPtr right) {
    auto b = std::make_unique<BinaryExpr>();
    b->op = op;
    b->depth = std::max(left->depth, right->depth) + 1;
    CheckDepth(b->depth);
    b->left = std::move(left);
    b->right = std::move(right);
    return b;
}

ExprPtr ExprParser::Concat(ExprPtr left, ExprPtr right) {
    // A chain of & collects in one node, so a & b & c has three parts and the chain's length adds
    // no depth. Only the left side is extended; a parenthesized & on the right stays a nested
    // part.
    if (left->kind == ExprKind::Concat) {
        auto& c = static_cast<ConcatExpr&>(*left);
        c.depth = std::max(c.depth, right->depth + 1);
        CheckDepth(c.depth);
        c.parts.push_back(std::move(right));
        return left;
    }
    auto c = std::make_unique<ConcatExpr>();
    c->depth = std::max(left->depth, right->depth) + 1;
    CheckDepth(c->depth);
    c->parts.push_back(std::move(left));
    c->parts.push_back(std::move(right));
    return c;
}

}  // namespace quodex::vb
