#pragma once

#include <array>
#include <string>

#include "search/search_engine.h"

namespace quodex {

// Plain text, byte for byte. Without match case, letters are folded with a single-byte
// lower-case table: ASCII letters, and with latin1Letters also the letters of ISO 8859-1 (for
// documents shown in a single-byte code page; in UTF-8 their bytes are parts of characters).
// Whole words: the bytes just before and after a match must not be letters, digits or "_".
// The replacement is inserted literally.
class PlainSearch : public SearchEngine {
  public:
    explicit PlainSearch(bool latin1Letters = false);

    Status Prepare(std::string_view pattern, bool matchCase, bool wholeWord) override;
    std::optional<LineMatch> FindIn(std::string_view line, std::size_t from) override;
    void Expand(std::string_view line, const LineMatch& match, std::string_view replacement,
                std::string& out) override;

    // True for the bytes that make up words: letters, digits and "_".
    bool IsWordByte(unsigned char c) const { return wordByte_[c]; }

  private:
    std::optional<LineMatch> FindRaw(std::string_view line, std::size_t from);
    bool IsWholeWord(std::string_view line, const LineMatch& m) const;

    std::array<unsigned char, 256> lower_{};
    std::array<bool, 256> wordByte_{};
    std::string pattern_;
    bool matchCase_ = false;
    bool wholeWord_ = false;
    std::string folded_;  // the line folded to lower case; reused, so no line allocates
};

}  // namespace quodex
