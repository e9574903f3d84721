/*
 * Runs XSLT transforms on small documents and compares the returned bytes and the texts collected
 * by a scripted interaction. In-memory cases pass each input as a pair of text and name; the file
 * cases write both inputs to a temporary folder first. A transform that succeeds here leaves the
 * interaction without texts, while a failed one returns an empty string and adds one text. The
 * collected texts build up over calls on the same interaction, so a test either expects them in
 * call order or clears them between runs.
 */
#include "xmltools/xslt_transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_interaction.h"
#include "temp_dir.h"
#include "xmltools/xpath_select.h"

namespace quodex::testing {
namespace {

// The second item ends in é as two UTF-8 bytes, C3 A9. There is no XML declaration, so the parser
// reads the text as UTF-8, and a case can tell from the output bytes whether the text was
// re-encoded.
const char kDocument[] = "<list><item>one</item><item>caf\xc3\xa9</item></list>";

// Builds a stylesheet with one template for "/". The argument output lands before the template, as
// a top-level element; extra lands inside the start tag right after an attribute, so it has to
// begin with a space.
std::string Stylesheet(const std::string& output, const std::string& body,
                       const std::string& extra = {}) {
    return "<xsl:stylesheet version=\"1.0\" "
           "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"" +
           extra + ">" + output + "<xsl:template match=\"/\">" + body +
           "</xsl:template></xsl:stylesheet>";
}

// One row of the table: expression picks the node to transform, and empty means the whole
// document. The name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct TransformCase {
    const char* name;
    std::string stylesheet;
    const char* expression;
    std::string output;
};

class XsltTransformCases : public ::testing::TestWithParam<TransformCase> {};

TEST_P(XsltTransformCases, GiveTheOutputAsXslOutputAsksByteForByte) {
    const TransformCase& c = GetParam();
    ScriptedInteraction ui;
    EXPECT_EQ(XsltTransform(ui, {kDocument, ""}, {c.stylesheet, "s.xsl"}, c.expression), c.output);
    EXPECT_TRUE(ui.Texts().empty());
}

// In the Latin-1 row the bytes C3 A9 of the input come out as the single byte E9, and the
// declaration names that encoding. The text and HTML rows have no declaration; the HTML one counts
// two items and gives <p>2</p> with a final line break.
INSTANTIATE_TEST_SUITE_P(
    Outputs, XsltTransformCases,
    ::testing::Values(
        TransformCase{"Text",
                      Stylesheet("<xsl:output method=\"text\"/>",
                                 "<xsl:for-each select=\"//item\"><xsl:value-of select=\".\"/>;"
                                 "</xsl:for-each>"),
                      "", "one;caf\xc3\xa9;"},
        TransformCase{"XmlInLatin1",
                      Stylesheet("<xsl:output method=\"xml\" encoding=\"ISO-8859-1\"/>",
                                 "<out><xsl:value-of select=\"//item[2]\"/></out>"),
                      "", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<out>caf\xe9</out>\n"},
        TransformCase{"Html",
                      Stylesheet("<xsl:output method=\"html\"/>",
                                 "<p><xsl:value-of select=\"count(//item)\"/></p>"),
                      "", "<p>2</p>\n"},
        // A node is transformed as a document of its own: "/" is the node's copy.
        TransformCase{"SelectedNode",
                      Stylesheet("<xsl:output method=\"text\"/>",
                                 "<xsl:value-of select=\"name(*)\"/>=<xsl:value-of select=\"*\"/>"),
                      "//item[2]", "item=caf\xc3\xa9"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(XsltTransform, ADocumentOrStylesheetThatDoesNotLoadOrANodeNotFoundStops) {
    const std::string style = Stylesheet("", "<out/>");
    ScriptedInteraction ui;
    EXPECT_EQ(XsltTransform(ui, {"<list>", ""}, {style, "s.xsl"}, ""), "");
    EXPECT_EQ(XsltTransform(ui, {kDocument, ""},
                            {"<xsl:stylesheet xmlns:xsl=\"urn:x\">", "/x/s.xsl"}, ""),
              "");
    EXPECT_EQ(XsltTransform(ui, {kDocument, ""}, {"<not-xslt/>", "/x/n.xsl"}, ""), "");
    EXPECT_EQ(XsltTransform(ui, {kDocument, ""}, {style, "s.xsl"}, "//missing"), "");
    // One text per call, in the order of the calls above. The name given with a stylesheet is
    // quoted in its message. The reasons are the XML and XSLT libraries' own words, so another
    // wording there changes this list. The second stylesheet has an unclosed tag, so it fails in
    // parsing before its odd namespace matters.
    const std::vector<std::string> expected = {
        "Could not parse document. Reason: Premature end of data in tag list line 1",
        "Form \"/x/s.xsl\" is could not be loaded: Premature end of data in tag stylesheet line 1",
        "Form \"/x/n.xsl\" is could not be loaded: compilation error: file /x/n.xsl line 1 "
        "element not-xslt\nxsltParseStylesheetProcess : document is not a stylesheet",
        kMsgNoNode};
    EXPECT_EQ(ui.Texts(), expected);
}

TEST(XsltTransform, FilesAreReadFromDisk) {
    TempDir dir;
    WriteFile(dir / "d.xml", kDocument);
    WriteFile(dir / "s.xsl", Stylesheet("<xsl:output method=\"text\"/>",
                                        "<xsl:value-of "
                                        "select=\"//item\"/>"));
    ScriptedInteraction ui;
    // In XSLT 1.0 value-of takes the first node of a set, so //item gives "one" and not both
    // items.
    EXPECT_EQ(XsltTransformFiles(ui, dir / "d.xml", dir / "s.xsl", ""), "one");
    EXPECT_EQ(XsltTransformFiles(ui, dir / "d.xml", dir / "none.xsl", ""), "");
    // Exactly one text also shows that the first, successful transform added none. ASSERT stops
    // here if the list is empty, before its first entry is read.
    ASSERT_EQ(ui.Texts().size(), 1u);
    // rfind with position 0 tests for a prefix: the reason after the colon is left open.
    EXPECT_EQ(ui.Texts()[0].rfind("Form \"" + dir / "none.xsl" + "\" is could not be loaded: ", 0),
              0u);
}

// A stylesheet from elsewhere runs confined: it reads its own file and the document's, and
// nothing else; it writes nothing; an external entity stays unexpanded.
class XsltConfinement : public ::testing::Test {
  protected:
    XsltConfinement() {
        // The secret lies in the same folder as the two allowed files and is well-formed XML, so
        // it would load and show its word if the read were let through.
        WriteFile(dir / "secret.txt", "<s>SECRET</s>");
        WriteFile(dir / "d.xml", kDocument);
    }
    // Rewrites s.xsl with the given body and transforms d.xml as it is on disk at that moment, so
    // a test can replace the document before calling this.
    std::string Run(const std::string& body, const std::string& extra = {}) {
        WriteFile(dir / "s.xsl", Stylesheet("<xsl:output method=\"text\"/>", body, extra));
        return XsltTransformFiles(ui, dir / "d.xml", dir / "s.xsl", "");
    }
    TempDir dir;
    ScriptedInteraction ui;
};

TEST_F(XsltConfinement, OwnFilesAreReadOthersAreRefused) {
    // document('') is the stylesheet itself, which holds one template, and document('d.xml') is
    // the input: hence "1/one".
    EXPECT_EQ(Run("<xsl:value-of select=\"count(document('')//xsl:template)\"/>/"
                  "<xsl:value-of select=\"document('d.xml')//item\"/>"),
              "1/one");
    EXPECT_TRUE(ui.Texts().empty());

    // Three spellings of one file: a file URL, the path, and a bare name resolved against the
    // stylesheet's folder.
    for (const std::string& address :
         {"file://" + dir / "secret.txt", dir / "secret.txt", std::string("secret.txt")}) {
        ui.Clear();
        const std::string output = Run("<xsl:value-of select=\"document('" + address + "')\"/>");
        EXPECT_EQ(output.find("SECRET"), std::string::npos) << address;
        ASSERT_EQ(ui.Texts().size(), 1u) << address;
        EXPECT_EQ(ui.Texts()[0].rfind(kMsgTransformFailed, 0), 0u) << ui.Texts()[0];
        // The message must not carry the file's content either.
        EXPECT_EQ(ui.Texts()[0].find("SECRET"), std::string::npos);
    }
}

TEST_F(XsltConfinement, NoFileIsWritten) {
    // Two elements that write a result to another file. The first needs its namespace declared as
    // an extension, which the extra attributes do; the prefix of the second is already bound by
    // the helper.
    for (const char* element : {"exsl:document", "xsl:document"}) {
        ui.Clear();
        const std::string target = dir / "written.txt";
        EXPECT_EQ(
            Run(std::string("<") + element + " href=\"" + target + "\" method=\"text\">x</" +
                    element + ">",
                " xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\""),
            "");
        EXPECT_FALSE(FileExists(target)) << element;
        ASSERT_EQ(ui.Texts().size(), 1u) << element;
        EXPECT_EQ(ui.Texts()[0].rfind(kMsgTransformFailed, 0), 0u) << ui.Texts()[0];
    }
}

TEST_F(XsltConfinement, AnExternalEntityIsNotExpanded) {
    WriteFile(dir / "d.xml", "<!DOCTYPE r [<!ENTITY x SYSTEM \"secret.txt\">]><r>[&x;]</r>");
    // The brackets prove that the element was reached and that the entity between them added
    // nothing; the transform itself still succeeds without a message.
    EXPECT_EQ(Run("<xsl:value-of select=\"/r\"/>"), "[]");
    EXPECT_TRUE(ui.Texts().empty());
}

}  // namespace
}  // namespace quodex::testing
