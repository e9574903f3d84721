/*
 * Implements VBScript's operators on Values: arithmetic, bitwise logic, comparison, concatenation
 * and truth tests. Arithmetic turns both sides into Operands, takes the wider rank of the two,
 * computes in 64-bit integers or doubles, and picks the narrowest result type that rank allows.
 * Logic, integer division and Not use the same operands with the rank capped at Long. Direct Nulls
 * are tested before operands are built, because ToOperand rejects them. Comparisons meet in
 * OrderPlain, which yields -1, 0 or 1.
 */
#include "vbscript/vb_convert.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "vbscript/vb_convert_support.h"
#include "vbscript/vb_text.h"

namespace quodex::vb {

using detail::InDateRange;
using detail::Lower;
using detail::Plain;

namespace {

// A number as the arithmetic operators see it: its rank decides the result's type.
enum Rank { kByte, kInteger, kLong, kDouble };

// One side of an operator reduced to a number. rank tells whether i or d holds it; a date is a
// double with date set, so that arithmetic can restore the type.
struct Operand {
    Rank rank = kInteger;
    bool date = false;
    bool boolean = false;
    std::int64_t i = 0;  // when rank < kDouble
    double d = 0;        // when rank == kDouble

    double AsDouble() const { return rank == kDouble ? d : static_cast<double>(i); }
};

// The caller must handle Null first, since it lands in the default branch and raises 13. Empty is
// Integer 0, True is -1, and text is parsed to a Double or raises 13.
Operand ToOperand(const Value& value) {
    const Value::Data& data = value.data();
    Operand op;
    switch (data.index()) {
        case 0:
            return op;
        case 2:
            op.i = std::get<bool>(data) ? -1 : 0;
            op.boolean = true;
            return op;
        case 3:
            op.i = std::get<std::int16_t>(data);
            return op;
        case 4:
            op.rank = kLong;
            op.i = std::get<std::int32_t>(data);
            return op;
        case 5:
            op.rank = kByte;
            op.i = std::get<std::uint8_t>(data);
            return op;
        case 6:
            op.rank = kDouble;
            op.d = std::get<double>(data);
            return op;
        case 7:
            op.rank = kDouble;
            op.date = true;
            op.d = std::get<VbDate>(data).days;
            return op;
        case 8:
            op.rank = kDouble;
            if (!ParseNumber(std::get<std::string>(data), &op.d)) {
                Throw(13);
            }
            return op;
        // An object is reduced to its plain value first; a Null found there raises 94, unlike a
        // direct Null, which the operators test beforehand.
        case 9: {
            Value scratch;
            const Value& plain = Plain(value, scratch);
            if (plain.IsNull()) {
                Throw(94);
            }
            return ToOperand(plain);
        }
        default:
            Throw(13);
    }
}

// The narrowest type from rank up that holds r.
Value FitInteger(std::int64_t r, Rank rank) {
    // rank is the floor of the result: Byte 200 + Byte 100 is 300 and becomes Integer, Integer 300
    // * 300 is 90000 and becomes Long, but Long 2 + Long 3 stays Long. Beyond Long the result is a
    // Double.
    if (rank == kByte && r >= 0 && r <= 255) {
        return Value(static_cast<std::uint8_t>(r));
    }
    if (rank <= kInteger && r >= std::numeric_limits<std::int16_t>::min() &&
        r <= std::numeric_limits<std::int16_t>::max()) {
        return Value(static_cast<std::int16_t>(r));
    }
    if (r >= std::numeric_limits<std::int32_t>::min() &&
        r <= std::numeric_limits<std::int32_t>::max()) {
        return Value(static_cast<std::int32_t>(r));
    }
    return Value(static_cast<double>(r));
}

Value CheckedDouble(double d) {
    if (!std::isfinite(d)) {
        Throw(6);
    }
    return Value(d);
}

Value CheckedDate(double d) {
    if (!InDateRange(d)) {
        Throw(6);
    }
    return Value(VbDate{d});
}

enum class ArithOp { Add, Subtract, Multiply };

Value Arithmetic(ArithOp op, const Value& a, const Value& b) {
    if (a.IsNull() || b.IsNull()) {
        return Value(VbNull{});
    }
    Operand x = ToOperand(a);
    Operand y = ToOperand(b);
    Rank rank = std::max(x.rank, y.rank);
    if (rank < kDouble) {
        // Ranks below Double hold at most 32 bits, so even a product fits in 64.
        std::int64_t r = op == ArithOp::Add        ? x.i + y.i
                         : op == ArithOp::Subtract ? x.i - y.i
                                                   : x.i * y.i;
        return FitInteger(r, rank);
    }
    double p = x.AsDouble();
    double q = y.AsDouble();
    double r = op == ArithOp::Add ? p + q : op == ArithOp::Subtract ? p - q : p * q;
    // A sum with a date on either side is a date. A difference is one only when a single side is,
    // so date minus date gives a plain number of days; a product is a Double.
    if (op == ArithOp::Add && (x.date || y.date)) {
        return CheckedDate(r);
    }
    if (op == ArithOp::Subtract && (x.date != y.date)) {
        return CheckedDate(r);
    }
    return CheckedDouble(r);
}

// The bitwise operand: Long, or Integer / Byte when both sides are that narrow.
Rank BitRank(const Operand& x, const Operand& y) {
    Rank rank = std::max(x.rank, y.rank);
    return rank >= kLong ? kLong : rank;
}

// Gives the operand as a whole number for bit work. Doubles, dates and text are converted from the
// original Value, so ToLong decides about fractions and range.
std::int64_t BitValue(const Value& v, const Operand& op) {
    if (op.rank == kDouble) {
        return ToLong(v);
    }
    if (op.rank == kLong || op.i < std::numeric_limits<std::int32_t>::min() ||
        op.i > std::numeric_limits<std::int32_t>::max()) {
        return ToLong(v);
    }
    return op.i;
}

Value BitResult(std::int64_t r, Rank rank) {
    if (rank == kByte) {
        // The complement of a Byte is negative in 64 bits and the mask brings it back: Not of Byte
        // 5 is -6, which becomes 250.
        return Value(static_cast<std::uint8_t>(r & 0xFF));
    }
    if (rank == kInteger) {
        return Value(static_cast<std::int16_t>(r));
    }
    return Value(static_cast<std::int32_t>(r));
}

enum class LogicOp { And, Or, Xor, Eqv, Imp };

// True is -1, with every bit set, so the same bit operators serve both numbers and Booleans.
std::int64_t ApplyLogic(LogicOp op, std::int64_t p, std::int64_t q) {
    switch (op) {
        case LogicOp::And:
            return p & q;
        case LogicOp::Or:
            return p | q;
        case LogicOp::Xor:
            return p ^ q;
        case LogicOp::Eqv:
            return ~(p ^ q);
        case LogicOp::Imp:
            return ~p | q;
    }
    return 0;
}

Value Logic(LogicOp op, const Value& a, const Value& b) {
    Value sa;
    Value sb;
    const Value& pa = a.IsObject() ? Plain(a, sa) : a;
    const Value& pb = b.IsObject() ? Plain(b, sb) : b;
    bool nullA = pa.IsNull();
    bool nullB = pb.IsNull();
    if (nullA || nullB) {
        if (nullA && nullB) {
            return Value(VbNull{});
        }
        // The known side decides when it forces the answer: False And x, True Or x,
        // False Imp x, x Imp True.
        const Value& known = nullA ? pb : pa;
        // The known side is converted even for Xor and Eqv, which end in Null here, so text that
        // is no number still raises 13 against Null.
        Operand k = ToOperand(known);
        std::int64_t bits = BitValue(known, k);
        bool isBool = std::holds_alternative<bool>(known.data());
        Rank rank = isBool ? kInteger : (k.rank >= kLong ? kLong : k.rank);
        auto result = [&](std::int64_t r) { return isBool ? Value(r != 0) : BitResult(r, rank); };
        switch (op) {
            // 0 And Null is 0 whatever the unknown bits are, but 5 And Null depends on them and
            // stays Null.
            case LogicOp::And:
                if (bits == 0) {
                    return result(0);
                }
                break;
            case LogicOp::Or:
                // A Byte with all bits set is 255, not -1, so both forms count as all ones.
                if (bits == -1 || (rank == kByte && bits == 0xFF)) {
                    return result(bits);
                }
                break;
            case LogicOp::Imp:
                if (nullB && bits == 0) {
                    return result(-1);
                }
                if (nullA && (bits == -1 || (rank == kByte && bits == 0xFF))) {
                    return result(bits);
                }
                break;
            default:
                break;
        }
        return Value(VbNull{});
    }
    // Only two Booleans give a Boolean; True And Integer 6 goes on as bits, -1 And 6, and gives
    // Integer 6.
    if (std::holds_alternative<bool>(pa.data()) && std::holds_alternative<bool>(pb.data())) {
        std::int64_t r =
            ApplyLogic(op, std::get<bool>(pa.data()) ? -1 : 0, std::get<bool>(pb.data()) ? -1 : 0);
        return Value(r != 0);
    }
    Operand x = ToOperand(pa);
    Operand y = ToOperand(pb);
    Rank rank = BitRank(x, y);
    return BitResult(ApplyLogic(op, BitValue(pa, x), BitValue(pb, y)), rank);
}

// Returns exactly -1, 0 or 1, because OrderPlain multiplies the result by a sign. Text with
// non-ASCII characters is lowered as a whole and then compared bytewise, so the recursion is one
// level deep.
int CompareBytes(std::string_view a, std::string_view b, bool textCompare) {
    if (textCompare && !(IsAscii(a) && IsAscii(b))) {
        return CompareBytes(LowerText(a), LowerText(b), false);
    }
    if (!textCompare) {
        int c = a.compare(b);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t k = 0; k < n; ++k) {
        auto p = static_cast<unsigned char>(Lower(a[k]));
        auto q = static_cast<unsigned char>(Lower(b[k]));
        if (p != q) {
            return p < q ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

template <class T>
int Sign(T p, T q) {
    return p < q ? -1 : p > q ? 1 : 0;
}

// Expects objects already reduced to plain values. Arrays are tested before Null, so an array
// against Null raises 13, not 94.
int OrderPlain(const Value& a, const Value& b, bool textCompare) {
    const std::string* sa = a.String();
    const std::string* sb = b.String();
    if (sa != nullptr && sb != nullptr) {
        return CompareBytes(*sa, *sb, textCompare);
    }
    if (a.IsArray() || b.IsArray() || a.IsObject() || b.IsObject()) {
        Throw(13);
    }
    if (a.IsNull() || b.IsNull()) {
        Throw(94);
    }
    if (sa != nullptr || sb != nullptr) {
        const std::string& s = sa != nullptr ? *sa : *sb;
        const Value& other = sa != nullptr ? b : a;
        int flip = sa != nullptr ? -1 : 1;  // the result as other vs s, flipped for s vs other
        if (other.IsEmpty()) {
            return flip * CompareBytes("", s, textCompare);
        }
        // Text that reads as a number is compared by value: text 10 against number 9 gives Sign(9,
        // 10) = -1, flipped to 1, so the text is greater.
        double d = 0;
        if (ParseNumber(s, &d)) {
            return flip * Sign(ToDouble(other), d);
        }
        return flip * -1;  // a number is less than a text
    }
    // Booleans compare as -1 and 0, so True does not equal 1.
    Operand x = ToOperand(a);
    Operand y = ToOperand(b);
    if (x.rank < kDouble && y.rank < kDouble) {
        return Sign(x.i, y.i);
    }
    return Sign(x.AsDouble(), y.AsDouble());
}

}  // namespace

Value Add(const Value& a, const Value& b) {
    const Value::Data& da = a.data();
    const Value::Data& db = b.data();
    // Two Integers or two Doubles skip the Operand step with the same result Arithmetic would
    // give; 32767 + 1 still widens to Long.
    if (da.index() == 3 && db.index() == 3) {
        return FitInteger(std::int64_t{std::get<std::int16_t>(da)} + std::get<std::int16_t>(db),
                          kInteger);
    }
    if (da.index() == 6 && db.index() == 6) {
        return CheckedDouble(std::get<double>(da) + std::get<double>(db));
    }
    const std::string* sa = a.String();
    const std::string* sb = b.String();
    // Two texts are joined even if both look like numbers: "1" + "2" is "12", while "1" + 2 goes
    // to Arithmetic and is Double 3.
    if (sa != nullptr && sb != nullptr) {
        std::string r;
        r.reserve(sa->size() + sb->size());
        r += *sa;
        r += *sb;
        return Value(std::move(r));
    }
    // Empty + text is the text.
    if (sa != nullptr && b.IsEmpty()) {
        return a;
    }
    if (sb != nullptr && a.IsEmpty()) {
        return b;
    }
    return Arithmetic(ArithOp::Add, a, b);
}

Value Subtract(const Value& a, const Value& b) {
    return Arithmetic(ArithOp::Subtract, a, b);
}

Value Multiply(const Value& a, const Value& b) {
    return Arithmetic(ArithOp::Multiply, a, b);
}

Value Divide(const Value& a, const Value& b) {
    if (a.IsNull() || b.IsNull()) {
        return Value(VbNull{});
    }
    // The quotient is a Double whatever the operand types, so 6 / 3 is Double 2, and a date loses
    // its type.
    double p = ToOperand(a).AsDouble();
    double q = ToOperand(b).AsDouble();
    if (q == 0) {
        Throw(p == 0 ? 6 : 11);  // 0/0 overflows, as in VBScript
    }
    return CheckedDouble(p / q);
}

namespace {

enum class IntDivOp { Divide, Modulo };

Value IntegerDivision(IntDivOp op, const Value& a, const Value& b) {
    if (a.IsNull() || b.IsNull()) {
        return Value(VbNull{});
    }
    Operand x = ToOperand(a);
    Operand y = ToOperand(b);
    Rank rank = BitRank(x, y);
    std::int64_t p = BitValue(a, x);
    std::int64_t q = BitValue(b, y);
    if (q == 0) {
        Throw(11);
    }
    std::int64_t r = op == IntDivOp::Divide ? p / q : p % q;
    if (r > std::numeric_limits<std::int32_t>::max()) {
        Throw(6);
    }
    return FitInteger(r, rank);
}

}  // namespace

Value IntDivide(const Value& a, const Value& b) {
    return IntegerDivision(IntDivOp::Divide, a, b);
}

Value Modulo(const Value& a, const Value& b) {
    return IntegerDivision(IntDivOp::Modulo, a, b);
}

Value Power(const Value& a, const Value& b) {
    if (a.IsNull() || b.IsNull()) {
        return Value(VbNull{});
    }
    double p = ToOperand(a).AsDouble();
    double q = ToOperand(b).AsDouble();
    // Without this test 0 ^ -1 would be infinity and raise 6 instead of 5.
    if (p == 0 && q < 0) {
        Throw(5);
    }
    double r = std::pow(p, q);
    // A negative base with a fractional exponent, such as (-8) ^ 0.5, has no real result; pow
    // returns NaN.
    if (std::isnan(r)) {
        Throw(5);
    }
    return CheckedDouble(r);
}

Value Negate(const Value& a) {
    if (a.IsNull()) {
        return Value(VbNull{});
    }
    Operand x = ToOperand(a);
    if (x.rank < kDouble) {
        // A Byte cannot hold a negative number, so its result starts at Integer; Integer -32768
        // becomes Long 32768.
        return FitInteger(-x.i, x.rank == kByte ? kInteger : x.rank);
    }
    if (x.date) {
        return CheckedDate(-x.d);
    }
    // Negating 0.0 would give a negative zero, so a plain 0.0 is returned.
    return Value(-x.d == 0 ? 0.0 : -x.d);
}

Value Concat(const Value& a, const Value& b) {
    const std::string* sa = a.String();
    const std::string* sb = b.String();
    if (sa != nullptr && sb != nullptr) {
        std::string r;
        r.reserve(sa->size() + sb->size());
        r += *sa;
        r += *sb;
        return Value(std::move(r));
    }
    // Null joins as empty text; only two Nulls give Null.
    if (a.IsNull() && b.IsNull()) {
        return Value(VbNull{});
    }
    std::string r = a.IsNull() ? std::string() : ToString(a);
    if (!b.IsNull()) {
        r += ToString(b);
    }
    return Value(std::move(r));
}

Value And(const Value& a, const Value& b) {
    return Logic(LogicOp::And, a, b);
}
Value Or(const Value& a, const Value& b) {
    return Logic(LogicOp::Or, a, b);
}
Value Xor(const Value& a, const Value& b) {
    return Logic(LogicOp::Xor, a, b);
}
Value Eqv(const Value& a, const Value& b) {
    return Logic(LogicOp::Eqv, a, b);
}
Value Imp(const Value& a, const Value& b) {
    return Logic(LogicOp::Imp, a, b);
}

Value Not(const Value& a) {
    Value scratch;
    const Value& p = a.IsObject() ? Plain(a, scratch) : a;
    if (p.IsNull()) {
        return Value(VbNull{});
    }
    // A Boolean is flipped as a truth value, but a number has its bits flipped, so Not 1 is -2.
    if (const bool* b = std::get_if<bool>(&p.data())) {
        return Value(!*b);
    }
    Operand x = ToOperand(p);
    Rank rank = x.rank >= kLong ? kLong : x.rank;
    return BitResult(~BitValue(p, x), rank);
}

// Three-way comparison that raises 94 on Null, where Compare returns Null.
int Order(const Value& a, const Value& b, bool textCompare) {
    Value sa;
    Value sb;
    // The scratch values live for the whole function, because pa and pb may refer to them.
    const Value& pa = a.IsObject() ? Plain(a, sa) : a;
    const Value& pb = b.IsObject() ? Plain(b, sb) : b;
    return OrderPlain(pa, pb, textCompare);
}

Value Compare(CompareOp op, const Value& a, const Value& b, bool textCompare) {
    Value sa;
    Value sb;
    const Value& pa = a.IsObject() ? Plain(a, sa) : a;
    const Value& pb = b.IsObject() ? Plain(b, sb) : b;
    if (pa.IsNull() || pb.IsNull()) {
        return Value(VbNull{});
    }
    int c = OrderPlain(pa, pb, textCompare);
    switch (op) {
        case CompareOp::Equal:
            return Value(c == 0);
        case CompareOp::NotEqual:
            return Value(c != 0);
        case CompareOp::Less:
            return Value(c < 0);
        case CompareOp::LessEqual:
            return Value(c <= 0);
        case CompareOp::Greater:
            return Value(c > 0);
        case CompareOp::GreaterEqual:
            return Value(c >= 0);
    }
    return Value(false);
}

int CompareText(std::string_view a, std::string_view b, bool textCompare) {
    return CompareBytes(a, b, textCompare);
}

// Tests identity, not equal contents: both sides must hold object references, or 424 is raised,
// and the pointers must match.
bool SameObject(const Value& a, const Value& b) {
    const Value::Object* p = a.ObjectRef();
    const Value::Object* q = b.ObjectRef();
    if (p == nullptr || q == nullptr) {
        Throw(424);
    }
    return p->get() == q->get();
}

bool IsTrue(const Value& condition) {
    // Null counts as false instead of raising an error, and so does an object that reduces to
    // Null.
    if (condition.IsNull()) {
        return false;
    }
    if (const bool* b = std::get_if<bool>(&condition.data())) {
        return *b;
    }
    if (condition.IsObject()) {
        Value scratch;
        const Value& plain = Plain(condition, scratch);
        return plain.IsNull() ? false : ToBool(plain);
    }
    return ToBool(condition);
}

}  // namespace quodex::vb
