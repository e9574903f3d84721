/*
 * Saves a keystroke recording as text behind a header line and loads it again. The header is what
 * marks a file as a macro: loading strips it and the final newline, and fails with the path when
 * it is absent.
 */
#include "macros/keystroke_macro_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "temp_dir.h"

namespace quodex::testing {
namespace {

TEST(KeystrokeMacroFile, KeepsTheRecordersTextBehindItsHeader) {
    TempDir dir;
    const std::string path = dir / "m.emc";
    // The doubled backslashes put escapes such as \0d into the text as plain characters, so no
    // control bytes are saved.
    const std::string recorded = "2170 0 3 a\\0d\\0a\\00 2300 0 0";
    ASSERT_TRUE(SaveKeystrokeMacro(path, recorded).ok());
    EXPECT_EQ(ReadFile(path), std::string(kKeystrokeMacroHeader) + "\n" + recorded + "\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const Result<std::string> loaded = LoadKeystrokeMacro(path);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value(), recorded);
}

TEST(KeystrokeMacroFile, AFileThatIsNoMacroFailsWithItsPath) {
    TempDir dir;
    const std::string notes = dir / "notes.emc";
    // The text resembles a recording, so the missing header alone makes it fail.
    WriteFile(notes, "2170 0 3 abc\n");
    const Result<std::string> loaded = LoadKeystrokeMacro(notes);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error(), notes + " is not a keystroke macro file");
    EXPECT_FALSE(LoadKeystrokeMacro(dir / "none.emc").ok());
}

}  // namespace
}  // namespace quodex::testing
