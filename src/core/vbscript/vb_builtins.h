#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "vbscript/vb_value.h"

namespace quodex::vb {

class VbUser;

// What a built-in function may use of the run it is called from.
struct BuiltinContext {
    VbUser* user = nullptr;  // MsgBox and InputBox; without one they fail with 5
    // Rnd's state (Randomize reseeds it) and the last value Rnd gave.
    std::uint32_t seed = 0x50000;
    float lastRandom = 0;
};

struct BuiltinFunction {
    std::string_view name;  // as VBScript writes it ("InStrRev")
    int minArgs;
    int maxArgs;
    // args may be written (none of these takes an argument by reference, but the span is the
    // interpreter's own scratch).
    Value (*call)(std::span<Value> args, BuiltinContext& context);
};

// The function of that name, without regard to case; nullptr when there is none.
const BuiltinFunction* FindBuiltin(std::string_view name);

// The value of a vb... constant (vbCrLf, vbTextCompare, vbYesNo, vbString ...), without regard
// to case; nullopt when there is none.
std::optional<Value> FindConstant(std::string_view name);

// CreateObject(progId): a new Scripting.Dictionary (any case); any other name fails with 429
// "ActiveX component can't create object".
Value CreateObject(std::string_view progId);

}  // namespace quodex::vb
