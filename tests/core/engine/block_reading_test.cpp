// Reading in blocks, write-through in edit mode, closing and saving.

#include <sys/stat.h>

#include "engine_fixture.h"

namespace quodex::testing {
namespace {

// 120000 lines in blocks of 50000, scaled down to 12 lines in blocks of 5.
TEST_F(EngineTest, BlocksWalkTheFileAndTheLastNextChangesNothing) {
    std::string path = MakeFile("f.txt", Numbered(12));
    auto doc = Open(path, false, 5);
    EXPECT_EQ(Entries(*doc), Names(1, 5));
    EXPECT_EQ(doc->StartLine().get(), 0);
    EXPECT_EQ(doc->TotalLine().get(), 5);

    ASSERT_TRUE(Yes(doc->Next(LinesCount(5))));
    EXPECT_EQ(Entries(*doc), Names(6, 10));
    EXPECT_EQ(doc->StartLine().get(), 5);
    EXPECT_FALSE(doc->EndOfFile());

    ASSERT_TRUE(Yes(doc->Next(LinesCount(5))));
    EXPECT_EQ(Entries(*doc), Names(11, 12));
    EXPECT_EQ(doc->StartLine().get(), 10);
    EXPECT_EQ(doc->TotalLine().get(), 12);
    EXPECT_TRUE(doc->EndOfFile());

    // A Next with nothing left to read returns false and leaves the block, its start line and the
    // total alone, without a message.
    EXPECT_FALSE(Yes(doc->Next(LinesCount(5))));
    EXPECT_EQ(Entries(*doc), Names(11, 12));
    EXPECT_EQ(doc->StartLine().get(), 10);
    EXPECT_EQ(doc->TotalLine().get(), 12);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EngineTest, EditModeWritesEachBlockOnceWhenLeftAndTheRestOnSave) {
    std::string path = MakeFile("f.txt", Numbered(12));
    auto doc = Open(path, true, 5);
    ASSERT_TRUE(Yes(doc->Next(LinesCount(5))));
    ASSERT_TRUE(Yes(doc->Next(LinesCount(5))));
    // This Next fails, so it must not write the last block. Closing writes it, and a block written
    // at both points would appear twice in the output.
    EXPECT_FALSE(Yes(doc->Next(LinesCount(5))));
    std::string temp = doc->TempFilename();
    ASSERT_TRUE(doc->CloseCurFile(true).ok());
    EXPECT_EQ(ReadFile(temp), Numbered(12));
}

TEST_F(EngineTest, ExactMultipleOfTheBlockSizeIsSavedWithoutABlockTwice) {
    std::string path = MakeFile("f.txt", Numbered(10));
    auto doc = Open(path, true, 5);
    ASSERT_TRUE(Yes(doc->Next(LinesCount(5))));
    EXPECT_FALSE(doc->EndOfFile());
    EXPECT_FALSE(Yes(doc->Next(LinesCount(5))));
    EXPECT_TRUE(doc->EndOfFile());
    EXPECT_EQ(Entries(*doc), Names(6, 10));
    // With true as the second argument the document is opened again after the save.
    ASSERT_TRUE(Yes(doc->SaveFile(path, true)));
    EXPECT_EQ(ReadFile(path), Numbered(10));
    // Reopened in edit mode at the first block of the saved file.
    EXPECT_TRUE(doc->EditMode());
    EXPECT_EQ(Entries(*doc), Names(1, 5));
    EXPECT_FALSE(doc->IsChanged());
}

TEST_F(EngineTest, EditsReachTheSavedFileAndUnsavedCloseLeavesTheFileAlone) {
    std::string path = MakeFile("f.txt", Numbered(12));
    {
        auto doc = Open(path, true, 5);
        doc->EditableLines().Set(1, "edited");
        doc->SetChanged(true);
        ASSERT_TRUE(Yes(doc->Next(LinesCount(5))));
        // Closing completes the output file but does not touch the original; the edit is given up
        // by deleting that output.
        ASSERT_TRUE(doc->CloseCurFile(true).ok());
        std::string temp = doc->TempFilename();
        doc->DeleteTempFile();
        EXPECT_FALSE(FileExists(temp));
        EXPECT_EQ(ReadFile(path), Numbered(12));
    }
    auto doc = Open(path, true, 5);
    doc->EditableLines().Set(1, "edited");
    ASSERT_TRUE(Yes(doc->Next(LinesCount(5))));
    ASSERT_TRUE(Yes(doc->SaveFile(path, false)));
    std::string expected = Numbered(12);
    expected.replace(expected.find("L2\r\n"), 2, "edited");
    EXPECT_EQ(ReadFile(path), expected);
    // Saved with false, the document is not opened again: it holds no lines, and its output file
    // is gone.
    EXPECT_TRUE(doc->Lines().Empty());
    EXPECT_FALSE(FileExists(doc->TempFilename()));
}

TEST_F(EngineTest, SaveKeepsTheTargetsModeBits) {
    // The lone CR is no line end here: "b\rc" is one line, and it is saved without the CR. The
    // last line gains the end it lacked.
    std::string path = MakeFile("f.txt", "a\nb\rc");
    ::chmod(path.c_str(), 0640);
    auto doc = Open(path, true, 1);
    ASSERT_TRUE(Yes(doc->SaveFile(path, false)));
    EXPECT_EQ(ReadFile(path), "a\nbc\n");  // LF line ends, found in the file
    struct stat st {};
    ::stat(path.c_str(), &st);
    // The mask removes the file type bits, which st_mode holds beside the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// "~data.txt" is already taken in the temp folder, so a digit goes in after the "~". In a folder
// that does not exist nothing can be taken, and the plain name results.
TEST_F(EngineTest, OutputNameCountsUpWhenTakenAndTempFolderIsTheDocuments) {
    WriteFile(files.TempFolder + "~data.txt", "left by an earlier run");
    std::string path = MakeFile("data.txt", Numbered(3));
    auto doc = Open(path, true, 5);
    EXPECT_EQ(doc->TempFilename(), files.TempFolder + "~0data.txt");
    EXPECT_EQ(TQXFile::MakeTempName("/nowhere/", "/x/y/report.txt"), "/nowhere/~report.txt");
}

// Opening a file that does not exist succeeds and keeps the name, but no input is open. The user
// hears of it at the first read, as information and not as an error.
TEST_F(EngineTest, MissingFileOpensButReadingAsksForAFile) {
    auto doc = files.AddFile(dir / "missing.txt");
    ASSERT_TRUE(Yes(doc->OpenCurFile(false)));
    EXPECT_FALSE(doc->InputOpen());
    EXPECT_EQ(doc->Filename(), dir / "missing.txt");
    EXPECT_FALSE(Yes(doc->Next(LinesCount(5))));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"You must open a file first?"});
    EXPECT_EQ(ui.messages[0].type, MessageType::Information);
}

// A folder exists but cannot be read as a file, so unlike a missing file it is an error at once.
// The document drops the name and goes on as a new one in edit mode.
TEST_F(EngineTest, FileThatCannotBeOpenedShowsTheSystemTextAndBecomesUntitled) {
    std::string folder = dir / "a-folder";
    ::mkdir(folder.c_str(), 0755);
    auto doc = files.AddFile(folder);
    EXPECT_FALSE(Yes(doc->OpenCurFile(true)));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, folder + ": Is a directory");
    EXPECT_EQ(ui.messages[0].type, MessageType::Error);
    EXPECT_TRUE(doc->IsNewFile());
    EXPECT_TRUE(doc->Filename().empty());
    EXPECT_TRUE(doc->EditMode());
}

