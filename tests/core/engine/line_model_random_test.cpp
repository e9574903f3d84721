// The reader's fast paths (bulk runs of regular lines, vectorised skipping) against a plain
// byte-by-byte reading of the line model in both line-end modes, over random texts that mix long
// regular stretches with lone CRs and LFs at every position, including across the reader's buffer
// boundaries.

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "engine/line_block.h"
#include "engine/line_reader.h"
#include "engine/read_ahead.h"
#include "engine_fixture.h"
#include "vector_width_limit.h"

namespace quodex::testing {
namespace {

struct Reference {
    std::vector<std::string> entries;  // entries of Lines
    std::vector<std::string> readerLines;
    std::string output;  // what an edit-mode save writes
};

Reference ReadByTheRules(const std::string& in, LineRule rule) {
    const std::string eol(LineEndBytes(rule.ends));
    Reference ref;
    std::string line;
    bool started = false;
    // A lone LF inside a line (CR LF line ends only) breaks the block's line; one that ends the
    // file's last line ends it, with no empty line after it.
    auto endLine = [&](bool byEndOfFile) {
        ref.readerLines.push_back(line);
        std::string::size_type from = 0;
        for (;;) {
            std::string::size_type lf = line.find('\n', from);
            ref.entries.push_back(line.substr(from, lf - from));
            ref.output += line.substr(from, lf - from) + eol;
            if (lf == std::string::npos)
                break;
            from = lf + 1;
            if (byEndOfFile && from == line.size())
                break;
        }
        line.clear();
        started = false;
    };
    for (std::size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '\r') {
            if (i + 1 < in.size() && in[i + 1] == '\n') {
                endLine(false);
                ++i;
            } else if (rule.crOnly) {
                endLine(false);
            } else {
                started = true;
            }
        } else if (c == '\n' && rule.ends == LineEnds::Lf) {
            endLine(false);
        } else {
            line += c;
            started = true;
        }
    }
    if (started)
        endLine(true);
    return ref;
}

// Mostly ordinary lines ending with `usual`, with a lone CR or LF or a CR LF now and then.
std::string RandomText(std::mt19937& rng, std::size_t size, int oddOneIn, const char* usual) {
    std::string s;
    std::uniform_int_distribution<int> len(0, 120), odd(0, oddOneIn), pick(0, 4);
    while (s.size() < size) {
        int n = len(rng);
        for (int i = 0; i < n; ++i)
            s += static_cast<char>('a' + (i * 7 + n) % 26);
        if (odd(rng) == 0) {
            const char* odds[] = {"\r", "\n", "\r\r\n", "\n\r", "\r\n"};
            s += odds[pick(rng)];
        } else {
            s += usual;
        }
    }
    if (len(rng) % 2)
        s.resize(s.size() - 1);  // sometimes no final line end, or a lone CR
    return s;
}

class RandomLineModel : public EngineTest {
  protected:
    void Check(const std::string& text, LineRule rule, LineCount block, std::size_t chunk) {
        SCOPED_TRACE("size " + std::to_string(text.size()) + " chunk " + std::to_string(chunk) +
                     " crOnly " + std::to_string(rule.crOnly) + " ends " +
                     std::string(LineEndsCaption(rule.ends)) + " block " + std::to_string(block));
        const Reference ref = ReadByTheRules(text, rule);
        files.CROnly = rule.crOnly;
        files.LineEndSetting =
            rule.ends == LineEnds::Lf ? LineEndsChoice::Lf : LineEndsChoice::CrLf;
        std::string path = MakeFile("r.txt", text);

        // The file is read in chunks of `chunk` bytes, so that chunk boundaries fall at every
        // kind of place.
        auto doc = files.AddFile(path);
        doc->SetReadChunkSize(chunk);
        ASSERT_TRUE(Yes(doc->OpenCurFile(true)));
        doc->SetLinesPerBlock(LinesCount(block));
        ASSERT_TRUE(doc->ReadFirstBlock().ok());
        std::vector<std::string> entries = Entries(*doc);
        while (Yes(doc->Next(LinesCount(block)))) {
            for (auto& e : Entries(*doc))
                entries.push_back(e);
        }
        ASSERT_EQ(entries, ref.entries);
        EXPECT_EQ(doc->TotalLine().get(), static_cast<LineCount>(ref.readerLines.size()));
        ASSERT_TRUE(Yes(doc->SaveFile(path, false)));
        EXPECT_EQ(ReadFile(path), ref.output);

        // Saved right after the first block: the rest is copied unread, regular runs in bulk.
        WriteFile(path, text);
        auto early = files.AddFile(path);
        early->SetReadChunkSize(chunk);
        ASSERT_TRUE(Yes(early->OpenCurFile(true)));
        early->SetLinesPerBlock(LinesCount(block));
        ASSERT_TRUE(early->ReadFirstBlock().ok());
        ASSERT_TRUE(Yes(early->SaveFile(path, false)));
        EXPECT_EQ(ReadFile(path), ref.output);

        // Skipping: the line after k skipped lines is the reference's line k + 1.
        WriteFile(path, text);
        LineReader reader;
        reader.SetChunkSize(chunk);
        ASSERT_FALSE(reader.Open(path, rule));
        EXPECT_EQ(reader.SkipLines(LinesCount::Max()).get(),
                  static_cast<LineCount>(ref.readerLines.size()));
        const LineCount total = static_cast<LineCount>(ref.readerLines.size());
        for (LineCount k : {LineCount{0}, total / 3, total / 2 + 1, total - 1}) {
            if (k < 0 || k >= total)
                continue;
            ASSERT_FALSE(reader.Open(path, rule));
            ASSERT_EQ(reader.SkipLines(LinesCount(k)).get(), k);
            LineBlock next;
            std::size_t longest = 0;
            ASSERT_EQ(reader.ReadInto(LinesCount(1), next, &longest), LinesCount(1));
            EXPECT_EQ(std::string(next.JoinedText()), [&] {
                std::string s = ref.readerLines[static_cast<std::size_t>(k)];
                if (k == total - 1 && !s.empty() && s.back() == '\n' && text.back() == '\n')
                    s.pop_back();  // the file's last byte, which ends the line
                std::string out;
                for (char c : s)
                    out += (c == '\n') ? std::string("\r\n") : std::string(1, c);
                return out;
            }());
        }
    }
};

TEST_F(RandomLineModel, FastPathsAgreeWithTheRules) {
    std::mt19937 rng(20261214);
    for (int round = 0; round < 12; ++round) {
        // Every other round runs the narrower kernels, which a wider processor never uses.
        VectorWidthLimit limit(round % 2 ? VectorWidth::Sse2 : VectorWidth::Avx512);
        std::size_t size = (round % 3 == 0) ? 700000 : 3000 + round * 997;
        int oddOneIn = (round % 4 == 0) ? 2 : 40;
        for (LineEnds ends : {LineEnds::CrLf, LineEnds::Lf}) {
            std::string text =
                RandomText(rng, size, oddOneIn, ends == LineEnds::Lf ? "\n" : "\r\n");
            // Small texts are read in chunks of 1 to 200 bytes, large ones in the usual chunks.
            const std::size_t chunk = size < 100000 ? 1 + rng() % 200 : ReadAhead::kChunkSize;
            for (bool crOnly : {false, true})
                Check(text, LineRule{ends, crOnly}, round % 2 ? 7 : 1000, chunk);
        }
    }
}

}  // namespace
}  // namespace quodex::testing
