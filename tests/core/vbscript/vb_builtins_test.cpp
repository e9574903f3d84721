/*
 * Runs the script built-ins and the script dictionary on fixed inputs and compares the outcome
 * with expected text or error numbers. Most tests are tables whose rows go through Call, which
 * looks a function up by name and runs it, and then through Show, whose text carries the type as
 * well as the value. Rows expected to fail go through ErrorOf instead. State that lasts between
 * calls, such as the random seed or the dialog handler, lives in a BuiltinContext that a test
 * passes in when it needs it. The dictionary is driven both by member name, as a script would, and
 * directly for the large runs.
 */
#include "vbscript/vb_builtins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vbscript/vb_convert.h"
#include "vbscript/vb_dictionary.h"
#include "vbscript/vb_engine.h"

#include "vb_test_values.h"

namespace quodex::vb {
namespace {

// Looks the function up, checks the argument count against its declared limits and runs it. It
// returns a value, so it can't use the ASSERT macros, which need a void function; an unknown name
// is reported and a default Value returned, and a wrong count is reported but the call still goes
// ahead.
Value Call(std::string_view name, std::vector<Value> args, BuiltinContext* context = nullptr) {
    const BuiltinFunction* function = FindBuiltin(name);
    if (function == nullptr) {
        ADD_FAILURE() << "no " << name;
        return Value();
    }
    EXPECT_GE(static_cast<int>(args.size()), function->minArgs) << name;
    EXPECT_LE(static_cast<int>(args.size()), function->maxArgs) << name;
    // A new context for each call that brings none, so nothing carries over from one table row to
    // the next. It has no user set, which is why MsgBox and InputBox fail with error 5 in the
    // Errors test.
    BuiltinContext local;
    return function->call(args, context != nullptr ? *context : local);
}

// One row of a table. The expected text starts with the type, so a function that returns the right
// number as a Long where an Integer is due still fails.
struct Case {
    const char* name;
    std::vector<Value> args;
    const char* expected;
};

// Runs the rows one by one and keeps going after a mismatch or a script error, so one run shows
// every bad row.
void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The call is spelled out before it is made, because both the mismatch message and the
        // error message below need it.
        std::string where = std::string(c.name) + "(";
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            where += (i > 0 ? ", " : "") + Show(c.args[i]);
        }
        where += ")";
        // Without this catch the first VbError would leave the loop and end the test, hiding the
        // rows after it.
        try {
            EXPECT_EQ(Show(Call(c.name, c.args)), c.expected) << where;
        } catch (const VbError& e) {
            ADD_FAILURE() << where << " failed with " << e.number;
        }
    }
}

// Lengths and positions count characters, not UTF-8 bytes: the accented "hello" is six bytes, but
// its Len is 5 and its first "l" is at 3. Positions start at 1, and 0 means not found. InStr takes
// its start position first and InStrRev takes it third.
TEST(VbBuiltinsTest, Strings) {
    // InStrRev wants the whole match to end by the start position: "bc" in "abcabc" is found at 2
    // from position 3, but not from 2. Replace drops the text before its start, so starting at 3
    // turns "abcabc" into "cxbc". AscW turns to Long once the code is above 32767. The LCase
    // literals are split because a hex escape would otherwise swallow the letters B and C after
    // it.
    Check({
        {"Len", {S("hello")}, "Long 5"},
        {"Len", {S("h\xC3\xA9llo")}, "Long 5"},
        {"Len", {I(123)}, "Long 3"},
        {"Len", {E()}, "Long 0"},
        {"Left", {S("h\xC3\xA9llo"), I(2)}, "String \"h\xC3\xA9\""},
        {"Left", {S("abc"), I(10)}, "String \"abc\""},
        {"Right", {S("h\xC3\xA9llo"), I(4)}, "String \"\xC3\xA9llo\""},
        {"Right", {S("abc"), I(0)}, "String \"\""},
        {"Mid", {S("h\xC3\xA9llo"), I(2), I(3)}, "String \"\xC3\xA9ll\""},
        {"Mid", {S("abc"), I(2)}, "String \"bc\""},
        {"Mid", {S("abc"), I(5)}, "String \"\""},
        {"Mid", {D(12345), L(2), D(2)}, "String \"23\""},
        {"InStr", {S("abcabc"), S("c")}, "Long 3"},
        {"InStr", {I(4), S("abcabc"), S("c")}, "Long 6"},
        {"InStr", {S("ABC"), S("b")}, "Long 0"},
        {"InStr", {I(1), S("ABC"), S("b"), I(1)}, "Long 2"},
        {"InStr", {S("h\xC3\xA9llo"), S("l")}, "Long 3"},
        {"InStr", {S("abc"), S("")}, "Long 1"},
        {"InStr", {S(""), S("a")}, "Long 0"},
        {"InStr", {I(5), S("abc"), S("a")}, "Long 0"},
        {"InStrRev", {S("abcabc"), S("c")}, "Long 6"},
        {"InStrRev", {S("abcabc"), S("c"), I(5)}, "Long 3"},
        {"InStrRev", {S("abcabc"), S("bc"), I(3)}, "Long 2"},
        {"InStrRev", {S("abcabc"), S("bc"), I(2)}, "Long 0"},
        {"InStrRev", {S("h\xC3\xA9llo w\xC3\xB6rld"), S("\xC3\xB6")}, "Long 8"},
        {"InStrRev", {S("ABC"), S("b"), I(-1), I(1)}, "Long 2"},
        {"Replace", {S("a-b-c"), S("-"), S("+")}, "String \"a+b+c\""},
        {"Replace", {S("aAa"), S("a"), S("x"), I(1), I(-1), I(1)}, "String \"xxx\""},
        {"Replace", {S("aAa"), S("a"), S("xy")}, "String \"xyAxy\""},
        {"Replace", {S("abcabc"), S("a"), S("x"), I(3)}, "String \"cxbc\""},
        {"Replace", {S("aaa"), S("a"), S("b"), I(1), I(2)}, "String \"bba\""},
        {"Replace", {S("h\xC3\xA9llo"), S("\xC3\xA9"), S("e")}, "String \"hello\""},
        {"Replace", {S("abc"), S(""), S("x")}, "String \"abc\""},
        {"Split",
         {S("a,b,,c"), S(",")},
         "Array(String \"a\", String \"b\", String \"\", String \"c\")"},
        {"Split", {S("a b")}, "Array(String \"a\", String \"b\")"},
        {"Split", {S("a,b,c"), S(","), I(2)}, "Array(String \"a\", String \"b,c\")"},
        {"Split",
         {S("aXbxc"), S("x"), I(-1), I(1)},
         "Array(String \"a\", String \"b\", String \"c\")"},
        {"Split", {S("")}, "Array()"},
        {"Split", {S("abc"), S("")}, "Array(String \"abc\")"},
        {"Join", {Arr({S("a"), I(1), E()}), S("-")}, "String \"a-1-\""},
        {"Join", {Arr({S("a"), S("b")})}, "String \"a b\""},
        {"Join", {Arr({})}, "String \"\""},
        {"UCase", {S("h\xC3\xA9llo")}, "String \"H\xC3\x89LLO\""},
        {"LCase",
         {S("\xC3\x80"
            "BC")},
         "String \"\xC3\xA0"
         "bc\""},
        {"UCase", {I(1)}, "String \"1\""},
        {"Trim", {S("  a b  ")}, "String \"a b\""},
        {"LTrim", {S("  a b  ")}, "String \"a b  \""},
        {"RTrim", {S("  a b  ")}, "String \"  a b\""},
        {"Trim", {S("\ta ")}, "String \"\ta\""},
        {"Space", {I(3)}, "String \"   \""},
        {"String", {I(3), S("ab")}, "String \"aaa\""},
        {"String", {I(2), I(65)}, "String \"AA\""},
        {"String", {I(2), S("\xC3\xA9")}, "String \"\xC3\xA9\xC3\xA9\""},
        {"StrComp", {S("a"), S("b")}, "Integer -1"},
        {"StrComp", {S("a"), S("A")}, "Integer 1"},
        {"StrComp", {S("a"), S("A"), I(1)}, "Integer 0"},
        {"StrComp", {I(10), S("10")}, "Integer 0"},
        {"StrReverse", {S("h\xC3\xA9llo")}, "String \"oll\xC3\xA9h\""},
        {"StrReverse", {S("abc")}, "String \"cba\""},
        {"Asc", {S("A")}, "Integer 65"},
        {"Asc", {S("\xC3\xA9")}, "Integer 233"},
        {"AscW", {S("\xE2\x82\xAC")}, "Integer 8364"},
        {"AscW", {S("\xF0\x9F\x98\x80")}, "Long 128512"},
        {"Chr", {I(65)}, "String \"A\""},
        {"Chr", {I(233)}, "String \"\xC3\xA9\""},
        {"ChrW", {I(8364)}, "String \"\xE2\x82\xAC\""},
        {"ChrW", {L(128512)}, "String \"\xF0\x9F\x98\x80\""},
    });
}

