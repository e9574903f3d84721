/*
 * Gives the built-in functions their common tools and the declarations by which the table of
 * built-ins reaches them. The helpers near the top turn raw script arguments into checked C++
 * values and C++ results back into script values. A wrong argument leaves through Throw with a
 * VBScript error number, so a function that gets a helper's result can use it at once. The
 * functions declared below share one signature, arguments plus context, so that a single table can
 * hold them all.
 */
#pragma once

// What the files of built-in functions share; not for use outside them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vbscript/vb_builtins.h"
#include "vbscript/vb_convert.h"

namespace quodex::vb::detail {

using Args = std::span<Value>;

// The argument as a plain value: an object stands for its default member; Nothing stays.
// Anything else is the argument itself, not a copy.
inline const Value& PlainRef(const Value& value, Value& scratch) {
    // The result refers either to the caller's value or to scratch, so both must outlive it.
    // Scratch is written only for an object, which spares plain strings and numbers a copy.
    if (!value.IsObject()) {
        return value;
    }
    scratch = Dereference(value);
    return scratch;
}

inline bool IsNullArg(const Value& value) {
    // An object is judged by what Dereference gives for it, so one whose default member is Null
    // counts as Null too.
    if (value.IsObject()) {
        return Dereference(value).IsNull();
    }
    return value.IsNull();
}

// Folds only the ASCII letters and ignores the locale: "vbCrLf" becomes "vbcrlf", and bytes
// outside A to Z stay as they are. Table names and looked-up names must both pass through here, or
// they would not meet.
inline std::string Lowered(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
    }
    return out;
}

// The caller keeps v within 32 bits, as the cast does not check: 2147483648 would come out as
// -2147483648.
inline Value Long(std::int64_t v) {
    return Value(static_cast<std::int32_t>(v));
}
// As with Long, the range is the caller's duty, here 16 bits: 40000 would come out as -25536.
inline Value Integer(std::int64_t v) {
    return Value(static_cast<std::int16_t>(v));
}

// A count or position argument: a Long, Null not allowed.
inline std::int64_t LongArg(const Value& value) {
    // Handed on as 64 bits, so a caller can add a start and a count without overflowing 32 bits.
    return ToLong(value);
}

// vbBinaryCompare or vbTextCompare; anything else fails with 5.
inline bool TextCompareArg(Args args, std::size_t i) {
    // An argument left out means a binary compare: with two arguments and i = 2, the answer is
    // false and nothing is converted.
    if (i >= args.size()) {
        return false;
    }
    std::int32_t mode = ToLong(args[i]);
    if (mode != 0 && mode != 1) {
        Throw(5);
    }
    return mode == 1;
}

// Builds an array of one dimension with lower bound 0. Three items give the upper bound 2, and no
// items give -1, which is how an empty array looks to UBound and to loops.
inline Value MakeArray(std::vector<Value> items) {
    auto array = std::make_shared<VbArray>();
    // The size has to be read before the items are moved away in the next step.
    array->upper.push_back(static_cast<std::int64_t>(items.size()) - 1);
    array->items = std::move(items);
    return Value(std::move(array));
}

// The reference points into the array the value holds, not to a copy, so it must not outlive that
// array. Unlike PlainRef, an object is not replaced by its default member here.
inline const VbArray& ArrayArg(const Value& value) {
    const Value::Array* array = value.ArrayRef();
    // Both the pointer and the handle behind it may be null; either one ends in 13, type mismatch,
    // before the double dereference below.
    if (array == nullptr || !*array) {
        Throw(13);
    }
    return **array;
}

inline const VbArray& VectorArg(const Value& value) {
    const VbArray& array = ArrayArg(value);
    // The list upper has one entry per dimension, so an array with no dimensions fails here just
    // as one with two does.
    if (array.upper.size() != 1) {
        Throw(13);
    }
    return array;
}

// Round's rounding, also DateAdd's of its count.
double RoundHalfEven(double d);
// Timer's value, also Randomize's seed without an argument.
double SecondsSinceMidnight();

// The functions of the table (the call of BuiltinFunction), by file.

