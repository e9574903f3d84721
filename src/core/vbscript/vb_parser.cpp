/*
 * Builds the statement tree of a script by recursive descent, leaning on the base class for the
 * token cursor and for expressions. Parse hands the tokens to a Parser, whose Run fills
 * program->top with the top-level code and program->procedures with the Subs and Functions, then
 * compares the names of the two. ParseBlock reads statements up to a keyword that closes a block
 * and returns that keyword untaken, so the method that opened the block decides whether it fits.
 * Declarations are recorded on the current unit, unit_, not in the statement list. The first error
 * fills the SyntaxError and unwinds to Run as a ParseFailure; there is no recovery.
 */
#include "vbscript/vb_parser.h"

#include "vbscript/vb_parse_expr.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>

namespace quodex::vb {
namespace {

// Maps the operator token after Case Is to the comparison stored in the item; ParseCaseItems
// rejects a token that is not listed here.
constexpr std::pair<Tok, CompareOp> kComparisons[] = {
    {Tok::Eq, CompareOp::Equal},   {Tok::Ne, CompareOp::NotEqual},
    {Tok::Lt, CompareOp::Less},    {Tok::Le, CompareOp::LessEqual},
    {Tok::Gt, CompareOp::Greater}, {Tok::Ge, CompareOp::GreaterEqual},
};

// Unchecked downcast: the caller must have tested e.kind first, as ParseSimple does before it
// reads hasArgs.
template <typename T>
const T& As(const Expr& e) {
    return static_cast<const T&>(e);
}

// Adds the statement grammar to ExprParser. The two share pos_, inline_, nesting_ and withSlots_,
// so a change made here, such as raising inline_, also alters how the inherited helpers behave.
class Parser : public ExprParser {
  public:
    Parser(const std::vector<Token>& tokens, SyntaxError* error) : ExprParser(tokens, error) {}

    // Returns false after a syntax error, with the details already written by FailAt. The program
    // then holds whatever was parsed before the error, so only a true result means a complete
    // tree.
    bool Run(Program* program) {
        program_ = program;
        program->top = std::make_unique<Procedure>();
        program->top->isTopLevel = true;
        unit_ = program->top.get();
        try {
            ParseTop();
            // Has to follow ParseTop: a procedure may come before the Dim or Const it clashes
            // with, so the names can be compared only once the whole script is read.
            CheckClashes();
        } catch (const ParseFailure&) {
            return false;
        }
        return true;
    }

  private:
    // --- program and procedures

    bool AtProcedure() const {
        if (IsKw(Kw::Sub) || IsKw(Kw::Function))
            return true;
        // Public and Private also start variable and Const declarations, so one token of lookahead
        // decides: Private Sub F is a procedure, Private x is not.
        return (IsKw(Kw::Public) || IsKw(Kw::Private)) &&
               (IsKw(Kw::Sub, 1) || IsKw(Kw::Function, 1));
    }

    // The keyword that closes a block when it starts a statement, or None.
    Kw BlockEnd() const {
        // Tok::End is the end of the input, while Kw::End is the word End, which arrives as a Name
        // token. Only words can close a block, so .Next at the start of a statement is no closer,
        // as it begins with a dot.
        if (!Is(Tok::Name))
            return Kw::None;
        switch (Peek().keyword) {
            case Kw::End:
            case Kw::Next:
            case Kw::Loop:
            case Kw::Wend:
            case Kw::Else:
            case Kw::ElseIf:
            case Kw::Case:
            case Kw::Sub:
            case Kw::Function:
                return Peek().keyword;
            default:
                // Private Sub inside a body closes the block just as a bare Sub does; a plain
                // Private x gives None and goes on to ParseStatement.
                return AtProcedure() ? Kw::Sub : Kw::None;
        }
    }

    // Chooses the error for a closer that fits no open block. The cases need no break because Fail
    // throws. None means that the input ended inside a body, and Sub or Function that a new
    // procedure began before the current one was closed, so both report the absent End.
    [[noreturn]] void FailStray(Kw stop) {
        switch (stop) {
            case Kw::Next:
                Fail(1055, "Unexpected 'Next'");
            case Kw::Loop:
                Fail(1038, "'loop' without 'do'");
            case Kw::None:
            case Kw::Sub:
            case Kw::Function:
                Fail(1014, "Expected 'End'");
            default:
                Fail(1024, "Expected statement");
        }
    }

