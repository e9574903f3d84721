/*
 * Checks ByteStore one behaviour at a time, on short data with the outcome written out or on files
 * of 100 KiB and more. Most tests open a store on a file in a temporary folder, edit it and then
 * compare what the store reads back with what lies on disk, some also counting the files in the
 * folder to find leftovers. Failures are brought about by cutting the file from outside, by a
 * progress callback that refuses, by a missing folder or by injected read and write errors. After
 * a failed or cancelled save the target must be as it was and the edits still in the store.
 */
#include "hex/byte_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "common/file_error.h"
#include "common/input_file.h"
#include "faults/fault_injection.h"
#include "hex_test_bytes.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

// A failed read comes back as text, so that an EXPECT_EQ on the result shows the reason next to
// the bytes expected.
std::string All(const ByteStore& store) {
    Result<std::vector<std::uint8_t>> bytes = store.Read(0, store.Size());
    return bytes ? Text(bytes.value()) : "failed: " + bytes.error();
}

// The empty braces make the end iterator. Subfolders are counted but not entered, and a temporary
// file left by a save makes the count too high.
long FilesIn(const TempDir& dir) {
    return std::distance(std::filesystem::directory_iterator(dir.Path()), {});
}

// The mask drops the file type and keeps the permissions with the set-id and sticky bits.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// A pseudo-random file of size bytes, its content returned.
std::string MakeFile(const std::string& path, std::size_t size) {
    std::string bytes(size, '\0');
    // A fixed start gives the same bytes on every run. It must not be 0, since shifts and
    // exclusive ors would keep it at 0 and fill the file with zeros.
    std::uint32_t x = 2463534242u;
    for (char& c : bytes) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        c = static_cast<char>(x);
    }
    WriteFile(path, bytes);
    return bytes;
}

// One action and the state expected right after it. The rows run in order on one store, so a new
// row in the middle changes what the later ones start from.
struct FlagStep {
    const char* what;
    std::function<void(ByteStore&, const std::string& path)> act;
    const char* data;
    bool modified;
    std::vector<ByteSpan> changed;
};

// Modified: a step to undo since the open or the save. Changed: the bytes edits put in, moving
// with the data; bytes of the file only moved along are not changed.
TEST(ByteStore, ModifiedAndChangedBytesFollowEditsUndoAndSave) {
    TempDir dir;
    const std::string path = dir / "ten.bin";
    WriteFile(path, "0123456789");
    Result<ByteStore> opened = ByteStore::Open(path);
    ASSERT_TRUE(opened) << opened.error();
    ByteStore& store = opened.value();
    EXPECT_FALSE(store.Modified());

    // The delete takes "b4X" out of "01ab4XY56789", which brings a and Y together at 2 and 3, so
    // two spans become the one span {2, 2}. Writing "23" over "ab" restores the file's content but
    // still counts as changed: the flags follow the edits and are not found by comparing bytes.
    // The overwrite at 9 replaces one byte and appends another.
    const std::vector<FlagStep> steps = {
        {"overwrite",
         [](ByteStore& s, auto&) { ASSERT_TRUE(s.Overwrite(2, Bytes("ab"))); },
         "01ab456789",
         true,
         {{2, 2}}},
        {"insert",
         [](ByteStore& s, auto&) { ASSERT_TRUE(s.Insert(5, Bytes("XY"))); },
         "01ab4XY56789",
         true,
         {{2, 2}, {5, 2}}},
        {"delete",
         [](ByteStore& s, auto&) { ASSERT_TRUE(s.Delete(3, 3)); },
         "01aY56789",
         true,
         {{2, 2}}},
        {"undo delete",
         [](ByteStore& s, auto&) { s.Undo(); },
         "01ab4XY56789",
         true,
         {{2, 2}, {5, 2}}},
        {"undo insert", [](ByteStore& s, auto&) { s.Undo(); }, "01ab456789", true, {{2, 2}}},
        {"undo overwrite", [](ByteStore& s, auto&) { s.Undo(); }, "0123456789", false, {}},
        {"redo", [](ByteStore& s, auto&) { s.Redo(); }, "01ab456789", true, {{2, 2}}},
        {"overwrite with the file's own bytes",
         [](ByteStore& s, auto&) { ASSERT_TRUE(s.Overwrite(2, Bytes("23"))); },
         "0123456789",
         true,
         {{2, 2}}},
        {"save",
         [](ByteStore& s, const std::string& p) {
             // The save ends the history in both directions, so the undo in the last row can take
             // back only the overwrite made after it.
             ASSERT_TRUE(s.SaveAs(p));
             EXPECT_FALSE(s.CanUndo());
             EXPECT_FALSE(s.CanRedo());
         },
         "0123456789",
         false,
         {}},
        {"overwrite past the end",
         [](ByteStore& s, auto&) { ASSERT_TRUE(s.Overwrite(9, Bytes("!!"))); },
         "012345678!!",
         true,
         {{9, 2}}},
        {"undo back to the save", [](ByteStore& s, auto&) { s.Undo(); }, "0123456789", false, {}},
    };
    for (const FlagStep& step : steps) {
        SCOPED_TRACE(step.what);
        // A failed ASSERT in act leaves only that lambda. The test has to stop here, as the next
        // rows build on this one.
        ASSERT_NO_FATAL_FAILURE(step.act(store, path));
        EXPECT_EQ(All(store), step.data);
        EXPECT_EQ(store.Modified(), step.modified);
        EXPECT_EQ(store.ChangedSpans(0, store.Size()), step.changed);
        for (std::uint64_t i = 0; i < store.Size(); ++i) {
            // IsChanged is asked byte by byte, so that it cannot drift away from ChangedSpans. A
            // span holds its offset but not offset + length.
            const bool inSpan =
                std::any_of(step.changed.begin(), step.changed.end(),
                            [&](ByteSpan c) { return c.offset <= i && i < c.offset + c.length; });
            EXPECT_EQ(store.IsChanged(i), inSpan) << i;
        }
    }
    // The overwrite after the save was undone and not saved, so nothing of it may be in the file.
    EXPECT_EQ(ReadFile(path), "0123456789");
}

