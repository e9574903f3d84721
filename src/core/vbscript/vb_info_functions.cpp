/*
 * Answers questions about values, builds and filters arrays, asks the user, and names the script
 * engine. The functions receive arguments already evaluated, and the interpreter's CallBuiltin
 * checks their count first, so they index the required ones directly and test args.size() for the
 * optional ones. Bad arguments are thrown as numbered errors. The context matters to the two
 * dialog functions alone: it leads to the program's VbUser, and without one they fail with error
 * 5.
 */
#include "vbscript/vb_builtin_support.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "vbscript/vb_convert.h"
#include "vbscript/vb_dates.h"
#include "vbscript/vb_engine.h"
#include "vbscript/vb_text.h"

namespace quodex::vb::detail {

namespace {

// Dimensions count from 1, and the first is the default. For Dim a(2, 5), UBound(a, 2) is 5. Lower
// bounds are 0, but the dimension is checked for them too, so LBound also fails with error 9 on an
// array without dimensions.
Value Bound(Args args, bool upper) {
    const VbArray& array = ArrayArg(args[0]);
    std::int64_t dimension = args.size() > 1 ? LongArg(args[1]) : 1;
    if (dimension < 1 || dimension > static_cast<std::int64_t>(array.upper.size())) {
        Throw(9);
    }
    return Long(upper ? array.upper[static_cast<std::size_t>(dimension - 1)] : 0);
}

// An omitted argument gives empty text, while a Null that was passed is error 94.
std::string TextArg(Args args, std::size_t i) {
    if (i >= args.size()) {
        return {};
    }
    if (IsNullArg(args[i])) {
        Throw(94);
    }
    return ToString(args[i]);
}

}  // namespace

// ---- Inspection ----

Value FnIsNumeric(Args args, BuiltinContext&) {
    Value scratch;
    // An object is judged by its default value. Failing to get one makes the answer False instead
    // of an error.
    if (args[0].IsObject()) {
        try {
            scratch = Dereference(args[0]);
        } catch (const VbError&) {
            return Value(false);  // an object with no value of its own
        }
    }
    const Value& v = args[0].IsObject() ? scratch : args[0];
    if (const std::string* s = v.String()) {
        double d = 0;
        // Only whether the text parses counts; the number itself is dropped.
        return Value(ParseNumber(*s, &d));
    }
    return Value(v.IsNumeric());
}

Value FnIsEmpty(Args args, BuiltinContext&) {
    return Value(args[0].IsEmpty());
}
Value FnIsNull(Args args, BuiltinContext&) {
    return Value(args[0].IsNull());
}
Value FnIsArray(Args args, BuiltinContext&) {
    return Value(args[0].IsArray());
}
Value FnIsObject(Args args, BuiltinContext&) {
    return Value(args[0].IsObject());
}

// Text counts when it parses as a date. Numbers do not, and an object is not asked for its default
// value, so both answer False.
Value FnIsDate(Args args, BuiltinContext&) {
    const Value& v = args[0];
    if (std::holds_alternative<VbDate>(v.data())) {
        return Value(true);
    }
    if (const std::string* s = v.String()) {
        VbDate date;
        return Value(ParseDate(*s, &date));
    }
    return Value(false);
}

Value FnVarType(Args args, BuiltinContext&) {
    VbType type = args[0].Type();
    // VBScript reports an array as vbArray plus vbVariant, 8192 + 12 = 8204.
    if (type == VbType::Array) {
        return Integer(static_cast<int>(VbType::Array) + static_cast<int>(VbType::Variant));
    }
    return Integer(static_cast<int>(type));
}

Value FnTypeName(Args args, BuiltinContext&) {
    const Value& v = args[0];
    switch (v.Type()) {
        case VbType::Empty:
            return Value("Empty");
        case VbType::Null:
            return Value("Null");
        case VbType::Integer:
            return Value("Integer");
        case VbType::Long:
            return Value("Long");
        case VbType::Double:
            return Value("Double");
        case VbType::Date:
            return Value("Date");
        case VbType::String:
            return Value("String");
        case VbType::Boolean:
            return Value("Boolean");
        case VbType::Byte:
            return Value("Byte");
        case VbType::Array:
            return Value("Variant()");
        case VbType::Object: {
            // An empty reference has no class to ask, so it is named here.
            const Value::Object& object = *v.ObjectRef();
            return object ? Value(object->ClassName()) : Value("Nothing");
        }
        default:
            return Value("Variant");
    }
}

// ---- Arrays ----

Value FnArray(Args args, BuiltinContext&) {
    return MakeArray(std::vector<Value>(args.begin(), args.end()));
}

Value FnUBound(Args args, BuiltinContext&) {
    return Bound(args, true);
}
Value FnLBound(Args args, BuiltinContext&) {
    return Bound(args, false);
}

// Keeps the items that contain match, or with include False those that do not. Folding serves the
// comparison alone: searching "Apple" for "ap" as text finds it and returns "Apple" unchanged.
// Empty match text is found in every item.
Value FnFilter(Args args, BuiltinContext&) {
    Value scratch;
    const VbArray& array = VectorArg(PlainRef(args[0], scratch));
    if (IsNullArg(args[1])) {
        Throw(94);
    }
    std::string match = ToString(args[1]);
    bool include = args.size() > 2 ? ToBool(args[2]) : true;
    bool textCompare = TextCompareArg(args, 3);
    std::string foldedMatch = textCompare ? LowerText(match) : match;
    std::vector<Value> out;
    for (const Value& item : array.items) {
        std::string text = ToString(item);
        bool found = (textCompare ? LowerText(text) : text).find(foldedMatch) != std::string::npos;
        if (found == include) {
            // The result holds the item's text, so a number in the source array comes back as a
            // string.
            out.emplace_back(std::move(text));
        }
    }
    return MakeArray(std::move(out));
}

// ---- The user ----

Value FnMsgBox(Args args, BuiltinContext& context) {
    std::string prompt = TextArg(args, 0);
    std::int32_t buttons = args.size() > 1 ? ToLong(args[1]) : 0;
    std::string title = TextArg(args, 2);
    // Tested after the arguments are converted, so a Null prompt reports error 94 even when there
    // is nobody to ask.
    if (context.user == nullptr) {
        Throw(5);
    }
    return Integer(context.user->MsgBox(prompt, buttons, title));
}

Value FnInputBox(Args args, BuiltinContext& context) {
    std::string prompt = TextArg(args, 0);
    std::string title = TextArg(args, 1);
    std::string defaultText = TextArg(args, 2);
    if (context.user == nullptr) {
        Throw(5);
    }
    std::optional<std::string> answer = context.user->InputBox(prompt, title, defaultText);
    // Cancelling and confirming an empty box look the same to the script.
    return Value(answer ? std::move(*answer) : std::string());
}

// ---- The engine ----

Value FnScriptEngine(Args, BuiltinContext&) {
    return Value("VBScript");
}
Value FnScriptEngineMajorVersion(Args, BuiltinContext&) {
    return Long(5);
}
Value FnScriptEngineMinorVersion(Args, BuiltinContext&) {
    return Long(8);
}

}  // namespace quodex::vb::detail
