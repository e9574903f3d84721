/*
 * Exercises an XML wrapper whose objects are handles to nodes of a document: changes made through
 * a child's handle appear when the root is serialized. Documents are built or loaded, changed
 * through child, attribute and text calls, and compared as exact text. Lookups that find nothing
 * give an empty string or no value. The last test checks that an external entity does not bring
 * another file's content into the document.
 */
#include "xml/xobject.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_dir.h"

namespace quodex::testing {
namespace {

// The document's text without the XML declaration line.
std::string Body(const TXObject& object) {
    // If there were no line break, find would give npos, and npos + 1 wraps to 0, so the whole
    // text would be returned.
    std::string text = object.Serialized();
    return text.substr(text.find('\n') + 1);
}

TEST(TXObject, ChildrenOfEveryKindAreCountedAndReachedByPosition) {
    TempDir dir;
    WriteFile(dir / "a.xml", "<root><item>one</item><!-- note --></root>");
    TXObject root = TXObject::Create();
    ASSERT_TRUE(root.LoadFromFile(dir / "a.xml"));
    EXPECT_EQ(root.NodeName(), "root");
    // The comment counts as a child beside the element, which is why position 1 is valid but is no
    // element.
    EXPECT_EQ(root.ChildCount(), 2);
    ASSERT_TRUE(root.ChildAt(1).has_value());
    EXPECT_FALSE(root.ChildAt(1)->IsElement());
    EXPECT_FALSE(root.ChildAt(2).has_value());
    EXPECT_FALSE(root.ChildAt(-1).has_value());
    EXPECT_EQ(root.ChildValue("item"), "one");
    EXPECT_EQ(root.ChildValue("missing"), "");
    EXPECT_FALSE(root.HasChild("missing"));
    // A name is read as a path expression, and one that cannot be parsed counts as not found.
    EXPECT_FALSE(root.HasChild("!not a path"));

    // A file that is no XML leaves the wrapper as it was.
    WriteFile(dir / "bad.xml", "<root><open></root>");
    EXPECT_FALSE(root.LoadFromFile(dir / "bad.xml"));
    EXPECT_FALSE(root.LoadFromFile(dir / "none.xml"));
    EXPECT_EQ(root.ChildValue("item"), "one");
}

TEST(TXObject, AttributesTextAndCDataAreWrittenAndReadBack) {
    TempDir dir;
    TXObject root = TXObject::CreateNamed("toolbar");
    EXPECT_EQ(root.GetAttribute("name"), "");
    root.SetAttribute("name", "Tools & <more>");
    root.SetAttribute("source", "a.js");
    root.AddAttribute("name", "Renamed");  // replaced, and now the last
    TXObject button = root.AddChild("button");
    button.SetChildValue("hint", "a < b");
    // Setting the value again replaces it, so the output holds a single hint.
    button.SetChildValue("hint", "a & b");
    TXObject script = button.AddChild("script");
    script.AddChildValue("x", "");
    TXObject code = root.AddChild("code");
    code.SetCData("if (a < b && c) {}");
    code.SetCData("if (a > b) {}");
    TXObject text = root.AddChild("text");
    // The path self::node() selects the element itself, so this sets its own text. The SetCData
    // that follows keeps that text and adds after it.
    text.SetChildValue("self::node()", "before ");
    text.SetCData("]]> inside");
    EXPECT_EQ(Body(root),
              "<toolbar source=\"a.js\" name=\"Renamed\">\n"
              "  <button>\n    <hint>a &amp; b</hint>\n    <script>\n      <x/>\n    </script>\n"
              "  </button>\n"
              "  <code><![CDATA[if (a > b) {}]]></code>\n"
              "  <text>before <![CDATA[]]]]><![CDATA[> inside]]></text>\n"
              "</toolbar>\n");
    ASSERT_TRUE(root.SaveToFile(dir / "t.xml").ok());
    TXObject again = TXObject::Create();
    ASSERT_TRUE(again.LoadFromFile(dir / "t.xml"));
    EXPECT_EQ(again.Serialized(), root.Serialized());
    // Plain text and both CDATA sections are joined into one string.
    EXPECT_EQ(again.FindChild("text")->InnerText(), "before ]]> inside");
    EXPECT_EQ(again.FindChild("button")->ChildValue("hint"), "a & b");
}

TEST(TXObject, ChildrenMoveAndLeave) {
    TXObject root = TXObject::Create();
    TXObject a = root.AddChild("a");
    TXObject b = root.AddChild("b");
    TXObject c = root.AddChild("c");
    // The last argument chooses the side: true puts a after c, giving b, c, a, and false puts it
    // before b, restoring a, b, c.
    root.MoveChild(a, c, true);
    EXPECT_EQ(Body(root), "<xobject>\n  <b/>\n  <c/>\n  <a/>\n</xobject>\n");
    root.MoveChild(a, b, false);
    EXPECT_EQ(Body(root), "<xobject>\n  <a/>\n  <b/>\n  <c/>\n</xobject>\n");
    b.RemoveFromParent();
    EXPECT_EQ(Body(root), "<xobject>\n  <a/>\n  <c/>\n</xobject>\n");
    // The handle to b can still be used after its removal and reports no parent, just as a root
    // does.
    EXPECT_FALSE(b.ParentElement().has_value());
    EXPECT_TRUE(c.ParentElement()->SameNode(root));
    EXPECT_FALSE(root.ParentElement().has_value());
}

TEST(TXObject, AFileNamesNothingOutsideItself) {
    TempDir dir;
    WriteFile(dir / "secret.txt", "SECRET");
    WriteFile(dir / "x.xml",
              "<!DOCTYPE x [<!ENTITY e SYSTEM \"" + dir / "secret.txt" + "\">]><x>&e;</x>");
    TXObject root = TXObject::Create();
    // Either outcome is accepted, refusing the file or loading it, as long as the other file's
    // text does not appear.
    if (root.LoadFromFile(dir / "x.xml")) {
        EXPECT_EQ(root.InnerText().find("SECRET"), std::string::npos);
    }
}

}  // namespace
}  // namespace quodex::testing
