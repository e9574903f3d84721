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
    EXPECT_EQ(a->RingSize, 3);
    EXPECT_TRUE(a->CROnly);
    EXPECT_EQ(a->TempFolder, files.TempFolder);
    EXPECT_FALSE(a->InputOpen);
    EXPECT_EQ(a->LinesPerBlock, 10000);
    EXPECT_EQ(a->MaxLineWidth, 80);
    EXPECT_EQ(a->WriteIndex, -1);
    EXPECT_TRUE(c->IsNewFile && c->IsSmall && c->EditMode);

    files.Delete(0);
    EXPECT_EQ(files.Count(), 2);
    EXPECT_EQ(files.Get(0), b);
    EXPECT_EQ(files.Get(1), c);
    EXPECT_EQ(a->Filename, "/x/a.txt");  // still readable by whoever holds it
}

TEST_F(EngineTest, BookmarksKeepOnePerNumber) {
    auto doc = files.AddNew();
    doc->AddMark(TEdtMark{5, 2, 0, 3, true});
    doc->AddMark(TEdtMark{9, 1, 0, 3, true});  // the stored one stays
    doc->AddMark(TEdtMark{1, 0, 0, 7, true});
    ASSERT_EQ(doc->Marks.size(), 2u);
    EXPECT_EQ(doc->Marks.at("3").Line, 5);

    doc->StoreMarks({TEdtMark{12, 4, 1, 3, false}, TEdtMark{2, 0, 0, 9, true}});
    EXPECT_EQ(doc->Marks.at("3"), (TEdtMark{12, 4, 1, 3, false}));
    EXPECT_EQ(doc->Marks.count("9"), 0u);  // no stored twin: not added

    doc->DeleteMark(TEdtMark{0, 0, 0, 5, true});  // none with that number
    doc->DeleteMark(TEdtMark{0, 0, 0, 7, true});
    EXPECT_EQ(doc->RestoreMarks(), (std::vector<TEdtMark>{TEdtMark{12, 4, 1, 3, false}}));
}

}  // namespace
}  // namespace quodex::testing
