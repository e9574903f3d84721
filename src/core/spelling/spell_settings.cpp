/*
 * Carries the spelling options between an ini file and SpellOptions, and the user's words between
 * a text file and the checker. Reading and writing walk the same table of keys, so the two cannot
 * disagree about a switch's name.
 */
#include "spelling/spell_settings.h"

#include "app/text_file.h"
#include "options/ini_file.h"
#include "spelling/spell_checker.h"

namespace quodex {
namespace {

constexpr char kSection[] = "Spelling";

struct Key {
    const char* name;
    bool SpellOptions::*field;
};
// A new switch needs its field in SpellOptions and one row here; the dictionary is text and is
// handled apart in both functions.
constexpr Key kKeys[] = {
    {"cbAuto", &SpellOptions::autoCheck},
    {"cbIgnoreChar", &SpellOptions::ignoreSingleChars},
    {"cbIgnoreNums", &SpellOptions::ignoreWithNumbers},
    {"cbKeepCase", &SpellOptions::keepCase},
    {"cbSelWord", &SpellOptions::selectWord},
    {"cbCursor", &SpellOptions::startFromCursor},
    {"cbSuggest", &SpellOptions::suggest},
};

}  // namespace

SpellOptions ReadSpellOptions(const std::string& iniPath) {
    const IniFile ini(iniPath);
    SpellOptions options;
    for (const Key& key : kKeys)
        options.*key.field = ini.ReadBool(kSection, key.name, options.*key.field);
    options.dictionary = ini.ReadString(kSection, "dictionary", options.dictionary);
    return options;
}

Status WriteSpellOptions(const std::string& iniPath, const SpellOptions& options) {
    IniFile ini(iniPath);
    // The first failed write ends the work, and the keys after it are not tried.
    for (const Key& key : kKeys)
        if (Status written = ini.WriteBool(kSection, key.name, options.*key.field); !written)
            return written;
    return ini.Write(kSection, "dictionary", options.dictionary);
}

void LoadUserWords(const std::string& path, SpellChecker& checker) {
    // A list that cannot be read adds no words and is not reported.
    Result<std::string> text = ReadWholeFile(path);
    if (!text)
        return;
    for (const std::string& word : SplitTextLines(text.value()))
        if (!word.empty())
            checker.Add(word);
}

Status AppendUserWords(const std::string& path, const std::vector<std::string>& words) {
    Result<std::string> text = ReadWholeFile(path);
    std::string all = text ? text.value() : std::string();
    // Without this newline a last line "foo" and a new word "bar" would join into "foobar".
    if (!all.empty() && all.back() != '\n')
        all += '\n';
    for (const std::string& word : words)
        all += word + '\n';
    return ReplaceFileContents(path, all);
}

}  // namespace quodex
