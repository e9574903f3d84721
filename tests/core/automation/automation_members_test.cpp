/*
 * Pins down the member tables of the editor and file automation interfaces: their order,
 * identifiers, parameter names and kinds. Scripts depend on these, so an accidental change should
 * fail here. Signature turns a member into one line of text for comparison, and the last test
 * covers the lookup by name.
 */
#include "automation/automation_members.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quodex {
namespace {

// Gives the identifier, name, kind and parameter names. A put's value parameter may have an empty
// name, which leaves a trailing comma and blank, as in "43 Session put(PropertyName, )".
std::string Signature(const AutomationMember& m) {
    std::string s = std::to_string(m.dispid) + " " + std::string(m.name);
    s += m.kind == MemberKind::Get ? " get(" : m.kind == MemberKind::Put ? " put(" : "(";
    for (std::size_t i = 0; i < m.parameters.size(); ++i)
        s += (i ? ", " : "") + std::string(m.parameters[i].name);
    return s + ")";
}

TEST(AutomationMembers, TheEditorInterfaceListsItsMembersInOrder) {
    const AutomationInterface& editor = EditorInterface();
    EXPECT_EQ(editor.name, "IQuodexor");
    EXPECT_EQ(editor.helpString, "Dispatch interface for Quodexor Object");
    // Get and put pairs share an identifier, so 47 members need only 43 identifiers, and a
    // member's position does not give its identifier: position 33 has 31.
    ASSERT_EQ(editor.members.size(), 47u);
    // Identifiers rise with the order, a property's get and put sharing one.
    for (std::size_t i = 1; i < editor.members.size(); ++i) {
        const auto& before = editor.members[i - 1];
        const auto& m = editor.members[i];
        EXPECT_TRUE(m.dispid == before.dispid + 1 ||
                    (m.dispid == before.dispid && m.name == before.name &&
                     before.kind == MemberKind::Get && m.kind == MemberKind::Put))
            << Signature(m);
    }
    EXPECT_EQ(Signature(editor.members[0]), "1 ShowHelp(Helpfile, Search)");
    EXPECT_EQ(Signature(editor.members[33]), "31 Replace(FindText, ReplaceText, All)");
    EXPECT_EQ(Signature(editor.members[37]), "35 InputBox(title, prompt, defvalue)");
    EXPECT_EQ(Signature(editor.members[46]), "43 Session put(PropertyName, )");
    EXPECT_EQ(editor.members[7].result, ValueType::FileObject);  // Files(index)
    // Indexed is about a parameter besides the value, so a put that takes just its value is not
    // indexed.
    EXPECT_TRUE(editor.members[7].Indexed());
    EXPECT_FALSE(editor.members[2].Indexed());  // CaretX put: the value only
}

TEST(AutomationMembers, TheFileInterfaceKeepsItsIdentifiersOutOfOrder) {
    const AutomationInterface& file = FileInterface();
    EXPECT_EQ(file.name, "IQuodexFile");
    ASSERT_EQ(file.members.size(), 22u);
    // The set folds a get and put pair into one entry: 22 members with two pairs leave 20
    // identifiers.
    std::set<int> ids;
    for (const AutomationMember& m : file.members)
        ids.insert(m.dispid);
    EXPECT_EQ(ids.size(), 20u);  // 1 to 21 without 20; Text and LineText have get and put
    EXPECT_EQ(ids.count(20), 0u);
    EXPECT_EQ(*ids.rbegin(), 21);
    // Position 15 holds identifier 9, so this table must not be sorted or looked up by position.
    EXPECT_EQ(Signature(file.members[15]), "9 LineCount get()");
    EXPECT_EQ(Signature(file.members[21]), "21 LineText put(index, )");
    EXPECT_TRUE(file.members[21].Indexed());
}

TEST(AutomationMembers, NamesAreFoundExactlyOrWithoutRegardToCase) {
    // The last argument says whether case is ignored. A property with both kinds gives two
    // results, the get first.
    const auto exact = FindMembers(EditorInterface(), "Session", false);
    ASSERT_EQ(exact.size(), 2u);
    EXPECT_EQ(exact[0]->kind, MemberKind::Get);
    EXPECT_EQ(exact[1]->kind, MemberKind::Put);
    EXPECT_TRUE(FindMembers(EditorInterface(), "session", false).empty());
    EXPECT_EQ(FindMembers(EditorInterface(), "session", true).size(), 2u);
    EXPECT_EQ(FindMembers(FileInterface(), "NEXT", true).size(), 1u);
    // An unknown name gives an empty result, not an error.
    EXPECT_TRUE(FindMembers(FileInterface(), "Prior", true).empty());
}

}  // namespace
}  // namespace quodex