// WriteCopy puts the edited bytes into the other file, but unlike SaveAs it leaves the store's
// path, history and modified state alone.
TEST(ByteStore, ACopyForAnotherProgramIsNoSave) {
    TempDir dir;
    WriteFile(dir / "data.bin", "abcdef");
    Result<ByteStore> opened = ByteStore::Open(dir / "data.bin");
    ASSERT_TRUE(opened.ok());
    ByteStore& store = opened.value();
    ASSERT_TRUE(store.Overwrite(0, Bytes("X")).ok());
    const Result<SaveOutcome> copied = store.WriteCopy(dir / "~data.bin");
    ASSERT_TRUE(copied.ok());
    EXPECT_EQ(ReadFile(dir / "~data.bin"), "Xbcdef");
    EXPECT_EQ(store.Path(), dir / "data.bin");
    EXPECT_TRUE(store.Modified());
    EXPECT_TRUE(store.CanUndo());
    EXPECT_EQ(ReadFile(dir / "data.bin"), "abcdef");
}

TEST(ByteStore, UndoAnswersWhereTheBytesAreAndDescribesTheStep) {
    ByteStore store = ByteStore::FromBytes(Bytes("abcdef"));
    EXPECT_EQ(store.Undo(), std::nullopt);
    ASSERT_TRUE(store.Replace(1, 3, Bytes("XY"), "Replace bcd"));
    EXPECT_EQ(store.UndoDescription(), "Replace bcd");
    // The span covers the bytes now in place: three after the undo brings back "bcd", two after
    // the redo puts "XY" in again.
    EXPECT_EQ(store.Undo(), (ByteSpan{1, 3}));
    EXPECT_EQ(store.RedoDescription(), "Replace bcd");
    EXPECT_EQ(store.Redo(), (ByteSpan{1, 2}));
    EXPECT_EQ(All(store), "aXYef");
    // Ranges outside the data are refused and change nothing.
    EXPECT_FALSE(store.Delete(4, 2));
    // The data has 5 bytes, so 5 would be the last offset to insert at. Delete refuses a range
    // that passes the end, while a read that starts inside is cut short, as the last line shows.
    EXPECT_FALSE(store.Insert(6, Bytes("z")));
    EXPECT_FALSE(store.Read(6, 1));
    EXPECT_EQ(All(store), "aXYef");
    EXPECT_EQ(Text(store.Read(3, 100).value()), "ef");
}

// Another program cuts the file while it is shown: every read that needs the file fails with
// the path and the reason, cached pages included, and a save refuses instead of writing a
// shortened copy.
TEST(ByteStore, AFileCutShortByAnotherProgramFailsReadsAndSaves) {
    TempDir dir;
    const std::string path = dir / "big.bin";
    MakeFile(path, 600 * 1024);
    Result<ByteStore> opened = ByteStore::Open(path, ByteStoreOptions{2});
    ASSERT_TRUE(opened) << opened.error();
    ByteStore& store = opened.value();
    // Brings the first page into the cache before the cut, for the last of the reads below.
    ASSERT_TRUE(store.Read(0, 100));
    ASSERT_TRUE(store.Overwrite(10, Bytes("x")));
    // 200 KiB is three pages of 64 KiB and 8 KiB of the fourth. The 100 bytes at 192 KiB are
    // therefore still in the file, yet reading them must fail because their page is no longer
    // whole.
    ASSERT_EQ(::truncate(path.c_str(), 200 * 1024), 0);

    const std::string expected = path + kFileShrankText;
    // A page the cut goes through, a page wholly gone, a read past the cache, a cached page.
    for (auto [offset, count] : {std::pair<std::uint64_t, std::uint64_t>{192 * 1024, 100},
                                 {500 * 1024, 10},
                                 {0, 300 * 1024},
                                 {0, 100}}) {
        SCOPED_TRACE(offset);
        Result<std::vector<std::uint8_t>> read = store.Read(offset, count);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error(), expected);
    }
    for (const std::string& target : {dir / "copy.bin", path}) {
        Result<SaveOutcome> saved = store.SaveAs(target);
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error(), expected);
    }
    // Neither copy.bin nor a temporary file may be left behind, and the size below shows that the
    // save over the file itself did not replace it.
    EXPECT_EQ(FilesIn(dir), 1);
    EXPECT_EQ(std::filesystem::file_size(path), 200u * 1024);
}

