/*
 * Describes the two automation objects, the editor and a file, as constant tables and looks
 * members up in them by name. Each row names its parameter list, if it has one, and each interface
 * refers to its table, all through spans that copy nothing, so the arrays must last as long as the
 * program runs. A caller takes one of the two interfaces and passes it to FindMembers, which gives
 * back pointers to the matching rows. Nothing here changes after compilation, so there is no order
 * of calls to keep.
 */
#include "automation/automation_members.h"

#include "app/ascii_case.h"

namespace quodex {

namespace {

using K = MemberKind;
using T = ValueType;

// Parameter lists, shared by the members that take the same ones.
constexpr MemberParameter kInt32Value[] = {{"", T::Int32}};
// The empty name marks the value a put assigns. With this list a put has IndexCount() 1 - 1 = 0,
// so SelectedText is a plain property and not an indexed one.
constexpr MemberParameter kStringValue[] = {{"", T::String}};
constexpr MemberParameter kShowHelp[] = {{"Helpfile", T::String}, {"Search", T::String}};
constexpr MemberParameter kText[] = {{"Text", T::String}};
// The same list gives an indexed property when a get uses it (Files, LineText) and a plain
// argument when a method does (Line), because Indexed() is false for methods.
constexpr MemberParameter kIndex[] = {{"index", T::Int32}};
constexpr MemberParameter kFilename[] = {{"Filename", T::String}};
constexpr MemberParameter kName[] = {{"Name", T::String}};
constexpr MemberParameter kReplace[] = {
    {"FindText", T::String}, {"ReplaceText", T::String}, {"All", T::Bool}};
constexpr MemberParameter kPoint[] = {{"x", T::Int32}, {"y", T::Int32}};
constexpr MemberParameter kMsg[] = {{"msg", T::String}};
constexpr MemberParameter kInputBox[] = {
    {"title", T::String}, {"prompt", T::String}, {"defvalue", T::String}};
constexpr MemberParameter kProcessStatus[] = {
    {"status", T::String}, {"progress", T::Int32}, {"max", T::Int32}};
constexpr MemberParameter kTitle[] = {{"title", T::String}};
constexpr MemberParameter kMessageDialog[] = {{"msgtext", T::String}, {"dlgtype", T::Int}};
constexpr MemberParameter kViewAsGrid[] = {{"Delimiter", T::String}, {"FirstCols", T::Bool}};
constexpr MemberParameter kSessionGet[] = {{"PropertyName", T::String}};
// The value must stand last, since IndexCount() takes one off the end for a put. Here 2 - 1 = 1
// leaves PropertyName as the index, matching the single parameter of kSessionGet.
constexpr MemberParameter kSessionPut[] = {{"PropertyName", T::String}, {"", T::Variant}};
constexpr MemberParameter kLineTextPut[] = {{"index", T::Int32}, {"", T::String}};

// A property that can be read and written has two rows with one dispatch identifier, the get
// directly before the put, and FindMembers hands them out in that order. A row that names no
// result type keeps ValueType::None, as the puts do.
constexpr AutomationMember kEditorMembers[] = {
    {1, "ShowHelp", K::Method, kShowHelp},
    {2, "CaretX", K::Get, {}, T::Int32},
    {2, "CaretX", K::Put, kInt32Value},
    {3, "CaretY", K::Get, {}, T::Int32},
    {3, "CaretY", K::Put, kInt32Value},
    {4, "ToggleProjectWin", K::Method, {}},
    {5, "ResultLog", K::Method, kText},
    {6, "Files", K::Get, kIndex, T::FileObject},
    {7, "FileCount", K::Get, {}, T::Int32},
    {8, "CurrentFile", K::Get, {}, T::FileObject},
    {9, "Update", K::Method, {}},
    {10, "Save", K::Method, {}},
    {11, "Print", K::Method, {}},
    {12, "Run", K::Method, {}},
    {13, "Open", K::Method, kFilename},
    {14, "New", K::Method, {}},
    {15, "SetCurrentFile", K::Method, kFilename},
    {16, "Version", K::Get, {}, T::String},
    {17, "Build", K::Get, {}, T::Int32},
    {18, "SetHighlighter", K::Method, kName},
    {19, "SpellCheck", K::Method, {}},
    {20, "FTPOpen", K::Method, {}},
    {21, "FTPSave", K::Method, {}},
    {22, "FTPSaveAs", K::Method, {}},
    {23, "RecKeys", K::Method, {}},
    {24, "PlayKeys", K::Method, {}},
    {25, "StopKeys", K::Method, {}},
    {26, "SaveKeys", K::Method, kFilename},
    {27, "OpenKeys", K::Method, kFilename},
    {28, "PrintPreview", K::Method, {}},
    {29, "SelectedText", K::Get, {}, T::String},
    {29, "SelectedText", K::Put, kStringValue},
    {30, "Find", K::Method, kText},
    {31, "Replace", K::Method, kReplace},
    {32, "BlockBegin", K::Method, kPoint},
    {33, "BlockEnd", K::Method, kPoint},
    {34, "ShowMessage", K::Method, kMsg},
    {35, "InputBox", K::Method, kInputBox, T::String},
    {36, "RefreshDisplay", K::Method, {}},
    {37, "WorkingDirectory", K::Get, {}, T::String},
    {38, "ProcessStatus", K::Method, kProcessStatus, T::Bool},
    {39, "ProcessStart", K::Method, kTitle},
    {40, "ProcessEnd", K::Method, {}},
    {41, "MessageDialog", K::Method, kMessageDialog, T::Bool},
    {42, "ViewAsGrid", K::Method, kViewAsGrid},
    {43, "Session", K::Get, kSessionGet, T::Variant},
    {43, "Session", K::Put, kSessionPut},
};

// The file object's identifiers are not in member order, and 20 is not used.
constexpr AutomationMember kFileMembers[] = {
    {1, "Filename", K::Get, {}, T::String},
    {2, "IsSaved", K::Get, {}, T::Bool},
    {3, "IsNewFile", K::Get, {}, T::Bool},
    {4, "IsChanged", K::Get, {}, T::Bool},
    {5, "IsSmall", K::Get, {}, T::Bool},
    {6, "EndOfFile", K::Get, {}, T::Bool},
    {7, "Next", K::Method, {}, T::Bool},
    {8, "Last", K::Method, {}, T::Bool},
    {10, "StartLine", K::Get, {}, T::Int32},
    {11, "TotalLine", K::Get, {}, T::Int32},
    {12, "IsRemoteFileOpen", K::Get, {}, T::Bool},
    {13, "IsTempOpen", K::Get, {}, T::Bool},
    {14, "TempFilename", K::Get, {}, T::String},
    {15, "EditMode", K::Get, {}, T::Bool},
    {17, "Line", K::Method, kIndex, T::String},
    {9, "LineCount", K::Get, {}, T::Int32},
    {19, "Text", K::Get, {}, T::String},
    {19, "Text", K::Put, kStringValue},
    {16, "AddLine", K::Method, kText},
    {18, "DeleteLine", K::Method, kIndex},
    {21, "LineText", K::Get, kIndex, T::String},
    {21, "LineText", K::Put, kLineTextPut},
};

// The member span takes its length from the array, so a row added to the table is published
// without a count to adjust.
constexpr AutomationInterface kEditor{"IQuodexor", "Dispatch interface for Quodexor Object",
                                      kEditorMembers};
constexpr AutomationInterface kFile{"IQuodexFile", "Dispatch interface for QuodexFile Object",
                                    kFileMembers};

}  // namespace

// The reference is to a constant with static storage, so callers may keep it, and pointers to its
// rows, for the whole run.
const AutomationInterface& EditorInterface() {
    return kEditor;
}

const AutomationInterface& FileInterface() {
    return kFile;
}

// Goes through the whole table instead of stopping at the first match, because a property may have
// two rows. "caretx" with ignoreCase finds the get and the put of CaretX, both with identifier 2;
// without ignoreCase it finds nothing.
std::vector<const AutomationMember*> FindMembers(const AutomationInterface& in,
                                                 std::string_view name, bool ignoreCase) {
    std::vector<const AutomationMember*> found;
    for (const AutomationMember& member : in.members) {
        if (ignoreCase ? EqualsIgnoreCase(member.name, name) : member.name == name)
            found.push_back(&member);
    }
    // The pointers lead into the table behind in.members and own nothing; they stay valid as long
    // as that table does.
    return found;
}

}  // namespace quodex
