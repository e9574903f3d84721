/*
 * Searches a byte store for a pattern without loading it whole, through one buffer that slides up
 * or down the data. FindBytePattern clamps the start, sizes the buffer and picks the direction;
 * Forward and Backward read the chunks and carry a few bytes over each cut, and ChunkMatcher looks
 * inside the buffer. The first hit met in the direction of travel ends the search.
 */
#include "hex/byte_search.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/ascii_case.h"
#include "simd/byte_scan.h"

namespace quodex {

namespace {

// Finds the needle in one chunk of bytes, as given or with ASCII case folded.
class ChunkMatcher {
  public:
    // The needle is folded once here; First then relies on it being folded already.
    ChunkMatcher(std::span<const std::uint8_t> pattern, bool ignoreCase)
        : needle_(reinterpret_cast<const char*>(pattern.data()), pattern.size()),
          ignoreCase_(ignoreCase) {
        if (ignoreCase_)
            std::transform(needle_.begin(), needle_.end(), needle_.begin(), FoldAsciiCase);
    }

    const char* First(const char* p, const char* end) const {
        return ignoreCase_ ? FindBytesIgnoringAsciiCase(p, end, needle_)
                           : FindBytes(p, end, needle_);
    }

    // Steps one byte past each hit rather than past the whole match, so overlapping matches count:
    // "aa" in "aaa" gives index 1, not 0.
    const char* Last(const char* p, const char* end) const {
        const char* last = nullptr;
        for (const char* hit; (hit = First(p, end)) != nullptr; p = hit + 1)
            last = hit;
        return last;
    }

  private:
    std::string needle_;
    bool ignoreCase_;
};

// Without a callback nothing is ever cancelled; with one, a false return cancels.
bool Cancelled(const ByteProgress& progress, std::uint64_t done, std::uint64_t total) {
    return progress && !progress(done, total);
}

// Chunks from `from` on; each keeps the last needle-less-one bytes of the one before, so a
// match across the cut is whole in the next.
Result<ByteFind> Forward(const ByteStore& store, const ChunkMatcher& matcher, std::size_t keep,
                         std::uint64_t from, std::size_t chunk, const ByteProgress& progress) {
    const std::uint64_t end = store.Size();
    std::vector<std::uint8_t> buffer(chunk);
    std::size_t kept = 0;
    for (std::uint64_t pos = from; pos < end;) {
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk - kept, end - pos));
        if (Status read = store.ReadInto(pos, std::span(buffer).subspan(kept, n)); !read)
            return read.failure();
        const char* begin = reinterpret_cast<const char*>(buffer.data());
        // The buffer starts kept bytes before pos, which is still the start of this read. With a
        // chunk of 4 and a needle of 3, the second round has pos 4 and kept 2, so index 1 is
        // offset 3.
        if (const char* hit = matcher.First(begin, begin + kept + n))
            return ByteFind{ByteFind::Outcome::Found,
                            pos - kept + static_cast<std::uint64_t>(hit - begin)};
        pos += n;
        const std::size_t next = std::min(keep, kept + n);
        std::memmove(buffer.data(), buffer.data() + kept + n - next, next);
        kept = next;
        // Asked after the last chunk too, so a refusal there gives Cancelled and not NotFound.
        if (Cancelled(progress, pos - from, end - from))
            return ByteFind{ByteFind::Outcome::Cancelled};
    }
    return ByteFind{};
}

// The mirror image: chunks from `from` down, each keeping the first bytes of the one after.
Result<ByteFind> Backward(const ByteStore& store, const ChunkMatcher& matcher, std::size_t keep,
                          std::uint64_t from, std::size_t chunk, const ByteProgress& progress) {
    std::vector<std::uint8_t> buffer(chunk);
    std::size_t kept = 0;
    for (std::uint64_t pos = from; pos > 0;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(chunk - kept, pos));
        // Makes room in front of the kept bytes. From 10 with a chunk of 4 and a needle of 3,
        // bytes 6 to 9 come first; then 6 and 7 move up two places and 4 and 5 are read before
        // them.
        std::memmove(buffer.data() + n, buffer.data(), kept);
        pos -= n;
        if (Status read = store.ReadInto(pos, std::span(buffer).first(n)); !read)
            return read.failure();
        const char* begin = reinterpret_cast<const char*>(buffer.data());
        if (const char* hit = matcher.Last(begin, begin + n + kept))
            return ByteFind{ByteFind::Outcome::Found,
                            pos + static_cast<std::uint64_t>(hit - begin)};
        // The bytes to keep already lie at the front of the buffer, so only their number is noted.
        kept = std::min(keep, kept + n);
        if (Cancelled(progress, from - pos, from))
            return ByteFind{ByteFind::Outcome::Cancelled};
    }
    return ByteFind{};
}

}  // namespace

Result<ByteFind> FindBytePattern(const ByteStore& store, std::span<const std::uint8_t> pattern,
                                 std::uint64_t from, const ByteFindOptions& options,
                                 const ByteProgress& progress) {
    // A start past the end finds nothing going forward and means the whole data going backward.
    from = std::min(from, store.Size());
    if (pattern.empty())
        return ByteFind{};
    const ChunkMatcher matcher(pattern, options.ignoreCase);
    // Each chunk must take at least one byte beyond what it keeps of the last.
    const std::size_t chunk = std::max(options.chunkBytes, pattern.size());
    // One byte too few to hold a match, so the carried bytes cannot yield a hit a second time; a
    // one-byte pattern carries nothing.
    const std::size_t keep = pattern.size() - 1;
    return options.backward ? Backward(store, matcher, keep, from, chunk, progress)
                            : Forward(store, matcher, keep, from, chunk, progress);
}

}  // namespace quodex