TEST_F(EngineTest, NewDocumentNeverReadsAndSavesFromMemory) {
    auto doc = files.AddNew();
    EXPECT_TRUE(doc->IsNewFile() && doc->IsSmall() && doc->EditMode() && !doc->IsSaved());
    // Having no input is normal for a new document, so Next and Locate refuse without a message.
    EXPECT_FALSE(Yes(doc->Next(LinesCount(5))));
    EXPECT_FALSE(Yes(doc->Locate("1-10", true, true)));
    EXPECT_TRUE(ui.messages.empty());

    doc->EditableLines().Assign("one\ntwo");
    // The save opens the document again, and this block size, the largest 32-bit int, lets the
    // whole file come back as one block.
    doc->SetLinesPerBlock(LinesCount(2147483647));
    std::string target = dir / "new.txt";
    ASSERT_TRUE(Yes(doc->SaveFile(target, true)));
    // The text was assigned with a lone LF and no final line end; the file gets CR LF after each
    // line.
    EXPECT_EQ(ReadFile(target), "one\r\ntwo\r\n");
    EXPECT_FALSE(doc->IsNewFile());
    EXPECT_TRUE(doc->IsSaved());
    EXPECT_EQ(doc->Filename(), target);
    EXPECT_EQ(Entries(*doc), (std::vector<std::string>{"one", "two"}));
}

TEST_F(EngineTest, BlockSizeBelowOneReadsAndWritesNothing) {
    auto doc = Open(MakeFile("f.txt", Numbered(6)), true, 2);
    EXPECT_FALSE(Yes(doc->Next(LinesCount(0))));
    EXPECT_EQ(Entries(*doc), Names(1, 2));
    ASSERT_TRUE(doc->CloseCurFile(true).ok());
    EXPECT_EQ(OutputOf(*doc), Numbered(6));
}

