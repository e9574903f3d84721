#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/result.h"
#include "spelling/spell_dictionaries.h"

class Hunspell;

namespace quodex {

// One Hunspell dictionary with the user's own words. Words come and go as UTF-8 and are
// converted to the dictionary's own encoding (an ISO-8859-1 dictionary reads "café" as it is
// written there); a word the dictionary's encoding cannot hold is unknown.
class SpellChecker {
  public:
    static Result<std::unique_ptr<SpellChecker>> Open(const DictionaryFile& dictionary);
    ~SpellChecker();

    const std::string& Language() const { return language_; }
    bool Knows(const std::string& word) const;
    std::vector<std::string> Suggest(const std::string& word) const;
    // Known from now on, for this run (the caller keeps the user's list).
    void Add(const std::string& word);

  private:
    SpellChecker(std::unique_ptr<Hunspell> engine, std::string language);
    std::optional<std::string> ToDictionary(const std::string& word) const;
    std::string FromDictionary(const std::string& word) const;

    std::unique_ptr<Hunspell> engine_;
    std::string language_;
    std::string encoding_;
};

}  // namespace quodex