    void ParseTop() {
        for (;;) {
            SkipSeparators();
            if (Is(Tok::End))
                return;
            if (IsKw(Kw::Option)) {
                Take();
                if (!IsWord("explicit"))
                    Fail(1002, "Syntax error");
                Take();
                program_->optionExplicit = true;
            } else if (AtProcedure()) {
                ParseProcedure();
            } else {
                // ParseStatement is reached only for tokens that close nothing; a Next or Loop
                // with no opener gets its own message here.
                const Kw stop = BlockEnd();
                if (stop != Kw::None)
                    FailStray(stop);
                ParseStatement(unit_->body);
            }
            ExpectStatementEnd();
        }
    }

    // Reads one procedure from its optional Public or Private to End Sub or End Function. The
    // visibility word is dropped, not stored. Procedures are parsed only from ParseTop, so they
    // cannot nest, and the loop counters and the With stack are empty when a body starts.
    void ParseProcedure() {
        const int line = Peek().line;
        if (IsKw(Kw::Public) || IsKw(Kw::Private))
            Take();
        const bool isFunction = IsKw(Kw::Function);
        Take();
        auto proc = std::make_unique<Procedure>();
        // The name and the kind must be set before the parameters are read, because Declare
        // compares each new local with the name of the enclosing function.
        proc->name = ExpectName().text;
        proc->isFunction = isFunction;
        proc->line = line;
        Procedure* outer = unit_;
        // From here on Declare and slot allocation work on the new procedure, parameters included;
        // the previous unit is put back once the closing keywords are read.
        unit_ = proc.get();
        if (Is(Tok::LParen)) {
            Take();
            while (!Is(Tok::RParen)) {
                Param param;
                if (IsKw(Kw::ByVal)) {
                    Take();
                    param.byRef = false;
                } else if (IsKw(Kw::ByRef)) {
                    Take();
                }
                param.name = ExpectName().text;
                // Empty parentheses after a parameter, as in Sub S(a()), are accepted and leave no
                // mark on the parameter.
                if (Is(Tok::LParen)) {
                    Take();
                    Expect(Tok::RParen, 1006, "Expected ')'");
                }
                Declare(param.name, Peek().line);
                // Stays true once one parameter is by reference, whatever the later ones are.
                proc->hasByRef = proc->hasByRef || param.byRef;
                proc->params.push_back(std::move(param));
                if (!Is(Tok::Comma))
                    break;
                Take();
            }
            Expect(Tok::RParen, 1006, "Expected ')'");
        }
        if (isFunction) {
            if (proc->locals.count(LowerName(proc->name)))
                Fail(1041, "Name redefined");
            // The result of a function lives in a local slot of its own, numbered right after the
            // slots of the parameters.
            proc->returnSlot = proc->slotCount++;
        }
        ExpectStatementEnd();
        const Kw stop = ParseBlock(proc->body);
        // Kw::End stands for the first word of any End pair, so the second word is checked
        // separately below: End If here gives 1015 or 1016.
        if (stop != Kw::End)
            FailStray(stop);
        Take();
        if (isFunction)
            ExpectKw(Kw::Function, 1015, "Expected 'Function'");
        else
            ExpectKw(Kw::Sub, 1016, "Expected 'Sub'");
        unit_ = outer;
        program_->procedures.push_back(std::move(proc));
    }

    // Rejects two procedures of the same name and a procedure that shares its name with a
    // top-level Dim or Const. Names are compared in lower case, so Dim foo and Sub Foo clash, and
    // the error carries the line of the procedure.
    void CheckClashes() {
        std::unordered_set<std::string> seen;
        for (const auto& proc : program_->procedures) {
            const std::string lower = LowerName(proc->name);
            if (!seen.insert(lower).second || topNames_.count(lower))
                FailAt(proc->line, 1041, "Name redefined");
        }
    }