// The location is parsed before the document moves, so the total stays at 2 and the output has
// each line once. The error quotes the part before the first "-": "x-y" names 'x', while "12a" is
// quoted whole.
TEST_F(EngineTest, MalformedSpecFailsBeforeAnythingIsWrittenOrRead) {
    auto doc = Open(MakeFile("f.txt", Numbered(6)), true, 2);
    for (const char* location : {"abc", "x-y", "12a", ""}) {
        auto r = doc->Locate(location, true, true);
        ASSERT_FALSE(r.ok()) << location;
        EXPECT_EQ(r.error(), "'" +
                                 std::string(location).substr(0, std::string(location).find('-')) +
                                 "' is not a valid integer value");
    }
    EXPECT_EQ(doc->TotalLine().get(), 2);
    ASSERT_TRUE(doc->CloseCurFile(true).ok());
    EXPECT_EQ(OutputOf(*doc), Numbered(6));
}

TEST_F(EngineTest, FailedSaveKeepsTheOutputAndTellsWhereItIs) {
    std::string path = MakeFile("f.txt", Numbered(4));
    auto doc = Open(path, true, 2);
    doc->EditableLines().Set(0, "precious");
    std::string target = dir / "no-such-folder/f.txt";
    EXPECT_FALSE(Yes(doc->SaveFile(target, true)));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].type, MessageType::Error);
    EXPECT_NE(ui.messages[0].text.find("No such file or directory"), std::string::npos);
    EXPECT_NE(ui.messages[0].text.find("kept in " + doc->TempFilename()), std::string::npos);
    EXPECT_EQ(ReadFile(doc->TempFilename()), "precious\r\n" + Numbered(3, 2));
    EXPECT_EQ(ReadFile(path), Numbered(4));
    EXPECT_FALSE(doc->InputOpen());
    EXPECT_FALSE(doc->IsTempOpen());
}

// With trimming on, every line that reaches the file loses its trailing blanks: the blocks
// written through as the document moves on, the lines a location skips, the current block and
// the unread rest copied at the save; a new document's text too.
TEST_F(EngineTest, TrimmingTrailingSpacesReachesEveryLineWritten) {
    std::string text;
    // The endings rotate: L1 has no blanks, L2 two spaces, L3 spaces around a tab, and so on.
    for (int i = 1; i <= 12; ++i)
        text += "L" + std::to_string(i) + (i % 3 == 0 ? " \t " : i % 3 == 1 ? "" : "  ") + "\r\n";
    text += "\t\r\nlast \t";  // a blank line, and a last line without its end
    std::string expected;
    for (int i = 1; i <= 12; ++i)
        expected += "L" + std::to_string(i) + "\r\n";
    // The line with just a tab stays as an empty line, and "last" receives a line end in the
    // output.
    expected += "\r\nlast\r\n";

    files.TrimTrailingSpaces = true;
    const std::string path = MakeFile("f.txt", text);
    auto doc = Open(path, true, 2);
    ASSERT_TRUE(Yes(doc->Next(LinesCount(2))));        // lines 1-2 written through
    ASSERT_TRUE(Yes(doc->Locate("7-8", true, true)));  // 3-6 skipped, written through
    doc->EditableLines().Set(0, "L7 edited   ");
    ASSERT_TRUE(Yes(doc->SaveFile(path, false)));
    std::string edited = expected;
    // The four characters replaced include CR LF, so the new text brings its own.
    edited.replace(edited.find("L7\r\n"), 4, "L7 edited\r\n");
    EXPECT_EQ(ReadFile(path), edited);

    auto fresh = files.AddNew();
    fresh->EditableLines().Assign("a  \r\nb\t\r\n");
    ASSERT_TRUE(Yes(fresh->SaveFile(dir / "new.txt", false)));
    EXPECT_EQ(ReadFile(dir / "new.txt"), "a\r\nb\r\n");
}

// Without edit mode there is no output file, and closing with true has nothing to write. The file
// can be read by others while the document holds it open.
TEST_F(EngineTest, ReadModeCannotWriteAndOtherProgramsMayReadTheInput) {
    std::string path = MakeFile("f.txt", Numbered(4));
    auto doc = Open(path, false, 2);
    EXPECT_FALSE(doc->IsTempOpen());
    EXPECT_EQ(ReadFile(path), Numbered(4));
    ASSERT_TRUE(Yes(doc->Next(LinesCount(2))));
    ASSERT_TRUE(doc->CloseCurFile(true).ok());
    EXPECT_FALSE(doc->InputOpen());
    EXPECT_EQ(ReadFile(path), Numbered(4));
}

}  // namespace
}  // namespace quodex::testing
