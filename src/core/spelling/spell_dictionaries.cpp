/*
 * Finds Hunspell dictionaries on disk and picks one for a language name. DictionaryFolders lists
 * the places to look, FindDictionaries collects the complete .dic and .aff pairs in that order,
 * and DictionaryFor takes the first whose file name starts with the wanted text. Since the first
 * match wins, the folder order and the sorting within a folder settle which of several candidates
 * is used.
 */
#include "spelling/spell_dictionaries.h"

#include <sys/stat.h>

#include <algorithm>

#include "app/path_names.h"

namespace quodex {
namespace {

// stat follows symbolic links, so a link to a regular file counts; a missing path gives false.
bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::vector<DictionaryFile> FindDictionaries(const std::vector<std::string>& folders) {
    std::vector<DictionaryFile> found;
    for (const std::string& folder : folders) {
        std::vector<std::string> names = FolderEntries(folder, false);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            // user.dic is passed over even when a user.aff stands beside it.
            if (!EndsWith(name, ".dic") || name == "user.dic")
                continue;
            const std::string dic = JoinPath(folder, name);
            // Cuts the four characters of ".dic", so en_US.dic is paired with en_US.aff in the
            // same folder.
            const std::string aff = dic.substr(0, dic.size() - 4) + ".aff";
            if (!IsFile(dic) || !IsFile(aff))
                continue;
            // The language is the name up to its first dot: en_US.dic gives en_US.
            found.push_back({name.substr(0, name.find('.')), dic, aff});
        }
    }
    return found;
}

std::optional<DictionaryFile> DictionaryFor(const std::string& language,
                                            const std::vector<DictionaryFile>& dictionaries) {
    const auto startingWith =
        [&dictionaries](const std::string& prefix) -> std::optional<DictionaryFile> {
        // rfind from position 0 can match only at the start, and case counts. An empty prefix
        // would match every name, hence the check.
        for (const DictionaryFile& dictionary : dictionaries)
            if (!prefix.empty() && BaseName(dictionary.dicPath).rfind(prefix, 0) == 0)
                return dictionary;
        return std::nullopt;
    };
    const std::string wanted = language.empty() ? "English" : language;
    if (auto named = startingWith(wanted))
        return named;
    // English alone has fallbacks, as its files are often named by code: with only en_GB.dic
    // found, "English" and "en_US" fail and "en" takes it. Another language must match its file
    // name directly, so "German" does not find de_DE.dic.
    if (wanted == "English") {
        if (auto american = startingWith("en_US"))
            return american;
        return startingWith("en");
    }
    return std::nullopt;
}

// The program's own folder comes first, so its dictionaries win over system ones that match the
// same prefix.
std::vector<std::string> DictionaryFolders(const std::string& programFolder) {
    return {JoinPath(programFolder, "Dictionary"), "/usr/share/hunspell", "/usr/share/myspell",
            "/usr/share/myspell/dicts"};
}

}  // namespace quodex