    // A Dim, Const or parameter of the current procedure (or of the top level).
    void Declare(const std::string& name, int line) {
        const std::string lower = LowerName(name);
        // Top-level variables are kept by name in globals and get no slot. The set finds
        // duplicates in any letter case, while globals keeps the spelling of the source.
        if (unit_->isTopLevel) {
            if (!topNames_.insert(lower).second)
                FailAt(line, 1041, "Name redefined");
            unit_->globals.emplace_back(name, line);
            return;
        }
        // The function's own name is reserved in its body, since the result has a slot of its own;
        // Dim f inside Function F gives 1041. In a Sub the name stays free.
        if (unit_->locals.count(lower) || (unit_->isFunction && lower == LowerName(unit_->name)))
            FailAt(line, 1041, "Name redefined");
        unit_->locals.emplace(lower, unit_->slotCount++);
    }

    // Statements up to the keyword that closes the block (not taken); None at the end.
    Kw ParseBlock(Block& out) {
        // One level per open block, given back on return, so blocks side by side do not add up.
        // Past kMaxNesting the script fails with 1002 instead of exhausting the stack.
        Nest nest(*this);
        for (;;) {
            SkipSeparators();
            if (Is(Tok::End))
                return Kw::None;
            const Kw stop = BlockEnd();
            if (stop != Kw::None)
                return stop;
            ParseStatement(out);
            // Checked after the statement, so that x = 1 y = 2 on one line is an error; the
            // separator itself is skipped at the top of the loop.
            ExpectStatementEnd();
        }
    }

    // --- statements

    void ParseStatement(Block& out) {
        const Token& tok = Peek();
        const int line = tok.line;
        if (tok.kind == Tok::Dot) {
            ParseSimple(out, line);
            return;
        }
        if (tok.kind != Tok::Name)
            Fail(1024, "Expected statement");
        switch (tok.keyword) {
            case Kw::None:
                ParseSimple(out, line);
                return;
            case Kw::Dim:
                Take();
                ParseDim();
                return;
            case Kw::Public:
            case Kw::Private:
                // Public and Private declare at the top level only; past this check they act
                // exactly like a plain Dim or Const.
                if (!unit_->isTopLevel)
                    Fail(1002, "Syntax error");
                Take();
                if (IsKw(Kw::Const)) {
                    Take();
                    ParseConst();
                } else {
                    ParseDim();
                }
                return;
            case Kw::Const:
                Take();
                ParseConst();
                return;
            case Kw::ReDim:
                ParseReDim(out);
                return;
            case Kw::Erase:
                ParseErase(out);
                return;
            case Kw::Set:
            case Kw::Let:
                Take();
                // tok still refers to the Set or Let token after Take, because it is a reference
                // into the token list and not a view of the cursor.
                ParseAssignment(out, line, tok.keyword == Kw::Set);
                return;
            case Kw::Call:
                ParseCall(out);
                return;
            case Kw::If:
                ParseIf(out);
                return;
            case Kw::Select:
                // Forms that own a multi-line body are refused inside a single-line If: inline_
                // would stay raised in that body, and an Else there would count as the end of a
                // statement.
                NotInline();
                ParseSelect(out);
                return;
            case Kw::For:
                NotInline();
                ParseFor(out);
                return;
            case Kw::Do:
                NotInline();
                ParseDo(out);
                return;
            case Kw::While:
                NotInline();
                ParseWhile(out);
                return;
            case Kw::With:
                NotInline();
                ParseWith(out);
                return;
            case Kw::Exit:
                ParseExit(out);
                return;
            case Kw::On:
                ParseOnError(out);
                return;
            case Kw::Stop:
                Take();  // no debugger to stop in
                return;
            case Kw::Class:
            case Kw::Option:
                Fail(1002, "Syntax error");
            default:
                Fail(1024, "Expected statement");
        }
    }

