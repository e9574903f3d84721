/*
 * Checks byte pattern searches in stores whose data lies in several pieces, where a match can
 * straddle both the edge of a piece and the edge of a chunk. A sentence assembled by an overwrite
 * and an insertion serves a table of searches, each run with a tiny and a large chunk. A random
 * test then edits a store and a plain string in step and takes the string's own search as the
 * answer. Finding nothing and being cancelled are outcomes of a successful result, so the tests
 * check the result first, then the outcome, and the offset only for a match.
 */
#include "hex/byte_search.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>

#include "hex_test_bytes.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

using Outcome = ByteFind::Outcome;

// "The quick BRown fox jumps over the lazy dog" with its pieces cut through the words: the file
// up to "quick ", typed "BR", the file again from "own", an insertion inside "jumps".
struct SearchFixture {
    // Declared before the store so that it is destroyed after it: the store is opened on a file in
    // this directory.
    TempDir dir;
    ByteStore store;

    SearchFixture() {
        WriteFile(dir / "fox.txt", "The quick brown fox jps over the lazy dog");
        Result<ByteStore> opened = ByteStore::Open(dir / "fox.txt");
        EXPECT_TRUE(opened) << opened.error();
        store = std::move(opened.value());
        // The overwrite keeps the length, so 21 still points between the "j" and the "ps" of "jps"
        // when "um" goes in. The sentence ends up 43 bytes long, the size the offsets in the table
        // are based on.
        EXPECT_TRUE(store.Overwrite(10, Bytes("BR")));
        EXPECT_TRUE(store.Insert(21, Bytes("um")));
        EXPECT_EQ(Text(store.Read(0, store.Size()).value()),
                  "The quick BRown fox jumps over the lazy dog");
    }
};

// `offset` is compared only when the outcome is Found; the 0 in the other rows is a filler.
struct FindCase {
    const char* pattern;
    std::uint64_t from;
    bool ignoreCase;
    bool backward;
    Outcome outcome;
    std::uint64_t offset;
};

void PrintTo(const FindCase& c, std::ostream* os) {
    *os << '"' << c.pattern << "\" from " << c.from << (c.ignoreCase ? " ignoring case" : "")
        << (c.backward ? " backward" : "");
}

class ByteSearch : public ::testing::TestWithParam<FindCase> {};

TEST_P(ByteSearch, FindsAcrossPiecesAndChunks) {
    SearchFixture f;
    const FindCase c = GetParam();
    // Chunks of 3 bytes put a cut inside nearly every match; 1 MiB reads the data at once.
    for (std::size_t chunk : {std::size_t{3}, std::size_t{1} << 20}) {
        SCOPED_TRACE(chunk);
        Result<ByteFind> found = FindBytePattern(f.store, Bytes(c.pattern), c.from,
                                                 ByteFindOptions{c.ignoreCase, c.backward, chunk});
        ASSERT_TRUE(found) << found.error();
        EXPECT_EQ(found.value().outcome, c.outcome);
        if (c.outcome == Outcome::Found) {
            EXPECT_EQ(found.value().offset, c.offset);
        }
    }
}

// Forward, a match may begin at `from` itself: "dog" lies at 40 and is found from 40 but not from
// 41. Backward, its last byte must come before `from`: the second "the" covers 31 to 33, so from
// 33 it is out of reach and the one at 0 is found. "own fox ju" covers 12 to 21 and needs `from`
// to be at least 22. A start past the end, such as 1000, counts as the end.
INSTANTIATE_TEST_SUITE_P(Cases, ByteSearch,
                         ::testing::Values(
                             // Typed bytes and the file's on both sides of them.
                             FindCase{"quick BRown", 0, false, false, Outcome::Found, 4},
                             FindCase{"brown", 0, false, false, Outcome::NotFound, 0},
                             FindCase{"brown", 0, true, false, Outcome::Found, 10},
                             FindCase{"JUMPS", 0, true, false, Outcome::Found, 20},
                             FindCase{"the", 0, true, false, Outcome::Found, 0},
                             FindCase{"the", 1, true, false, Outcome::Found, 31},
                             FindCase{"the", 32, true, false, Outcome::NotFound, 0},
                             FindCase{"dog", 40, false, false, Outcome::Found, 40},
                             FindCase{"dog", 41, false, false, Outcome::NotFound, 0},
                             FindCase{"cat", 0, true, false, Outcome::NotFound, 0},
                             // Backward: the last match lying wholly before from.
                             FindCase{"the", 43, true, true, Outcome::Found, 31},
                             FindCase{"the", 33, true, true, Outcome::Found, 0},
                             FindCase{"The", 43, false, true, Outcome::Found, 0},
                             FindCase{"own fox ju", 43, false, true, Outcome::Found, 12},
                             FindCase{"own fox ju", 21, false, true, Outcome::NotFound, 0},
                             FindCase{"o", 1000, false, true, Outcome::Found, 41}));

