/*
 * Checks a helper that evaluates an XPath expression on a document and returns the first matching
 * node as XML text. Failures do not come back as errors: the result is an empty string, and the
 * reason goes to the user as a message. The scripted interaction collects those messages so that
 * they can be compared with the result. Most cases come from a table, while entities and files
 * have tests of their own.
 */
#include "xmltools/xpath_select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_interaction.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

// One row of the table: the document and expression to run, then the XML and the messages expected
// from them.
struct SelectCase {
    const char* name;
    const char* document;
    const char* expression;
    std::string xml;
    std::vector<std::string> messages;
};

const char kItems[] = "<r xmlns:p=\"urn:p\"><a id=\"1\">x<b/></a><a id=\"2\">y</a><p:c/></r>";

class XPathSelectCases : public ::testing::TestWithParam<SelectCase> {};

TEST_P(XPathSelectCases, GiveTheFirstNodesXmlOrSayWhyNot) {
    const SelectCase& c = GetParam();
    ScriptedInteraction ui;
    EXPECT_EQ(XPathSelect(ui, c.document, c.expression), c.xml);
    // The whole list is compared, so a row with no messages also demands that the user is told
    // nothing.
    EXPECT_EQ(ui.Texts(), c.messages);
}

// A prefixed node carries the root's namespace declaration with it, so its XML stands on its own.
// A document that does not parse is reported first and the expression is still tried, which gives
// two messages in that order. Row names become test names, so they must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Documents, XPathSelectCases,
    ::testing::Values(
        SelectCase{"FirstElement", kItems, "//a", "<a id=\"1\">x<b/></a>", {}},
        SelectCase{"Attribute", kItems, "//a[2]/@id", "id=\"2\"", {}},
        SelectCase{"Text", kItems, "//a[2]/text()", "y", {}},
        SelectCase{"PrefixOfTheRoot", kItems, "//p:c", "<p:c xmlns:p=\"urn:p\"/>", {}},
        SelectCase{"NoNode", kItems, "//missing", "", {kMsgNoNode}},
        SelectCase{"NotANodeSet", kItems, "count(//a)", "", {kMsgUnableToSelect}},
        SelectCase{"BadExpression", kItems, "//a[", "", {kMsgUnableToSelect}},
        SelectCase{"ParseErrorThenNoNode",
                   "<r><a></r>",
                   "//a",
                   "",
                   {"Could not parse document. Reason: Opening and ending tag mismatch: a line 1 "
                    "and r",
                    kMsgNoNode}},
        SelectCase{"ParseErrorThenBadExpression",
                   "",
                   "//a[",
                   "",
                   {"Could not parse document. Reason: Document is empty", kMsgUnableToSelect}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(XPathSelect, AnExternalEntityIsNeitherReadNorExpanded) {
    TempDir dir;
    WriteFile(dir / "secret.txt", "SECRET");
    const std::string document =
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + dir.Path() + "secret.txt\">]><r>&x;</r>";
    ScriptedInteraction ui;
    // The reference is written back as it stood in the document, and this counts as success,
    // without a message.
    EXPECT_EQ(XPathSelect(ui, document, "/r"), "<r>&x;</r>");
    EXPECT_TRUE(ui.Texts().empty());
}

TEST(XPathSelect, AFileThatCannotBeReadIsNotLoaded) {
    TempDir dir;
    WriteFile(dir / "a.xml", "<r><a/></r>");
    ScriptedInteraction ui;
    EXPECT_EQ(XPathSelectFile(ui, dir / "a.xml", "/r/a"), "<a/>");
    EXPECT_EQ(XPathSelectFile(ui, dir / "none.xml", "/r/a"), "");
    // Both calls share the interaction. The unreadable file gives one message and stops there,
    // unlike a parse error, which is followed by a second one.
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{kMsgUnableToLoad});
}

}  // namespace
}  // namespace quodex::testing