    // An assignment or a call: name, name(args) = v, obj.M a, b, obj.M(a), .M a.
    void ParseSimple(Block& out, int line) {
        // Kept so that the head can be read again if its last parentheses turn out to belong to
        // the first argument.
        const std::size_t start = pos_;
        std::size_t lastParen = kNoPosition;
        ExprPtr head = ParseHead(kNoPosition, &lastParen);
        // ParseHead reads no operators, so an = found here is the assignment itself; in x = y = 3
        // the second = is left to ParseExpr.
        if (Is(Tok::Eq)) {
            Take();
            auto a = std::make_unique<AssignStmt>(line);
            a->target = std::move(head);
            a->value = ParseExpr();
            out.push_back(std::move(a));
            return;
        }
        if (!AtStatementEnd()) {
            // Foo (a) + 1, b: the parentheses began the first argument, not an argument list.
            if (lastParen != kNoPosition) {
                // With Foo at position 0 and ( at 1, the first pass takes Foo (a) and stops at +.
                // The second stops at 1 with just Foo, and ParseArgs then reads (a) + 1 and b as
                // two arguments.
                pos_ = start;
                head = ParseHead(lastParen, nullptr);
            }
            ExprList args = ParseArgs(false);
            if (head->kind == ExprKind::Name && !As<NameExpr>(*head).hasArgs) {
                auto& n = static_cast<NameExpr&>(*head);
                // The node was built before its arguments, so its depth is raised to one above
                // theirs: arguments of depth 3 make it at least 4.
                n.depth = std::max(n.depth, DepthOf(args) + 1);
                n.args = std::move(args);
                n.hasArgs = true;
            } else if (head->kind == ExprKind::Member && !As<MemberExpr>(*head).hasArgs) {
                auto& m = static_cast<MemberExpr&>(*head);
                m.depth = std::max(m.depth, DepthOf(args) + 1);
                m.args = std::move(args);
                m.hasArgs = true;
            } else {
                // A head that already has an argument list cannot take a second one without
                // parentheses, so a(1)(2), 3 ends here: the second pass leaves a(1), which has its
                // arguments.
                Fail(1025, "Expected end of statement");
            }
        } else {
            // Foo(x) as a statement passes x by value, as its parentheses make it an expression.
            ExprList* args = nullptr;
            if (head->kind == ExprKind::Name)
                args = &static_cast<NameExpr&>(*head).args;
            else if (head->kind == ExprKind::Member)
                args = &static_cast<MemberExpr&>(*head).args;
            // Applies to a single argument only; in Foo(x, y) both are passed on as written.
            // ParseCall has no such step, so Call Foo(x) keeps x unwrapped.
            if (args && args->size() == 1 && IsCallable(*args->front()))
                args->front() = Parenthesized(std::move(args->front()));
        }
        auto c = std::make_unique<CallStmt>(line);
        c->call = std::move(head);
        out.push_back(std::move(c));
    }

    // A statement's target: a name or With member and what follows without blanks before a
    // dot; stops at stopAt.
    ExprPtr ParseHead(std::size_t stopAt, std::size_t* lastParen) {
        ExprPtr e;
        if (Is(Tok::Dot)) {
            e = WithMember();
        } else {
            const Token& t = Peek();
            if (t.kind != Tok::Name || t.keyword != Kw::None)
                Fail(1024, "Expected statement");
            Take();
            e = NameOf(t.text);
        }
        // kNoPosition is the largest size_t, which no cursor position reaches, so it means no
        // limit. A dot with a blank before it ends the head: inside a With, Foo .x calls Foo with
        // .x as its argument, while Foo.x is a member.
        while (pos_ != stopAt) {
            if (Is(Tok::LParen)) {
                if (lastParen)
                    *lastParen = pos_;
                e = ApplyArgs(std::move(e));
            } else if (Is(Tok::Dot) && !Peek().spaceBefore) {
                // Parentheses followed by a member belong to the target for good: in a.B(1).C 2
                // the (1) can't start an argument, so ParseSimple must not go back to it.
                if (lastParen)
                    *lastParen = kNoPosition;
                e = MemberOf(std::move(e));
            } else {
                break;
            }
        }
        return e;
    }