// A Null argument gives a Null result here, while the Is functions answer with a Boolean. Not
// every function behaves so: StrReverse, Asc, Split, Replace and the C conversions raise error 94,
// and Left does too when its length rather than its text is Null. Those rows are in the Errors
// test.
TEST(VbBuiltinsTest, NullPropagates) {
    Check({
        {"Len", {N()}, "Null"},
        {"Left", {N(), I(1)}, "Null"},
        {"Right", {N(), I(1)}, "Null"},
        {"Mid", {N(), I(1)}, "Null"},
        {"InStr", {S("a"), N()}, "Null"},
        {"InStrRev", {N(), S("a")}, "Null"},
        {"UCase", {N()}, "Null"},
        {"LCase", {N()}, "Null"},
        {"Trim", {N()}, "Null"},
        {"LTrim", {N()}, "Null"},
        {"RTrim", {N()}, "Null"},
        {"String", {I(2), N()}, "Null"},
        {"StrComp", {N(), S("a")}, "Null"},
        {"Int", {N()}, "Null"},
        {"Fix", {N()}, "Null"},
        {"Abs", {N()}, "Null"},
        {"Sgn", {N()}, "Null"},
        {"Round", {N()}, "Null"},
        {"Hex", {N()}, "Null"},
        {"Year", {N()}, "Null"},
        {"Weekday", {N()}, "Null"},
        {"DateAdd", {S("d"), I(1), N()}, "Null"},
        {"DateDiff", {S("d"), N(), Dt(2027, 1, 4)}, "Null"},
        {"IsNull", {N()}, "Boolean True"},
        {"IsNumeric", {N()}, "Boolean False"},
        {"IsEmpty", {N()}, "Boolean False"},
        {"IsDate", {N()}, "Boolean False"},
    });
}

