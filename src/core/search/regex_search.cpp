/*
 * Compiles one PCRE2 pattern at a time, runs it over single lines and builds replacement text from
 * the groups of the last match. Prepare fills code_ and matchData_, FindIn leaves the group
 * offsets in matchData_, and Expand reads them there. So Expand must follow a successful FindIn on
 * the same line, with no other search between. After an empty pattern both pointers stay null and
 * FindIn finds nothing.
 */
#include "search/regex_search.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace quodex {

namespace {
constexpr int kHighestGroup = 14;
}

RegexSearch::RegexSearch(bool utf8) : utf8_(utf8) {}

RegexSearch::~RegexSearch() {
    Release();
}

void RegexSearch::Release() {
    if (matchData_)
        pcre2_match_data_free(matchData_);
    if (code_)
        pcre2_code_free(code_);
    // The null pointers let Release run again without freeing twice, and tell FindIn and Expand
    // that nothing is prepared.
    matchData_ = nullptr;
    code_ = nullptr;
}

Status RegexSearch::Prepare(std::string_view pattern, bool matchCase, bool) {
    Release();
    if (pattern.empty())
        return Succeeded();
    uint32_t options = matchCase ? 0 : PCRE2_CASELESS;
    if (utf8_)
        options |= PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options,
                          &error, &offset, nullptr);
    if (!code_) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        return Failure{
            "Invalid regular expression: " + std::string(reinterpret_cast<const char*>(message)) +
            " at offset " + std::to_string(offset)};
    }
    // The result is not needed: without JIT code pcre2_match uses its interpreter.
    pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);
    matchData_ = pcre2_match_data_create_from_pattern(code_, nullptr);
    return Succeeded();
}

std::optional<LineMatch> RegexSearch::FindIn(std::string_view line, std::size_t from) {
    if (!code_ || from > line.size())
        return std::nullopt;
    // The whole line is passed with from as an offset, so lookbehind, \b and ^ still see the bytes
    // before from.
    int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(line.data()), line.size(), from, 0,
                         matchData_, nullptr);
    if (rc < 0)
        return std::nullopt;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(matchData_);
    // \K can put the start after the end; such a match is taken as empty.
    std::size_t start = ov[0];
    std::size_t end = ov[1] < ov[0] ? ov[0] : ov[1];
    return LineMatch{start, end - start};
}

void RegexSearch::Expand(std::string_view line, const LineMatch&, std::string_view replacement,
                         std::string& out) {
    const PCRE2_SIZE* ov = matchData_ ? pcre2_get_ovector_pointer(matchData_) : nullptr;
    const uint32_t pairs = matchData_ ? pcre2_get_ovector_count(matchData_) : 0;
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        char c = replacement[i];
        // A backslash that ends the replacement has nothing to escape and is copied as it is.
        if (c == '\\' && i + 1 < replacement.size()) {
            out += replacement[++i];
            continue;
        }
        if (c == '$' && i + 1 < replacement.size() && replacement[i + 1] >= '0' &&
            replacement[i + 1] <= '9') {
            int group = replacement[i + 1] - '0';
            std::size_t used = 1;
            if (i + 2 < replacement.size() && replacement[i + 2] >= '0' &&
                replacement[i + 2] <= '9') {
                // Two digits form one group only up to kHighestGroup: "$12" is group 12, but "$15"
                // is group 1 followed by a literal 5.
                int two = group * 10 + (replacement[i + 2] - '0');
                if (two <= kHighestGroup) {
                    group = two;
                    used = 2;
                }
            }
            // A group the pattern lacks, or one that took no part in the match, inserts nothing,
            // but its reference is still consumed.
            if (ov && static_cast<uint32_t>(group) < pairs && ov[2 * group] != PCRE2_UNSET &&
                ov[2 * group + 1] >= ov[2 * group]) {
                out.append(line.substr(ov[2 * group], ov[2 * group + 1] - ov[2 * group]));
            }
            i += used;
            continue;
        }
        out += c;
    }
}

}  // namespace quodex
