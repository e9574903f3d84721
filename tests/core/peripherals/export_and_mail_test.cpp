/*
 * Pins the exact output of the exporters and of the mail builder. One list of styled runs goes
 * through both ExportHtml and ExportRtf, so the same characters show how each format escapes them.
 * For mail, DocumentMessage first decides what is sent, and XdgEmailArguments then turns that
 * message into an argument list.
 */
#include <gtest/gtest.h>

#include "peripherals/mail_message.h"
#include "peripherals/text_export.h"

namespace quodex::testing {
namespace {

// Three coloured lines with every character the formats must escape.
const std::vector<StyledRun> kRuns = {
    {"if", {0x00007F, true, false}},
    {" (a < b && c > \"d\") {\r\n", {0x000000, false, false}},
    {"  // caf\xC3\xA9 \\ \xE2\x82\xAC \xF0\x9F\x98\x80", {0x007F00, false, true}},
    {"\r\n}", {0x000000, false, false}},
};

// UTF-8 bytes pass through unchanged because the page declares that charset, and line breaks stay
// as they are because pre displays them.
TEST(TextExport, HtmlKeepsColoursAndEscapesMarkup) {
    EXPECT_EQ(ExportHtml(kRuns, "/tmp/a&b.c"),
              "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
              "<title>/tmp/a&amp;b.c</title>\n</head>\n<body>\n"
              "<pre style=\"font-family: 'Courier New', monospace; font-size: 10pt\">"
              "<span style=\"color: #00007F; font-weight: bold\">if</span>"
              "<span style=\"color: #000000\"> (a &lt; b &amp;&amp; c &gt; &quot;d&quot;) {\r\n"
              "</span>"
              "<span style=\"color: #007F00; font-style: italic\">  // caf\xC3\xA9 \\ "
              "\xE2\x82\xAC \xF0\x9F\x98\x80</span>"
              "<span style=\"color: #000000\">\r\n}</span></pre>\n</body>\n</html>\n");
}

// Colours are numbered by first use and reused, so both black runs share \cf2. Characters beyond
// ASCII become signed 16-bit UTF-16 units: U+1F600 is the pair D83D DE00, and 55357 - 65536 gives
// -10179.
TEST(TextExport, RtfEscapesBracesAndWritesUnicodeAsUnits) {
    EXPECT_EQ(
        ExportRtf(kRuns, "Untitled"),
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\n"
        "{\\colortbl ;\\red0\\green0\\blue127;\\red0\\green0\\blue0;\\red0\\green127\\blue0;}\n"
        "{\\info{\\title Untitled}}\n\\f0\\fs20\n"
        "{\\cf1\\b if}"
        "{\\cf2  (a < b && c > \"d\") \\{\\par\n}"
        "{\\cf3\\i   // caf\\u233? \\\\ \\u8364? \\u-10179?\\u-8704?}"
        "{\\cf2 \\par\n\\}}\n}\n");
}

TEST(TextExport, TitlesAndProposedNames) {
    EXPECT_EQ(DocumentTitle(true, "new1.qtf"), "Untitled");
    EXPECT_EQ(DocumentTitle(false, "/data/big.log"), "/data/big.log");
    EXPECT_EQ(ExportFileName("/data/big.log", "htm"), "/data/big.htm");
    EXPECT_EQ(ExportFileName("/data/README", "rtf"), "/data/README.rtf");
    EXPECT_EQ(ExportFileName("/data/a.b.txt", "rtf"), "/data/a.b.rtf");
}

TEST(MailMessage, TextOrAttachmentNeverNothing) {
    const std::string empty =
        "Unable to send email message.\n\nReason: Tried to send an empty message (no content or "
        "attachment).";
    Result<MailMessage> text = DocumentMessage(true, false, "/logs/big.log", "body");
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(text.value().subject, "big.log");
    EXPECT_EQ(text.value().body, "body");
    EXPECT_EQ(text.value().attachment, "");
    Result<MailMessage> attached = DocumentMessage(false, false, "/logs/big.log", "unsaved");
    ASSERT_TRUE(attached.ok());
    EXPECT_EQ(attached.value().body, "Please see the attached file.");
    EXPECT_EQ(attached.value().attachment, "/logs/big.log");
    // An untitled document has no file of its own to attach, so asking for an attachment fails
    // even though there is text.
    EXPECT_EQ(DocumentMessage(false, true, "new1.qtf", "x").error(), empty);
    EXPECT_EQ(DocumentMessage(true, true, "new1.qtf", "").error(), empty);
    EXPECT_EQ(DocumentMessage(true, true, "new1.qtf", "x").value().subject, "Untitled");

    // The quotes stay unescaped because each value is a separate argument.
    const MailMessage quoted{"a \"b\"; c", "body", ""};
    EXPECT_EQ(XdgEmailArguments(quoted, ""),
              (std::vector<std::string>{"--utf8", "--subject", "a \"b\"; c", "--body", "body"}));
    // The body file is attached ahead of the document.
    EXPECT_EQ(XdgEmailArguments(attached.value(), "/tmp/body.txt"),
              (std::vector<std::string>{"--utf8", "--subject", "big.log", "--body",
                                        "Please see the attached file.", "--attach",
                                        "/tmp/body.txt", "--attach", "/logs/big.log"}));
}

}  // namespace
}  // namespace quodex::testing
