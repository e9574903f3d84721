/*
 * These tables pin down how script values convert, combine, compare and print, which error number
 * a bad operand raises, and how UTF-8 text is measured and cased. Most tests loop over a local
 * array of rows and stream the row's label, so a failure names its input. Results that are script
 * values go through Show, whose text gives the subtype with the value, so the right number in the
 * wrong subtype still fails. Expected failures go through ErrorOf and are compared by number. The
 * tests share no state beyond the small Holder object, which stands in where an operand must be an
 * object.
 */
#include "vbscript/vb_convert.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "vb_test_values.h"

namespace quodex::vb {
namespace {

// An object whose default member is a value, and one without a default.
class Holder : public VbObject {
  public:
    explicit Holder(Value v) : value_(std::move(v)) {}
    std::string ClassName() const override { return "Holder"; }
    // Any name gives -1, which is also the one id that Invoke answers.
    int FindMember(std::string_view) const override { return -1; }
    Value Invoke(int id, InvokeKind, std::span<Value>) override {
        // An id other than -1 raises 438, the error for a property or method the object doesn't
        // support.
        if (id != -1) {
            Throw(438);
        }
        // The stored value is copied out, so reading the default member twice gives the same
        // result.
        return value_;
    }
    // The key is the instance's own address, so two Holders have different keys although they
    // share a C++ class.
    const void* ClassKey() const override { return this; }

