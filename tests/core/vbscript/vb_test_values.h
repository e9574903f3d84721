#pragma once

// Values and their texts for the VBScript tests: one letter per type (I Integer, L Long, Y Byte,
// D Double, S String, B Boolean, N Null, E Empty, Dt a date, Arr an array), Show for a value's
// type and text in one string, ErrorOf for the number of the error a call throws.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vbscript/vb_convert.h"

namespace quodex::vb {

inline Value I(int v) {
    return Value(static_cast<std::int16_t>(v));
}
inline Value L(std::int32_t v) {
    return Value(v);
}
inline Value Y(int v) {
    return Value(static_cast<std::uint8_t>(v));
}
inline Value D(double v) {
    return Value(v);
}
inline Value S(const char* v) {
    return Value(v);
}
inline Value B(bool v) {
    return Value(v);
}
inline Value N() {
    return Value(VbNull{});
}
inline Value E() {
    return Value();
}
inline Value Dt(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return Value(MakeDate(DayNumber(y, m, d), (h * 3600 + mi * 60 + s) / 86400.0));
}
inline Value Arr(std::vector<Value> items) {
    auto array = std::make_shared<VbArray>();
    array->upper.push_back(static_cast<std::int64_t>(items.size()) - 1);
    array->items = std::move(items);
    return Value(std::move(array));
}

// A value's type and text, so one string tells both.
inline std::string Show(const Value& v) {
    switch (v.Type()) {
        case VbType::Empty:
            return "Empty";
        case VbType::Null:
            return "Null";
        case VbType::Integer:
            return "Integer " + ToString(v);
        case VbType::Long:
            return "Long " + ToString(v);
        case VbType::Double:
            return "Double " + ToString(v);
        case VbType::Date:
            return "Date " + ToString(v);
        case VbType::String:
            return "String \"" + ToString(v) + "\"";
        case VbType::Boolean:
            return "Boolean " + ToString(v);
        case VbType::Byte:
            return "Byte " + ToString(v);
        case VbType::Array: {
            std::string out = "Array(";
            const VbArray& array = **v.ArrayRef();
            for (std::size_t i = 0; i < array.items.size(); ++i) {
                out += (i > 0 ? ", " : "") + Show(array.items[i]);
            }
            return out + ")";
        }
        case VbType::Object:
            return *v.ObjectRef() ? "Object " + (*v.ObjectRef())->ClassName() : "Nothing";
        default:
            return "Other";
    }
}

inline int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VbError& e) {
        EXPECT_EQ(e.description, ErrorText(e.number));
        return e.number;
    }
    return 0;
}

}  // namespace quodex::vb
