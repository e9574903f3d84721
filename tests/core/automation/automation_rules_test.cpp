/*
 * Checks small rules behind the script interface: the store for session values, the list index
 * error text, the choice of message dialog and the working directory of a script.
 */
#include "automation/automation_rules.h"

#include <gtest/gtest.h>

#include "automation/session_store.h"

namespace quodex {
namespace {

TEST(SessionStore, NamesIgnoreCaseAndAValueNeverStoredIsEmpty) {
    SessionStore store;
    store.Put("A", 5.0);
    store.Put("Name", std::string("first"));
    EXPECT_EQ(store.Get("a"), ScriptValue(5.0));
    EXPECT_EQ(store.Get("missing"), ScriptValue());
    store.Put("NAME", std::string("second"));  // replaces, keeps one entry
    // Three values were put, but "Name" and "NAME" are one key, so two entries remain.
    EXPECT_EQ(store.Count(), 2u);
    EXPECT_EQ(store.Get("name"), ScriptValue(std::string("second")));
    store.Put("flag", true);
    EXPECT_EQ(store.Get("FLAG"), ScriptValue(true));
}

TEST(AutomationRules, FilesOutsideTheListFailsWithTheListsIndexError) {
    // The index appears in the text as given, including a negative one.
    EXPECT_EQ(ListIndexErrorText(3), "List index out of bounds (3)");
    EXPECT_EQ(ListIndexErrorText(-1), "List index out of bounds (-1)");
}

TEST(AutomationRules, MessageDialogKinds) {
    // Numbers 0 to 4 each have their own kind; others, such as 7 and -1, fall back to Information.
    const std::pair<int, MessageType> cases[] = {
        {0, MessageType::Warning},      {1, MessageType::Error}, {2, MessageType::Information},
        {3, MessageType::Confirmation}, {4, MessageType::Plain}, {7, MessageType::Information},
        {-1, MessageType::Information},
    };
    for (const auto& [dlgtype, type] : cases)
        EXPECT_EQ(MessageDialogType(dlgtype), type) << dlgtype;
}

// The arguments are the script's folder, whether the document is untitled, the document's path and
// the program folder. A script folder that is set wins over the rest.
TEST(AutomationRules, WorkingDirectoryRules) {
    // The script's own folder first, as the runner set it.
    EXPECT_EQ(ScriptWorkingDirectory("/home/u/macros/", false, "/data/a.log", "/opt/qx/"),
              "/home/u/macros/");
    // An untitled document: the program's scripts folder, without a trailing separator.
    EXPECT_EQ(ScriptWorkingDirectory("", true, "", "/opt/qx/"), "/opt/qx/scripts");
    // The program folder may come with or without its final slash; either way exactly one
    // separator precedes "scripts".
    EXPECT_EQ(ScriptWorkingDirectory("", true, "", "/opt/qx"), "/opt/qx/scripts");
    // Otherwise the document's folder, with one.
    EXPECT_EQ(ScriptWorkingDirectory("", false, "/data/logs/a.log", "/opt/qx/"), "/data/logs/");
}

}  // namespace
}  // namespace quodex