  private:
    Value value_;
};

// Text carries at most 15 significant digits, which is why 0.1 + 0.2 prints as 0.3. Whole numbers
// stay plain up to 999999999999999 and switch to exponent form at 1E+15. Small values depend on
// their digits: 0.00001 stays plain, while 1/30, with 15 digits after its leading zeros, becomes
// 3.33333333333333E-02. Exponents have a sign and at least two digits, and negative zero loses its
// sign.
TEST(VbConvertTest, NumberText) {
    struct Case {
        double number;
        const char* text;
    };
    const Case cases[] = {
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {1e20, "1E+20"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {0.00001, "0.00001"},
        {1.5e-7, "1.5E-07"},
        {-0.0, "0"},
        {42, "42"},
        {-7, "-7"},
        {999999999999999, "999999999999999"},
        {1e15, "1E+15"},
        {-2.5, "-2.5"},
        {123.456, "123.456"},
        {1e-300, "1E-300"},
        {1.0 / 30, "3.33333333333333E-02"},
        {2147483648.0, "2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText(c.number), c.text) << c.text;
    }
}

// The whole text must be one number. Spaces around it, or between the sign and the digits, are
// accepted, but "12abc" and "1 2" are refused. Hex wraps by size: &HFFFF fits 16 bits and reads as
// -1, &H10000 needs more and reads as 65536, and &HFFFFFFFF is -1 again as a 32-bit value. 1e999
// fails instead of becoming infinity.
TEST(VbConvertTest, ParseNumber) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12", true, 12},        {" 12 ", true, 12},       {"-1.5", true, -1.5},
        {"+3", true, 3},         {"- 3", true, -3},        {"1e3", true, 1000},
        {"1.5E-2", true, 0.015}, {".5", true, 0.5},        {"5.", true, 5},
        {"&HFF", true, 255},     {"&hffff", true, -1},     {"&H10000", true, 65536},
        {"&O17", true, 15},      {"&HFFFFFFFF", true, -1}, {"", false, 0},
        {"  ", false, 0},        {"abc", false, 0},        {"1e", false, 0},
        {"1 2", false, 0},       {"--1", false, 0},        {".", false, 0},
        {"&H", false, 0},        {"&HG", false, 0},        {"1e999", false, 0},
        {"12abc", false, 0},
    };
    for (const Case& c : cases) {
        // No row expects -99, so a parse that reports success without writing its result is
        // caught.
        double value = -99;
        EXPECT_EQ(ParseNumber(c.text, &value), c.ok) << c.text;
        // The output is compared on success alone; what a failed parse leaves in it is not pinned
        // down here.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 254.5 gives 254. A date
// converts through its day number, counted from 1899-12-30, so 6 PM on 1900-01-01 is 2.75 and
// rounds to Long 3. In the other direction 46391.5 is noon on 2027-01-04. Text for CBool may be
// True or False in any case, or a number.
TEST(VbConvertTest, Coercions) {
    struct Case {
        const char* what;
        // Each conversion returns its own C++ type; wrapping it in a Value lets one column hold
        // them all. The call waits until the loop runs it.
        std::function<Value()> convert;
        const char* expected;
    };
    const Case cases[] = {
        {"CInt 2.5", [] { return Value(ToInteger(D(2.5))); }, "Integer 2"},
        {"CInt 3.5", [] { return Value(ToInteger(D(3.5))); }, "Integer 4"},
        {"CInt -2.5", [] { return Value(ToInteger(D(-2.5))); }, "Integer -2"},
        {"CInt text", [] { return Value(ToInteger(S(" 32767 "))); }, "Integer 32767"},
        {"CLng True", [] { return Value(ToLong(B(true))); }, "Long -1"},
        {"CLng Empty", [] { return Value(ToLong(E())); }, "Long 0"},
        {"CLng hex", [] { return Value(ToLong(S("&HFF"))); }, "Long 255"},
        {"CLng date", [] { return Value(ToLong(Dt(1900, 1, 1, 18))); }, "Long 3"},
        {"CByte", [] { return Value(ToByte(D(254.5))); }, "Byte 254"},
        {"CDbl text", [] { return Value(ToDouble(S("1.5e1"))); }, "Double 15"},
        {"CDbl False", [] { return Value(ToDouble(B(false))); }, "Double 0"},
        {"CBool True text", [] { return Value(ToBool(S(" tRUE "))); }, "Boolean True"},
        {"CBool False text", [] { return Value(ToBool(S("False"))); }, "Boolean False"},
        {"CBool number text", [] { return Value(ToBool(S("2"))); }, "Boolean True"},
        {"CBool 0.1", [] { return Value(ToBool(D(0.1))); }, "Boolean True"},
        {"CBool Empty", [] { return Value(ToBool(E())); }, "Boolean False"},
        {"CStr True", [] { return Value(ToString(B(true))); }, "String \"True\""},
        {"CStr Byte", [] { return Value(ToString(Y(200))); }, "String \"200\""},
        {"CStr Empty", [] { return Value(ToString(E())); }, "String \"\""},
        {"CStr object",
         [] { return Value(ToString(Value(Value::Object(std::make_shared<Holder>(I(5)))))); },
         "String \"5\""},
        {"CDate number", [] { return Value(ToDate(D(46391.5))); }, "Date 1/4/2027 12:00:00 PM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(c.convert()), c.expected) << c.what;
    }
}

// Printing leaves out the part that says nothing: midnight drops the time, and day zero,
// 1899-12-30, drops the date. When both are zero the time is printed, as 12:00:00 AM.
TEST(VbConvertTest, DatesPrintAndParse) {
    struct Case {
        Value date;
        const char* text;
    };
    const Case printed[] = {
        {Dt(2027, 1, 4), "1/4/2027"},
        {Dt(2027, 1, 4, 15, 4, 5), "1/4/2027 3:04:05 PM"},
        {Dt(1899, 12, 30, 15, 4, 5), "3:04:05 PM"},
        {Dt(1899, 12, 30), "12:00:00 AM"},
        {Dt(1899, 12, 30, 12), "12:00:00 PM"},
        {Dt(1899, 12, 29, 6), "12/29/1899 6:00:00 AM"},
        {Dt(100, 1, 1), "1/1/100"},
        {Dt(9999, 12, 31, 23, 59, 59), "12/31/9999 11:59:59 PM"},
    };
    for (const Case& c : printed) {
        EXPECT_EQ(ToString(c.date), c.text);
    }
    // Before day zero the whole part counts days backwards, but the fraction still counts forward
    // from midnight. 6 AM on 1899-12-29 is therefore day -1 with a quarter day, stored as -1.25
    // and not as -0.75.
    EXPECT_DOUBLE_EQ(std::get<VbDate>(Dt(1899, 12, 29, 6).data()).days, -1.25);
    // 2027-01-04 is a Monday, so weekdays count from Sunday as 1.
    EXPECT_EQ(SplitDate(std::get<VbDate>(Dt(2027, 1, 4).data())).weekday, 2);

    struct Parse {
        const char* text;
        const char* printed;  // nullptr: not a date
    };
    // Slashed dates are month first, and 13/1/2027 is refused, not read as day first. Two-digit
    // years pick a century: 27 becomes 2027 and 99 becomes 1999. February 29 needs a leap year. A
    // time alone lands on day zero, so it prints without a date. A bare number such as 45000 is
    // not date text, although ToDate accepts a numeric value.
    const Parse parsed[] = {
        {"2027-01-04", "1/4/2027"},
        {"2027-01-04 15:04", "1/4/2027 3:04:00 PM"},
        {"1/4/2027 3:04:05 PM", "1/4/2027 3:04:05 PM"},
        {"1/4/27", "1/4/2027"},
        {"1/4/99", "1/4/1999"},
        {"January 4, 2027", "1/4/2027"},
        {"4 Jan 2027", "1/4/2027"},
        {"Monday, January 04, 2027", "1/4/2027"},
        {" 15:04:05 ", "3:04:05 PM"},
        {"12:30 AM", "12:30:00 AM"},
        {"3 PM", "3:00:00 PM"},
        {"2/29/2028", "2/29/2028"},
        {"2/29/2027", nullptr},
        {"13/1/2027", nullptr},
        {"25:00", nullptr},
        {"1/4/2027 x", nullptr},
        {"45000", nullptr},
        {"", nullptr},
    };
    for (const Parse& p : parsed) {
        VbDate date;
        bool ok = ParseDate(p.text, &date);
        EXPECT_EQ(ok, p.printed != nullptr) << p.text;
        // A failed EXPECT_EQ does not stop the test, so the null check keeps a row that wrongly
        // parsed from being compared with a null pointer.
        if (ok && p.printed != nullptr) {
            EXPECT_EQ(DateText(date), p.printed) << p.text;
        }
    }
}

using BinaryOp = Value (*)(const Value&, const Value&);

// A result that outgrows its subtype widens instead of failing: Integer 32767 + 1 becomes a Long,
// Long 2147483647 + 1 a Double, and Byte 1 - 2 an Integer. True counts as -1, so True + True is
// -2. Two texts are joined by +, but text with a number is added as a Double.
TEST(VbConvertTest, Arithmetic) {
    struct Case {
        const char* what;
        BinaryOp op;
        Value a;
        Value b;
        const char* expected;
    };
    const Case cases[] = {
        {"Integer+Integer", Add, I(1), I(2), "Integer 3"},
        {"Integer overflow", Add, I(32767), I(1), "Long 32768"},
        {"Long overflow", Add, L(2147483647), L(1), "Double 2147483648"},
        {"Byte+Byte", Add, Y(200), Y(55), "Byte 255"},
        {"Byte overflow", Add, Y(200), Y(56), "Integer 256"},
        {"Byte-Byte below 0", Subtract, Y(1), Y(2), "Integer -1"},
        {"Byte+Integer", Add, Y(1), I(2), "Integer 3"},
        {"Boolean+Boolean", Add, B(true), B(true), "Integer -2"},
        {"Empty+Empty", Add, E(), E(), "Integer 0"},
        {"Empty+text", Add, E(), S("ab"), "String \"ab\""},
        {"text+text", Add, S("ab"), S("cd"), "String \"abcd\""},
        {"text+number", Add, S("2"), I(3), "Double 5"},
        {"Double+Double", Add, D(0.1), D(0.2), "Double 0.3"},
        {"Integer+Double", Add, I(1), D(0.5), "Double 1.5"},
        {"Date+number", Add, Dt(2027, 1, 4), I(1), "Date 1/5/2027"},
        {"Date-Date", Subtract, Dt(2027, 1, 5), Dt(2027, 1, 4), "Double 1"},
        {"Date-number", Subtract, Dt(2027, 1, 4), D(0.25), "Date 1/3/2027 6:00:00 PM"},
        {"Integer*Integer", Multiply, I(300), I(300), "Long 90000"},
        {"Long*Long", Multiply, L(65536), L(65536), "Double 4294967296"},
        {"text*text", Multiply, S("2"), S("3"), "Double 6"},
        {"/ exact", Divide, I(6), I(3), "Double 2"},
        {"/ fraction", Divide, I(7), I(2), "Double 3.5"},
        {"\\ Integer", IntDivide, I(7), I(2), "Integer 3"},
        {"\\ rounds half up to even", IntDivide, D(7.5), I(2), "Long 4"},
        {"\\ rounds half down to even", IntDivide, D(6.5), I(2), "Long 3"},
        {"\\ Byte", IntDivide, Y(9), Y(2), "Byte 4"},
        {"Mod sign", Modulo, I(-7), I(3), "Integer -1"},
        {"Mod Double", Modulo, D(5.5), I(4), "Long 2"},
        {"^", Power, I(2), I(10), "Double 1024"},
        {"^ root", Power, I(9), D(0.5), "Double 3"},
        {"Null+", Add, N(), I(1), "Null"},
        {"-Null", Subtract, I(1), N(), "Null"},
        {"Null*", Multiply, N(), S("x"), "Null"},
        {"Null/", Divide, N(), I(0), "Null"},
        {"Null^", Power, I(2), N(), "Null"},
        {"& Null", Concat, S("a"), N(), "String \"a\""},
        {"Null & Null", Concat, N(), N(), "Null"},
        {"& numbers", Concat, I(1), D(0.5), "String \"10.5\""},
        {"& Boolean", Concat, B(false), E(), "String \"False\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(c.op(c.a, c.b)), c.expected) << c.what;
    }
}

// The smallest Integer and Long have no positive twin in their own subtype, so -32768 widens to
// Long 32768 and the smallest Long to a Double. Byte cannot hold a negative, so it becomes an
// Integer. Negating a Double zero must still print as 0.
TEST(VbConvertTest, Negate) {
    struct Case {
        Value a;
        const char* expected;
    };
    const Case cases[] = {
        {I(5), "Integer -5"},
        {I(-32768), "Long 32768"},
        {L(std::numeric_limits<std::int32_t>::min()), "Double 2147483648"},
        {Y(5), "Integer -5"},
        {E(), "Integer 0"},
        {B(true), "Integer 1"},
        {S("2.5"), "Double -2.5"},
        {N(), "Null"},
        {D(0), "Double 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(Negate(c.a)), c.expected) << c.expected;
    }
}

// Operators let Null through, but conversions to a fixed type and Order raise 94 for it. Operands
// of the wrong kind give 13, and Nothing, having no value to read, gives 91.
TEST(VbConvertTest, Errors) {
    // One row's lambda captures this by reference, so it has to stay alive until the loop has run.
    Value nothing = Value::Nothing();
    struct Case {
        const char* what;
        std::function<void()> run;
        int number;
    };
    const Case cases[] = {
        {"text - number", [] { Subtract(S("abc"), I(1)); }, 13},
        {"text + number", [] { Add(S("abc"), I(1)); }, 13},
        {"1/0", [] { Divide(I(1), I(0)); }, 11},
        {"0/0", [] { Divide(I(0), D(0)); }, 6},
        {"1\\0", [] { IntDivide(I(1), I(0)); }, 11},
        {"Mod rounded 0", [] { Modulo(I(1), D(0.4)); }, 11},
        {"Double overflow", [] { Multiply(D(1e308), D(10)); }, 6},
        {"\\ beyond Long", [] { IntDivide(D(3e9), I(1)); }, 6},
        {"Long.Min \\ -1", [] { IntDivide(L(std::numeric_limits<std::int32_t>::min()), L(-1)); },
         6},
        {"array + 1", [] { Add(Arr({}), I(1)); }, 13},
        {"Nothing + 1", [&] { Add(nothing, I(1)); }, 91},
        {"CInt overflow", [] { ToInteger(D(32767.5)); }, 6},
        {"CLng text", [] { ToLong(S("x")); }, 13},
        {"CLng Null", [] { ToLong(N()); }, 94},
        {"CByte negative", [] { ToByte(I(-1)); }, 6},
        {"CStr Null", [] { ToString(N()); }, 94},
        {"CDbl array", [] { ToDouble(Arr({I(1)})); }, 13},
        {"CDate text", [] { ToDate(S("not a date")); }, 13},
        {"CDate range", [] { ToDate(D(3e6)); }, 6},
        {"CBool text", [] { ToBool(S("yes")); }, 13},
        {"Date overflow", [] { Add(Dt(9999, 12, 31), I(1)); }, 6},
        {"0 ^ -1", [] { Power(I(0), I(-1)); }, 5},
        {"(-8) ^ 0.5", [] { Power(I(-8), D(0.5)); }, 5},
        {"Is on numbers", [] { SameObject(I(1), I(1)); }, 424},
        {"Order of Null", [] { Order(N(), I(1), false); }, 94},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.run), c.number) << c.what;
    }
}

// Null means unknown, and the result is known when the other operand settles it: False And Null is
// False, True Or Null is True, and False Imp Null is True. The same holds bit by bit, so 0 And
// Null is 0 but 12 And Null is Null.
TEST(VbConvertTest, Logic) {
    struct Case {
        const char* what;
        BinaryOp op;
        Value a;
        Value b;
        const char* expected;
    };
    // Numbers combine bitwise: 12 is 1100 and 10 is 1010, so And gives 8 and Xor gives 6. True is
    // -1, all bits set, so True And 5 is 5. Doubles and numeric text are turned into Long first:
    // 5.6 rounds to 6, and 6 And 7 is 6.
    const Case cases[] = {
        {"True And False", And, B(true), B(false), "Boolean False"},
        {"True Or False", Or, B(true), B(false), "Boolean True"},
        {"True Xor True", Xor, B(true), B(true), "Boolean False"},
        {"True Eqv True", Eqv, B(true), B(true), "Boolean True"},
        {"True Imp False", Imp, B(true), B(false), "Boolean False"},
        {"True Or Null", Or, B(true), N(), "Boolean True"},
        {"Null Or True", Or, N(), B(true), "Boolean True"},
        {"False Or Null", Or, B(false), N(), "Null"},
        {"False And Null", And, B(false), N(), "Boolean False"},
        {"Null And False", And, N(), B(false), "Boolean False"},
        {"True And Null", And, B(true), N(), "Null"},
        {"Null Xor True", Xor, N(), B(true), "Null"},
        {"Null Eqv False", Eqv, N(), B(false), "Null"},
        {"False Imp Null", Imp, B(false), N(), "Boolean True"},
        {"Null Imp True", Imp, N(), B(true), "Boolean True"},
        {"True Imp Null", Imp, B(true), N(), "Null"},
        {"0 And Null", And, I(0), N(), "Integer 0"},
        {"12 And Null", And, I(12), N(), "Null"},
        {"12 And 10", And, I(12), I(10), "Integer 8"},
        {"12 Or 3&", Or, I(12), L(3), "Long 15"},
        {"True And 5", And, B(true), I(5), "Integer 5"},
        {"Byte Xor Byte", Xor, Y(12), Y(10), "Byte 6"},
        {"5.6 And 7", And, D(5.6), I(7), "Long 6"},
        {"text And", And, S("6"), I(3), "Long 2"},
        {"Empty Or 4", Or, E(), I(4), "Integer 4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(c.op(c.a, c.b)), c.expected) << c.what;
    }
    struct NotCase {
        Value a;
        const char* expected;
    };
    // Not flips bits within the operand's subtype: Integer 0 becomes -1, while the unsigned Byte 0
    // becomes 255. 1.5 rounds to 2 first, and flipping 2 gives -3.
    const NotCase nots[] = {
        {B(true), "Boolean False"}, {I(0), "Integer -1"}, {N(), "Null"},       {L(0), "Long -1"},
        {Y(0), "Byte 255"},         {E(), "Integer -1"},  {D(1.5), "Long -3"},
    };
    for (const NotCase& c : nots) {
        EXPECT_EQ(Show(Not(c.a)), c.expected) << c.expected;
    }
}

TEST(VbConvertTest, Compare) {
    struct Case {
        const char* what;
        CompareOp op;
        Value a;
        Value b;
        // True ignores case, accented letters included. False compares the characters as they are,
        // where capital B sorts before small a.
        bool text;
        const char* expected;
    };
    // A number against numeric text compares by value, so 10 < "9" is False, though as text it
    // would be True. Text that isn't a number sorts above a number and raises no error. Empty
    // takes the other side's kind, equal to "" as well as to 0. Null on either side makes the
    // result Null, even for Null = Null.
    const Case cases[] = {
        {"abc < abd", CompareOp::Less, S("abc"), S("abd"), false, "Boolean True"},
        {"a < B binary", CompareOp::Less, S("a"), S("B"), false, "Boolean False"},
        {"a < B text", CompareOp::Less, S("a"), S("B"), true, "Boolean True"},
        {"ABC = abc text", CompareOp::Equal, S("ABC"), S("abc"), true, "Boolean True"},
        {"ab < abc", CompareOp::Less, S("ab"), S("abc"), false, "Boolean True"},
        {"1 = 1.0", CompareOp::Equal, I(1), D(1.0), false, "Boolean True"},
        {"Long > Integer", CompareOp::Greater, L(40000), I(2), false, "Boolean True"},
        {"10 < \"9\"", CompareOp::Less, I(10), S("9"), false, "Boolean False"},
        {"10 = \"10.0\"", CompareOp::Equal, I(10), S("10.0"), false, "Boolean True"},
        {"10 < \"abc\"", CompareOp::Less, I(10), S("abc"), false, "Boolean True"},
        {"\"abc\" > 10", CompareOp::Greater, S("abc"), I(10), false, "Boolean True"},
        {"Empty = \"\"", CompareOp::Equal, E(), S(""), false, "Boolean True"},
        {"Empty < \"a\"", CompareOp::Less, E(), S("a"), false, "Boolean True"},
        {"Empty = 0", CompareOp::Equal, E(), I(0), false, "Boolean True"},
        {"Empty < 1", CompareOp::Less, E(), D(1), false, "Boolean True"},
        {"Empty = Empty", CompareOp::Equal, E(), E(), false, "Boolean True"},
        {"True = -1", CompareOp::Equal, B(true), I(-1), false, "Boolean True"},
        {"dates", CompareOp::GreaterEqual, Dt(2027, 1, 4), Dt(2027, 1, 3), false, "Boolean True"},
        {"Null = Null", CompareOp::Equal, N(), N(), false, "Null"},
        {"Null <> 1", CompareOp::NotEqual, N(), I(1), false, "Null"},
        {"accents text", CompareOp::Equal, S("\xC3\x89t\xC3\xA9"), S("\xC3\xA9T\xC3\x89"), true,
         "Boolean True"},
        {"accents binary", CompareOp::Equal, S("\xC3\x89"), S("\xC3\xA9"), false, "Boolean False"},
        {"<= equal", CompareOp::LessEqual, S("x"), S("x"), false, "Boolean True"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(Compare(c.op, c.a, c.b, c.text)), c.expected) << c.what;
    }
    // Order answers with the direction, 1 when the left side sorts later and 0 for equal values,
    // even if their subtypes differ.
    EXPECT_EQ(Order(S("b"), S("a"), false), 1);
    EXPECT_EQ(Order(I(2), D(2), false), 0);
    EXPECT_EQ(ErrorOf([] { Compare(CompareOp::Equal, Arr({}), I(1)); }), 13);
}

TEST(VbConvertTest, ObjectsAndConditions) {
    auto five = std::make_shared<Holder>(I(5));
    Value a = Value(Value::Object(five));
    Value same = a;
    // A second object with the same default value separates identity from equality in the checks
    // below.
    Value other = Value(Value::Object(std::make_shared<Holder>(I(5))));
    // SameObject compares the objects themselves, not their default values. Two Nothings count as
    // the same.
    EXPECT_TRUE(SameObject(a, same));
    EXPECT_FALSE(SameObject(a, other));
    EXPECT_TRUE(SameObject(Value::Nothing(), Value::Nothing()));
    EXPECT_EQ(Show(Add(a, I(1))), "Integer 6");
    // Operators read the default member first, so two distinct objects compare equal because both
    // yield 5.
    EXPECT_EQ(Show(Compare(CompareOp::Equal, a, other)), "Boolean True");
    EXPECT_EQ(Show(Dereference(a)), "Integer 5");

    struct Case {
        Value condition;
        bool expected;
    };
    // A Null condition counts as false and raises nothing, unlike a conversion of Null. An object
    // is judged by its default value, here 5.
    const Case cases[] = {
        {N(), false},   {E(), false},      {B(true), true}, {I(0), false},
        {D(0.5), true}, {S("True"), true}, {S("0"), false}, {a, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsTrue(c.condition), c.expected) << Show(c.condition);
    }
    // Text must be True, False or a number; anything else in a condition is a type mismatch.
    EXPECT_EQ(ErrorOf([] { IsTrue(S("x")); }), 13);
}

TEST(VbConvertTest, ErrorTexts) {
    struct Case {
        int number;
        const char* text;
    };
    // A number without its own message falls back to a general text, as the last row shows.
    const Case cases[] = {
        {5, "Invalid procedure call or argument"},
        {13, "Type mismatch"},
        {94, "Invalid use of Null"},
        {451, "Object not a collection"},
        {457, "This key is already associated with an element of this collection"},
        {1025, "Expected end of statement"},
        {32811, "Element not found"},
        {12345, "Unknown runtime error"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorText(c.number), c.text);
    }
    try {
        Throw(11);
        // Reached only if Throw returns, which would break callers that rely on it to leave the
        // function.
        FAIL();
    } catch (const VbError& e) {
        EXPECT_EQ(e.number, 11);
        // Throw was given just the number, so the description is filled in from it.
        EXPECT_EQ(e.description, "Division by zero");
    }
}

TEST(VbConvertTest, Text) {
    struct Case {
        const char* text;
        std::size_t chars;
        const char* upper;
        const char* lower;
    };
    // Counts are in characters, not bytes: the four-byte emoji counts as one, and so does an
    // invalid byte, which is passed through unchanged. The stray-byte strings are split because a
    // hex escape takes in every hex digit that follows, so "\xFFa" would read as one oversized
    // escape.
    const Case cases[] = {
        {"abc", 3, "ABC", "abc"},
        {"h\xC3\xA9llo", 5, "H\xC3\x89LLO", "h\xC3\xa9llo"},
        {"\xC5\x82\xC3\xBF", 2, "\xC5\x81\xC5\xB8", "\xC5\x82\xC3\xBF"},     // łÿ
        {"\xCE\xB1\xD0\x96", 2, "\xCE\x91\xD0\x96", "\xCE\xB1\xD0\xB6"},     // αЖ
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", 2, "\xE2\x82\xAC\xF0\x9F\x98\x80",  // €😀
         "\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\xFF"
         "a",
         2,
         "\xFF"
         "A",
         "\xFF"
         "a"},  // a stray byte stays
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharCount(c.text), c.chars) << c.text;
        EXPECT_EQ(UpperText(c.text), c.upper) << c.text;
        EXPECT_EQ(LowerText(c.text), c.lower) << c.text;
    }
    EXPECT_TRUE(IsAscii("plain text, long enough for a word at a time"));
    // The accented letter comes after 35 ASCII bytes, so a check that goes a word at a time must
    // also cover the last few bytes.
    EXPECT_FALSE(IsAscii("plain text, long enough for a word \xC3\xA9"));
    // The result is a byte offset: h takes one byte and the accented letter two, so character 2
    // starts at byte 3.
    EXPECT_EQ(CharOffset("h\xC3\xA9llo", 2), 3u);
    // An index past the end gives the text's byte length, which keeps the offset usable as an end
    // position.
    EXPECT_EQ(CharOffset("abc", 9), 3u);
}

}  // namespace
}  // namespace quodex::vb
