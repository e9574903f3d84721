/*
 * Decides whether lines can be skipped in a search, answering yes when it cannot tell. Prepare
 * chooses a mode from the pattern and options; MayMatch then scans a block's bytes in one go or
 * asks an engine line by line. A Watcher reads the needle and mode through a reference, so its
 * filter must outlive it, and it needs a Reset after a new Prepare because its carried bytes were
 * cut for the old needle.
 */
#include "search/block_filter.h"

#include <algorithm>

#include "search/plain_search.h"
#include "search/regex_search.h"
#include "simd/byte_scan.h"

namespace quodex {

namespace {

bool IsAscii(const std::string& text) {
    for (unsigned char c : text) {
        if (c >= 0x80)
            return false;
    }
    return true;
}

inline char FoldAscii(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    // The cast wraps anything below 'A' to a large value, so one comparison covers both bounds:
    // 'C' gives 2, which is below 26, and gains 32 to become 'c'; '@' gives 255 and stays.
    return static_cast<char>(u + ((static_cast<unsigned char>(u - 'A') < 26) << 5));
}

std::string FoldAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = FoldAscii(c);
    return out;
}

}  // namespace

BlockFilter::BlockFilter() = default;
BlockFilter::~BlockFilter() = default;

Status BlockFilter::Prepare(const std::string& pattern, bool matchCase, bool regex,
                            bool singleByte) {
    // Back to Everything first, so that a pattern the engine rejects leaves a filter that passes
    // every block and never touches the missing engine.
    engine_.reset();
    mode_ = Mode::Everything;
    // A text with a line break is looked for by the editor in the block's own line ends, which
    // differ from document to document: every block may hold it.
    if (pattern.empty() || pattern.find_first_of("\r\n") != std::string::npos)
        return Succeeded();
    if (!regex && matchCase) {
        needle_ = pattern;
        mode_ = Mode::Bytes;
        return Succeeded();
    }
    if (!regex && IsAscii(pattern)) {
        // An ASCII letter folds to an ASCII letter in either code page, and no other byte
        // folds to one: folding ASCII alone finds every place the engine would.
        needle_ = FoldAscii(pattern);
        mode_ = Mode::FoldedBytes;
        return Succeeded();
    }
    if (regex)
        engine_ = std::make_unique<RegexSearch>(!singleByte);
    else
        engine_ = std::make_unique<PlainSearch>(singleByte);
    if (Status prepared = engine_->Prepare(pattern, matchCase, false); !prepared.ok()) {
        engine_.reset();
        return prepared;
    }
    mode_ = Mode::Lines;
    return Succeeded();
}

bool BlockFilter::Finds(const char* p, const char* end) const {
    return (mode_ == Mode::Bytes ? FindBytes(p, end, needle_)
                                 : FindBytesIgnoringAsciiCase(p, end, needle_)) != nullptr;
}

// Finds a needle that spans stretches by joining the carried bytes to the start of the new one.
// For "abcd" keep is 3: after "xxab" the carry is "xab", and with "cdyy" the joint text "xabcdy"
// holds the needle. The needle must not be empty, or keep would wrap.
void BlockFilter::Watcher::See(const char* p, std::size_t n) {
    if (seen_ || n == 0)
        return;
    const std::size_t keep = filter_.needle_.size() - 1;
    if (!carry_.empty()) {
        joint_.assign(carry_);
        joint_.append(p, std::min(n, keep));
        if (filter_.Finds(joint_.data(), joint_.data() + joint_.size())) {
            seen_ = true;
            return;
        }
    }
    if (filter_.Finds(p, p + n)) {
        seen_ = true;
        return;
    }
    if (n >= keep) {
        carry_.assign(p + n - keep, keep);
    } else {
        // A stretch shorter than keep extends the carry instead of replacing it, so a needle
        // spread over three or more stretches is still found.
        carry_.append(p, n);
        if (carry_.size() > keep)
            carry_.erase(0, carry_.size() - keep);
    }
}

bool BlockFilter::MayMatch(const LineBlock& block) {
    switch (mode_) {
        case Mode::Everything:
            return true;
        case Mode::Bytes:
        case Mode::FoldedBytes: {
            const std::string_view text = block.Text();
            return Finds(text.data(), text.data() + text.size());
        }
        case Mode::Lines:
            for (std::size_t i = 0; i < block.Count(); ++i) {
                if (engine_->FindIn(block[i], 0))
                    return true;
            }
            return false;
    }
    return true;
}

}  // namespace quodex