struct SaveFault {
    const char* fault;
    int error;
};

class ByteStoreSaveFault : public ::testing::TestWithParam<SaveFault> {};

// A full disk under the new file, or a failing read of the file being copied: the save names the
// file asked for, leaves it as it was with nothing beside it, and the edits stay.
TEST_P(ByteStoreSaveFault, EndsTheSaveWithTheTargetUntouched) {
    // Without the library no call would fail, and the save would succeed where an error is
    // expected.
    if (!ScopedFault::Available())
        GTEST_SKIP() << "run without the fault library";
    TempDir dir;
    const std::string path = dir / "data.bin";
    const std::string content = MakeFile(path, 200 * 1024);
    Result<ByteStore> opened = ByteStore::Open(path);
    ASSERT_TRUE(opened) << opened.error();
    ByteStore& store = opened.value();
    ASSERT_TRUE(store.Overwrite(5, Bytes("edit")));
    {
        // Kept in a block of its own so that the fault is over before the file and the store are
        // read again below.
        ScopedFault fault(GetParam().fault);
        Result<SaveOutcome> saved = store.SaveAs(path);
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error(), SystemErrorText(path, GetParam().error));
    }
    EXPECT_TRUE(ReadFile(path) == content);
    EXPECT_EQ(FilesIn(dir), 1);
    EXPECT_TRUE(store.Modified());
    EXPECT_EQ(Text(store.Read(5, 4).value()), "edit");
}

// One case fails a write to the new file, the other a read of data.bin. Both errors must carry the
// path given to SaveAs, even where the call failed on the new file.
INSTANTIATE_TEST_SUITE_P(Faults, ByteStoreSaveFault,
                         ::testing::Values(SaveFault{"write:.data.bin.quodex-*:70000:ENOSPC",
                                                     ENOSPC},
                                           SaveFault{"read:data.bin:70000:EIO", EIO}));

// A read the disk fails is final: the bytes behind it are never taken for data later.
TEST(ByteStore, AFailedReadFailsEveryReadAfterIt) {
    if (!ScopedFault::Available())
        GTEST_SKIP() << "run without the fault library";
    TempDir dir;
    const std::string path = dir / "data.bin";
    MakeFile(path, 200 * 1024);
    Result<ByteStore> opened = ByteStore::Open(path);
    ASSERT_TRUE(opened) << opened.error();
    ByteStore& store = opened.value();
    ASSERT_TRUE(store.Read(0, 10));
    {
        ScopedFault fault("read:data.bin:100000:EIO");
        EXPECT_EQ(store.Read(100000, 10).error(), SystemErrorText(path, EIO));
    }
    // The same read worked before the fault, and the fault is over by now, so this error can only
    // come from what the store has kept.
    EXPECT_EQ(store.Read(0, 10).error(), SystemErrorText(path, EIO));
}

TEST(ByteStore, CancelledOrFailedSaveLeavesTheTargetAndTheEdits) {
    TempDir dir;
    const std::string path = dir / "data.bin";
    const std::string content = MakeFile(path, 100 * 1024);
    Result<ByteStore> opened = ByteStore::Open(path);
    ASSERT_TRUE(opened) << opened.error();
    ByteStore& store = opened.value();
    ASSERT_TRUE(store.Insert(50 * 1024, Bytes("inserted")));

    // Cancelling is an outcome and not an error: the result holds a value, so it has to be
    // compared with Cancelled and not just tested for success.
    Result<SaveOutcome> cancelled = store.SaveAs(path, [](auto, auto) { return false; });
    ASSERT_TRUE(cancelled) << cancelled.error();
    EXPECT_EQ(cancelled.value(), SaveOutcome::Cancelled);
    Result<SaveOutcome> failed = store.SaveAs(dir / "no such folder/data.bin");
    EXPECT_FALSE(failed);

    EXPECT_TRUE(ReadFile(path) == content);
    EXPECT_EQ(FilesIn(dir), 1);
    EXPECT_TRUE(store.Modified());
    EXPECT_EQ(store.Size(), content.size() + 8);
    EXPECT_EQ(Text(store.Read(50 * 1024, 8).value()), "inserted");

    std::uint64_t lastDone = 0, lastTotal = 0;
    // The total is the size of the data being written, here 102400 + 8 bytes, and not that of the
    // file being replaced. The last call has to report all of it as done.
    Result<SaveOutcome> saved = store.SaveAs(path, [&](std::uint64_t done, std::uint64_t total) {
        lastDone = done;
        lastTotal = total;
        return true;
    });
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved.value(), SaveOutcome::Saved);
    EXPECT_EQ(lastDone, content.size() + 8);
    EXPECT_EQ(lastTotal, content.size() + 8);
}