// vb_string_functions.cpp
Value FnLen(Args args, BuiltinContext& context);
Value FnLeft(Args args, BuiltinContext& context);
Value FnRight(Args args, BuiltinContext& context);
Value FnMid(Args args, BuiltinContext& context);
Value FnInStr(Args args, BuiltinContext& context);
Value FnInStrRev(Args args, BuiltinContext& context);
Value FnReplace(Args args, BuiltinContext& context);
Value FnSplit(Args args, BuiltinContext& context);
Value FnJoin(Args args, BuiltinContext& context);
Value FnUCase(Args args, BuiltinContext& context);
Value FnLCase(Args args, BuiltinContext& context);
Value FnLTrim(Args args, BuiltinContext& context);
Value FnRTrim(Args args, BuiltinContext& context);
Value FnTrim(Args args, BuiltinContext& context);
Value FnSpace(Args args, BuiltinContext& context);
Value FnString(Args args, BuiltinContext& context);
Value FnStrComp(Args args, BuiltinContext& context);
Value FnStrReverse(Args args, BuiltinContext& context);
// Serves both "Asc" and "AscW" in the table, so a change to it shows under both names.
Value FnAsc(Args args, BuiltinContext& context);
Value FnChr(Args args, BuiltinContext& context);
Value FnChrW(Args args, BuiltinContext& context);

// vb_math_functions.cpp: conversions, numbers, their formatting
Value FnCStr(Args args, BuiltinContext& context);
Value FnCInt(Args args, BuiltinContext& context);
Value FnCLng(Args args, BuiltinContext& context);
// Also stands behind "CSng", which therefore gives the same result as "CDbl".
Value FnCDbl(Args args, BuiltinContext& context);
Value FnCBool(Args args, BuiltinContext& context);
Value FnCByte(Args args, BuiltinContext& context);
Value FnCDate(Args args, BuiltinContext& context);
Value FnInt(Args args, BuiltinContext& context);
Value FnFix(Args args, BuiltinContext& context);
Value FnAbs(Args args, BuiltinContext& context);
Value FnSgn(Args args, BuiltinContext& context);
Value FnRound(Args args, BuiltinContext& context);
Value FnSqr(Args args, BuiltinContext& context);
Value FnExp(Args args, BuiltinContext& context);
Value FnLog(Args args, BuiltinContext& context);
Value FnSin(Args args, BuiltinContext& context);
Value FnCos(Args args, BuiltinContext& context);
Value FnTan(Args args, BuiltinContext& context);
Value FnAtn(Args args, BuiltinContext& context);
Value FnRnd(Args args, BuiltinContext& context);
Value FnRandomize(Args args, BuiltinContext& context);
Value FnHex(Args args, BuiltinContext& context);
Value FnOct(Args args, BuiltinContext& context);
Value FnFormatNumber(Args args, BuiltinContext& context);
Value FnFormatPercent(Args args, BuiltinContext& context);

// vb_date_functions.cpp
Value FnNow(Args args, BuiltinContext& context);
Value FnDate(Args args, BuiltinContext& context);
Value FnTime(Args args, BuiltinContext& context);
Value FnTimer(Args args, BuiltinContext& context);
Value FnYear(Args args, BuiltinContext& context);
Value FnMonth(Args args, BuiltinContext& context);
Value FnDay(Args args, BuiltinContext& context);
Value FnHour(Args args, BuiltinContext& context);
Value FnMinute(Args args, BuiltinContext& context);
Value FnSecond(Args args, BuiltinContext& context);
Value FnWeekday(Args args, BuiltinContext& context);
Value FnDateAdd(Args args, BuiltinContext& context);
Value FnDateDiff(Args args, BuiltinContext& context);
Value FnDateSerial(Args args, BuiltinContext& context);
Value FnTimeSerial(Args args, BuiltinContext& context);
Value FnDateValue(Args args, BuiltinContext& context);
Value FnTimeValue(Args args, BuiltinContext& context);
Value FnMonthName(Args args, BuiltinContext& context);
Value FnWeekdayName(Args args, BuiltinContext& context);
Value FnFormatDateTime(Args args, BuiltinContext& context);

// vb_info_functions.cpp: inspection, arrays, the user, the engine
Value FnIsNumeric(Args args, BuiltinContext& context);
Value FnIsEmpty(Args args, BuiltinContext& context);
Value FnIsNull(Args args, BuiltinContext& context);
Value FnIsArray(Args args, BuiltinContext& context);
Value FnIsObject(Args args, BuiltinContext& context);
Value FnIsDate(Args args, BuiltinContext& context);
Value FnVarType(Args args, BuiltinContext& context);
Value FnTypeName(Args args, BuiltinContext& context);
// Accepts no arguments at all, so it must not count on args[0] being there.
Value FnArray(Args args, BuiltinContext& context);
Value FnUBound(Args args, BuiltinContext& context);
Value FnLBound(Args args, BuiltinContext& context);
Value FnFilter(Args args, BuiltinContext& context);
Value FnMsgBox(Args args, BuiltinContext& context);
Value FnInputBox(Args args, BuiltinContext& context);
Value FnScriptEngine(Args args, BuiltinContext& context);
Value FnScriptEngineMajorVersion(Args args, BuiltinContext& context);
Value FnScriptEngineMinorVersion(Args args, BuiltinContext& context);

}  // namespace quodex::vb::detail
