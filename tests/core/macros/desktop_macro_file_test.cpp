/*
 * Checks how lists of desktop events reach disk and come back. The tests encode events to a string
 * of 20-byte records, write them to a temporary folder, and compare the bytes, the events read
 * back and the permission bits of the file. Reading is also tried on files cut at awkward sizes,
 * and copying on targets that exist and sources that do not. Failures come back as results
 * carrying an error text, so the tests look at ok() before they use a value.
 */
#include "macros/desktop_macro_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "temp_dir.h"

namespace quodex::testing {
namespace {

// Keeps the permission bits and drops the file type bits, so a folder's mode compares with 0700 as
// directly as a file's with 0600. A failed stat is reported with the path, yet the test goes on.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// n key presses 10 ms apart, each told apart by its key code.
std::vector<DesktopEvent> Presses(std::size_t n) {
    std::vector<DesktopEvent> events;
    for (std::size_t i = 0; i < n; ++i)
        events.push_back({kDesktopKeyPress, static_cast<std::uint32_t>(i + 8), 0,
                          static_cast<std::uint32_t>(i * 10), 0});
    return events;
}

TEST(DesktopMacroFile, RecordsAreTwentyLittleEndianBytesWithNothingAround) {
    const std::vector<DesktopEvent> events{
        {DesktopButtonMessage(kDesktopButtonPress, 3), 0xFFFFFFF6u /* x = -10 */, 0x0102,
         0x0A0B0C0D, 0x80000001},
        {kDesktopKeyRelease, 38, 0x4, 5000, 0}};
    const std::string bytes = EncodeDesktopEvents(events);
    // The length of 40 has to be given because the literal holds zero bytes: built from the
    // pointer alone, the string would end after its second byte. Each row is one 32-bit field, low
    // byte first, so 5000, which is 0x1388, appears as 88 13 00 00. In the first row the low byte
    // is the event type and the next one is button 3.
    const std::string expected(
        "\x04\x03\x00\x00"
        "\xF6\xFF\xFF\xFF"
        "\x02\x01\x00\x00"
        "\x0D\x0C\x0B\x0A"
        "\x01\x00\x00\x80"
        "\x03\x00\x00\x00"
        "\x26\x00\x00\x00"
        "\x04\x00\x00\x00"
        "\x88\x13\x00\x00"
        "\x00\x00\x00\x00",
        40);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(DecodeDesktopEvents(bytes), events);
    EXPECT_EQ(DesktopTypeOf(events[0]), kDesktopButtonPress);
    EXPECT_EQ(DesktopButtonOf(events[0]), 3u);

    TempDir dir;
    const std::string path = dir / "m.wmc";
    ASSERT_TRUE(WriteDesktopMacro(path, events).ok());
    EXPECT_EQ(ReadFile(path), expected);
    // A recording holds whatever was typed: a new file is its owner's alone.
    EXPECT_EQ(ModeOf(path), 0600u);
    const auto read = ReadDesktopMacro(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), events);
}

TEST(DesktopMacroFile, TheCountIsTheSizeOverTwentyCappedAtTheBuffersRoom) {
    struct Case {
        std::size_t bytes;
        std::size_t events;
    };
    // Two events more than fit give 40 spare bytes, enough for the largest case below to be cut
    // from this string.
    const std::string all = EncodeDesktopEvents(Presses(kDesktopEventCapacity + 2));
    TempDir dir;
    // A trailing part of a record is ignored: 41 bytes hold two records and one stray byte. The
    // last case has room for one whole record beyond the capacity plus 19 bytes, so without the
    // cap it would read one event too many.
    for (const Case c : {Case{0, 0}, Case{19, 0}, Case{41, 2}, Case{60, 3},
                         Case{kDesktopEventCapacity * 20 + 39, kDesktopEventCapacity}}) {
        const std::string path = dir / ("f" + std::to_string(c.bytes));
        WriteFile(path, all.substr(0, c.bytes));
        const auto read = ReadDesktopMacro(path);
        ASSERT_TRUE(read.ok()) << c.bytes;
        EXPECT_EQ(read.value().size(), c.events) << c.bytes;
        // front() and back() may not be called on an empty vector, so the two cases without events
        // stop at the size.
        if (c.events > 0) {
            EXPECT_EQ(read.value().front(), Presses(1).front());
            // Presses numbers its key codes from 8, so the last of two events carries code 9. This
            // shows that records are read from the start of the file.
            EXPECT_EQ(read.value().back().paramL, c.events - 1 + 8) << c.bytes;
        }
    }
    const auto missing = ReadDesktopMacro(dir / "none.wmc");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), dir / "none.wmc" + ": No such file or directory");
}

