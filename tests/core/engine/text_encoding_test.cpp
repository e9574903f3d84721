// Which encoding a document is shown in, found from its first block.

#include <gtest/gtest.h>

#include <string>

#include "engine/document_list.h"
#include "engine/text_encoding.h"
#include "engine_fixture.h"

namespace quodex::testing {
namespace {

TEST(TextEncodingTest, WellFormedUtf8IsUtf8AndAnythingElseLatin1) {
    struct Case {
        const char* name;
        std::string bytes;
        bool cutShort;
        TextEncoding expected;
    };
    // `cutShort` says that the bytes stop before the text does. E2 82 begins a three-byte
    // character: at the real end of the text it is malformed, but where more follows it may still
    // be completed. The byte-order mark row is the exception to the test's name: E9 at the end is
    // not well-formed, yet the mark decides for UTF-8.
    const Case cases[] = {
        {"ascii", "plain text\r\n", false, TextEncoding::Utf8},
        {"empty", "", false, TextEncoding::Utf8},
        {"two-byte", "caf\xc3\xa9", false, TextEncoding::Utf8},
        {"four-byte", "\xf0\x9f\x98\x80 ok", false, TextEncoding::Utf8},
        {"byte-order mark",
         "\xef\xbb\xbf"
         "caf\xe9",
         false, TextEncoding::Utf8},
        {"latin-1 letter", "caf\xe9\r\n", false, TextEncoding::Latin1},
        {"overlong", "\xc0\x80", false, TextEncoding::Latin1},
        {"overlong three bytes", "\xe0\x80\xaf", false, TextEncoding::Latin1},
        {"surrogate", "\xed\xa0\x80", false, TextEncoding::Latin1},
        {"past U+10FFFF", "\xf4\x90\x80\x80", false, TextEncoding::Latin1},
        {"lone continuation",
         "a\x80"
         "b",
         false, TextEncoding::Latin1},
        {"cut at the end", "ok \xe2\x82", false, TextEncoding::Latin1},
        {"cut where the file goes on", "ok \xe2\x82", true, TextEncoding::Utf8},
        {"bad byte after many ascii", std::string(100, 'a') + "\xff", false, TextEncoding::Latin1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectTextEncoding(c.bytes, c.cutShort), c.expected) << c.name;
}

// EF followed by 'v' is not UTF-8. A block of 2 lines stops before it and a block of 10 takes in
// all three lines, so the same file gets two answers.
TEST_F(EngineTest, TheFirstBlockDecidesAndSavingKeepsEveryByte) {
    const std::string bytes = "ok\r\nstill ascii\r\nna\xefve\r\n";
    const std::string path = MakeFile("latin.txt", bytes);
    auto doc = Open(path, true, 2);
    // Only the first block is looked at: the Latin-1 byte in the second does not count.
    EXPECT_EQ(doc->Encoding(), TextEncoding::Utf8);
    doc = Open(path, true, 10);
    EXPECT_EQ(doc->Encoding(), TextEncoding::Latin1);
    // The save must write EF as the single byte it was, not as a two-byte UTF-8 character, and
    // must leave the encoding as found.
    ASSERT_TRUE(Yes(doc->SaveFile(path, true)));
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(doc->Encoding(), TextEncoding::Latin1);
    EXPECT_EQ(files.AddNew()->Encoding(), TextEncoding::Utf8);
}

}  // namespace
}  // namespace quodex::testing
