// The scanners of a search in files against the plain loop they stand for: a window of N
// lines, joined with CR LF after each line and searched for the text, sliding one line at a
// time. Random small files, some mostly line breaks and read in chunks of a few bytes, so that
// every boundary a line end or a hit can straddle is met; some with long lines and read in
// bigger chunks, so that the vectorised loops run too.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "common/output_writer.h"
#include "search/chunked_line_finder.h"
#include "search/find_pattern.h"
#include "search/line_window_scan.h"
#include "search/text_line_reader.h"
#include "simd/byte_scan.h"
#include "temp_dir.h"
#include "vector_width_limit.h"

namespace quodex {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::VectorWidthLimit;
using testing::WriteFile;

// What one scan produced, in a form that the reference and the scanners can both fill. A hit holds
// the 1-based number and the text of the window's first line; output stays empty when nothing was
// replaced.
struct Outcome {
    std::vector<std::string> hits;  // "line:text"
    std::string output;
    bool operator==(const Outcome&) const = default;
};

// CR, LF and CR LF each end a line. A break at the very end opens no further line: "a\n" gives one
// line, "\n\n" gives two empty ones, and empty text gives none.
std::vector<std::string> SplitAtLineBreaks(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // The LF of a pair is skipped here, or CR LF would count as two breaks and add an
            // empty line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.push_back(line);
            line.clear();
            open = false;
        } else {
            line += text[i];
            open = true;
        }
    }
    if (open)
        lines.push_back(line);
    return lines;
}

