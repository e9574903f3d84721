// The engine under faults from outside: reads and writes that fail, files changed, cut short or
// swapped by other programs while a document has them open, hostile names in the temp folder.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine_fixture.h"
#include "faults/fault_injection.h"

namespace quodex::testing {
namespace {

constexpr const char* kNotSaved = "The file was not saved.";

bool Says(const ScriptedInteraction& ui, const std::string& part) {
    for (const auto& m : ui.messages) {
        if (m.text.find(part) != std::string::npos)
            return true;
    }
    return false;
}

// About 1.5 MB of numbered lines: several chunks of the reader, so a fault can hit the middle.
std::string BigText() {
    std::string s;
    for (int i = 1; i <= 150000; ++i)
        s += "line " + std::to_string(i) + "\r\n";
    return s;
}

// A read that fails is final for the document: the block step fails with the system's text,
// and a later save refuses instead of taking the unread rest for an empty one, whichever part
// of the reading met the fault (a block step, or the copy of the rest that the save makes).
TEST_F(EngineTest, AReadFailureIsNeverSavedAsAShorterFile) {
    if (!ScopedFault::Available())
        GTEST_SKIP() << "runs with the preloaded fault library (ctest)";
    const std::string text = BigText();
    struct Case {
        const char* name;
        long long faultAt;
        bool failsOnNext;
    } cases[] = {{"in the next block", 100000, true},
                 {"in the rest the save copies", 1200000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Clear();
        const std::string path = MakeFile("big.txt", text);
        std::string output;
        {
            // Set before the open: the file is read ahead of the blocks.
            ScopedFault fault(std::string("read:big.txt:") + std::to_string(c.faultAt) + ":EIO");
            auto doc = Open(path, true, 5000);
            doc->EditableLines().Set(0, "edited");
            auto next = doc->Next(LinesCount(5000));
            if (c.failsOnNext) {
                ASSERT_FALSE(next.ok());
                EXPECT_EQ(next.error(), path + ": Input/output error");
            } else {
                ASSERT_TRUE(Yes(next));
            }
            EXPECT_FALSE(Yes(doc->SaveFile(path, true)));
            output = doc->TempFilename();
            // What the user was told is kept stays, also once the document is closed.
            doc->DeleteTempFile();
        }
        EXPECT_TRUE(Says(ui, path + ": Input/output error")) << ui.Texts().front();
        EXPECT_TRUE(Says(ui, kNotSaved));
        EXPECT_TRUE(Says(ui, "kept in " + output));
        EXPECT_EQ(ReadFile(path), text);
        EXPECT_TRUE(FileExists(output));
        EXPECT_EQ(ReadFile(output).substr(0, 8), "edited\r\n");
        ::unlink(output.c_str());
    }
}

TEST_F(EngineTest, AWriteFailureOfTheOutputRefusesTheSaveAndKeepsTheFile) {
    if (!ScopedFault::Available())
        GTEST_SKIP() << "runs with the preloaded fault library (ctest)";
    const std::string text = BigText();
    for (const char* error : {"ENOSPC", "EFBIG", "EIO"}) {
        SCOPED_TRACE(error);
        ui.Clear();
        const std::string path = MakeFile("big.txt", text);
        auto doc = Open(path, true, 2000);
        const std::string output = doc->TempFilename();
        {
            ScopedFault fault(std::string("write:") + output.substr(output.rfind('/') + 1) +
                              ":50000:" + error);
            EXPECT_FALSE(Yes(doc->SaveFile(path, true)));
        }
        EXPECT_TRUE(Says(ui, kNotSaved));
        EXPECT_EQ(ReadFile(path), text);
        doc->DeleteTempFile();
        ::unlink(output.c_str());
    }
}

// Another program's save (a new file under the name) or a log rotation (the file cut short in
// place) while the document is open: the save asks before replacing, and reading never takes
// what follows a cut for the rest of the old file.
TEST_F(EngineTest, AFileChangedOnDiskIsNotOverwrittenWithoutAsking) {
    const std::string path = MakeFile("f.txt", Numbered(6));
    auto doc = Open(path, true, 2);
    // Replaced by another editor: written beside and renamed over.
    WriteFile(dir / "other.txt", "theirs\r\n");
    ASSERT_EQ(::rename((dir / "other.txt").c_str(), path.c_str()), 0);

    ui.QueueAnswer(Answer::No);
    EXPECT_FALSE(Yes(doc->SaveFile(path, true)));
    ASSERT_EQ(ui.Texts(), std::vector<std::string>{"f.txt changed on disk since it was opened. "
                                                   "Replace it?"});
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ReadFile(path), "theirs\r\n");
    // Refused, the document goes on as it was.
    EXPECT_TRUE(doc->IsTempOpen());
    EXPECT_TRUE(Yes(doc->Next(LinesCount(2))));

    ui.Clear();
    ui.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(Yes(doc->SaveFile(path, true)));
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ReadFile(path), Numbered(6));
    // Saved and opened again, the file is its own: no question.
    ui.Clear();
    EXPECT_TRUE(Yes(doc->SaveFile(path, true)));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EngineTest, AFileCutShortWhileOpenFailsTheNextReadAndTheSave) {
    const std::string text = BigText();
    const std::string path = MakeFile("log.txt", text);
    auto doc = Open(path, true, 1000);
    ASSERT_EQ(::truncate(path.c_str(), 20000), 0);
    auto next = doc->Next(LinesCount(1000000));
    ASSERT_FALSE(next.ok());
    EXPECT_EQ(next.error(), path +
                                ": the file became shorter while it was open, so it was not "
                                "read any further");
    EXPECT_FALSE(Yes(doc->SaveFile(path, true)));  // after "Yes" to the question
    EXPECT_TRUE(Says(ui, "changed on disk since it was opened"));
    EXPECT_TRUE(Says(ui, kNotSaved));
    EXPECT_EQ(ReadFile(path), text.substr(0, 20000));
    doc->DeleteTempFile();
}

// Going far into a large file counts its lines on every core at once: a read failure there, or a
// file cut short meanwhile, fails the step with the same text as a plain reading would.
TEST_F(EngineTest, ACountOnEveryCoreFailsAsAPlainReadingWould) {
    if (!ScopedFault::Available())
        GTEST_SKIP() << "runs with the preloaded fault library (ctest)";
    std::string text;
    for (int i = 1; text.size() < (std::size_t{24} << 20); ++i)
        text += "line " + std::to_string(i) + "\r\n";
    const std::string path = MakeFile("huge.txt", text);
    {
        ScopedFault fault("read:huge.txt:" + std::to_string(12 << 20) + ":EIO");
        auto doc = Open(path, false, 1000);
        auto located = doc->Locate("2000000-2000010", true, true);
        ASSERT_FALSE(located.ok());
        EXPECT_EQ(located.error(), path + ": Input/output error");
    }
    auto doc = Open(path, false, 1000);
    ASSERT_EQ(::truncate(path.c_str(), 8 << 20), 0);
    auto located = doc->Locate("2000000-2000010", true, true);
    ASSERT_FALSE(located.ok());
    EXPECT_EQ(located.error(), path +
                                   ": the file became shorter while it was open, so it was not "
                                   "read any further");
}

// Two documents of one name from two folders never share an output, and a name in the temp
// folder that is taken (a file, or a link planted to catch the output) is passed over.
TEST_F(EngineTest, OutputsAreNewFilesOfTheirOwn) {
    std::string outside = MakeFile("outside.txt", "keep me");
    ASSERT_EQ(::symlink(outside.c_str(), (files.TempFolder + "~f.txt").c_str()), 0);
    ::mkdir((dir / "a").c_str(), 0755);
    ::mkdir((dir / "b").c_str(), 0755);
    auto a = Open(MakeFile("a/f.txt", Numbered(4)), true, 2);
    auto b = Open(MakeFile("b/f.txt", Numbered(4, 10)), true, 2);
    EXPECT_EQ(a->TempFilename(), files.TempFolder + "~0f.txt");
    EXPECT_EQ(b->TempFilename(), files.TempFolder + "~1f.txt");
    a->EditableLines().Set(0, "A");
    b->EditableLines().Set(0, "B");
    ASSERT_TRUE(Yes(a->SaveFile(a->Filename(), false)));
    ASSERT_TRUE(Yes(b->SaveFile(b->Filename(), false)));
    EXPECT_EQ(ReadFile(dir / "a/f.txt"), "A\r\n" + Numbered(3, 2));
    EXPECT_EQ(ReadFile(dir / "b/f.txt"), "B\r\n" + Numbered(3, 11));
    EXPECT_EQ(ReadFile(outside), "keep me");
}

// A document whose output was saved into place no longer owns that name: closing it later
// leaves alone the output another document has taken under the same name since.
TEST_F(EngineTest, ClosingNeverDeletesAnOutputNameThatWasPassedOn) {
    ::mkdir((dir / "a").c_str(), 0755);
    ::mkdir((dir / "b").c_str(), 0755);
    auto a = Open(MakeFile("a/f.txt", Numbered(8)), true, 2);
    ASSERT_TRUE(Yes(a->Next(LinesCount(2))));
    ui.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(Yes(a->Locate("1-3", true, true)));  // saved in place, read again in read mode
    auto b = Open(MakeFile("b/f.txt", Numbered(8)), true, 2);
    EXPECT_EQ(b->TempFilename(), files.TempFolder + "~f.txt");
    ASSERT_TRUE(a->CloseCurFile(false).ok());
    a->DeleteTempFile();
    EXPECT_TRUE(FileExists(b->TempFilename()));
    b->EditableLines().Set(0, "B");
    ASSERT_TRUE(Yes(b->SaveFile(b->Filename(), false)));
    EXPECT_EQ(ReadFile(dir / "b/f.txt"), "B\r\n" + Numbered(7, 2));
}

// A save keeps what the file was to others: its other hard links see the new content, and its
// owner and group stay (a privileged save of another user's file does not take it over).
TEST_F(EngineTest, SaveKeepsHardLinksOwnerAndMode) {
    const std::string path = MakeFile("f.txt", Numbered(4));
    const std::string other = dir / "other-name.txt";
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const bool privileged = ::geteuid() == 0;
    if (privileged) {
        ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    auto doc = Open(path, true, 2);
    doc->EditableLines().Set(0, "new");
    ASSERT_TRUE(Yes(doc->SaveFile(path, true)));
    EXPECT_EQ(ReadFile(other), "new\r\n" + Numbered(3, 2));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_FALSE(FileExists(doc->TempFilename().substr(0, doc->TempFilename().size() - 1)));

    // A file of one name, replaced by a rename, keeps its owner too.
    const std::string single = MakeFile("single.txt", Numbered(2));
    if (privileged) {
        ASSERT_EQ(::chown(single.c_str(), 4321, 4322), 0);
    }
    auto doc2 = Open(single, true, 2);
    ASSERT_TRUE(Yes(doc2->SaveFile(single, false)));
    struct stat singleAfter {};
    ASSERT_EQ(::stat(single.c_str(), &singleAfter), 0);
    if (privileged) {
        EXPECT_EQ(after.st_uid, 4321u);
        EXPECT_EQ(after.st_gid, 4322u);
        EXPECT_EQ(singleAfter.st_uid, 4321u);
        EXPECT_EQ(singleAfter.st_gid, 4322u);
    }
}

// Only regular files are read: a FIFO would block the open and the reads for ever.
TEST_F(EngineTest, AFifoIsRefusedAtOnce) {
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto doc = files.AddFile(fifo);
    auto opened = doc->OpenCurFile(false);
    ASSERT_TRUE(opened.ok());
    EXPECT_FALSE(opened.value());
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{fifo + ": not a regular file"});
}

// Line numbers near the largest 64-bit value neither wrap round into the current block nor
// overflow: they are lines no file has.
TEST_F(EngineTest, HugeLineNumbersAreNotFound) {
    auto doc = Open(MakeFile("f.txt", Numbered(6)), false, 2);
    for (const char* range :
         {"9223372036854775807-9223372036854775807", "9223372036854775807-1", "5-3"}) {
        SCOPED_TRACE(range);
        ui.Clear();
        EXPECT_FALSE(Yes(doc->Locate(range, true, true)));
        EXPECT_EQ(ui.Texts().back(), "Line could not be found.");
    }
}

}  // namespace
}  // namespace quodex::testing