    // Shared by Set and Let, whose keyword is already taken. Unlike in ParseSimple, the = is
    // required, so Set Foo with no value gives 1011.
    void ParseAssignment(Block& out, int line, bool isSet) {
        auto a = std::make_unique<AssignStmt>(line);
        a->target = ParseHead(kNoPosition, nullptr);
        a->isSet = isSet;
        Expect(Tok::Eq, 1011, "Expected '='");
        a->value = ParseExpr();
        out.push_back(std::move(a));
    }

    void ParseCall(Block& out) {
        auto c = std::make_unique<CallStmt>(Take().line);
        c->call = ParseHead(kNoPosition, nullptr);
        out.push_back(std::move(c));
    }

    // Records names and array shapes on the unit and leaves no statement behind, so a Dim inside
    // an If body declares for the whole procedure or top level.
    void ParseDim() {
        for (;;) {
            const Token& t = ExpectName();
            const int line = t.line;
            bool isArray = false;
            std::vector<std::int64_t> upper;
            if (Is(Tok::LParen)) {
                Take();
                isArray = true;
                while (!Is(Tok::RParen)) {
                    const Token& n = Peek();
                    // Bounds must be integer literals of 16 or 32 bits, widened to 64; a name
                    // fails with 1026, even that of a Const.
                    const auto* i16 = std::get_if<std::int16_t>(&n.value.data());
                    const auto* i32 = std::get_if<std::int32_t>(&n.value.data());
                    if (n.kind != Tok::Literal || (!i16 && !i32))
                        Fail(1026, "Expected integer constant");
                    Take();
                    upper.push_back(i16 ? *i16 : *i32);
                    if (!Is(Tok::Comma))
                        break;
                    Take();
                }
                Expect(Tok::RParen, 1006, "Expected ')'");
            }
            Declare(t.text, line);
            if (isArray) {
                // Dim a(3) is a fixed array, and Dim a() is recorded with no bounds and stays out
                // of fixedArrays.
                if (!upper.empty())
                    unit_->fixedArrays.insert(LowerName(t.text));
                ArrayInit init;
                init.target = NameOf(t.text);
                init.upper = std::move(upper);
                unit_->arrays.push_back(std::move(init));
            }
            if (!Is(Tok::Comma))
                return;
            Take();
        }
    }

    // Each constant is declared like a variable and also listed in constNames; its value is kept
    // as an expression in consts, not as a statement.
    void ParseConst() {
        for (;;) {
            const Token& t = ExpectName();
            Declare(t.text, t.line);
            unit_->constNames.insert(LowerName(t.text));
            Expect(Tok::Eq, 1011, "Expected '='");
            ConstInit init;
            init.target = NameOf(t.text);
            init.value = ParseExpr();
            unit_->consts.push_back(std::move(init));
            if (!Is(Tok::Comma))
                return;
            Take();
        }
    }

    void ParseReDim(Block& out) {
        auto s = std::make_unique<ReDimStmt>(Take().line);
        if (IsWord("preserve")) {
            Take();
            s->preserve = true;
        }
        for (;;) {
            ReDimStmt::Item item;
            item.target = ExpectVariable();
            // ReDim does not call Declare, so naming an existing variable is no clash; the name is
            // only noted, in lower case, for the unit.
            unit_->redimNames.insert(LowerName(item.target->name));
            Expect(Tok::LParen, 1005, "Expected '('");
            for (;;) {
                item.bounds.push_back(ParseExpr());
                if (!Is(Tok::Comma))
                    break;
                Take();
            }
            Expect(Tok::RParen, 1006, "Expected ')'");
            s->items.push_back(std::move(item));
            if (!Is(Tok::Comma))
                break;
            Take();
        }
        out.push_back(std::move(s));
    }

    void ParseErase(Block& out) {
        auto s = std::make_unique<EraseStmt>(Take().line);
        for (;;) {
            EraseStmt::Item item;
            item.target = ExpectVariable();
            s->items.push_back(std::move(item));
            if (!Is(Tok::Comma))
                break;
            Take();
        }
        out.push_back(std::move(s));
    }