// Against a plain search of the bytes: data of few letters cut into many pieces, every chunk
// size from 1, both directions, with and without case.
TEST(ByteSearch, AgreesWithAPlainSearch) {
    // The fixed seed makes each run repeat the same data, so a failure can be traced by its run
    // number.
    std::mt19937 rng(11);
    const std::string letters = "aAbB";
    for (int run = 0; run < 300; ++run) {
        std::string data;
        for (int i = 0; i < 40; ++i)
            data += letters[rng() % letters.size()];
        ByteStore store = ByteStore::FromBytes(Bytes(data));
        for (int e = 0; e < 6; ++e) {
            // May equal the size, which makes the insertion an append.
            const std::uint64_t at = rng() % (data.size() + 1);
            const std::string typed(1 + rng() % 3, letters[rng() % letters.size()]);
            ASSERT_TRUE(store.Insert(at, Bytes(typed)));
            // The plain string gets the same insertion at the same place, since it is what the
            // expected offset is taken from.
            data.insert(at, typed);
        }
        std::string pattern;
        // The length, 1 to 4, is drawn once when the loop starts, not again for each letter.
        for (std::size_t n = 1 + rng() % 4; pattern.size() < n;)
            pattern += letters[rng() % letters.size()];
        // Chunks of 1 to 9 bytes can be shorter than the pattern, so one match may spread over
        // several chunks.
        const ByteFindOptions options{rng() % 2 == 0, rng() % 2 == 0, 1 + rng() % 9};
        // Reaches one past the end of the data, a start from which a forward search has nothing to
        // find.
        const std::uint64_t from = rng() % (data.size() + 2);

        std::string hay = data, needle = pattern;
        // Lowering both copies turns the search without case into a plain one. The lengths don't
        // change, so the offsets still hold for the store.
        if (options.ignoreCase) {
            for (std::string* s : {&hay, &needle})
                for (char& ch : *s)
                    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        std::size_t expected = std::string::npos;
        if (!options.backward && from <= hay.size())
            expected = hay.find(needle, from);
        // rfind takes the highest start allowed, not an end, so the pattern's length is taken off:
        // with `from` 10 and 3 letters a match may start at 7 at the latest and covers 7 to 9. The
        // check on `from` keeps the unsigned subtraction from wrapping.
        if (options.backward && from >= needle.size())
            expected = hay.rfind(needle, std::min<std::uint64_t>(from, hay.size()) - needle.size());

        SCOPED_TRACE("run " + std::to_string(run) + " data " + data + " pattern " + pattern +
                     " from " + std::to_string(from) + " chunk " +
                     std::to_string(options.chunkBytes) + (options.backward ? " back" : "") +
                     (options.ignoreCase ? " nocase" : ""));
        Result<ByteFind> found = FindBytePattern(store, Bytes(pattern), from, options);
        ASSERT_TRUE(found) << found.error();
        if (expected == std::string::npos) {
            EXPECT_EQ(found.value().outcome, Outcome::NotFound);
        } else {
            EXPECT_EQ(found.value().outcome, Outcome::Found);
            EXPECT_EQ(found.value().offset, expected);
        }
    }
}

TEST(ByteSearch, ProgressCancelsAndAnEmptyPatternFindsNothing) {
    SearchFixture f;
    std::uint64_t lastDone = 0, lastTotal = 0;
    // "cat" is not in the sentence, so only the callback can stop this search early. From 5 there
    // are 43 - 5 = 38 bytes to go, and the callback returns false once 16 or more are done. The
    // last report must therefore lie between 16 and 37.
    Result<ByteFind> cancelled = FindBytePattern(
        f.store, Bytes("cat"), 5, ByteFindOptions{false, false, 8}, [&](auto done, auto total) {
            lastDone = done;
            lastTotal = total;
            return done < 16;
        });
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled.value().outcome, Outcome::Cancelled);
    EXPECT_EQ(lastTotal, f.store.Size() - 5);
    EXPECT_GE(lastDone, 16u);
    EXPECT_LT(lastDone, lastTotal);

    // An empty pattern gives NotFound, unlike std::string::find, which would report a match at the
    // start.
    Result<ByteFind> empty = FindBytePattern(f.store, {}, 0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty.value().outcome, Outcome::NotFound);
}

}  // namespace
}  // namespace quodex::testing