// Conversions and Round send an exact half to the even neighbour: CInt turns 2.5 into 2 and "3.5"
// into 4. Int goes down and Fix goes toward zero, so -2.5 gives -3 and -2. The result type matters
// too: Int of a Date stays a Date, and Abs of -32768 becomes a Long because 32768 doesn't fit an
// Integer.
TEST(VbBuiltinsTest, ConversionsAndMath) {
    // Round works on the decimal value as written: 2.675 is stored slightly below the half, yet
    // two places must give 2.68. Hex and Oct use the width of the argument's type, so -1 is FFFF
    // as an Integer and FFFFFFFF as a Long. Hex of 10.5 first rounds to the even 10 and gives A.
    Check({
        {"CStr", {D(0.1 + 0.2)}, "String \"0.3\""},
        {"CStr", {Dt(2027, 1, 4)}, "String \"1/4/2027\""},
        {"CInt", {D(2.5)}, "Integer 2"},
        {"CInt", {S("3.5")}, "Integer 4"},
        {"CLng", {D(-2.5)}, "Long -2"},
        {"CDbl", {S("1.5")}, "Double 1.5"},
        {"CBool", {I(0)}, "Boolean False"},
        {"CBool", {S("true")}, "Boolean True"},
        {"CByte", {D(254.5)}, "Byte 254"},
        {"CDate", {S("1/4/2027")}, "Date 1/4/2027"},
        {"Int", {D(-2.5)}, "Double -3"},
        {"Fix", {D(-2.5)}, "Double -2"},
        {"Int", {I(5)}, "Integer 5"},
        {"Int", {S("2.7")}, "Double 2"},
        {"Int", {Dt(2027, 1, 4, 15)}, "Date 1/4/2027"},
        {"Abs", {I(-32768)}, "Long 32768"},
        {"Abs", {D(-1.5)}, "Double 1.5"},
        {"Abs", {E()}, "Integer 0"},
        {"Sgn", {D(-0.5)}, "Integer -1"},
        {"Sgn", {I(0)}, "Integer 0"},
        {"Sgn", {L(7)}, "Integer 1"},
        {"Round", {D(2.5)}, "Double 2"},
        {"Round", {D(3.5)}, "Double 4"},
        {"Round", {D(-2.5)}, "Double -2"},
        {"Round", {D(2.345), I(2)}, "Double 2.34"},
        {"Round", {D(1.2345678), I(3)}, "Double 1.235"},
        {"Round", {D(0.125), I(2)}, "Double 0.12"},
        {"Round", {D(2.675), I(2)}, "Double 2.68"},
        {"Round", {D(2.3449), I(2)}, "Double 2.34"},
        {"Round", {D(0.375), I(2)}, "Double 0.38"},
        {"Round", {D(-1.5), I(0)}, "Double -2"},
        {"Round", {I(7)}, "Integer 7"},
        {"Sqr", {I(16)}, "Double 4"},
        {"Exp", {I(0)}, "Double 1"},
        {"Log", {D(std::exp(2.0))}, "Double 2"},
        {"Sin", {I(0)}, "Double 0"},
        {"Cos", {I(0)}, "Double 1"},
        {"Tan", {I(0)}, "Double 0"},
        {"Atn", {I(1)}, "Double 0.785398163397448"},
        {"Hex", {I(255)}, "String \"FF\""},
        {"Hex", {I(-1)}, "String \"FFFF\""},
        {"Hex", {L(-1)}, "String \"FFFFFFFF\""},
        {"Hex", {D(10.5)}, "String \"A\""},
        {"Oct", {I(8)}, "String \"10\""},
        {"Oct", {I(-1)}, "String \"177777\""},
    });
}

// IsNumeric accepts Empty, Booleans and text with spaces around the number or an exponent, but not
// a Date. IsDate likewise refuses a plain number, although dates are held as a count of days.
TEST(VbBuiltinsTest, Inspection) {
    // Made once, outside the table, because the list of kinds below needs a real object whose
    // class name can be asked for.
    Value dictionary = CreateObject("Scripting.Dictionary");
    Check({
        {"IsNumeric", {S(" 12 ")}, "Boolean True"},
        {"IsNumeric", {S("1e3")}, "Boolean True"},
        {"IsNumeric", {S("abc")}, "Boolean False"},
        {"IsNumeric", {E()}, "Boolean True"},
        {"IsNumeric", {B(true)}, "Boolean True"},
        {"IsNumeric", {Dt(2027, 1, 4)}, "Boolean False"},
        {"IsEmpty", {E()}, "Boolean True"},
        {"IsEmpty", {S("")}, "Boolean False"},
        {"IsArray", {Arr({})}, "Boolean True"},
        {"IsObject", {Value::Nothing()}, "Boolean True"},
        {"IsObject", {I(1)}, "Boolean False"},
        {"IsDate", {S("1/4/2027")}, "Boolean True"},
        {"IsDate", {S("x")}, "Boolean False"},
        {"IsDate", {Dt(2027, 1, 4)}, "Boolean True"},
        {"IsDate", {I(1)}, "Boolean False"},
    });
    // A value with the answers of both VarType and TypeName. The two can disagree in detail:
    // Nothing and a dictionary are both type 9, but their names differ.
    struct Kind {
        Value value;
        int varType;
        const char* typeName;
    };
    // The array's 8204 is the array flag 8192 plus 12 for Variant elements.
    const Kind kinds[] = {
        {E(), 0, "Empty"},
        {N(), 1, "Null"},
        {I(1), 2, "Integer"},
        {L(1), 3, "Long"},
        {D(1), 5, "Double"},
        {Dt(2027, 1, 4), 7, "Date"},
        {S("a"), 8, "String"},
        {Value::Nothing(), 9, "Nothing"},
        {dictionary, 9, "Dictionary"},
        {B(true), 11, "Boolean"},
        {Y(1), 17, "Byte"},
        {Arr({}), 8204, "Variant()"},
    };
    for (const Kind& k : kinds) {
        // VarType itself answers with an Integer, whatever type it is asked about.
        EXPECT_EQ(Show(Call("VarType", {k.value})), "Integer " + std::to_string(k.varType))
            << k.typeName;
        EXPECT_EQ(Show(Call("TypeName", {k.value})), std::string("String \"") + k.typeName + "\"");
    }
}

// Bounds are Long and start at 0, so an empty array has the upper bound -1. Filter keeps the
// matching items in order, or with False those that don't match, and returns an empty array rather
// than an error when nothing is left.
TEST(VbBuiltinsTest, Arrays) {
    auto grid = std::make_shared<VbArray>();
    // Holds the last index of each dimension, not its size. With indexes from 0, {1, 4} means 2 by
    // 5, which is why ten items are made below. UBound must then give 1 for dimension 1 and 4 for
    // dimension 2.
    grid->upper = {1, 4};
    grid->items.resize(10);
    // The capital B stays in the result, and "AN" finds "Banana" only because that row asks for a
    // text comparison.
    Value fruit = Arr({S("apple"), S("Banana"), S("cherry")});
    Check({
        {"Array", {I(1), S("a")}, "Array(Integer 1, String \"a\")"},
        {"Array", {}, "Array()"},
        {"UBound", {Arr({I(1), I(2), I(3)})}, "Long 2"},
        {"UBound", {Arr({})}, "Long -1"},
        {"LBound", {Arr({I(1)})}, "Long 0"},
        {"UBound", {Value(grid), I(2)}, "Long 4"},
        {"UBound", {Value(grid), I(1)}, "Long 1"},
        {"Filter", {fruit, S("an")}, "Array(String \"Banana\")"},
        {"Filter", {fruit, S("an"), B(false)}, "Array(String \"apple\", String \"cherry\")"},
        {"Filter", {fruit, S("AN"), B(true), I(1)}, "Array(String \"Banana\")"},
        {"Filter", {fruit, S("x")}, "Array()"},
    });
}