    void ParseIf(Block& out) {
        auto s = std::make_unique<IfStmt>(Take().line);
        ExprPtr condition = ParseExpr();
        ExpectKw(Kw::Then, 1017, "Expected 'Then'");
        // What follows Then picks the form: a line end, colon or end of input opens a block that
        // needs End If, and anything else makes it a single-line If.
        if (Is(Tok::Newline) || Is(Tok::Colon) || Is(Tok::End)) {
            // Only the block form is refused within a single-line If, so If a Then If b Then c
            // stays valid.
            NotInline();
            IfStmt::Branch first{std::move(condition), {}};
            Kw stop = ParseBlock(first.body);
            s->branches.push_back(std::move(first));
            while (stop == Kw::ElseIf) {
                Take();
                IfStmt::Branch branch{ParseExpr(), {}};
                ExpectKw(Kw::Then, 1017, "Expected 'Then'");
                stop = ParseBlock(branch.body);
                s->branches.push_back(std::move(branch));
            }
            if (stop == Kw::Else) {
                Take();
                stop = ParseBlock(s->otherwise);
            }
            // After Else the only closer accepted is End; a second Else or a late ElseIf comes
            // back from ParseBlock and fails here.
            if (stop != Kw::End)
                Fail(1014, "Expected 'End'");
            Take();
            ExpectKw(Kw::If, 1012, "Expected 'If'");
        } else {
            // Raised for both parts, so that in If a Then x Else y the Else ends the statement x.
            // A count rather than a flag, because single-line Ifs nest, and an Else goes to the
            // innermost one.
            ++inline_;
            IfStmt::Branch branch{std::move(condition), {}};
            ParseInline(branch.body);
            s->branches.push_back(std::move(branch));
            if (IsKw(Kw::Else)) {
                Take();
                ParseInline(s->otherwise);
            }
            --inline_;
            // If c Then a : End If, all on one line.
            if (AtEndIf()) {
                Take();
                Take();
            }
        }
        out.push_back(std::move(s));
    }

    bool AtEndIf() const { return IsKw(Kw::End) && IsKw(Kw::If, 1); }

    // The statements of a single-line If's part, separated by colons.
    void ParseInline(Block& out) {
        // Nested single-line Ifs recurse through here without passing ParseBlock, so they need a
        // nesting level of their own.
        Nest nest(*this);
        while (!Is(Tok::Newline) && !Is(Tok::End) && !IsKw(Kw::Else) && !AtEndIf()) {
            ParseStatement(out);
            ExpectStatementEnd();
            // Without a colon the part is over: ExpectStatementEnd has just passed, so the cursor
            // is at Else, a line end or the end of input.
            if (!Is(Tok::Colon))
                break;
            Take();
        }
    }

    void ParseSelect(Block& out) {
        auto s = std::make_unique<SelectStmt>(Take().line);
        ExpectKw(Kw::Case, 1021, "Expected 'Case'");
        s->test = ParseExpr();
        ExpectStatementEnd();
        for (;;) {
            SkipSeparators();
            if (IsKw(Kw::End)) {
                Take();
                ExpectKw(Kw::Select, 1022, "Expected 'Select'");
                break;
            }
            // Case Else has to be the last clause. Once it has been read, only End is accepted, so
            // another Case gives 1014.
            if (s->hasElse || !IsKw(Kw::Case)) {
                if (s->hasElse || Is(Tok::End))
                    Fail(1014, "Expected 'End'");
                Fail(1021, "Expected 'Case'");
            }
            Take();
            Kw stop;
            if (IsKw(Kw::Else)) {
                Take();
                s->hasElse = true;
                stop = ParseBlock(s->otherwise);
            } else {
                SelectStmt::Clause clause;
                ParseCaseItems(clause.items);
                ExpectStatementEnd();
                stop = ParseBlock(clause.body);
                s->clauses.push_back(std::move(clause));
            }
            // The keyword is left for the top of the loop, where Case starts the next clause and
            // End closes the statement.
            if (stop != Kw::Case && stop != Kw::End)
                Fail(1014, "Expected 'End'");
        }
        out.push_back(std::move(s));
    }

