// Random mixes of edits, undo and redo on a file larger than the page cache, held against a
// plain vector of bytes with a flag per byte for "changed", its own undo and redo as copies of
// what each edit took out and put in. Saves go over the very file the pieces read from and to
// another file, and editing goes on afterwards.

#include <gtest/gtest.h>

#include <random>

#include "hex/byte_store.h"
#include "hex_test_bytes.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

// Runs a ByteStore and a plain in-memory model through the same 300 random steps and compares them
// after each one. An edit goes to the store first and then to the model, whose ModelStep keeps
// what was taken out, with its flags, and what was put in, so that undo and redo are one splice
// run backwards or forwards. The store is saved at steps 100 and 200 and after the loop, and each
// save clears the model's history and flags. Every random choice comes from one generator, so a
// seed fixes the whole run.
struct ModelStep {
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> removed;
    std::vector<char> removedChanged;
    std::vector<std::uint8_t> inserted;
};

// bytes and changed stay the same length, with index i in both meaning the same byte. The newest
// step is at the back of undo and of redo.
struct Model {
    std::vector<std::uint8_t> bytes;
    std::vector<char> changed;  // not vector<bool>: bit by bit, it made the test slow
    std::vector<ModelStep> undo;
    std::vector<ModelStep> redo;

    // Splices both vectors at the same places; put and putChanged must be equally long, and offset
    // + count must not pass the end. It records no history, so Edit, Undo and Redo can share it.
    // On "abcdef", offset 1 and count 3 with "XY" give "aXYef".
    void Put(std::uint64_t offset, std::uint64_t count, const std::vector<std::uint8_t>& put,
             const std::vector<char>& putChanged) {
        const auto at = static_cast<std::ptrdiff_t>(offset);
        const auto end = at + static_cast<std::ptrdiff_t>(count);
        bytes.erase(bytes.begin() + at, bytes.begin() + end);
        changed.erase(changed.begin() + at, changed.begin() + end);
        bytes.insert(bytes.begin() + at, put.begin(), put.end());
        changed.insert(changed.begin() + at, putChanged.begin(), putChanged.end());
    }
    void Edit(std::uint64_t offset, std::uint64_t count, std::vector<std::uint8_t> put) {
        // A deletion drawn at the very end has count 0. It makes no step and keeps the redo steps,
        // and the CanRedo check expects the same of the store.
        if (count == 0 && put.empty())
            return;
        const auto at = static_cast<std::ptrdiff_t>(offset);
        const auto end = at + static_cast<std::ptrdiff_t>(count);
        // Copied before Put erases the range. The old flags are kept too, because the range may
        // mix bytes of the file with bytes of earlier edits, and undo has to bring back that mix.
        ModelStep step{offset,
                       {bytes.begin() + at, bytes.begin() + end},
                       {changed.begin() + at, changed.begin() + end},
                       std::move(put)};
        Put(offset, count, step.inserted, std::vector<char>(step.inserted.size(), true));
        undo.push_back(std::move(step));
        // The offsets of undone steps refer to data that this edit has just changed.
        redo.clear();
    }
    std::optional<ByteSpan> Undo() {
        if (undo.empty())
            return std::nullopt;
        ModelStep step = std::move(undo.back());
        undo.pop_back();
        Put(step.offset, step.inserted.size(), step.removed, step.removedChanged);
        // Taken before the step is moved into redo, which would leave removed empty. After undoing
        // an insert the span has length 0.
        ByteSpan span{step.offset, step.removed.size()};
        redo.push_back(std::move(step));
        return span;
    }
    std::optional<ByteSpan> Redo() {
        if (redo.empty())
            return std::nullopt;
        ModelStep step = std::move(redo.back());
        redo.pop_back();
        // Flagged as in Edit: bytes put in again count as changed, whatever their values.
        Put(step.offset, step.removed.size(), step.inserted,
            std::vector<char>(step.inserted.size(), true));
        ByteSpan span{step.offset, step.inserted.size()};
        undo.push_back(std::move(step));
        return span;
    }
    void Saved() {
        undo.clear();
        redo.clear();
        changed.assign(bytes.size(), false);
    }
    // Joins neighbouring flagged bytes into runs, cut to the range asked for. Flags 0 1 1 0 1 give
    // {1, 2} and {4, 1} for the whole, but {2, 1} for offset 2 and count 2.
    std::vector<ByteSpan> ChangedSpans(std::uint64_t offset, std::uint64_t count) const {
        std::vector<ByteSpan> spans;
        for (std::uint64_t i = offset; i < offset + count && i < changed.size(); ++i) {
            if (!changed[i])
                continue;
            if (!spans.empty() && spans.back().offset + spans.back().length == i)
                ++spans.back().length;
            else
                spans.push_back({i, 1});
        }
        return spans;
    }
};