// DateAdd by months or years stops at the last day of a shorter month: January 31 plus one month
// is February 28. DateSerial instead carries over: month 13 is January of the next year, and day 0
// is the last day of the month before. Two-digit years are completed, 27 to 2027 and 99 to 1999.
TEST(VbBuiltinsTest, Dates) {
    Value when = Dt(2027, 1, 4, 15, 4, 5);  // a Monday
    // DateDiff counts the boundaries crossed, not the time elapsed: 1:59 to 2:00 is one hour. "ww"
    // counts Sundays, so Saturday January 2 to Sunday January 3 is 1, while "w" counts whole
    // weeks, so the 13 days from January 1 to 14 are also 1. TimeSerial with 25 hours passes day
    // 0, so its date is shown as well.
    Check({
        {"Year", {when}, "Integer 2027"},
        {"Month", {when}, "Integer 1"},
        {"Day", {when}, "Integer 4"},
        {"Hour", {when}, "Integer 15"},
        {"Minute", {when}, "Integer 4"},
        {"Second", {when}, "Integer 5"},
        {"Year", {S("1/4/2027")}, "Integer 2027"},
        {"Weekday", {when}, "Integer 2"},
        {"Weekday", {when, I(2)}, "Integer 1"},
        {"DateAdd", {S("m"), I(1), Dt(2027, 1, 31)}, "Date 2/28/2027"},
        {"DateAdd", {S("yyyy"), I(1), Dt(2028, 2, 29)}, "Date 2/28/2029"},
        {"DateAdd", {S("q"), I(1), Dt(2027, 1, 4)}, "Date 4/4/2027"},
        {"DateAdd", {S("M"), I(-13), Dt(2027, 1, 4)}, "Date 12/4/2025"},
        {"DateAdd", {S("d"), I(-4), Dt(2027, 1, 4)}, "Date 12/31/2026"},
        {"DateAdd", {S("y"), I(1), Dt(2027, 1, 4)}, "Date 1/5/2027"},
        {"DateAdd", {S("ww"), I(2), Dt(2027, 1, 4)}, "Date 1/18/2027"},
        {"DateAdd", {S("h"), I(10), Dt(2027, 1, 4, 15)}, "Date 1/5/2027 1:00:00 AM"},
        {"DateAdd", {S("n"), I(90), Dt(2027, 1, 4)}, "Date 1/4/2027 1:30:00 AM"},
        {"DateAdd", {S("s"), I(-1), Dt(2027, 1, 4)}, "Date 1/3/2027 11:59:59 PM"},
        {"DateAdd", {S("m"), I(1), when}, "Date 2/4/2027 3:04:05 PM"},
        {"DateDiff", {S("d"), Dt(2027, 1, 1), Dt(2027, 1, 4)}, "Long 3"},
        {"DateDiff", {S("d"), Dt(2027, 1, 4), Dt(2027, 1, 1, 23)}, "Long -3"},
        {"DateDiff", {S("yyyy"), Dt(2026, 12, 31), Dt(2027, 1, 1)}, "Long 1"},
        {"DateDiff", {S("q"), Dt(2027, 3, 31), Dt(2027, 4, 1)}, "Long 1"},
        {"DateDiff", {S("m"), Dt(2027, 1, 31), Dt(2027, 2, 1)}, "Long 1"},
        {"DateDiff", {S("h"), Dt(2027, 1, 4, 1, 59), Dt(2027, 1, 4, 2)}, "Long 1"},
        {"DateDiff", {S("n"), Dt(2027, 1, 4, 1, 59, 59), Dt(2027, 1, 4, 2)}, "Long 1"},
        {"DateDiff", {S("s"), Dt(2027, 1, 4), Dt(2027, 1, 5)}, "Long 86400"},
        {"DateDiff", {S("ww"), Dt(2027, 1, 2), Dt(2027, 1, 3)}, "Long 1"},
        {"DateDiff", {S("w"), Dt(2027, 1, 1), Dt(2027, 1, 14)}, "Long 1"},
        {"DateDiff", {S("d"), Dt(1899, 12, 29, 6), Dt(1899, 12, 30, 6)}, "Long 1"},
        {"DateSerial", {I(2027), I(1), I(4)}, "Date 1/4/2027"},
        {"DateSerial", {I(2027), I(13), I(1)}, "Date 1/1/2028"},
        {"DateSerial", {I(2027), I(3), I(0)}, "Date 2/28/2027"},
        {"DateSerial", {I(27), I(1), I(4)}, "Date 1/4/2027"},
        {"DateSerial", {I(99), I(1), I(1)}, "Date 1/1/1999"},
        {"TimeSerial", {I(15), I(4), I(5)}, "Date 3:04:05 PM"},
        {"TimeSerial", {I(0), I(90), I(0)}, "Date 1:30:00 AM"},
        {"TimeSerial", {I(25), I(0), I(0)}, "Date 12/31/1899 1:00:00 AM"},
        {"DateValue", {S("1/4/2027 3:04 PM")}, "Date 1/4/2027"},
        {"TimeValue", {S("1/4/2027 3:04 PM")}, "Date 3:04:00 PM"},
        {"MonthName", {I(1)}, "String \"January\""},
        {"MonthName", {I(2), B(true)}, "String \"Feb\""},
        {"WeekdayName", {I(2)}, "String \"Monday\""},
        {"WeekdayName", {I(1), B(true), I(2)}, "String \"Mon\""},
        {"FormatDateTime", {when}, "String \"1/4/2027 3:04:05 PM\""},
        {"FormatDateTime", {when, I(1)}, "String \"Monday, January 04, 2027\""},
        {"FormatDateTime", {when, I(2)}, "String \"1/4/2027\""},
        {"FormatDateTime", {when, I(3)}, "String \"3:04:05 PM\""},
        {"FormatDateTime", {when, I(4)}, "String \"15:04\""},
    });
    // The clock: only what holds whenever the test runs.
    double now = std::get<VbDate>(Call("Now", {}).data()).days;
    double today = std::get<VbDate>(Call("Date", {}).data()).days;
    double time = std::get<VbDate>(Call("Time", {}).data()).days;
    double timer = std::get<double>(Call("Timer", {}).data());
    // A floor only: it catches days counted from a wrong starting point without tying the test to
    // a particular date.
    EXPECT_GE(now, DayNumber(2024, 1, 1));
    // The three values come from separate calls, so midnight may fall between them. If it passes
    // after Date but before Time, Now has a fraction near 1 and Time one near 0, and the
    // difference comes close to a whole day.
    EXPECT_LE(std::fabs(now - today - time), 1.0);
    // Date must have no time part, and Time below must have no day part.
    EXPECT_EQ(today, std::floor(today));
    EXPECT_GE(time, 0);
    EXPECT_LT(time, 1);
    EXPECT_GE(timer, 0);
    // Timer counts seconds since midnight, so it stays below the 86400 seconds of a day.
    EXPECT_LT(timer, 86400);
}

