#pragma once

#include <string>
#include <variant>

namespace quodex {

// A plain value a script hands to the program or gets back: nothing (an empty variant), a
// boolean, a number or a text. Functions and objects are never stored, so a value outlives the
// script run that made it without holding on to that run's engine.
using ScriptValue = std::variant<std::monostate, bool, double, std::string>;

}  // namespace quodex
