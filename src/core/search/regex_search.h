#pragma once

#include <string>

#include "search/search_engine.h"

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

namespace quodex {

// Perl-style regular expressions (PCRE2) applied to the bytes of each line. In UTF-8 mode the
// expression and the lines are taken as UTF-8, and bytes that are not valid UTF-8 simply never
// match a character; otherwise every byte is a character. Whole words has no effect. In the
// replacement, "$" and a group number from 0 (the whole match) to 14 inserts that group's text,
// and a backslash makes the character after it literal.
class RegexSearch : public SearchEngine {
  public:
    explicit RegexSearch(bool utf8 = true);
    ~RegexSearch() override;
    RegexSearch(const RegexSearch&) = delete;
    RegexSearch& operator=(const RegexSearch&) = delete;

    Status Prepare(std::string_view pattern, bool matchCase, bool wholeWord) override;
    std::optional<LineMatch> FindIn(std::string_view line, std::size_t from) override;
    void Expand(std::string_view line, const LineMatch& match, std::string_view replacement,
                std::string& out) override;

  private:
    void Release();

    bool utf8_;
    pcre2_real_code_8* code_ = nullptr;
    pcre2_real_match_data_8* matchData_ = nullptr;
};

}  // namespace quodex
