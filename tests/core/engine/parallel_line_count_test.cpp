// Counting a file in ranges on every core against reading its line ends one byte at a time,
// for every line rule, with ranges and pieces cut at every kind of place.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "engine/line_reader.h"
#include "engine/parallel_line_count.h"
#include "temp_dir.h"
#include "vector_width_limit.h"

namespace quodex::testing {
namespace {

// Where each line begins after a line end, read by the rules one byte at a time.
std::vector<FileOffset> LineStartsByTheRules(const std::string& text, LineRule rule) {
    // Holds the offset just past each line end, so `afters[n - 1]` is where the line after the
    // n-th end begins. For "a\r\r\nb" with `crOnly` the result is 2 and 4; without it the first CR
    // ends nothing and only 4 is left. A last line without an end adds no element, so the size
    // counts line ends, not lines.
    std::vector<FileOffset> afters;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool lfNext = i + 1 < text.size() && text[i + 1] == '\n';
        if (text[i] == '\r') {
            if (lfNext) {
                afters.push_back(static_cast<FileOffset>(i + 2));
                // Steps over the LF of the pair, which would otherwise count as a second line end
                // when lines end with LF.
                ++i;
            } else if (rule.crOnly) {
                afters.push_back(static_cast<FileOffset>(i + 1));
            }
        } else if (text[i] == '\n' && rule.ends == LineEnds::Lf) {
            afters.push_back(static_cast<FileOffset>(i + 1));
        }
    }
    return afters;
}

// Pieces can join into new line ends, such as "\r" followed by "\n". Whole pieces are added, so
// the text may run up to 9 bytes past `size`.
std::string RandomText(std::mt19937& rng, std::size_t size) {
    const char* pieces[] = {"\r\n", "\n", "\r", "\r\r\n", "\n\r", "abc", "x", "0123456789"};
    std::uniform_int_distribution<int> pick(0, 7);
    std::string s;
    while (s.size() < size)
        s += pieces[pick(rng)];
    return s;
}

TEST(ParallelLineCountTest, AgreesWithTheRulesWhereverTheRangesAreCut) {
    TempDir dir;
    std::mt19937 rng(4242);
    // The sizes run from 1 to 4096 while the texts are about 200 to 5100 bytes long, so the same
    // text is cut to crumbs by some shapes and hardly at all by others. Small shapes put cuts
    // between the CR and the LF of a pair.
    const ParallelCountShape shapes[] = {{1, 1},    {7, 3},   {64, 64},
                                         {65, 200}, {100, 7}, {4096, 1000}};
    for (int round = 0; round < 8; ++round) {
        // The limit lasts for the round: even rounds allow the widest vectors, odd ones hold the
        // code to SSE2.
        VectorWidthLimit limit(round % 2 ? VectorWidth::Sse2 : VectorWidth::Avx512);
        const std::string text = RandomText(rng, 200 + round * 700);
        const std::string path = dir / "t.txt";
        WriteFile(path, text);
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        for (LineEnds ends : {LineEnds::CrLf, LineEnds::Lf}) {
            for (bool crOnly : {false, true}) {
                const LineRule rule{ends, crOnly};
                const std::vector<FileOffset> afters = LineStartsByTheRules(text, rule);
                const LineCount total = static_cast<LineCount>(afters.size());
                for (const ParallelCountShape& shape : shapes) {
                    // The counts stop at the first end, halfway and exactly at the last one, then
                    // ask for more than there are, up to the largest value the type holds.
                    for (LineCount wanted :
                         {LineCount{1}, total / 2, total, total + 3, LineCount{LLONG_MAX}}) {
                        SCOPED_TRACE("round " + std::to_string(round) + " lf " +
                                     std::to_string(ends == LineEnds::Lf) + " crOnly " +
                                     std::to_string(crOnly) + " range " +
                                     std::to_string(shape.rangeSize) + " wanted " +
                                     std::to_string(wanted));
                        // With no line end in the text `total` is 0, and `total / 2` is 0 for a
                        // single one too. Only counts of at least 1 are asked for.
                        if (wanted < 1)
                            continue;
                        std::vector<LearntLineStart> starts;
                        const LineEndsFound found =
                            FindLineEndsInParallel(fd, 0, static_cast<FileOffset>(text.size()),
                                                   wanted, rule, &starts, shape);
                        // A count larger than the file holds comes back as the number found.
                        // `after` is then the offset past the last end counted, or -1 if there was
                        // none.
                        const LineCount expected = std::min(wanted, total);
                        ASSERT_EQ(found.count, expected);
                        ASSERT_EQ(found.after, expected > 0
                                                   ? afters[static_cast<std::size_t>(expected - 1)]
                                                   : -1);
                        EXPECT_EQ(found.error, 0);
                        EXPECT_FALSE(found.shrank);
                        // How many starts are reported is left open; each one that is must be
                        // exact. A start with `endsBefore` lines ended ahead of it is compared
                        // with element `endsBefore - 1`, so the value has to be at least 1.
                        for (const LearntLineStart& start : starts)
                            ASSERT_EQ(start.offset,
                                      afters[static_cast<std::size_t>(start.endsBefore - 1)]);
                    }
                }
            }
        }
        ::close(fd);
    }
}

// The reader's skipping takes the parallel count far from the end of a file and goes on the
// ordinary way for the rest: the lines it reaches are the ones a plain reading reaches.
TEST(ParallelLineCountTest, SkippingALargeFileReachesTheSameLines) {
    TempDir dir;
    std::string text;
    // Only each thousandth line ends with CR LF. Read by LF every numbered line counts, while read
    // by CR LF a thousand of them form one reader line, so one file gives two very different
    // totals.
    for (int i = 0; text.size() < (std::size_t{20} << 20); ++i)
        text += "line " + std::to_string(i) + (i % 1000 == 999 ? "\r\n" : "\n");
    text += "last without end";
    const std::string path = dir / "big.txt";
    WriteFile(path, text);
    for (LineEnds ends : {LineEnds::CrLf, LineEnds::Lf}) {
        const LineRule rule{ends, false};
        // The 1 added is the text after the last line end, which is a line without having an end
        // of its own.
        const LineCount total = static_cast<LineCount>(LineStartsByTheRules(text, rule).size()) + 1;
        LineReader reader;
        ASSERT_FALSE(reader.Open(path, rule));
        EXPECT_EQ(reader.SkipLines(LinesCount::Max()).get(), total);
        // `total - 1` stops right before the unended last line, the furthest point that still has
        // a line to read.
        for (LineCount skip : {total / 3, total - 1}) {
            // Opening again puts the reader back at the start, since the skip before it used up
            // the file.
            ASSERT_FALSE(reader.Open(path, rule));
            ASSERT_EQ(reader.SkipLines(LinesCount(skip)).get(), skip);
            LineReader plain;
            ASSERT_FALSE(plain.Open(path, rule));
            // The watched skip on a second reader is the yardstick. Equal counts alone would not
            // show a reader that stopped at the wrong byte, so the offsets are compared as well.
            NoWatch none;
            ASSERT_EQ(plain.SkipLinesWatched(LinesCount(skip), none).get(), skip);
            EXPECT_EQ(reader.NextLineOffset(), plain.NextLineOffset()) << skip;
        }
    }
}

// A stretch without any line end is one line to its last byte, however that byte ends it.
TEST(ParallelLineCountTest, AFileOfOneLineCountsAsAPlainReadingDoes) {
    TempDir dir;
    const std::string path = dir / "one.txt";
    // The tails end the long line with nothing, a lone CR, a lone LF, a pair, or a CR after one
    // more byte. The two ways of skipping are compared with each other, so they must agree on
    // whether the last byte starts another line.
    for (const char* tail : {"", "\r", "\n", "\r\n", "x\r"}) {
        WriteFile(path, std::string(std::size_t{17} << 20, 'x') + tail);
        for (LineEnds ends : {LineEnds::CrLf, LineEnds::Lf}) {
            for (bool crOnly : {false, true}) {
                const LineRule rule{ends, crOnly};
                LineReader reader, plain;
                ASSERT_FALSE(reader.Open(path, rule));
                ASSERT_FALSE(plain.Open(path, rule));
                NoWatch none;
                EXPECT_EQ(reader.SkipLines(LinesCount::Max()).get(),
                          plain.SkipLinesWatched(LinesCount::Max(), none).get())
                    << "tail " << tail << " lf " << (ends == LineEnds::Lf) << " crOnly " << crOnly;
            }
        }
    }
}

}  // namespace
}  // namespace quodex::testing
