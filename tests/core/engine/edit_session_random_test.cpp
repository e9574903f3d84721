// Random walks through a document in edit mode (next, prior, goto forward and behind, edits of
// the front block) must never lose, repeat or reorder a line: the saved file always equals a
// plain model of the file with the edits that were made where they are kept, in the file's own
// line ends (CR LF or LF).

#include <random>

#include "engine_fixture.h"

namespace quodex::testing {
namespace {

std::string Join(const std::vector<std::string>& lines, const std::string& lineEnd) {
    std::string s;
    for (const auto& l : lines)
        s += l + lineEnd;
    return s;
}

TEST_F(EngineTest, RandomEditSessionsKeepEveryLineOnce) {
    std::mt19937 rng(7);
    for (int run = 0; run < 160; ++run) {
        // Half the files end their lines with LF alone, found as such when opened.
        const std::string lineEnd = run % 2 ? "\n" : "\r\n";
        const int lineCount = 1 + static_cast<int>(rng() % 40);
        const LineCount block = 1 + static_cast<LineCount>(rng() % 7);
        files.BackBufferCount = static_cast<int>(rng() % 4);
        std::vector<std::string> model;
        for (int i = 1; i <= lineCount; ++i)
            model.push_back("L" + std::to_string(i));
        std::string path = MakeFile("s" + std::to_string(run) + ".txt", Join(model, lineEnd));
        SCOPED_TRACE("run " + std::to_string(run) + " ends " + std::to_string(lineEnd.size()) +
                     " lines " + std::to_string(lineCount) + " block " + std::to_string(block) +
                     " ring " + std::to_string(files.BackBufferCount));

        // Read in chunks of 1 to 200 bytes: the chunk boundaries fall at every kind of place.
        auto doc = files.AddFile(path);
        doc->SetReadChunkSize(1 + rng() % 200);
        ASSERT_TRUE(Yes(doc->OpenCurFile(true)));
        doc->SetLinesPerBlock(LinesCount(block));
        ASSERT_TRUE(doc->ReadFirstBlock().ok());
        std::vector<std::string> saved = model;  // the file as last written
        std::string log;
        for (int step = 0; step < 25 && doc->EditMode(); ++step) {
            switch (rng() % 5) {
                case 0:
                    log += " next";
                    ASSERT_TRUE(doc->Next(LinesCount(block)).ok());
                    break;
                case 1:
                    log += " prior";
                    doc->Prior();
                    break;
                case 2: {
                    const LineCount n = 1 + static_cast<LineCount>(rng() % (lineCount + 3));
                    log += " goto" + std::to_string(n);
                    // Where the location will go, judged on the front block as the engine does.
                    const LineCount frontStart = doc->FrontStartLine().get();
                    const LineCount frontCount = static_cast<LineCount>(doc->FrontLines().Count());
                    const bool inside = frontStart < n && n + block <= frontStart + frontCount;
                    const bool behind = !inside && n <= doc->TotalLine().get();
                    ui.QueueAnswer(Answer::Yes);
                    ASSERT_TRUE(
                        doc->Locate(std::to_string(n) + "-" + std::to_string(n + block), true, true)
                            .ok());
                    if (behind)
                        saved = model;  // saved in place before reading again
                    break;
                }
                default:
                    if (doc->BackDepth() == 0 && !doc->Lines().Empty()) {
                        std::size_t k = rng() % doc->Lines().Count();
                        std::string text = "E" + std::to_string(run) + "_" + std::to_string(step);
                        log += " set" + std::to_string(doc->StartLine().get() + 1 +
                                                       static_cast<LineCount>(k));
                        doc->EditableLines().Set(k, text);
                        model[static_cast<std::size_t>(doc->StartLine().get()) + k] = text;
                    }
                    break;
            }
        }
        SCOPED_TRACE("steps:" + log);
        if (doc->EditMode()) {
            ASSERT_TRUE(Yes(doc->SaveFile(path, false)));
            saved = model;
        } else {
            ASSERT_TRUE(doc->CloseCurFile(true).ok());
        }
        EXPECT_EQ(ReadFile(path), Join(saved, lineEnd));
        doc->DeleteTempFile();
    }
}

}  // namespace
}  // namespace quodex::testing
