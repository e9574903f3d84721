// The document list and the record's small operations.

#include "engine_fixture.h"

namespace quodex::testing {
namespace {

TEST_F(EngineTest, NewRecordsInheritTheListsSettingsAndOutliveTheirEntry) {
    files.BackBufferCount = 3;
    files.CROnly = true;
    auto a = files.AddFile("/x/a.txt");
    auto b = files.AddFile("/x/b.txt");
    auto c = files.AddNew();
    EXPECT_TRUE(a->CROnly());
    EXPECT_EQ(a->TempFolder(), files.TempFolder);
    EXPECT_FALSE(a->InputOpen());
    EXPECT_EQ(a->LinesPerBlock().get(), 10000);
    EXPECT_EQ(a->MaxLineWidth(), 80);
    EXPECT_EQ(a->KeptBlocks(), 0);
    EXPECT_TRUE(c->IsNewFile() && c->IsSmall() && c->EditMode());

    files.Delete(0);
    EXPECT_EQ(files.Count(), 2);
    EXPECT_EQ(files.Get(0), b);
    EXPECT_EQ(files.Get(1), c);
    EXPECT_EQ(a->Filename(), "/x/a.txt");  // still readable by whoever holds it
}

}  // namespace
}  // namespace quodex::testing
