#pragma once

#include <vector>

#include "vbscript/vb_lexer.h"
#include "vbscript/vb_tree.h"

namespace quodex::vb {

// Parses a script's tokens into its top-level code and procedures, names not yet bound;
// false with error filled on a syntax error. Nesting is bounded: past a few hundred levels
// of parentheses or blocks the code is refused as a syntax error.
bool Parse(const std::vector<Token>& tokens, Program* program, SyntaxError* error);

}  // namespace quodex::vb
