#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quodex::vb {

class VbObject;
struct VbArray;

// VarType's codes.
enum class VbType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Double = 5,
    Date = 7,
    String = 8,
    Object = 9,
    Boolean = 11,
    Variant = 12,
    Byte = 17,
    Array = 8192,
};

// A date as VBScript keeps it: days since 30 December 1899, the time as the fraction.
struct VbDate {
    double days = 0;
    bool operator==(const VbDate&) const = default;
};

struct VbEmpty {
    bool operator==(const VbEmpty&) const = default;
};
struct VbNull {
    bool operator==(const VbNull&) const = default;
};

// A Variant. Strings are bytes (UTF-8 in the editor's documents); the string functions count
// characters, not bytes. An object value may be Nothing (a null pointer). Arrays are shared,
// as VBScript copies them on assignment only when written (the interpreter copies on write).
class Value {
  public:
    using Object = std::shared_ptr<VbObject>;
    using Array = std::shared_ptr<VbArray>;
    using Data = std::variant<VbEmpty, VbNull, bool, std::int16_t, std::int32_t, std::uint8_t,
                              double, VbDate, std::string, Object, Array>;

    Value() = default;
    Value(VbNull n) : data_(n) {}
    Value(bool b) : data_(b) {}
    Value(std::int16_t i) : data_(i) {}
    Value(std::int32_t i) : data_(i) {}
    Value(std::uint8_t b) : data_(b) {}
    Value(double d) : data_(d) {}
    Value(VbDate d) : data_(d) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(Object o) : data_(std::move(o)) {}
    Value(Array a) : data_(std::move(a)) {}

    static Value Nothing() { return Value(Object()); }

    const Data& data() const { return data_; }
    Data& data() { return data_; }
    VbType Type() const;  // Array for any array (VarType adds vbVariant: 8204)

    bool IsEmpty() const { return data_.index() == 0; }
    bool IsNull() const { return data_.index() == 1; }
    bool IsString() const { return std::holds_alternative<std::string>(data_); }
    bool IsObject() const { return std::holds_alternative<Object>(data_); }
    bool IsArray() const { return std::holds_alternative<Array>(data_); }
    bool IsNumeric() const;  // a number type, a Boolean or Empty

    const std::string* String() const { return std::get_if<std::string>(&data_); }
    const Object* ObjectRef() const { return std::get_if<Object>(&data_); }
    const Array* ArrayRef() const { return std::get_if<Array>(&data_); }

  private:
    Data data_;
};

// An array of one or more dimensions, each from 0 to its upper bound; elements in row-major
// order (the last index varies fastest).
struct VbArray {
    std::vector<std::int64_t> upper;  // per dimension; -1 for an empty dimension
    std::vector<Value> items;
};

// A VBScript error: a number and its text (VBScript's own for the errors it raises).
struct VbError {
    std::int32_t number = 0;
    std::string description;
    std::string source;
};

// How a member is reached: read (a property, or a method whose result is used), written, or
// called for its effect.
enum class InvokeKind { Get, Put, Call };

// An object a script holds: the program's automation objects, Scripting.Dictionary. Members
// are found by name without regard to case, once per call site and class; a member fails by
// throwing VbError (438 "Object doesn't support this property or method" for an unknown one).
class VbObject {
  public:
    virtual ~VbObject() = default;
    // The name TypeName answers.
    virtual std::string ClassName() const = 0;
    // The member's id for Invoke, or -1 when the object has none of that name. The answer
    // depends only on the class, so callers may keep it per class.
    virtual int FindMember(std::string_view name) const = 0;
    // Invokes member id. For Put the value is the last argument. id -1 means the default
    // member (obj(args), or the object used as a value).
    virtual Value Invoke(int id, InvokeKind kind, std::span<Value> args) = 0;
    // Names a class so callers can cache lookups: equal for objects of one class.
    virtual const void* ClassKey() const = 0;
};

}  // namespace quodex::vb
