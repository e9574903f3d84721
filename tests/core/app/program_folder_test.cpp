/*
 * Checks that ProgramFolder follows the home set by ScopedProgramHome, and that the temp folder
 * below it exists after TempFolder is called.
 */
#include "app/program_folder.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace quodex {
namespace {

TEST(ProgramFolder, HomeVariableWinsAndTempFolderIsCreated) {
    testing::ScopedProgramHome home;
    EXPECT_EQ(ProgramFolder(), home.Path());
    EXPECT_EQ(TempFolder(), home.Path() + "temp/");
    EXPECT_TRUE(testing::FileExists(home.Path() + "temp"));
}

}  // namespace
}  // namespace quodex
