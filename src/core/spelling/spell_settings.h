#pragma once

#include <string>
#include <vector>

#include "common/result.h"

namespace quodex {

class SpellChecker;

// The checker's options as "spell.ini" keeps them (section "Spelling"); the defaults are the
// checker's own.
struct SpellOptions {
    bool autoCheck = false;         // cbAuto
    bool ignoreSingleChars = true;  // cbIgnoreChar
    bool ignoreWithNumbers = true;  // cbIgnoreNums
    bool keepCase = true;           // cbKeepCase
    bool selectWord = true;         // cbSelWord
    bool startFromCursor = false;   // cbCursor
    bool suggest = true;            // cbSuggest
    std::string dictionary = "English";
    bool operator==(const SpellOptions&) const = default;
};

// Missing keys (or a missing file) keep the defaults.
SpellOptions ReadSpellOptions(const std::string& iniPath);
Status WriteSpellOptions(const std::string& iniPath, const SpellOptions& options);

// The user's word list, one word a line: read into the checker, and words appended to it.
void LoadUserWords(const std::string& path, SpellChecker& checker);
Status AppendUserWords(const std::string& path, const std::vector<std::string>& words);

}  // namespace quodex
