#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vbscript/vb_builtins.h"
#include "vbscript/vb_convert.h"
#include "vbscript/vb_value.h"

// The parsed form of a script. The parser fills in the shape; the resolver binds every name
// to a slot, a procedure, a built-in or a member before anything runs. Fields marked mutable
// are caches the interpreter keeps on the tree.

namespace quodex::vb {

enum class ExprKind : std::uint8_t { Literal, Name, Member, Index, Unary, Binary, Concat, Paren };

struct Expr {
    explicit Expr(ExprKind k) : kind(k) {}
    virtual ~Expr() = default;
    const ExprKind kind;
    // False when evaluating it may run one of the script's procedures (which may change any
    // variable): only pure operands may be read in place.
    bool pure = true;
    int depth = 1;  // of the tree below, bounded so evaluation cannot overflow the stack
};
using ExprPtr = std::unique_ptr<Expr>;
using ExprList = std::vector<ExprPtr>;

struct LiteralExpr : Expr {
    LiteralExpr() : Expr(ExprKind::Literal) {}  // Empty
    explicit LiteralExpr(Value v) : Expr(ExprKind::Literal), value(std::move(v)) {}
    Value value;
};

enum class NameKind : std::uint8_t {
    Unresolved,
    Local,     // a slot of the frame
    RefParam,  // a ByRef parameter: the frame's pointer to the caller's storage
    Global,
    Procedure,
    Builtin,
    Constant,      // a vb... constant
    GlobalMember,  // a member of a published object
    ErrObject,
    CreateObject,
    Undefined,  // under Option Explicit: error 500 when reached
};

inline bool IsVariable(NameKind k) {
    return k == NameKind::Local || k == NameKind::RefParam || k == NameKind::Global;
}

// A name, with the arguments written after it (in parentheses, or a call statement's).
struct NameExpr : Expr {
    NameExpr() : Expr(ExprKind::Name) {}
    std::string name;
    ExprList args;
    bool hasArgs = false;
    mutable NameKind nameKind = NameKind::Unresolved;
    mutable int index = -1;  // slot, global, procedure or published object
    int member = -1;         // the member's id for GlobalMember
    bool isConst = false;
    const BuiltinFunction* builtin = nullptr;
    Value constant;
};

// object.name(args); without an object, the member of the innermost With (its slot).
struct MemberExpr : Expr {
    MemberExpr() : Expr(ExprKind::Member) {}
    ExprPtr object;
    int withSlot = -1;
    std::string name;
    ExprList args;
    bool hasArgs = false;
    mutable const void* cacheKey = nullptr;
    mutable int cacheId = -1;
};

// callee(args) where callee is not a plain name: a(1)(2), Files(0)(1).
struct IndexExpr : Expr {
    IndexExpr() : Expr(ExprKind::Index) {}
    ExprPtr callee;
    ExprList args;
};

enum class UnaryOp : std::uint8_t { Negate, Plus, Not };

struct UnaryExpr : Expr {
    UnaryExpr() : Expr(ExprKind::Unary) {}
    UnaryOp op = UnaryOp::Negate;
    ExprPtr operand;
};

enum class BinaryOp : std::uint8_t {
    Power,
    Multiply,
    Divide,
    IntDivide,
    Modulo,
    Add,
    Subtract,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Is,
    And,
    Or,
    Xor,
    Eqv,
    Imp,
};

struct BinaryExpr : Expr {
    BinaryExpr() : Expr(ExprKind::Binary) {}
    BinaryOp op = BinaryOp::Add;
    ExprPtr left;
    ExprPtr right;
};

// a & b & c as one node, so a chain builds its string in one buffer.
struct ConcatExpr : Expr {
    ConcatExpr() : Expr(ExprKind::Concat) {}
    ExprList parts;
};

// (name): a value, no longer a variable a ByRef parameter could write to.
struct ParenExpr : Expr {
    ParenExpr() : Expr(ExprKind::Paren) {}
    ExprPtr inner;
};

enum class StmtKind : std::uint8_t {
    Assign,
    Call,
    If,
    Select,
    For,
    ForEach,
    Do,
    With,
    ReDim,
    Erase,
    OnError,
    Exit,
};

struct Stmt {
    Stmt(StmtKind k, int l) : kind(k), line(l) {}
    virtual ~Stmt() = default;
    const StmtKind kind;
    int line;  // where the statement starts
};
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

struct AssignStmt : Stmt {
    explicit AssignStmt(int l) : Stmt(StmtKind::Assign, l) {}
    ExprPtr target;
    ExprPtr value;
    bool isSet = false;
    // s = s & ...: the pieces are appended to s's own buffer.
    bool selfAppend = false;
};

struct CallStmt : Stmt {
    explicit CallStmt(int l) : Stmt(StmtKind::Call, l) {}
    ExprPtr call;
};

struct IfStmt : Stmt {
    explicit IfStmt(int l) : Stmt(StmtKind::If, l) {}
    struct Branch {
        ExprPtr condition;
        Block body;
    };
    std::vector<Branch> branches;
    Block otherwise;
};

struct CaseItem {
    enum class Kind : std::uint8_t { Value, Range, Is };
    Kind kind = Kind::Value;
    CompareOp op = CompareOp::Equal;
    ExprPtr first;
    ExprPtr last;
};

struct SelectStmt : Stmt {
    explicit SelectStmt(int l) : Stmt(StmtKind::Select, l) {}
    struct Clause {
        std::vector<CaseItem> items;
        Block body;
    };
    ExprPtr test;
    std::vector<Clause> clauses;
    bool hasElse = false;
    Block otherwise;
};

struct ForStmt : Stmt {
    explicit ForStmt(int l) : Stmt(StmtKind::For, l) {}
    std::unique_ptr<NameExpr> counter;
    ExprPtr from;
    ExprPtr to;
    ExprPtr step;  // null: 1
    Block body;
};

struct ForEachStmt : Stmt {
    explicit ForEachStmt(int l) : Stmt(StmtKind::ForEach, l) {}
    std::unique_ptr<NameExpr> element;
    ExprPtr group;
    Block body;
};

struct DoStmt : Stmt {
    explicit DoStmt(int l) : Stmt(StmtKind::Do, l) {}
    enum class Test : std::uint8_t { None, While, Until };
    Test preTest = Test::None;
    ExprPtr pre;
    Test postTest = Test::None;
    ExprPtr post;
    bool isWend = false;  // While ... Wend: Exit Do passes through it
    Block body;
};

struct WithStmt : Stmt {
    explicit WithStmt(int l) : Stmt(StmtKind::With, l) {}
    int slot = -1;
    ExprPtr object;
    Block body;
};

struct ReDimStmt : Stmt {
    explicit ReDimStmt(int l) : Stmt(StmtKind::ReDim, l) {}
    struct Item {
        std::unique_ptr<NameExpr> target;
        ExprList bounds;
    };
    bool preserve = false;
    std::vector<Item> items;
};

struct EraseStmt : Stmt {
    explicit EraseStmt(int l) : Stmt(StmtKind::Erase, l) {}
    struct Item {
        std::unique_ptr<NameExpr> target;
        bool fixed = false;  // declared with bounds: Erase empties the elements, keeps the size
    };
    std::vector<Item> items;
};

struct OnErrorStmt : Stmt {
    explicit OnErrorStmt(int l) : Stmt(StmtKind::OnError, l) {}
    bool resumeNext = false;
};

enum class ExitKind : std::uint8_t { Do, For, Procedure };

struct ExitStmt : Stmt {
    explicit ExitStmt(int l) : Stmt(StmtKind::Exit, l) {}
    ExitKind what = ExitKind::Procedure;
};

// The code one AddCode loaded, for error reports.
struct CodeBlock {
    std::string source;
    std::string code;
};

struct Param {
    std::string name;
    bool byRef = true;
};

// Dim a(3) and Dim b(): arrays made when their procedure (or the top level) starts.
struct ArrayInit {
    std::unique_ptr<NameExpr> target;
    std::vector<std::int64_t> upper;  // empty for Dim b()
};

struct ConstInit {
    std::unique_ptr<NameExpr> target;
    ExprPtr value;
};

// A Sub or Function, or a block's top-level code.
struct Procedure {
    std::string name;
    bool isFunction = false;
    bool isTopLevel = false;
    int line = 0;
    std::vector<Param> params;  // in slots 0..n-1
    bool hasByRef = false;
    int returnSlot = -1;
    int slotCount = 0;
    Block body;
    std::vector<ArrayInit> arrays;
    std::vector<ConstInit> consts;  // evaluated on entry, in order
    // Declared names (lower case): a procedure's with their slots; the top level's become
    // globals, with the line that declared them.
    std::unordered_map<std::string, int> locals;
    std::vector<std::pair<std::string, int>> globals;
    std::unordered_set<std::string> constNames;
    std::unordered_set<std::string> fixedArrays;
    std::unordered_set<std::string> redimNames;  // ReDim declares a name it does not find
    const CodeBlock* block = nullptr;
};

struct Program {
    bool optionExplicit = false;
    std::unique_ptr<Procedure> top;
    std::vector<std::unique_ptr<Procedure>> procedures;
};

}  // namespace quodex::vb