    // Reads the comma-separated tests of one clause. Case Is > 5, 1 To 3, 7 gives three items: a
    // comparison with op Greater and first 5, a range from 1 to 3, and a plain value 7.
    void ParseCaseItems(std::vector<CaseItem>& items) {
        for (;;) {
            CaseItem item;
            if (IsKw(Kw::Is)) {
                Take();
                const auto* found = std::find_if(std::begin(kComparisons), std::end(kComparisons),
                                                 [this](const auto& c) { return Is(c.first); });
                if (found == std::end(kComparisons))
                    Fail(1002, "Syntax error");
                item.op = found->second;
                Take();
                item.kind = CaseItem::Kind::Is;
                item.first = ParseExpr();
            } else {
                item.first = ParseExpr();
                if (IsKw(Kw::To)) {
                    Take();
                    item.kind = CaseItem::Kind::Range;
                    item.last = ParseExpr();
                }
            }
            items.push_back(std::move(item));
            if (!Is(Tok::Comma))
                return;
            Take();
        }
    }

    // Takes the Next that ended a For body, and a variable name after it if there is one; the name
    // is not stored.
    void ExpectNext(Kw stop) {
        if (stop != Kw::Next)
            Fail(1020, "Expected 'Next'");
        Take();
        if (Is(Tok::Name) && Peek().keyword == Kw::None)
            Take();
    }

    void ParseFor(Block& out) {
        const int line = Take().line;
        if (IsKw(Kw::Each)) {
            Take();
            auto s = std::make_unique<ForEachStmt>(line);
            s->element = ExpectVariable();
            ExpectKw(Kw::In, 1046, "Expected 'In'");
            s->group = ParseExpr();
            ExpectStatementEnd();
            // Raised around the body only, so ParseExit can tell whether an Exit For has a loop to
            // leave. It is a count, so leaving an inner loop keeps the outer one valid.
            ++forDepth_;
            const Kw stop = ParseBlock(s->body);
            --forDepth_;
            ExpectNext(stop);
            out.push_back(std::move(s));
            return;
        }
        auto s = std::make_unique<ForStmt>(line);
        s->counter = ExpectVariable();
        Expect(Tok::Eq, 1011, "Expected '='");
        s->from = ParseExpr();
        ExpectKw(Kw::To, 1013, "Expected 'To'");
        s->to = ParseExpr();
        if (IsWord("step")) {
            Take();
            s->step = ParseExpr();
        }
        ExpectStatementEnd();
        ++forDepth_;
        const Kw stop = ParseBlock(s->body);
        --forDepth_;
        ExpectNext(stop);
        out.push_back(std::move(s));
    }

    // Takes While or Until if present and reports which; the caller then parses the condition.
    // None takes nothing.
    DoStmt::Test LoopTest() {
        if (IsKw(Kw::While)) {
            Take();
            return DoStmt::Test::While;
        }
        if (IsKw(Kw::Until)) {
            Take();
            return DoStmt::Test::Until;
        }
        return DoStmt::Test::None;
    }

    void ParseDo(Block& out) {
        auto s = std::make_unique<DoStmt>(Take().line);
        s->preTest = LoopTest();
        if (s->preTest != DoStmt::Test::None)
            s->pre = ParseExpr();
        if (!AtStatementEnd())
            Fail(1028, "Expected 'While', 'Until' or end of statement");
        ++doDepth_;
        const Kw stop = ParseBlock(s->body);
        --doDepth_;
        if (stop != Kw::Loop)
            Fail(1019, "Expected 'Loop'");
        Take();
        // A loop has one test at most. After Do While a, the Until of Loop Until b is left
        // untaken, and the caller's ExpectStatementEnd rejects it.
        if (s->preTest == DoStmt::Test::None) {
            s->postTest = LoopTest();
            if (s->postTest != DoStmt::Test::None)
                s->post = ParseExpr();
        }
        out.push_back(std::move(s));
    }