// Halves go away from zero here, unlike in Round: 0.125 gives 0.13 where Round gives 0.12. The
// arguments after the digits are the leading zero, parentheses for negatives and digit grouping,
// each -1 for yes, 0 for no and -2 for the default.
TEST(VbBuiltinsTest, FormatNumber) {
    // A digit count of -1 means the default of two places. Rounding can lengthen the whole part,
    // as when 999.996 becomes 1,000.00 and gains a separator. The 1e20 row is beyond a 64-bit
    // integer, so the digits can't be taken from one.
    Check({
        {"FormatNumber", {D(1234.567)}, "String \"1,234.57\""},
        {"FormatNumber", {D(1234.5), I(0)}, "String \"1,235\""},
        {"FormatNumber", {D(0.5), I(2), I(0)}, "String \".50\""},
        {"FormatNumber", {D(-1234.5), I(1), I(-1), I(-1)}, "String \"(1,234.5)\""},
        {"FormatNumber", {D(-1234.5), I(1)}, "String \"-1,234.5\""},
        {"FormatNumber", {L(1234567), I(0), I(-2), I(-2), I(0)}, "String \"1234567\""},
        {"FormatNumber", {D(2.345), I(2)}, "String \"2.35\""},
        {"FormatNumber", {D(0.125)}, "String \"0.13\""},
        {"FormatNumber", {D(999.996)}, "String \"1,000.00\""},
        {"FormatNumber", {D(1e20), I(0)}, "String \"100,000,000,000,000,000,000\""},
        {"FormatNumber", {D(0.000123), I(5)}, "String \"0.00012\""},
        {"FormatNumber", {S("12"), I(1)}, "String \"12.0\""},
        {"FormatNumber", {I(100), I(-1)}, "String \"100.00\""},
        {"FormatPercent", {D(0.256), I(1)}, "String \"25.6%\""},
    });
}

// The numbers are VBScript's own: 5 is an invalid argument, 6 overflow, 9 a subscript out of
// range, 13 a type mismatch, 94 an invalid use of Null and 429 an object that can't be created.
// Every row passes a number of arguments that the function accepts, since Call would report it
// otherwise, so the error must come from the values.
TEST(VbBuiltinsTest, Errors) {
    // Like Case, but with the error number in place of the result text.
    struct ErrorCase {
        const char* name;
        std::vector<Value> args;
        int number;
    };
    const ErrorCase cases[] = {
        {"Mid", {S("abc"), I(0)}, 5},
        {"Mid", {S("abc"), I(1), I(-1)}, 5},
        {"Left", {S("a"), I(-1)}, 5},
        {"Left", {S("a"), S("x")}, 13},
        {"Left", {S("a"), N()}, 94},
        {"InStr", {I(0), S("a"), S("b")}, 5},
        {"InStr", {I(1), S("a"), S("b"), I(2)}, 5},
        {"InStrRev", {S("a"), S("b"), I(0)}, 5},
        {"Replace", {N(), S("a"), S("b")}, 94},
        {"Replace", {S("a"), S("a"), S("b"), I(0)}, 5},
        {"Split", {S("a"), S(","), I(-2)}, 5},
        {"Split", {N()}, 94},
        {"Join", {S("abc")}, 13},
        {"Space", {I(-1)}, 5},
        {"String", {I(-1), S("a")}, 5},
        {"String", {I(2), S("")}, 5},
        {"StrReverse", {N()}, 94},
        {"Asc", {S("")}, 5},
        {"Asc", {N()}, 94},
        {"Chr", {I(-1)}, 5},
        {"ChrW", {L(0xD800)}, 5},
        {"CStr", {N()}, 94},
        {"CInt", {S("x")}, 13},
        {"CInt", {D(32768)}, 6},
        {"CLng", {N()}, 94},
        {"CByte", {I(256)}, 6},
        {"CDate", {S("x")}, 13},
        {"CBool", {S("maybe")}, 13},
        {"CBool", {N()}, 94},
        {"Sqr", {I(-1)}, 5},
        {"Sqr", {N()}, 94},
        {"Log", {I(0)}, 5},
        {"Exp", {I(1000)}, 6},
        {"Hex", {S("x")}, 13},
        {"UBound", {S("a")}, 13},
        {"UBound", {Arr({I(1)}), I(2)}, 9},
        {"LBound", {Arr({I(1)}), I(0)}, 9},
        {"Round", {D(1.5), I(-1)}, 5},
        {"Filter", {S("a"), S("a")}, 13},
        {"Year", {S("x")}, 13},
        {"Weekday", {Dt(2027, 1, 4), I(8)}, 5},
        {"DateAdd", {S("x"), I(1), Dt(2027, 1, 4)}, 5},
        {"DateAdd", {S("yyyy"), L(100000), Dt(2027, 1, 4)}, 5},
        {"DateDiff", {S("z"), Dt(2027, 1, 4), Dt(2027, 1, 4)}, 5},
        {"DateSerial", {L(10000), I(1), I(1)}, 5},
        {"DateSerial", {N(), I(1), I(1)}, 94},
        {"MonthName", {I(13)}, 5},
        {"FormatNumber", {S("x")}, 13},
        {"FormatNumber", {D(1), I(-3)}, 5},
        {"FormatDateTime", {Dt(2027, 1, 4), I(5)}, 5},
        {"MsgBox", {S("hi")}, 5},
        {"InputBox", {S("hi")}, 5},
        {"CreateObject", {S("Scripting.FileSystemObject")}, 429},
    };
    for (const ErrorCase& c : cases) {
        std::vector<Value> args = c.args;
        // The call is wrapped in a lambda so that it runs inside ErrorOf, which hands back the
        // number to compare.
        EXPECT_EQ(ErrorOf([&] { Call(c.name, args); }), c.number) << c.name;
    }
}

