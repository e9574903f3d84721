#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vbscript/vb_value.h"

namespace quodex::vb {

// A compilation error: VBScript's number and text, and the line (from 1) it was found on.
struct SyntaxError {
    std::int32_t number = 0;
    std::string description;
    int line = 0;
};

enum class Tok : std::uint8_t {
    End,
    Newline,
    Colon,
    Name,
    Literal,
    Plus,
    Minus,
    Star,
    Slash,
    Backslash,
    Caret,
    Amp,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    LParen,
    RParen,
    Comma,
    Dot,
};

// The reserved words; a name spelled as one of them carries it.
enum class Kw : std::uint8_t {
    None,
    And,
    ByRef,
    ByVal,
    Call,
    Case,
    Class,
    Const,
    Dim,
    Do,
    Each,
    Else,
    ElseIf,
    Empty,
    End,
    Eqv,
    Erase,
    Exit,
    False,
    For,
    Function,
    GoTo,
    If,
    Imp,
    In,
    Is,
    Let,
    Loop,
    Mod,
    New,
    Next,
    Not,
    Nothing,
    Null,
    On,
    Option,
    Or,
    Private,
    Public,
    ReDim,
    Resume,
    Select,
    Set,
    Stop,
    Sub,
    Then,
    To,
    True,
    Until,
    Wend,
    While,
    With,
    Xor,
};

struct Token {
    Tok kind = Tok::End;
    Kw keyword = Kw::None;
    bool spaceBefore = false;  // blanks, a line start or a continuation before it
    int line = 0;
    std::string text;  // a name as written
    Value value;       // a literal's value
};

// Splits code into tokens, dropping comments and line continuations; the last token is End.
bool Tokenize(std::string_view code, std::vector<Token>* tokens, SyntaxError* error);

// Line number line (from 1) of code, without its line end; empty past the end.
std::string LineText(std::string_view code, int line);

// ASCII lower case: names compare without regard to case this way.
std::string LowerName(std::string_view name);

}  // namespace quodex::vb
