#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "vbscript/vb_lexer.h"
#include "vbscript/vb_tree.h"

// The parser's token cursor and its expression grammar; the statement parser (vb_parser.cpp)
// builds on it.

namespace quodex::vb {

inline constexpr int kMaxNesting = 500;
inline constexpr int kMaxExprDepth = 1000;
inline constexpr std::size_t kNoPosition = std::numeric_limits<std::size_t>::max();

struct ParseFailure {};

bool IsCallable(const Expr& e);
int DepthOf(const ExprList& list);

class ExprParser {
  public:
    ExprParser(const std::vector<Token>& tokens, SyntaxError* error) : t_(tokens), error_(error) {}

  protected:
    // Counts nesting so hostile input fails as a syntax error before the stack runs out.
    struct Nest {
        explicit Nest(ExprParser& p) : parser(p) {
            if (++parser.nesting_ > kMaxNesting)
                parser.Fail(1002, "Syntax error");
        }
        ~Nest() { --parser.nesting_; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;
        ExprParser& parser;
    };

    const Token& Peek(std::size_t ahead = 0) const {
        const std::size_t i = pos_ + ahead;
        return i < t_.size() ? t_[i] : t_.back();
    }
    const Token& Take() {
        const Token& t = Peek();
        if (pos_ + 1 < t_.size())
            ++pos_;
        return t;
    }
    bool Is(Tok kind) const { return Peek().kind == kind; }
    bool IsKw(Kw keyword, std::size_t ahead = 0) const {
        const Token& t = Peek(ahead);
        return t.kind == Tok::Name && t.keyword == keyword;
    }
    // A word with a meaning only in its place (Step, Preserve, Error, Explicit).
    bool IsWord(const char* lower) const {
        const Token& t = Peek();
        return t.kind == Tok::Name && t.keyword == Kw::None && LowerName(t.text) == lower;
    }

    [[noreturn]] void FailAt(int line, std::int32_t number, const char* text) {
        error_->number = number;
        error_->description = text;
        error_->line = line;
        throw ParseFailure{};
    }
    [[noreturn]] void Fail(std::int32_t number, const char* text) {
        FailAt(Peek().line, number, text);
    }
    void Expect(Tok kind, std::int32_t number, const char* text) {
        if (!Is(kind))
            Fail(number, text);
        Take();
    }
    void ExpectKw(Kw keyword, std::int32_t number, const char* text) {
        if (!IsKw(keyword))
            Fail(number, text);
        Take();
    }
    bool AtStatementEnd() const {
        const Tok k = Peek().kind;
        return k == Tok::Newline || k == Tok::Colon || k == Tok::End ||
               (inline_ > 0 && IsKw(Kw::Else));
    }
    void ExpectStatementEnd() {
        if (!AtStatementEnd())
            Fail(1025, "Expected end of statement");
    }
    void SkipSeparators() {
        while (Is(Tok::Newline) || Is(Tok::Colon))
            Take();
    }
    void NotInline() {
        if (inline_ > 0)
            Fail(1002, "Syntax error");
    }
    const Token& ExpectName() {
        const Token& t = Peek();
        if (t.kind != Tok::Name || t.keyword != Kw::None)
            Fail(1010, "Expected identifier");
        return Take();
    }
    // After a dot any word names a member (f.Next, Quodex.New).
    const Token& ExpectMemberName() {
        if (!Is(Tok::Name))
            Fail(1010, "Expected identifier");
        return Take();
    }
    std::unique_ptr<NameExpr> NameOf(const std::string& name) {
        auto n = std::make_unique<NameExpr>();
        n->name = name;
        return n;
    }
    std::unique_ptr<NameExpr> ExpectVariable() { return NameOf(ExpectName().text); }

    // --- expressions

    ExprPtr ParseExpr() { return ParseBinary(1); }
    // Binding strength of a binary operator (0 for none): Imp weakest, ^ strongest; Not sits
    // between And and the comparisons, unary minus between * and ^.
    static int Precedence(const Token& t, BinaryOp* op);
    static constexpr int kNotOperand = 7;     // Not applies to a comparison
    static constexpr int kMinusOperand = 14;  // -2^2 is -(2^2)
    ExprPtr ParseBinary(int minPrecedence);
    ExprPtr ParseUnary();
    ExprPtr ParsePrimary();
    ExprPtr WordLiteral();
    ExprPtr ParsePostfix(ExprPtr e);
    // Arguments; an omitted one (f(1, , 3)) is Empty.
    ExprList ParseArgs(bool parenthesized);
    ExprPtr ApplyArgs(ExprPtr e);
    ExprPtr MemberOf(ExprPtr object);
    ExprPtr WithMember();
    ExprPtr Parenthesized(ExprPtr e);
    void CheckDepth(int depth);
    ExprPtr Binary(BinaryOp op, ExprPtr left, ExprPtr right);
    ExprPtr Concat(ExprPtr left, ExprPtr right);

    const std::vector<Token>& t_;
    SyntaxError* error_;
    std::size_t pos_ = 0;
    int nesting_ = 0;
    int inline_ = 0;  // inside a single-line If: Else ends a statement
    std::vector<int> withSlots_;
};

}  // namespace quodex::vb
