// What became of a file since it was opened: untouched, grown as a log grows, rewritten in
// any other way, or gone.

#include "engine/file_change.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/line_reader.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

// Open returns a value that tests false on success, so EXPECT_FALSE is the check that the file was
// opened.
FileIdentity IdentityOf(const std::string& path) {
    LineReader reader;
    EXPECT_FALSE(reader.Open(path, LineRule{}));
    return reader.Identity();
}

void Append(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << bytes;
}

// Sets the file's modification time a second on, as a later write would.
void Touch(const std::string& path) {
    // Two writes in quick succession can leave the same modification time, so the tests move it on
    // by hand. The access time is passed back unchanged.
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    const struct timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec + 1, st.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Each case starts from the same 10000 bytes, notes the identity and the tail, applies one change
// and compares the verdict. Growth needs the same file, longer, with its old end still in place.
TEST(FileChange, TellsAGrowingLogFromAnyOtherChange) {
    TempDir dir;
    const std::string path = dir / "log.txt";
    const std::string text(10000, 'x');
    const struct {
        const char* what;
        void (*change)(const std::string& path, const std::string& text);
        FileChange expected;
    } cases[] = {
        {"untouched", [](const std::string&, const std::string&) {}, FileChange::None},
        {"appended to",
         [](const std::string& p, const std::string&) {
             Append(p, "more\n");
             Touch(p);
         },
         FileChange::Grew},
        {"rewritten longer with another end",
         [](const std::string& p, const std::string& t) {
             // Opening with ios::in as well keeps the old bytes instead of emptying the file. The
             // write starts on the last old byte, at 9999, and ends at 10010: longer, but with a
             // different old end.
             std::ofstream out(p, std::ios::binary | std::ios::in);
             out.seekp(static_cast<std::streamoff>(t.size() - 1));
             out << "y and more\n";
             // Closed before Touch, since a later flush would set the modification time again.
             out.close();
             Touch(p);
         },
         FileChange::Changed},
        {"cut short",
         [](const std::string& p, const std::string&) { ASSERT_EQ(::truncate(p.c_str(), 100), 0); },
         FileChange::Changed},
        {"rewritten in place at the same size",
         [](const std::string& p, const std::string& t) {
             WriteFile(p, std::string(t.size(), 'z'));
             Touch(p);
         },
         FileChange::Changed},
        {"replaced by another file",
         [](const std::string& p, const std::string& t) {
             // The new content begins with all of the old text, so by its bytes alone it would
             // pass for an appended log; only its being another file tells.
             WriteFile(p + ".new", t + "tail");
             ASSERT_EQ(std::rename((p + ".new").c_str(), p.c_str()), 0);
         },
         FileChange::Changed},
        {"deleted", [](const std::string& p, const std::string&) { std::remove(p.c_str()); },
         FileChange::Gone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written afresh each round, because the case before may have changed, replaced or deleted
        // it.
        WriteFile(path, text);
        const FileIdentity opened = IdentityOf(path);
        const FileTail tail = ReadFileTail(path, opened);
        EXPECT_EQ(tail.bytes.size(), 4096u);
        c.change(path, text);
        EXPECT_EQ(CheckFileChange(path, opened, tail), c.expected);
    }
}

}  // namespace
}  // namespace quodex::testing
