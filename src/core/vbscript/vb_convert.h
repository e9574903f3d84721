#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Dates and text come with the coercions, which use them, as do their callers.
#include "vbscript/vb_dates.h"
#include "vbscript/vb_text.h"
#include "vbscript/vb_value.h"

namespace quodex::vb {

// VBScript's text for its error number ("Type mismatch" for 13); "Unknown runtime error" for
// one it does not know.
std::string ErrorText(std::int32_t number);
// Throws VbError{number, ErrorText(number)}.
[[noreturn]] void Throw(std::int32_t number);

// The value an object stands for where a plain value is needed: its default member (for
// example a Dictionary's Item needs arguments, so a Dictionary has none: 438); any other value
// as it is.
Value Dereference(const Value& value);

// The coercions of CDbl, CLng, CInt, CByte, CBool, CStr, CDate: Empty is 0 / "" / False; a
// Boolean is -1 or 0; a string must read as a number (IsNumeric's rules: blanks around, a sign,
// "&H" hex, decimals, an exponent) or fails with 13; Null fails with 94; an object is
// dereferenced first (Nothing fails with 91 "Object variable not set"); an array fails with 13.
// Integer conversions round half to even and fail with 6 out of range.
double ToDouble(const Value& value);
std::int32_t ToLong(const Value& value);
std::int16_t ToInteger(const Value& value);
std::uint8_t ToByte(const Value& value);
bool ToBool(const Value& value);  // strings "True"/"False" (any case) too
std::string ToString(const Value& value);
VbDate ToDate(const Value& value);  // numbers as days; strings as "YYYY-MM-DD [HH:MM[:SS]]",
                                    // "M/D/YYYY [HH:MM[:SS] [AM|PM]]" or "HH:MM[:SS]"
// A number's text as VBScript prints it: integers in full, doubles with up to 15 significant
// digits, no trailing zeros, exponent form ("1E+20", "1.5E-07") beyond what fixed form shows.
std::string NumberText(double number);
// Whether text reads as a number, and which.
bool ParseNumber(std::string_view text, double* out);

// The operators, with VBScript's rules: Null in gives Null out (except & and the logical
// cases where the other side decides); + of two strings concatenates, of a string and a number
// adds them as numbers; results stay Integer, widen to Long, then Double on overflow (Byte and
// Integer inputs give Integer, Long gives Long, / and ^ always Double); \ and Mod round both
// sides to Long first; division by zero fails with 11 (0 / 0 with 6, as VBScript does).
Value Add(const Value& a, const Value& b);
Value Subtract(const Value& a, const Value& b);
Value Multiply(const Value& a, const Value& b);
Value Divide(const Value& a, const Value& b);
Value IntDivide(const Value& a, const Value& b);
Value Modulo(const Value& a, const Value& b);
Value Power(const Value& a, const Value& b);
Value Negate(const Value& a);
Value Concat(const Value& a, const Value& b);  // Null counts as ""; Null & Null is Null
// And, Or, Xor, Eqv, Imp, Not: on Booleans logical, on numbers bitwise over Long (Integer when
// both sides are Integer or Boolean); Null as VBScript's three-valued logic.
Value And(const Value& a, const Value& b);
Value Or(const Value& a, const Value& b);
Value Xor(const Value& a, const Value& b);
Value Eqv(const Value& a, const Value& b);
Value Imp(const Value& a, const Value& b);
Value Not(const Value& a);

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
// =, <>, <, <=, >, >=: Null on either side gives Null; two strings compare by bytes (or
// without regard to case with textCompare); a number and a string that reads as a number
// compare as numbers, otherwise the number is less (as VBScript compares a Variant number with
// a Variant string); Empty is 0 or "" to match the other side.
Value Compare(CompareOp op, const Value& a, const Value& b, bool textCompare = false);
// -1, 0 or 1 as Compare orders a and b (neither Null); for Select Case, StrComp, Filter.
int Order(const Value& a, const Value& b, bool textCompare);

// -1, 0 or 1 as two texts order: by bytes, or with textCompare without regard to case.
int CompareText(std::string_view a, std::string_view b, bool textCompare);

// Is: both Nothing or the same object; 424 when either is not an object.
bool SameObject(const Value& a, const Value& b);

// A condition as If, While and Until read it: ToBool, except that Null counts as False.
bool IsTrue(const Value& condition);

}  // namespace quodex::vb
