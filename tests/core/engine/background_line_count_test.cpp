// The count of a file's lines on a thread of its own, against the lines by the rules: totals,
// the line starts it learns, a stop part-way and a file that is no longer the one opened.

#include "engine/background_line_count.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/line_reader.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

// Line ends by the rules, plus a last line without one.
LineCount LinesByTheRules(const std::string& text, LineRule rule) {
    LineCount lines = 0;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR LF is recognised first, as it ends a line under each rule. A lone CR counts with
        // crOnly, a lone LF in Lf mode: "a\nb\r\nc" is two lines under CrLf and three under Lf.
        const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        const bool end = crlf || (text[i] == '\r' && rule.crOnly) ||
                         (text[i] == '\n' && rule.ends == LineEnds::Lf);
        if (end) {
            ++lines;
            // Steps over the LF of the pair, which Lf mode would otherwise count as a second line
            // end.
            i += crlf ? 1 : 0;
            open = false;
        } else {
            open = true;
        }
    }
    return lines + (open ? 1 : 0);
}

// Open returns a value that tests false on success. The identity describes the file as it is now,
// so callers take it after their last write.
FileIdentity IdentityOf(const std::string& path) {
    LineReader reader;
    EXPECT_FALSE(reader.Open(path, LineRule{}));
    return reader.Identity();
}

// Polls until the state is no longer Counting, for 3000 waits of 10 ms, about 30 seconds. After
// that the test is marked failed, yet the last progress is returned so that the caller can finish.
BackgroundLineCount::Progress Finished(const BackgroundLineCount& count) {
    // A guard against a hang, not a measure: a count of a few megabytes ends in far less.
    for (int i = 0; i < 3000; ++i) {
        const BackgroundLineCount::Progress now = count.Now();
        if (now.state != BackgroundLineCount::State::Counting)
            return now;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the count did not end";
    return count.Now();
}

// n numbered lines with the given line end.
std::string Numbered(int n, const std::string& end) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += "line " + std::to_string(i) + end;
    return text;
}

TEST(BackgroundLineCount, CountsAsTheRulesInBothLineEndModes) {
    TempDir dir;
    const LineRule lf{LineEnds::Lf, false};
    const LineRule crlf{LineEnds::CrLf, false};
    const LineRule crOnly{LineEnds::CrLf, true};
    const struct {
        std::string text;
        LineRule rule;
    } cases[] = {
        {"", lf},
        {"a", lf},
        {"a\n", lf},
        {"a\nb", lf},
        {"a\r\nb\r\n", lf},
        {"a\nb\r\nc", crlf},
        {"a\rb\r\nc\r", crOnly},
        {Numbered(200000, "\n"), lf},
        {Numbered(200000, "\r\n") + "tail", crlf},
        {Numbered(150000, "\r\n"), lf},
    };
    for (const auto& c : cases) {
        // The texts run to megabytes, so the trace names a case by its first 20 characters.
        SCOPED_TRACE(c.text.substr(0, 20));
        const std::string path = dir / "f.txt";
        WriteFile(path, c.text);
        BackgroundLineCount count(path, c.rule, IdentityOf(path));
        const BackgroundLineCount::Progress done = Finished(count);
        EXPECT_EQ(done.state, BackgroundLineCount::State::Done);
        EXPECT_EQ(done.lines, LinesByTheRules(c.text, c.rule));
        EXPECT_EQ(done.bytesDone, static_cast<FileOffset>(c.text.size()));
        // Every line start learnt follows exactly the lines it says.
        const auto expected = static_cast<std::size_t>(done.lines / Checkpoints::kInterval);
        // The number of points learnt may fall one short of the full intervals in the file.
        EXPECT_GE(count.Learnt().Size() + 1, expected);
        // Asks for the point in the narrow range from n - 1 to n lines, so a neighbouring one
        // cannot stand in for it. The text before its offset must hold n lines. A cut inside line
        // n would also count as n, which is why the byte before the offset must be a line end too.
        for (LineCount n = Checkpoints::kInterval; n < done.lines; n += Checkpoints::kInterval) {
            const auto point = count.Learnt().Best(LinesCount(n - 1), LinesCount(n));
            ASSERT_TRUE(point);
            const auto offset = static_cast<std::size_t>(point->offset.get());
            EXPECT_EQ(LinesByTheRules(c.text.substr(0, offset), c.rule), n);
            EXPECT_TRUE(c.text[offset - 1] == '\n' || c.text[offset - 1] == '\r');
        }
    }
}

// The count compares the file it opens with the identity it was given. One byte of difference in
// size is enough to drop it, and a file that does not exist ends in the same state.
TEST(BackgroundLineCount, AFileThatIsNotTheOneOpenedIsDropped) {
    TempDir dir;
    const std::string path = dir / "f.txt";
    WriteFile(path, Numbered(10, "\n"));
    FileIdentity opened = IdentityOf(path);
    opened.size += 1;  // as if the file had been rewritten since
    BackgroundLineCount count(path, LineRule{LineEnds::Lf, false}, opened);
    EXPECT_EQ(Finished(count).state, BackgroundLineCount::State::Dropped);

    BackgroundLineCount missing(dir / "none.txt", LineRule{}, opened);
    EXPECT_EQ(Finished(missing).state, BackgroundLineCount::State::Dropped);
}

TEST(BackgroundLineCount, GoesOnFromWhatAnEarlierCountLearntWhenTheFileGrew) {
    TempDir dir;
    const std::string path = dir / "log.txt";
    const LineRule rule{LineEnds::Lf, false};
    WriteFile(path, Numbered(200000, "\n"));
    BackgroundLineCount first(path, rule, IdentityOf(path));
    ASSERT_EQ(Finished(first).state, BackgroundLineCount::State::Done);
    {
        // The inner scope closes the stream, so the added text is in the file before its identity
        // is taken again.
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << Numbered(1000, "\n") << "partial";
    }
    // The second count starts from the points of the first, which is declared earlier and so
    // outlives it. The total must still cover the whole file: 200000 + 1000 lines and the unended
    // "partial" make 201001.
    BackgroundLineCount more(path, rule, IdentityOf(path), &first.Learnt());
    const BackgroundLineCount::Progress done = Finished(more);
    EXPECT_EQ(done.state, BackgroundLineCount::State::Done);
    EXPECT_EQ(done.lines, 201001);
    EXPECT_GE(more.Learnt().Size(), first.Learnt().Size());
}

// There is nothing to compare: the test passes if each destructor returns without a hang or crash.
// The sleeps of 0, 1 and 2 ms let it strike at different moments of a count over two million
// lines.
TEST(BackgroundLineCount, StopsWhenDestroyedPartWay) {
    TempDir dir;
    const std::string path = dir / "big.txt";
    WriteFile(path, Numbered(2000000, "\n"));
    for (int i = 0; i < 3; ++i) {
        BackgroundLineCount count(path, LineRule{LineEnds::Lf, false}, IdentityOf(path));
        std::this_thread::sleep_for(std::chrono::milliseconds(i));
    }
}

}  // namespace
}  // namespace quodex::testing