// Functions and constants are found in any letter case, and the function entry keeps its own
// spelling.
TEST(VbBuiltinsTest, LookupAndConstants) {
    const BuiltinFunction* f = FindBuiltin("instrrev");
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name, "InStrRev");
    // An unknown name gives a null pointer, not an error; Call depends on this.
    EXPECT_EQ(FindBuiltin("NoSuchFunction"), nullptr);

    struct ConstantCase {
        const char* name;
        const char* expected;
    };
    // Most constants are Integer. vbObjectError is a Long because its value is far outside the
    // 16-bit range.
    const ConstantCase cases[] = {
        {"vbCrLf", "String \"\r\n\""},
        {"VBNEWLINE", "String \"\r\n\""},
        {"vbTab", "String \"\t\""},
        {"vbNullString", "String \"\""},
        {"vbTextCompare", "Integer 1"},
        {"vbYesNo", "Integer 4"},
        {"vbNo", "Integer 7"},
        {"vbString", "Integer 8"},
        {"vbByte", "Integer 17"},
        {"vbArray", "Integer 8192"},
        {"vbSaturday", "Integer 7"},
        {"vbShortTime", "Integer 4"},
        {"vbTrue", "Integer -1"},
        {"vbUseDefault", "Integer -2"},
        {"vbObjectError", "Long -2147221504"},
    };
    for (const ConstantCase& c : cases) {
        std::optional<Value> value = FindConstant(c.name);
        // Stops the test here, since reading an empty optional below would be undefined.
        ASSERT_TRUE(value.has_value()) << c.name;
        EXPECT_EQ(Show(*value), c.expected) << c.name;
    }
    // Built with an explicit length, because a literal "\0" converted to std::string would end at
    // the zero byte and compare as empty.
    EXPECT_EQ(*FindConstant("vbNullChar")->String(), std::string(1, '\0'));
    EXPECT_FALSE(FindConstant("vbNoSuchThing").has_value());
}

TEST(VbBuiltinsTest, RndRepeatsVbScriptSequence) {
    // Shared by the four calls that follow, because each Rnd moves the seed on for the next. With
    // a new context per call, the first number would come back every time.
    BuiltinContext context;
    // A fresh VBScript run starts its sequence with these.
    const double expected[] = {0.7055475, 0.533424, 0.5795186};
    for (double e : expected) {
        // The expected numbers are written to seven places, so they are compared with a tolerance.
        EXPECT_NEAR(ToDouble(Call("Rnd", {}, &context)), e, 1e-6);
    }
    // An argument of 0 gives the last number again without moving on, so the third one is
    // expected.
    EXPECT_NEAR(ToDouble(Call("Rnd", {I(0)}, &context)), expected[2], 1e-6);

    BuiltinContext a;
    BuiltinContext b;
    b.seed = 12345;
    // A negative argument sets the sequence from that argument alone. The two contexts start from
    // different seeds and must still agree, exactly and for the next thousand numbers.
    EXPECT_EQ(ToDouble(Call("Rnd", {I(-3)}, &a)), ToDouble(Call("Rnd", {I(-3)}, &b)));
    for (int i = 0; i < 1000; ++i) {
        double r = ToDouble(Call("Rnd", {}, &a));
        // The range includes 0 but not 1, so a script's Int(Rnd * n) stays below n.
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 1);
        ASSERT_EQ(r, ToDouble(Call("Rnd", {}, &b)));
    }
    std::uint32_t before = a.seed;
    // An explicit argument keeps this independent of the clock. Only a change of the seed is
    // checked, not its new value.
    Call("Randomize", {I(7)}, &a);
    EXPECT_NE(a.seed, before);
}

// Answers the script's dialogs without showing any and writes down what was asked. Parts are
// joined with "|" and each dialog ends with ";", so the log shows the order of the calls and which
// defaults were filled in.
class RecordingUser : public VbUser {
  public:
    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override {
        log += prompt + "|" + std::to_string(buttons) + "|" + title + ";";
        // The code of the Yes button, one below vbNo. It should reach the script unchanged as an
        // Integer.
        return 6;
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
        log += prompt + "|" + title + "|" + defaultText + ";";
        return answer;
    }
    std::string log;
    // What InputBox returns. While it holds no value, the script gets an empty string.
    std::optional<std::string> answer;
};

