/*
 * Walks a text word by word and stops at a word the checker does not know. Next moves position_
 * forward and leaves its question in asked_; Answer takes that question away, so a second Answer
 * without a new Next does nothing. Changes are made in text_ itself, so the offsets of later
 * questions count in the changed text.
 */
#include "spelling/spell_session.h"

#include <cctype>

#include "app/text_units.h"
#include "spelling/spell_checker.h"

namespace quodex {
namespace {

// Letters and digits of any script make words; ASCII punctuation, Latin-1's signs and the
// general punctuation block do not.
bool IsWordCharacter(std::uint32_t code) {
    if (code < 0x80)
        return std::isalnum(static_cast<int>(code)) != 0;
    if (code < 0xC0)
        return false;
    // The multiplication and division signs stand among Latin-1's letters, where the range test
    // above does not reach them.
    if (code == 0xD7 || code == 0xF7)
        return false;
    if (code >= 0x2000 && code <= 0x206F)
        return false;
    return true;
}

bool HasDigit(const std::string& word) {
    for (char c : word)
        if (c >= '0' && c <= '9')
            return true;
    return false;
}

// Counts code points, not bytes: "é" takes two bytes in UTF-8, the loop steps over both at once,
// and the count is 1.
std::size_t CharacterCount(const std::string& word) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < word.size(); i += Utf8CodePointAt(word, i).second)
        ++count;
    return count;
}

}  // namespace

std::string WithCaseOf(const std::string& word, const std::string& replacement) {
    bool anyLower = false;
    bool anyUpper = false;
    for (char c : word) {
        anyLower = anyLower || std::islower(static_cast<unsigned char>(c));
        anyUpper = anyUpper || std::isupper(static_cast<unsigned char>(c));
    }
    std::string cased = replacement;
    // Digits have no case, so "MP3" still counts as all capitals. A lone capital goes to the
    // branch below instead: for "I", the replacement "it" becomes "It", not "IT".
    if (anyUpper && !anyLower && word.size() > 1) {
        for (char& c : cased)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (!word.empty() && std::isupper(static_cast<unsigned char>(word[0])) &&
               !cased.empty()) {
        cased[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cased[0])));
    }
    return cased;
}

SpellSession::SpellSession(SpellChecker& checker, const SpellOptions& options, std::string text,
                           std::size_t start)
    : checker_(checker),
      options_(options),
      text_(std::move(text)),
      position_(std::min(start, text_.size())) {}

std::optional<SpellQuestion> SpellSession::Next() {
    asked_.reset();
    while (!stopped_ && position_ < text_.size()) {
        // Skip to the next word, then take it whole.
        auto [code, size] = Utf8CodePointAt(text_, position_);
        if (!IsWordCharacter(code)) {
            position_ += size;
            continue;
        }
        std::size_t end = position_;
        while (end < text_.size()) {
            auto [next, length] = Utf8CodePointAt(text_, end);
            // An apostrophe belongs to the word when a word character follows: "don't" is one
            // word, while "dogs' " ends before the apostrophe.
            const bool innerApostrophe = next == '\'' && end + 1 < text_.size() &&
                                         IsWordCharacter(Utf8CodePointAt(text_, end + 1).first);
            if (!IsWordCharacter(next) && !innerApostrophe)
                break;
            end += length;
        }
        const std::size_t start = position_;
        const std::string word = text_.substr(start, end - start);
        // Moved before the tests below, whose continue would otherwise find the same word again
        // without end.
        position_ = end;
        // Ignored words match by exact spelling, so ignoring "Teh" still leaves "teh" to be asked.
        if ((options_.ignoreSingleChars && CharacterCount(word) == 1) ||
            (options_.ignoreWithNumbers && HasDigit(word)) || ignored_.count(word) ||
            checker_.Knows(word))
            continue;
        SpellQuestion question{start, word.size(), word, {}};
        if (options_.suggest)
            question.suggestions = checker_.Suggest(word);
        asked_ = question;
        return question;
    }
    return std::nullopt;
}

std::string SpellSession::Answer(SpellAnswer answer, const std::string& replacement) {
    if (!asked_)
        return {};
    const SpellQuestion question = *asked_;
    asked_.reset();
    switch (answer) {
        case SpellAnswer::Ignore:
            break;
        case SpellAnswer::IgnoreAll:
            ignored_.insert(question.word);
            break;
        case SpellAnswer::Add:
            checker_.Add(question.word);
            added_.push_back(question.word);
            break;
        case SpellAnswer::Stop:
            stopped_ = true;
            break;
        case SpellAnswer::Change: {
            const std::string put =
                options_.keepCase ? WithCaseOf(question.word, replacement) : replacement;
            text_.replace(question.start, question.length, put);
            // Going on behind the replacement keeps it from being checked itself: "teh cat" with
            // "there" becomes "there cat" and the search resumes at byte 5.
            position_ = question.start + put.size();
            return put;
        }
    }
    return {};
}

}  // namespace quodex
