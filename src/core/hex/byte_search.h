#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/result.h"
#include "hex/byte_store.h"

namespace quodex {

struct ByteFindOptions {
    // ASCII letters only: the data is bytes of no known character set.
    bool ignoreCase = false;
    bool backward = false;
    // The data is read this many bytes at a time; tests make it tiny to put matches across
    // the cuts.
    std::size_t chunkBytes = 1 << 20;
};

struct ByteFind {
    enum class Outcome { Found, NotFound, Cancelled };
    Outcome outcome = Outcome::NotFound;
    std::uint64_t offset = 0;  // the match's first byte, when found
};

// The first occurrence of pattern (at least one byte) lying wholly in [from, Size()), or
// backward the last one lying wholly in [0, from), whatever pieces it spans. progress hears of
// the bytes searched after each chunk. A read failure ends the search with its text.
Result<ByteFind> FindBytePattern(const ByteStore& store, std::span<const std::uint8_t> pattern,
                                 std::uint64_t from, const ByteFindOptions& options = {},
                                 const ByteProgress& progress = {});

}  // namespace quodex