TEST(VbBuiltinsTest, UserDialogs) {
    // The context holds only a pointer to this object, so it has to stay alive for all the calls
    // below.
    RecordingUser user;
    BuiltinContext context;
    context.user = &user;
    EXPECT_EQ(Show(Call("MsgBox", {S("Hi"), I(4 + 32), S("Ask")}, &context)), "Integer 6");
    // The prompt is a number and must arrive as the text "5", with buttons 0 and an empty title
    // filled in.
    EXPECT_EQ(Show(Call("MsgBox", {I(5)}, &context)), "Integer 6");
    user.answer = "typed";
    EXPECT_EQ(Show(Call("InputBox", {S("Name?"), S("T"), S("x")}, &context)), "String \"typed\"");
    user.answer.reset();
    EXPECT_EQ(Show(Call("InputBox", {S("Name?")}, &context)), "String \"\"");
    // Checked once at the end, so a missing, repeated or reordered dialog shows up too. The first
    // entry has 36 because 4 + 32 was passed.
    EXPECT_EQ(user.log, "Hi|36|Ask;5|0|;Name?|T|x;Name?||;");
}

// ---- Scripting.Dictionary through its members, as a script reaches it ----

Value Member(const Value& object, std::string_view name, InvokeKind kind,
             std::vector<Value> args = {}) {
    // Expects a value that holds an object; ObjectRef gives a pointer to the reference, hence the
    // two dereferences.
    VbObject& target = **object.ObjectRef();
    int id = target.FindMember(name);
    // Not fatal, so after an unknown name the call goes on with -1, which Invoke takes as the
    // default member.
    EXPECT_NE(id, -1) << name;
    return target.Invoke(id, kind, args);
}
Value Get(const Value& d, std::string_view name, std::vector<Value> args = {}) {
    return Member(d, name, InvokeKind::Get, std::move(args));
}
// Calls a method and drops its result.
void Do(const Value& d, std::string_view name, std::vector<Value> args) {
    Member(d, name, InvokeKind::Call, std::move(args));
}
// Assigns to a property. The new value comes last, after any index: {"c", 3} sets the item "c" to
// 3, and {1} alone sets a property without an index.
void Put(const Value& d, std::string_view name, std::vector<Value> args) {
    Member(d, name, InvokeKind::Put, std::move(args));
}

// One dictionary is carried through the whole test, so each step depends on the keys the earlier
// ones left.
TEST(VbDictionaryTest, KeysItemsAndOrder) {
    Value d = Call("CreateObject", {S("scripting.DICTIONARY")});
    EXPECT_EQ(Show(d), "Object Dictionary");
    Do(d, "Add", {S("b"), I(1)});
    // Member names are found in any letter case as well.
    Do(d, "add", {I(1), S("one")});
    Do(d, "Add", {S("1"), S("text one")});
    Do(d, "Add", {Dt(2027, 1, 4), B(true)});
    EXPECT_EQ(Show(Get(d, "Count")), "Long 4");
    // Numbers match by value whatever their type; text never matches a number.
    EXPECT_EQ(Show(Get(d, "Item", {D(1.0)})), "String \"one\"");
    EXPECT_EQ(Show(Get(d, "Item", {L(1)})), "String \"one\"");
    EXPECT_EQ(Show(Get(d, "Item", {S("1")})), "String \"text one\"");
    // Keys are case-sensitive by default. Exists must not add the key it asks for, unlike reading
    // Item below.
    EXPECT_EQ(Show(Get(d, "Exists", {S("B")})), "Boolean False");
    // A Byte 1 is the same key as the Integer 1 already there, so this is a duplicate. The failed
    // Add must leave nothing behind, or the count of 5 below would be off.
    EXPECT_EQ(ErrorOf([&] { Do(d, "Add", {Y(1), E()}); }), 457);

    // Reading a missing key adds it with Empty.
    EXPECT_EQ(Show(Get(d, "Item", {S("new")})), "Empty");
    EXPECT_EQ(Show(Get(d, "Count")), "Long 5");
    // The default member is Item.
    std::vector<Value> put = {S("b"), S("changed")};
    (*d.ObjectRef())->Invoke(-1, InvokeKind::Put, put);
    std::vector<Value> key = {S("b")};
    EXPECT_EQ(Show((*d.ObjectRef())->Invoke(-1, InvokeKind::Get, key)), "String \"changed\"");
    // Assigning to a missing key adds it, at the end.
    Put(d, "Item", {S("c"), I(3)});

    // Removes the numeric key only; the text "1" stays, as the list below shows.
    Do(d, "Remove", {I(1)});
    // A renamed key keeps its place and its item: "renamed" still comes before "c", with the Empty
    // that reading "new" stored.
    Put(d, "Key", {S("new"), S("renamed")});
    EXPECT_EQ(Show(Get(d, "Keys")),
              "Array(String \"b\", String \"1\", Date 1/4/2027, String \"renamed\", String \"c\")");
    EXPECT_EQ(Show(Get(d, "Items")),
              "Array(String \"changed\", String \"text one\", Boolean True, Empty, Integer 3)");

    // The action is kept as a function so that it runs later, inside ErrorOf, and not while the
    // table is built.
    struct Failure {
        const char* what;
        std::function<void()> run;
        int number;
    };
    // 32811 is a missing key, 457 a key already in use, 450 a wrong number of arguments and 438 a
    // member or use the object doesn't support. CompareMode is refused while there are keys, since
    // they were matched under the old mode.
    const Failure failures[] = {
        {"Remove missing", [&] { Do(d, "Remove", {S("nope")}); }, 32811},
        {"rename missing",
         [&] {
             Put(d, "Key", {S("nope"), S("x")});
         },
         32811},
        {"rename onto a key",
         [&] {
             Put(d, "Key", {S("b"), S("c")});
         },
         457},
        {"CompareMode while full", [&] { Put(d, "CompareMode", {I(1)}); }, 5},
        {"array key",
         [&] {
             Do(d, "Add", {Arr({}), I(1)});
         },
         13},
        {"argument count", [&] { Do(d, "Add", {S("x")}); }, 450},
        {"as a plain value", [&] { Dereference(d); }, 438},
        {"unknown member", [&] { (*d.ObjectRef())->Invoke(99, InvokeKind::Get, {}); }, 438},
    };
    for (const Failure& f : failures) {
        EXPECT_EQ(ErrorOf(f.run), f.number) << f.what;
    }
    EXPECT_EQ((*d.ObjectRef())->FindMember("NoSuch"), -1);

    Do(d, "RemoveAll", {});
    EXPECT_EQ(Show(Get(d, "Count")), "Long 0");
    // With no keys left, Keys still gives an array, an empty one.
    EXPECT_EQ(Show(Call("UBound", {Get(d, "Keys")})), "Long -1");
}

