#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quodex {

// A Hunspell dictionary: its ".dic" with the ".aff" beside it, and its language, the file's
// name up to the first ".".
struct DictionaryFile {
    std::string language;
    std::string dicPath;
    std::string affPath;
};

// The dictionaries of the folders, in folder order and by name within a folder; a ".dic"
// without its ".aff", or whose name starts with ".", is left out. "user.dic" is the user's word
// list, not a dictionary.
std::vector<DictionaryFile> FindDictionaries(const std::vector<std::string>& folders);

// The dictionary of a language: the first whose file name starts with it. "English", the
// default, is taken as English of the United States, then any English, when no dictionary is
// named so.
std::optional<DictionaryFile> DictionaryFor(const std::string& language,
                                            const std::vector<DictionaryFile>& dictionaries);

// Where dictionaries are looked for: the program folder's "Dictionary", then the system's.
std::vector<std::string> DictionaryFolders(const std::string& programFolder);

}  // namespace quodex
