#pragma once

// Helpers shared by the files behind vb_convert.h; not for use outside them.

#include "vbscript/vb_convert.h"

namespace quodex::vb::detail {

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The value behind an object, or the value itself; Nothing and arrays cannot stand for a
// plain value.
inline const Value& Plain(const Value& value, Value& scratch) {
    if (value.IsObject()) {
        if (!*value.ObjectRef()) {
            Throw(91);
        }
        scratch = Dereference(value);
        return scratch;
    }
    return value;
}

inline bool InDateRange(double days) {
    return days >= kMinDate && days < kMaxDate + 1;
}

}  // namespace quodex::vb::detail