TEST(VbDictionaryTest, TextCompareAndObjectKeys) {
    Value d = CreateObject("Scripting.Dictionary");
    EXPECT_EQ(Show(Get(d, "CompareMode")), "Long 0");
    // Has to come before the first Add, because the mode can't change once there are keys.
    Put(d, "CompareMode", {I(1)});
    Do(d, "Add", {S("Key"), I(1)});
    Do(d, "Add", {S("\xC3\x89t\xC3\xA9"), I(2)});
    EXPECT_EQ(Show(Get(d, "Exists", {S("KEY")})), "Boolean True");
    // Case is ignored beyond ASCII too: the accented letters match with their cases swapped.
    EXPECT_EQ(Show(Get(d, "Item", {S("\xC3\xA9T\xC3\x89")})), "Integer 2");
    EXPECT_EQ(ErrorOf([&] { Do(d, "Add", {S("key"), I(3)}); }), 457);
    // The list shows each key as it was first added, not as it was later looked up.
    EXPECT_EQ(Show(Get(d, "Keys")), "Array(String \"Key\", String \"\xC3\x89t\xC3\xA9\")");

    // Objects as keys match by identity. Both dictionaries used as keys are empty and alike, yet
    // each finds its own item, and Nothing is a valid key of its own.
    Value objects = CreateObject("Scripting.Dictionary");
    Value a = CreateObject("Scripting.Dictionary");
    Value b = CreateObject("Scripting.Dictionary");
    Do(objects, "Add", {a, I(1)});
    Do(objects, "Add", {b, I(2)});
    Do(objects, "Add", {Value::Nothing(), I(3)});
    EXPECT_EQ(Show(Get(objects, "Item", {b})), "Integer 2");
    EXPECT_EQ(Show(Get(objects, "Item", {Value::Nothing()})), "Integer 3");
    // The key belongs to the class, so two separate dictionaries share it.
    EXPECT_EQ((*a.ObjectRef())->ClassKey(), (*b.ObjectRef())->ClassKey());
}

// Uses VbDictionary directly, without member lookup, to run hundreds of thousands of operations.
TEST(VbDictionaryTest, ManyKeysKeepOrderThroughRemovals) {
    VbDictionary d;
    constexpr int kCount = 200000;
    for (int i = 0; i < kCount; ++i) {
        d.Add(Value(static_cast<std::int32_t>(i)), Value("v" + std::to_string(i)));
    }
    // Remove every key but those divisible by 7, so holes get compacted along the way.
    for (int i = 0; i < kCount; ++i) {
        if (i % 7 != 0) {
            // The keys were added as 32-bit integers and are removed as doubles, so both types
            // must lead to the same entry.
            d.Remove(Value(static_cast<double>(i)));
        }
    }
    // The multiples of 7 from 0 up, rounded up: 200006 / 7 gives 28572, the last being 199997.
    ASSERT_EQ(d.Count(), (kCount + 6) / 7);
    // Kept in a variable because the reference below points into the array it holds.
    Value keys = d.Keys();
    const VbArray& array = **keys.ArrayRef();
    for (std::size_t k = 0; k < array.items.size(); ++k) {
        // The k-th key left must be 7k, which checks the order as well as the content.
        ASSERT_EQ(ToLong(array.items[k]), static_cast<std::int32_t>(k * 7));
    }
    for (int i = 0; i < kCount; ++i) {
        // Checks both ways: removed keys must stay gone, and the others must still be found after
        // their entries have moved.
        ASSERT_EQ(d.Exists(Value(static_cast<double>(i))), i % 7 == 0) << i;
    }
    for (int i = 0; i < kCount; i += 7) {
        ASSERT_EQ(*d.Item(Value(static_cast<std::int32_t>(i))).String(), "v" + std::to_string(i));
    }
    // Key 1 was removed above. Added again, it belongs at the end and not in its old place.
    d.Add(Value(static_cast<std::int32_t>(1)), Value("back"));
    EXPECT_EQ(ToString(d.Keys().ArrayRef()->get()->items.back()), "1");
}

TEST(VbDictionaryTest, ChurnReusesRoom) {
    // A sliding window of keys, and a key renamed over and over: the table must neither fill
    // with removed slots nor lose order.
    VbDictionary d;
    // With text comparison, the different spellings in the loop must all reach the same keys.
    d.SetCompareMode(1);
    d.Add(Value("Name0"), Value("renamed"));
    for (int i = 0; i < 100000; ++i) {
        d.Add(Value("k" + std::to_string(i)), Value(static_cast<std::int32_t>(i)));
        if (i >= 3) {
            // Drops the key added three rounds earlier: at i = 3 it removes k0 and leaves k1, k2
            // and k3.
            d.Remove(Value("K" + std::to_string(i - 3)));
        }
        // Each round renames the result of the round before, written in the other case: "name1"
        // finds the "NAME1" made when i was 0.
        d.RenameKey(Value("name" + std::to_string(i)), Value("NAME" + std::to_string(i + 1)));
    }
    // The last three window keys and the renamed one.
    EXPECT_EQ(d.Count(), 4);
    // The renamed key was added first and is still first after 100000 renames, in the spelling of
    // the last one.
    EXPECT_EQ(Show(d.Keys()),
              "Array(String \"NAME100000\", String \"k99997\", String \"k99998\", "
              "String \"k99999\")");
    EXPECT_EQ(Show(d.Item(Value("Name100000"))), "String \"renamed\"");
}

}  // namespace
}  // namespace quodex::vb