struct RandomCase {
    unsigned seed;
    std::size_t piecesPerBlock;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RandomCase.
void PrintTo(const RandomCase& c, std::ostream* os) {
    *os << "seed " << c.seed << ", " << c.piecesPerBlock << " pieces a block";
}

class ByteStoreRandom : public ::testing::TestWithParam<RandomCase> {};

TEST_P(ByteStoreRandom, EditsUndoRedoAndSavesMatchAPlainVector) {
    const RandomCase c = GetParam();
    std::mt19937_64 rng(c.seed);
    // Gives 0 to n - 1, and 0 for n == 0, where the remainder would be undefined.
    const auto below = [&](std::uint64_t n) { return n == 0 ? 0 : rng() % n; };
    // Mostly a few bytes, as typed; now and then runs over several pages.
    const auto length = [&] {
        // Of 20 draws, on average 14 give 1 to 16 bytes, 5 give up to 4096 and one up to 200 KiB,
        // which is more than three pages. The length is never 0.
        const std::uint64_t kind = rng() % 20;
        return 1 + (kind < 14 ? below(16) : kind < 19 ? below(4096) : below(200 * 1024));
    };
    const auto randomBytes = [&](std::uint64_t n) {
        std::vector<std::uint8_t> bytes(n);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(rng());
        return bytes;
    };

    TempDir dir;
    const std::string path = dir / "data.bin";
    const std::string other = dir / "other.bin";
    Model model;
    model.bytes = randomBytes(300 * 1024 + below(5000));
    model.changed.assign(model.bytes.size(), false);
    WriteFile(path, Text(model.bytes));
    // Three pages of 64 KiB for a file of five.
    const ByteStoreOptions options{3, c.piecesPerBlock};
    Result<ByteStore> opened = ByteStore::Open(path, options);
    ASSERT_TRUE(opened) << opened.error();
    ByteStore& store = opened.value();

    // An ASSERT in a lambda leaves only the lambda, so calls go through ASSERT_NO_FATAL_FAILURE.
    // The contents are compared inside ASSERT_TRUE, since ASSERT_EQ would print some hundred KiB
    // on a mismatch.
    const auto save = [&](const std::string& target) {
        Result<SaveOutcome> saved = store.SaveAs(target);
        ASSERT_TRUE(saved) << saved.error();
        ASSERT_EQ(saved.value(), SaveOutcome::Saved);
        model.Saved();
        ASSERT_EQ(store.Path(), target);
        ASSERT_TRUE(ReadFile(target) == Text(model.bytes));
    };

    constexpr int kSteps = 300;
    std::string log;
    for (int step = 0; step < kSteps; ++step) {
        const std::uint64_t size = model.bytes.size();
        switch (rng() % 10) {
            case 0:
            case 1: {
                // size + 1 lets the offset fall on the end, so that appending is tried too.
                const std::uint64_t offset = below(size + 1);
                std::vector<std::uint8_t> bytes = randomBytes(length());
                log += " overwrite@" + std::to_string(offset) + "+" + std::to_string(bytes.size());
                ASSERT_TRUE(store.Overwrite(offset, bytes));
                // An overwrite may run past the end and lengthen the data: 20 bytes written 5
                // before the end take out 5 and put in 20.
                model.Edit(offset, std::min<std::uint64_t>(bytes.size(), size - offset), bytes);
                break;
            }
            case 2:
            case 3: {
                const std::uint64_t offset = below(size + 1);
                std::vector<std::uint8_t> bytes = randomBytes(length());
                log += " insert@" + std::to_string(offset) + "+" + std::to_string(bytes.size());
                ASSERT_TRUE(store.Insert(offset, bytes));
                model.Edit(offset, 0, bytes);
                break;
            }
            case 4:
            case 5: {
                const std::uint64_t offset = below(size + 1);
                // Cut to what is left behind the offset, because the store refuses to delete past
                // the end.
                const std::uint64_t count = std::min(length(), size - offset);
                log += " delete@" + std::to_string(offset) + "-" + std::to_string(count);
                ASSERT_TRUE(store.Delete(offset, count));
                model.Edit(offset, count, {});
                break;
            }
            case 6: {
                const std::uint64_t offset = below(size + 1);
                const std::uint64_t count = std::min(length(), size - offset);
                std::vector<std::uint8_t> bytes = randomBytes(length());
                log += " replace@" + std::to_string(offset) + "-" + std::to_string(count) + "+" +
                       std::to_string(bytes.size());
                ASSERT_TRUE(store.Replace(offset, count, bytes));
                model.Edit(offset, count, bytes);
                break;
            }
            case 7:
            case 8:
                log += " undo";
                ASSERT_EQ(store.Undo(), model.Undo());
                break;
            default:
                log += " redo";
                ASSERT_EQ(store.Redo(), model.Redo());
                break;
        }
        SCOPED_TRACE("seed " + std::to_string(c.seed) + " step " + std::to_string(step) + ":" +
                     log.substr(log.size() > 300 ? log.size() - 300 : 0));
        // The steps up to the next save then work on a store whose own file has just been
        // replaced.
        if (step == kSteps / 3) {
            ASSERT_NO_FATAL_FAILURE(save(path));
        }
        if (step == 2 * kSteps / 3) {
            ASSERT_NO_FATAL_FAILURE(save(other));
        }

        ASSERT_EQ(store.Size(), model.bytes.size());
        // Compared with the history and not with the flags: a deletion alone modifies the data but
        // may leave no byte flagged.
        ASSERT_EQ(store.Modified(), !model.undo.empty());
        ASSERT_EQ(store.CanRedo(), !model.redo.empty());
        Result<std::vector<std::uint8_t>> all = store.Read(0, store.Size());
        ASSERT_TRUE(all) << all.error();
        ASSERT_TRUE(all.value() == model.bytes);
        ASSERT_EQ(store.ChangedSpans(0, store.Size()), model.ChangedSpans(0, store.Size()));
        // These ranges may pass the end, where Read has to give a shorter result. The std::equal
        // with four iterators checks that length as well.
        for (int k = 0; k < 4; ++k) {
            const std::uint64_t offset = below(store.Size() + 1);
            const std::uint64_t count = length();
            Result<std::vector<std::uint8_t>> some = store.Read(offset, count);
            ASSERT_TRUE(some) << some.error();
            const auto from = model.bytes.begin() + static_cast<std::ptrdiff_t>(offset);
            const auto to = model.bytes.begin() +
                            static_cast<std::ptrdiff_t>(std::min(offset + count, store.Size()));
            ASSERT_TRUE(std::equal(some.value().begin(), some.value().end(), from, to));
            ASSERT_EQ(store.ChangedSpans(offset, count), model.ChangedSpans(offset, count));
        }
    }
    // The store's path is the second file by now, so this replaces the file that the last third of
    // the steps read from.
    ASSERT_NO_FATAL_FAILURE(save(store.Path()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ByteStoreRandom,
                         ::testing::Values(RandomCase{1, 2}, RandomCase{2, 3}, RandomCase{3, 5},
                                           RandomCase{4, 512}));

}  // namespace
}  // namespace quodex::testing
