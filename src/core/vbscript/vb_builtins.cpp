/*
 * Resolves the names a script uses to built-in functions and predefined constants, without regard
 * to ASCII case. Two fixed tables hold the names in their usual spelling, and the first lookup in
 * each builds a hash index from the lowered name to its row. Later lookups only lower the name
 * asked for and read that index. A function comes back as a pointer to its row, for the caller to
 * check the argument count and call, while a constant comes back as a newly made value. The
 * objects a script can create are decided here too.
 */
#include "vbscript/vb_builtins.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "vbscript/vb_builtin_support.h"
#include "vbscript/vb_convert.h"
#include "vbscript/vb_dictionary.h"

namespace quodex::vb {

namespace {

using detail::Args;
using detail::Lowered;

// The table lets a second argument through, but only the first is read. Reading args[0] unchecked
// relies on the caller having enforced the table's minimum of one.
Value FnCreateObject(Args args, BuiltinContext&) {
    return CreateObject(ToString(args[0]));
}

// The upper limit for "Array", which takes any reasonable number of items: 1 << 20 is 1,048,576.
constexpr int kMany = 1 << 20;

// Each row gives the name, the fewest and the most arguments, and the function: "Mid" with 2 and 3
// may leave out its last argument. A function whose two counts differ must look at args.size()
// before it reads an optional argument. Names must differ by more than case, as the index keeps
// one row per lowered name.
constexpr BuiltinFunction kBuiltins[] = {
    {"Len", 1, 1, detail::FnLen},
    {"Left", 2, 2, detail::FnLeft},
    {"Right", 2, 2, detail::FnRight},
    {"Mid", 2, 3, detail::FnMid},
    {"InStr", 2, 4, detail::FnInStr},
    {"InStrRev", 2, 4, detail::FnInStrRev},
    {"Replace", 3, 6, detail::FnReplace},
    {"Split", 1, 4, detail::FnSplit},
    {"Join", 1, 2, detail::FnJoin},
    {"UCase", 1, 1, detail::FnUCase},
    {"LCase", 1, 1, detail::FnLCase},
    {"LTrim", 1, 1, detail::FnLTrim},
    {"RTrim", 1, 1, detail::FnRTrim},
    {"Trim", 1, 1, detail::FnTrim},
    {"Space", 1, 1, detail::FnSpace},
    {"String", 2, 2, detail::FnString},
    {"StrComp", 2, 3, detail::FnStrComp},
    {"StrReverse", 1, 1, detail::FnStrReverse},
    {"Asc", 1, 1, detail::FnAsc},
    {"AscW", 1, 1, detail::FnAsc},
    {"Chr", 1, 1, detail::FnChr},
    {"ChrW", 1, 1, detail::FnChrW},
    {"CStr", 1, 1, detail::FnCStr},
    {"CInt", 1, 1, detail::FnCInt},
    {"CLng", 1, 1, detail::FnCLng},
    {"CDbl", 1, 1, detail::FnCDbl},
    {"CSng", 1, 1, detail::FnCDbl},
    {"CBool", 1, 1, detail::FnCBool},
    {"CByte", 1, 1, detail::FnCByte},
    {"CDate", 1, 1, detail::FnCDate},
    {"Int", 1, 1, detail::FnInt},
    {"Fix", 1, 1, detail::FnFix},
    {"Abs", 1, 1, detail::FnAbs},
    {"Sgn", 1, 1, detail::FnSgn},
    {"Round", 1, 2, detail::FnRound},
    {"Sqr", 1, 1, detail::FnSqr},
    {"Exp", 1, 1, detail::FnExp},
    {"Log", 1, 1, detail::FnLog},
    {"Sin", 1, 1, detail::FnSin},
    {"Cos", 1, 1, detail::FnCos},
    {"Tan", 1, 1, detail::FnTan},
    {"Atn", 1, 1, detail::FnAtn},
    {"Rnd", 0, 1, detail::FnRnd},
    {"Randomize", 0, 1, detail::FnRandomize},
    {"Hex", 1, 1, detail::FnHex},
    {"Oct", 1, 1, detail::FnOct},
    {"IsNumeric", 1, 1, detail::FnIsNumeric},
    {"IsEmpty", 1, 1, detail::FnIsEmpty},
    {"IsNull", 1, 1, detail::FnIsNull},
    {"IsArray", 1, 1, detail::FnIsArray},
    {"IsObject", 1, 1, detail::FnIsObject},
    {"IsDate", 1, 1, detail::FnIsDate},
    {"VarType", 1, 1, detail::FnVarType},
    {"TypeName", 1, 1, detail::FnTypeName},
    {"Array", 0, kMany, detail::FnArray},
    {"UBound", 1, 2, detail::FnUBound},
    {"LBound", 1, 2, detail::FnLBound},
    {"Filter", 2, 4, detail::FnFilter},
    {"Now", 0, 0, detail::FnNow},
    {"Date", 0, 0, detail::FnDate},
    {"Time", 0, 0, detail::FnTime},
    {"Timer", 0, 0, detail::FnTimer},
    {"Year", 1, 1, detail::FnYear},
    {"Month", 1, 1, detail::FnMonth},
    {"Day", 1, 1, detail::FnDay},
    {"Hour", 1, 1, detail::FnHour},
    {"Minute", 1, 1, detail::FnMinute},
    {"Second", 1, 1, detail::FnSecond},
    {"Weekday", 1, 2, detail::FnWeekday},
    {"DateAdd", 3, 3, detail::FnDateAdd},
    {"DateDiff", 3, 5, detail::FnDateDiff},
    {"DateSerial", 3, 3, detail::FnDateSerial},
    {"TimeSerial", 3, 3, detail::FnTimeSerial},
    {"DateValue", 1, 1, detail::FnDateValue},
    {"TimeValue", 1, 1, detail::FnTimeValue},
    {"MonthName", 1, 2, detail::FnMonthName},
    {"WeekdayName", 1, 3, detail::FnWeekdayName},
    {"FormatNumber", 1, 5, detail::FnFormatNumber},
    {"FormatPercent", 1, 5, detail::FnFormatPercent},
    {"FormatDateTime", 1, 2, detail::FnFormatDateTime},
    {"MsgBox", 1, 5, detail::FnMsgBox},
    {"InputBox", 1, 7, detail::FnInputBox},
    {"CreateObject", 1, 2, FnCreateObject},
    {"ScriptEngine", 0, 0, detail::FnScriptEngine},
    {"ScriptEngineMajorVersion", 0, 0, detail::FnScriptEngineMajorVersion},
    {"ScriptEngineMinorVersion", 0, 0, detail::FnScriptEngineMinorVersion},
};

// Holds a function that makes the value rather than the value itself, so the table needs no Value
// objects built at startup and each lookup gets its own.
struct Constant {
    std::string_view name;
    Value (*make)();
};

// The 16-bit parameter makes the result an Integer, and a number that does not fit, such as 40000,
// is refused when compiling.
template <std::int16_t N>
Value IntegerConstant() {
    return Value(N);
}

template <char... Chars>
Value TextConstant() {
    // The braces take the characters as a list, so a NUL counts as content: vbNullChar has length
    // 1, where a string built from the literal "\0" would have length 0.
    return Value(std::string{Chars...});
}

// Has length 0, unlike vbNullChar with its single NUL.
Value EmptyText() {
    return Value(std::string());
}
// Needs a function of its own because the number, 0x80040000 read as a signed 32-bit value, is too
// large for IntegerConstant. Scripts add their own error numbers to it: vbObjectError + 1 is
// -2147221503.
Value ObjectError() {
    return Value(std::int32_t{-2147221504});
}

// Numbers repeat because the names belong to separate sets: vbOKCancel is a choice of buttons and
// vbOK an answer, and both are 1. The MsgBox numbers are spaced so that one of each group can be
// added: vbYesNo + vbQuestion + vbDefaultButton2 is 4 + 32 + 256 = 292. Note that vbTrue and
// vbFalse are the Integers -1 and 0 here, not Booleans.
const Constant kConstants[] = {
    {"vbCr", TextConstant<'\r'>},
    {"vbLf", TextConstant<'\n'>},
    {"vbCrLf", TextConstant<'\r', '\n'>},
    {"vbNewLine", TextConstant<'\r', '\n'>},
    {"vbTab", TextConstant<'\t'>},
    {"vbFormFeed", TextConstant<'\f'>},
    {"vbVerticalTab", TextConstant<'\v'>},
    {"vbNullString", EmptyText},
    {"vbNullChar", TextConstant<'\0'>},
    {"vbBinaryCompare", IntegerConstant<0>},
    {"vbTextCompare", IntegerConstant<1>},
    {"vbOKOnly", IntegerConstant<0>},
    {"vbOKCancel", IntegerConstant<1>},
    {"vbAbortRetryIgnore", IntegerConstant<2>},
    {"vbYesNoCancel", IntegerConstant<3>},
    {"vbYesNo", IntegerConstant<4>},
    {"vbRetryCancel", IntegerConstant<5>},
    {"vbCritical", IntegerConstant<16>},
    {"vbQuestion", IntegerConstant<32>},
    {"vbExclamation", IntegerConstant<48>},
    {"vbInformation", IntegerConstant<64>},
    {"vbDefaultButton1", IntegerConstant<0>},
    {"vbDefaultButton2", IntegerConstant<256>},
    {"vbDefaultButton3", IntegerConstant<512>},
    {"vbOK", IntegerConstant<1>},
    {"vbCancel", IntegerConstant<2>},
    {"vbAbort", IntegerConstant<3>},
    {"vbRetry", IntegerConstant<4>},
    {"vbIgnore", IntegerConstant<5>},
    {"vbYes", IntegerConstant<6>},
    {"vbNo", IntegerConstant<7>},
    {"vbEmpty", IntegerConstant<0>},
    {"vbNull", IntegerConstant<1>},
    {"vbInteger", IntegerConstant<2>},
    {"vbLong", IntegerConstant<3>},
    {"vbSingle", IntegerConstant<4>},
    {"vbDouble", IntegerConstant<5>},
    {"vbCurrency", IntegerConstant<6>},
    {"vbDate", IntegerConstant<7>},
    {"vbString", IntegerConstant<8>},
    {"vbObject", IntegerConstant<9>},
    {"vbError", IntegerConstant<10>},
    {"vbBoolean", IntegerConstant<11>},
    {"vbVariant", IntegerConstant<12>},
    {"vbByte", IntegerConstant<17>},
    {"vbArray", IntegerConstant<8192>},
    {"vbUseSystemDayOfWeek", IntegerConstant<0>},
    {"vbSunday", IntegerConstant<1>},
    {"vbMonday", IntegerConstant<2>},
    {"vbTuesday", IntegerConstant<3>},
    {"vbWednesday", IntegerConstant<4>},
    {"vbThursday", IntegerConstant<5>},
    {"vbFriday", IntegerConstant<6>},
    {"vbSaturday", IntegerConstant<7>},
    {"vbGeneralDate", IntegerConstant<0>},
    {"vbLongDate", IntegerConstant<1>},
    {"vbShortDate", IntegerConstant<2>},
    {"vbLongTime", IntegerConstant<3>},
    {"vbShortTime", IntegerConstant<4>},
    {"vbTrue", IntegerConstant<-1>},
    {"vbFalse", IntegerConstant<0>},
    {"vbUseDefault", IntegerConstant<-2>},
    {"vbObjectError", ObjectError},
};

// Takes the table by reference, so N is known and the index points at the rows themselves. The
// table must therefore live as long as the index, which holds for the two static tables above.
template <class Entry, std::size_t N>
std::unordered_map<std::string, const Entry*> IndexByName(const Entry (&entries)[N]) {
    std::unordered_map<std::string, const Entry*> index;
    index.reserve(N);
    for (const Entry& entry : entries) {
        // When two names are equal once lowered, emplace keeps the first, and the later row could
        // never be found.
        index.emplace(Lowered(entry.name), &entry);
    }
    return index;
}

}  // namespace

const BuiltinFunction* FindBuiltin(std::string_view name) {
    // Built on the first call; C++ makes that initialisation safe across threads, and afterwards
    // the index is only read.
    static const auto index = IndexByName(kBuiltins);
    auto it = index.find(Lowered(name));
    // The row belongs to the static table, so the pointer stays valid for the whole run and is not
    // to be freed.
    return it == index.end() ? nullptr : it->second;
}

std::optional<Value> FindConstant(std::string_view name) {
    static const auto index = IndexByName(kConstants);
    auto it = index.find(Lowered(name));
    if (it == index.end()) {
        // No value at all, rather than an Empty one, tells the caller that the name is not a
        // constant and may be something else.
        return std::nullopt;
    }
    return it->second->make();
}

// Reached from scripts through FnCreateObject, and open to C++ callers as well.
Value CreateObject(std::string_view progId) {
    if (Lowered(progId) == "scripting.dictionary") {
        // Each call makes a new, separate dictionary. The shared pointer is first turned into
        // Value::Object, so that the Value is built as an object.
        return Value(Value::Object(std::make_shared<VbDictionary>()));
    }
    // Any other class fails with 429, the error scripts know for an object that cannot be created.
    // Throw does not return, so no value is needed after it.
    Throw(429);
}

}  // namespace quodex::vb