// Writes every break as CR LF and keeps a final one: "a\nb" becomes "a\r\nb", and "a\n" becomes
// "a\r\n".
std::string CrLfText(std::string_view text) {
    std::string out;
    const std::vector<std::string> lines = SplitAtLineBreaks(text);
    for (std::size_t k = 0; k < lines.size(); ++k)
        out += lines[k] + (k + 1 < lines.size() ? "\r\n" : "");
    if (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        out += "\r\n";
    return out;
}

// The slow but plain model. i is the number of lines before the window, and written is how many
// lines from the start of the file are already in the output or covered by a replacement. Both
// start at 0.
Outcome Reference(std::string_view file, std::string_view find, std::string_view replacement,
                  bool replace) {
    const std::vector<std::string> lines = SplitAtLineBreaks(file);
    const std::string text = CrLfText(find);
    // The window is as tall as the text to find: "a\r\nb" needs two lines, "a\n" one. Empty text
    // still gets a window of one line but has no hits.
    const std::size_t n = std::max<std::size_t>(1, SplitAtLineBreaks(find).size());
    const std::string r = CrLfText(replacement);
    Outcome outcome;
    std::deque<std::string> window;
    std::size_t next = 0;
    long long i = 0, written = 0, replacements = 0;
    for (bool first = true; next < lines.size(); first = false) {
        if (first) {
            // A file with fewer than n lines gives a shorter window, which is still searched once.
            while (window.size() < n && next < lines.size())
                window.push_back(lines[next++]);
        } else {
            ++i;
            if (replace && i > written) {
                outcome.output += window.front() + "\r\n";
                ++written;
            }
            window.pop_front();
            window.push_back(lines[next++]);
        }
        // The last line gets a CR LF as well, even if the file ends without one, so text that ends
        // in a line break can match there.
        std::string joined;
        for (const std::string& line : window)
            joined += line + "\r\n";
        if (!text.empty() && joined.find(text) != std::string::npos) {
            outcome.hits.push_back(std::to_string(i + 1) + ":" + window.front());
            if (replace) {
                ++replacements;
                outcome.output += r + "\r\n";
                // The replacement stands for all lines of the window. The window still moves on by
                // one line, so an overlapping hit adds its replacement again and pushes written
                // further.
                written = i + static_cast<long long>(window.size());
            }
        }
    }
    // The lines still in the window have not been written by the loop. Line k of it has the number
    // i + k + 1 and is added unless a replacement covered it.
    if (replace && replacements > 0) {
        for (std::size_t k = 0; k < window.size(); ++k) {
            if (i + static_cast<long long>(k) + 1 > written)
                outcome.output += window[k] + "\r\n";
        }
    }
    // Without a replacement the lines copied so far are thrown away, to match a scan whose output
    // file is not looked at.
    if (replacements == 0)
        outcome.output.clear();
    return outcome;
}

class FileScanRandomTest : public ::testing::Test {
  protected:
    // Lengths run from 0 to maxLength inclusive. Repeating a character in the alphabet makes it
    // likelier: "aaaaab" gives b about once in six.
    std::string RandomText(std::size_t maxLength, std::string_view alphabet) {
        std::string text(random_() % (maxLength + 1), ' ');
        for (char& c : text)
            c = alphabet[random_() % alphabet.size()];
        return text;
    }

    // Long lines of a's with a rare b, broken by line ends of every kind.
    std::string RandomLongLines(std::size_t maxTokens) {
        // A "\r" token followed by "\n" also forms a CR LF, so that pair arises in two ways.
        static const std::vector<std::string> tokens = {"aaaaaaa", "aaa",  "a",  "a", "a",
                                                        "b",       "\r\n", "\r", "\n"};
        std::string text;
        for (std::size_t n = random_() % (maxTokens + 1); n > 0; --n)
            text += tokens[random_() % tokens.size()];
        return text;
    }

    // Each call overwrites the same file, and the caller closes the descriptor.
    int Open(const std::string& content) {
        WriteFile(dir_ / "in.txt", content);
        return ::open((dir_ / "in.txt").c_str(), O_RDONLY | O_CLOEXEC);
    }

    // The fixed seed repeats the same cases on every run, and each test starts from it with a
    // fixture of its own. One more or one less draw changes all the cases after it.
    std::mt19937 random_{20261214};
    TempDir dir_;
};

// Each vector kernel the processor has is checked, the narrower ones with fewer rounds.
TEST_F(FileScanRandomTest, TheChunkedFinderReportsWhatTheOneLineWindowFinds) {
    for (int round = 0; round < 6000; ++round) {
        const VectorWidth width = static_cast<VectorWidth>(round % 3);
        // A skipped round draws no random numbers, so the cases met later depend on the widths the
        // processor has.
        if (width > WidestVectorWidth())
            continue;
        VectorWidthLimit limit(width);
        // Switches every three rounds, so that each width meets both kinds of content: rounds 0 to
        // 2 are short, 3 to 5 long.
        const bool longLines = round / 3 % 2 == 1;
        const std::string content = longLines ? RandomLongLines(250) : RandomText(40, "ab\r\n");
        std::string needle = RandomText(longLines ? 12 : 3, longLines ? "aaaaab" : "ab");
        if (needle.empty())
            needle = "a";
        const bool atLineEnd = random_() % 3 == 0;
        const std::size_t chunk = longLines ? 1 + random_() % 200 : 1 + random_() % 8;
        // The finder gets the line end as a flag, the reference as text. Either spelling will do,
        // since the reference turns both into CR LF.
        const std::string find = needle + (atLineEnd ? (random_() % 2 ? "\r\n" : "\n") : "");

        const int fd = Open(content);
        ASSERT_GE(fd, 0);
        Outcome got;
        const long long count = FindLinesInChunks(
            fd, "in.txt", needle, atLineEnd,
            [&](LineNumber line, std::string_view text) {
                got.hits.push_back(std::to_string(line.get()) + ":" + std::string(text));
            },
            chunk);
        ::close(fd);
        // Nothing is replaced here, so output is empty on both sides and the hits decide.
        const Outcome want = Reference(content, find, "", false);
        ASSERT_EQ(got, want) << "file '" << content << "' find '" << find << "' chunk " << chunk
                             << " vector width " << static_cast<int>(width);
        ASSERT_EQ(count, static_cast<long long>(want.hits.size()));
    }
}

TEST_F(FileScanRandomTest, TheWindowScanFindsAndReplacesAsThePlainLoop) {
    for (int round = 0; round < 4000; ++round) {
        const std::string content = RandomText(30, "ab\r\n\n");
        // May be empty or consist of line breaks alone, which gives windows of up to six lines.
        const std::string find = RandomText(6, "ab\r\n");
        const std::string replacement = RandomText(3, "xy\n");
        const bool replace = random_() % 2 == 0;
        const std::size_t chunk = 1 + random_() % 8;
        // Half the rounds hold no line longer than a few bytes: those lines are matched by
        // their ends alone and copied from the file.
        const std::size_t holdLimit = random_() % 2 ? kWindowLineHoldLimit : random_() % 6;

        const int fd = Open(content);
        ASSERT_GE(fd, 0);
        Outcome got;
        OutputWriter out;
        ::unlink((dir_ / "out.txt").c_str());
        // The file is created even when the round does not replace; it is the null pointer passed
        // below that turns replacing off.
        out.Create(dir_ / "out.txt");
        TextLineReader reader(fd, "in.txt", chunk);
        const FindPattern pattern(find);
        // The replacement is handed over with CR LF breaks already in place, as the reference
        // makes them for itself.
        const long long count = ScanLineWindows(
            reader, pattern, replace ? &out : nullptr, WithLineBreaks(replacement, "\r\n"),
            [&](LineNumber line, std::string_view text) {
                got.hits.push_back(std::to_string(line.get()) + ":" + std::string(text));
            },
            "\r\n", holdLimit);
        out.Close();
        ::close(fd);
        // Without a hit the file is not read, in line with the reference, which clears its output
        // then. With hits but no replacing, both sides must be empty.
        if (count > 0)
            got.output = ReadFile(dir_ / "out.txt");
        const Outcome want = Reference(content, find, replacement, replace);
        ASSERT_EQ(got, want) << "file '" << content << "' find '" << find << "' replace '"
                             << replacement << "' chunk " << chunk << " hold limit " << holdLimit;
        ASSERT_EQ(count, static_cast<long long>(want.hits.size()));
    }
}

}  // namespace
}  // namespace quodex
