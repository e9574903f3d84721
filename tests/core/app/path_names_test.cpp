/*
 * Checks which names PathInsideFolder resolves against a folder and which it refuses, using real
 * files and symlinks in a temporary directory.
 */
#include "app/path_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "temp_dir.h"

namespace quodex::testing {
namespace {

TEST(PathInsideFolder, OnlyNamesThatStayInsideTheFolderAreResolved) {
    TempDir dir;
    std::filesystem::create_directories(dir / "box/sub");
    WriteFile(dir / "box/a.ico", "a");
    WriteFile(dir / "secret", "s");
    // This link sits in box but leads to a file beside it, so comparing names alone would let it
    // through.
    ASSERT_EQ(::symlink((dir / "secret").c_str(), (dir / "box/out").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "box/a.ico").c_str(), (dir / "box/in").c_str()), 0);
    const std::string box = dir / "box";
    struct Case {
        const char* name;
        bool inside;
    } cases[] = {
        {"a.ico", true},
        {"sub/../a.ico", true},
        {"in", true},
        {"missing.ico", true},
        {"", false},
        {"../secret", false},
        {"sub/../../secret", false},
        {"out", false},
        {"/etc/passwd", false},
        {".", false},
    };
    // A missing file still counts as inside; the empty name and the folder itself do not.
    for (const Case& c : cases)
        EXPECT_EQ(PathInsideFolder(box, c.name).has_value(), c.inside) << c.name;
    // The result is the resolved path, with ".." folded away and links replaced by their target.
    EXPECT_EQ(PathInsideFolder(box, "sub/../a.ico").value(), dir / "box/a.ico");
    EXPECT_EQ(PathInsideFolder(box, "in").value(), dir / "box/a.ico");
}

}  // namespace
}  // namespace quodex::testing
