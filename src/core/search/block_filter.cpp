#include "search/block_filter.h"

#include "search/byte_scan.h"
#include "search/plain_search.h"
#include "search/regex_search.h"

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
    return static_cast<char>(u + ((static_cast<unsigned char>(u - 'A') < 26) << 5));
}

// Kept free of branches so that the compiler turns it into vector code.
void FoldAsciiInto(std::string_view text, std::string& out) {
    out.resize(text.size());
    const char* in = text.data();
    char* to = out.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        to[i] = FoldAscii(in[i]);
}

}  // namespace

BlockFilter::BlockFilter() = default;
BlockFilter::~BlockFilter() = default;

Status BlockFilter::Prepare(const std::string& pattern, bool matchCase, bool regex,
                            bool singleByte) {
    engine_.reset();
    mode_ = Mode::Everything;
    if (pattern.empty())
        return Succeeded();
    if (!regex && matchCase) {
        needle_ = pattern;
        mode_ = Mode::Bytes;
        return Succeeded();
    }
    if (!regex && IsAscii(pattern)) {
        // An ASCII letter folds to an ASCII letter in either code page, and no other byte
        // folds to one: folding ASCII alone finds every place the engine would.
        FoldAsciiInto(pattern, needle_);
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

bool BlockFilter::MayMatch(const LineBlock& block) {
    switch (mode_) {
        case Mode::Everything:
            return true;
        case Mode::Bytes: {
            const std::string_view text = block.Text();
            return FindBytes(text.data(), text.data() + text.size(), needle_) != nullptr;
        }
        case Mode::FoldedBytes:
            FoldAsciiInto(block.Text(), folded_);
            return FindBytes(folded_.data(), folded_.data() + folded_.size(), needle_) != nullptr;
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