    // Stored as a DoStmt with a While test, told apart by isWend. doDepth_ is not raised, so Exit
    // Do needs a real Do around it: alone in a While it gives 1039.
    void ParseWhile(Block& out) {
        auto s = std::make_unique<DoStmt>(Take().line);
        s->preTest = DoStmt::Test::While;
        s->isWend = true;
        s->pre = ParseExpr();
        ExpectStatementEnd();
        const Kw stop = ParseBlock(s->body);
        if (stop != Kw::Wend)
            Fail(1018, "Expected 'Wend'");
        Take();
        out.push_back(std::move(s));
    }

    void ParseWith(Block& out) {
        auto s = std::make_unique<WithStmt>(Take().line);
        s->object = ParseExpr();
        ExpectStatementEnd();
        // Each With in a unit gets its own slot, so a nested one cannot overwrite the object of
        // the outer one. This uses up slots at the top level too, although its variables have
        // none.
        s->slot = unit_->slotCount++;
        // Pushed only after the object has been parsed: while the object expression is read, the
        // top of the stack is still the enclosing With.
        withSlots_.push_back(s->slot);
        const Kw stop = ParseBlock(s->body);
        withSlots_.pop_back();
        if (stop != Kw::End)
            Fail(1014, "Expected 'End'");
        Take();
        ExpectKw(Kw::With, 1029, "Expected 'With'");
        out.push_back(std::move(s));
    }

    // Checks an Exit against what encloses it: the loop counters for Do and For, the kind of the
    // current unit for Sub and Function. A known word in the wrong place gives 1039, an unknown
    // one 1002; property is recognised but has no valid place, so it gives 1039.
    void ParseExit(Block& out) {
        auto s = std::make_unique<ExitStmt>(Take().line);
        bool valid = false;
        if (IsKw(Kw::Do)) {
            s->what = ExitKind::Do;
            valid = doDepth_ > 0;
        } else if (IsKw(Kw::For)) {
            s->what = ExitKind::For;
            valid = forDepth_ > 0;
        } else if (IsKw(Kw::Sub)) {
            valid = !unit_->isTopLevel && !unit_->isFunction;
        } else if (IsKw(Kw::Function)) {
            valid = unit_->isFunction;
        } else if (!IsWord("property")) {
            Fail(1002, "Syntax error");
        }
        if (!valid)
            Fail(1039, "Invalid 'exit' statement");
        Take();
        out.push_back(std::move(s));
    }

    void ParseOnError(Block& out) {
        auto s = std::make_unique<OnErrorStmt>(Take().line);
        if (!IsWord("error"))
            Fail(1002, "Syntax error");
        Take();
        if (IsKw(Kw::Resume)) {
            Take();
            ExpectKw(Kw::Next, 1002, "Syntax error");
            s->resumeNext = true;
        } else if (IsKw(Kw::GoTo)) {
            Take();
            const Token& t = Peek();
            if (t.kind != Tok::Literal || !t.value.IsNumeric() || ToDouble(t.value) != 0)
                Fail(1002, "Syntax error");
            Take();
        } else {
            Fail(1002, "Syntax error");
        }
        out.push_back(std::move(s));
    }

    // The program and the procedure being filled, neither owned here. unit_ points at the top
    // level or at a procedure that ParseProcedure still holds, and it is reset before that
    // procedure is moved into the program.
    Program* program_ = nullptr;
    Procedure* unit_ = nullptr;
    int forDepth_ = 0;
    int doDepth_ = 0;
    // Lower-case names of the top-level variables and constants, used by Declare to find
    // duplicates and by CheckClashes to compare them with the procedures.
    std::unordered_set<std::string> topNames_;
};

}  // namespace

// A non-empty list must finish with a Tok::End token, because Take stays on the last token and the
// statement loops stop there. On success error is left untouched.
bool Parse(const std::vector<Token>& tokens, Program* program, SyntaxError* error) {
    // Peek falls back on the last token of the list, so an empty list must not reach the Parser;
    // it counts as an empty program.
    if (tokens.empty()) {
        program->top = std::make_unique<Procedure>();
        program->top->isTopLevel = true;
        return true;
    }
    return Parser(tokens, error).Run(program);
}

}  // namespace quodex::vb