TEST(DesktopMacroFile, ReplacingKeepsTheModeItsOwnerGave) {
    TempDir dir;
    const std::string path = dir / "shared.wmc";
    WriteFile(path, "old");
    // 0640 differs from the 0600 a new file gets, so the check below can tell a kept mode from a
    // fresh one.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteDesktopMacro(path, Presses(2)).ok());
    EXPECT_EQ(ReadFile(path), EncodeDesktopEvents(Presses(2)));
    EXPECT_EQ(ModeOf(path), 0640u);
    // A write that cannot happen leaves no file behind.
    EXPECT_FALSE(WriteDesktopMacro(dir / "no/such/folder.wmc", Presses(1)).ok());
}

TEST(DesktopMacroFile, ACopyNeverReplacesAFileAndIsItsOwnersAlone) {
    TempDir dir;
    const std::string source = dir / "rec.wmc";
    ASSERT_TRUE(WriteDesktopMacro(source, Presses(3)).ok());
    // The source is opened to other users so that the copy's 0600 cannot have been taken over from
    // it.
    ASSERT_EQ(::chmod(source.c_str(), 0644), 0);

    const std::string copy = dir / "copy.wmc";
    const auto copied = CopyDesktopMacro(source, copy);
    ASSERT_TRUE(copied.ok()) << copied.error();
    EXPECT_TRUE(copied.value());
    EXPECT_EQ(ReadFile(copy), ReadFile(source));
    EXPECT_EQ(ModeOf(copy), 0600u);

    const std::string existing = dir / "existing.wmc";
    WriteFile(existing, "mine");
    const auto refused = CopyDesktopMacro(source, existing);
    // A target that exists is no error: the call succeeds and answers false, and an error stays
    // reserved for other failures.
    ASSERT_TRUE(refused.ok());
    EXPECT_FALSE(refused.value());
    EXPECT_EQ(ReadFile(existing), "mine");

    // A missing source is answered the same way, and no empty target may be left behind.
    const auto nothing = CopyDesktopMacro(dir / "never-recorded.wmc", dir / "new.wmc");
    ASSERT_TRUE(nothing.ok());
    EXPECT_FALSE(nothing.value());
    EXPECT_FALSE(FileExists(dir / "new.wmc"));
}

TEST(DesktopMacroFile, TheTemporaryMacroLivesInAFolderOnlyItsUserMayEnter) {
    ScopedProgramHome home;
    const auto path = TemporaryDesktopMacroPath();
    ASSERT_TRUE(path.ok()) << path.error();
    const std::string folder = home.Path() + "temp/desktop-macros";
    EXPECT_EQ(path.value(), folder + "/~tmpMac.emc");
    EXPECT_EQ(ModeOf(folder), 0700u);
    // A folder opened up since is closed again.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    // The path is asked for again only for its effect on the folder: each of the two calls here
    // leaves it at 0700.
    ASSERT_TRUE(TemporaryDesktopMacroPath().ok());
    EXPECT_EQ(ModeOf(folder), 0700u);
}

}  // namespace
}  // namespace quodex::testing
