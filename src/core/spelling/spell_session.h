#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "spelling/spell_settings.h"

namespace quodex {

class SpellChecker;

// A word the dictionary does not know: where it is in the text (bytes) and what may replace it.
struct SpellQuestion {
    std::size_t start = 0;
    std::size_t length = 0;
    std::string word;
    std::vector<std::string> suggestions;
};

enum class SpellAnswer { Ignore, IgnoreAll, Change, Add, Stop };

// One check of a text, asked a word at a time: Next finds the next unknown word, Answer says
// what the user chose, and a Change replaces the word in the session's copy of the text (the
// window makes the same change in the editor, at the same place). Words are runs of letters,
// digits and inner apostrophes in UTF-8; one-character words and words with digits are passed
// as the options say.
class SpellSession {
  public:
    SpellSession(SpellChecker& checker, const SpellOptions& options, std::string text,
                 std::size_t start = 0);

    std::optional<SpellQuestion> Next();
    // The answer to the last question. For Change, the text put in the word's place (with the
    // word's case pattern when the options keep case); answers the text that went in.
    std::string Answer(SpellAnswer answer, const std::string& replacement);
    bool Stopped() const { return stopped_; }
    // The question waiting for its answer, if any.
    const std::optional<SpellQuestion>& Asked() const { return asked_; }

    const std::string& Text() const { return text_; }
    // Words the user added in this check, for the user's list.
    const std::vector<std::string>& Added() const { return added_; }

  private:
    SpellChecker& checker_;
    SpellOptions options_;
    std::string text_;
    std::size_t position_;
    std::optional<SpellQuestion> asked_;
    std::set<std::string> ignored_;
    std::vector<std::string> added_;
    bool stopped_ = false;
};

// replacement in the case pattern of word: all capitals, or a capital first letter.
std::string WithCaseOf(const std::string& word, const std::string& replacement);

}  // namespace quodex
