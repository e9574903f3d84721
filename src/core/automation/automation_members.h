#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace quodex {

// The members the automation objects publish to scripts and plug-ins, as data: every script
// language binds through these tables (by exact name where the language is case-sensitive,
// without regard to case where it is not), and the window's objects are checked against them.
// Names, order, dispatch identifiers and argument order are the contract stored scripts and
// plug-ins were written against; they never change.

// A get or put that takes parameters besides the value is indexed (Files(index), Session(name)).
enum class MemberKind { Method, Get, Put };

enum class ValueType {
    None,
    String,
    Int32,
    Int,  // the machine integer, 32-bit
    Bool,
    Variant,
    FileObject  // a QuodexFile object
};

struct MemberParameter {
    std::string_view name;  // empty for the value of a put
    ValueType type;
};

struct AutomationMember {
    int dispid;
    std::string_view name;
    MemberKind kind;
    std::span<const MemberParameter> parameters;
    ValueType result = ValueType::None;

    // Parameters besides the value a put takes last.
    std::size_t IndexCount() const {
        return kind == MemberKind::Put ? parameters.size() - 1 : parameters.size();
    }
    bool Indexed() const { return kind != MemberKind::Method && IndexCount() > 0; }
};

struct AutomationInterface {
    std::string_view name;
    std::string_view helpString;
    std::span<const AutomationMember> members;  // in the interface's order
};

// IQuodexor: the editor object (Quodex in scripts).
const AutomationInterface& EditorInterface();
// IQuodexFile: one open document.
const AutomationInterface& FileInterface();

// The members of that name, in table order (a property's get before its put); none when there
// is no such member. ignoreCase: ASCII letters match in either case.
std::vector<const AutomationMember*> FindMembers(const AutomationInterface& in,
                                                 std::string_view name, bool ignoreCase);

}  // namespace quodex
