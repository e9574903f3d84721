/*
 * Tells which kind of value a Variant holds, from the index of the alternative stored in it.
 */
#include "vbscript/vb_value.h"

#include <iterator>

namespace quodex::vb {

VbType Value::Type() const {
    // Follows the order of Data's alternatives.
    static constexpr VbType kTypes[] = {
        VbType::Empty,  VbType::Null, VbType::Boolean, VbType::Integer, VbType::Long,  VbType::Byte,
        VbType::Double, VbType::Date, VbType::String,  VbType::Object,  VbType::Array,
    };
    // Catches an alternative added without a table entry, but not a changed order.
    static_assert(std::size(kTypes) == std::variant_size_v<Data>);
    return kTypes[data_.index()];
}

// Dates and strings are not numeric here, even a string of digits.
bool Value::IsNumeric() const {
    switch (Type()) {
        case VbType::Empty:
        case VbType::Boolean:
        case VbType::Integer:
        case VbType::Long:
        case VbType::Byte:
        case VbType::Double:
            return true;
        default:
            return false;
    }
}

}  // namespace quodex::vb