// Saved over itself, the file keeps its mode, and the store goes on from the new file: the
// replaced one's bytes are read no more.
TEST(ByteStore, SavedOverItselfKeepsTheModeAndReadsTheNewFile) {
    TempDir dir;
    const std::string path = dir / "data.bin";
    std::string content = MakeFile(path, 200 * 1024);
    ::chmod(path.c_str(), 0640);
    Result<ByteStore> opened = ByteStore::Open(path, ByteStoreOptions{1});
    ASSERT_TRUE(opened) << opened.error();
    ByteStore& store = opened.value();
    ASSERT_TRUE(store.Delete(0, 1000));
    ASSERT_TRUE(store.Overwrite(150 * 1024, Bytes("ZZ")));
    ASSERT_TRUE(store.SaveAs(path));
    // In the same order as the edits: the offset of "ZZ" counts from after the deletion, so 153600
    // here was 154600 in the first file.
    content.erase(0, 1000);
    content.replace(150 * 1024, 2, "ZZ");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_TRUE(ReadFile(path) == content);

    EXPECT_FALSE(store.Modified());
    EXPECT_TRUE(store.ChangedSpans(0, store.Size()).empty());

    // The store reads the saved file now: a change made to it from outside shows through.
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 70000, SEEK_SET);
    std::fputc('Q', f);
    // Closing flushes the byte out of the stream's buffer; before that the store might not find it
    // in the file.
    std::fclose(f);
    // The test reads nothing through the store between the save and the outside write, because a
    // page already cached could still hold the old byte. A read added in between could break this
    // check.
    EXPECT_EQ(Text(store.Read(70000, 1).value()), "Q");
    ASSERT_TRUE(store.Insert(0, Bytes("more")));
    // Crosses from the inserted bytes into those of the saved file.
    EXPECT_EQ(Text(store.Read(0, 5).value()), "more" + content.substr(0, 1));
}

TEST(ByteStore, BytesInMemoryAndNewDataSaveToAFileAndGoOnFromIt) {
    TempDir dir;
    ByteStore text = ByteStore::FromBytes(Bytes("hello"));
    EXPECT_EQ(text.Path(), "");
    EXPECT_FALSE(text.Modified());
    // Bytes handed over at the start count as the original data, whereas those inserted into the
    // empty store further down are changed.
    EXPECT_TRUE(text.ChangedSpans(0, 5).empty());
    ASSERT_TRUE(text.Overwrite(0, Bytes("J")));
    ASSERT_TRUE(text.SaveAs(dir / "text.txt"));
    EXPECT_EQ(ReadFile(dir / "text.txt"), "Jello");
    EXPECT_EQ(text.Path(), dir / "text.txt");
    ASSERT_TRUE(text.Insert(5, Bytes("!")));
    EXPECT_EQ(All(text), "Jello!");

    ByteStore fresh;
    EXPECT_EQ(fresh.Size(), 0u);
    EXPECT_EQ(All(fresh), "");
    ASSERT_TRUE(fresh.Insert(0, Bytes("abc")));
    EXPECT_EQ(fresh.ChangedSpans(0, 3), (std::vector<ByteSpan>{{0, 3}}));
    // Takes the store back to no bytes at all, this time with a history, before the data that gets
    // saved goes in.
    ASSERT_TRUE(fresh.Delete(0, 3));
    ASSERT_TRUE(fresh.Insert(0, Bytes("xyz")));
    ASSERT_TRUE(fresh.SaveAs(dir / "new.bin"));
    EXPECT_EQ(ReadFile(dir / "new.bin"), "xyz");
    EXPECT_EQ(All(fresh), "xyz");
}

TEST(ByteStore, OpeningAFolderOrAMissingFileFails) {
    TempDir dir;
    EXPECT_FALSE(ByteStore::Open(dir / "missing.bin"));
    // On POSIX systems a folder can be opened for reading and fails only when read, so Open itself
    // has to turn it away.
    EXPECT_FALSE(ByteStore::Open(dir.Path()));
}

}  // namespace
}  // namespace quodex::testing
