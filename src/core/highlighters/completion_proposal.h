#pragma once

#include <string>
#include <vector>

#include "common/result.h"
#include "highlighters/syntax_colors.h"
#include "options/ini_file.h"

namespace quodex {

inline constexpr const char* kProposalSection = "CodeProposal";
inline constexpr const char* kDefaultProposalTriggers = ".";
inline constexpr const char* kDefaultProposalTokens = "()[]. ";
inline constexpr int kDefaultProposalTimer = 1000;
inline constexpr int kDefaultTriggerLength = 3;

// highlighterName: the component name of a built-in highlighter, or the list name of a user
// one. The ".acp" template file when it exists, else empty.
std::string AutoCompleteFile(const std::string& programFolder, const std::string& highlighterName);
// The ".cmp" proposal definition, whether or not it exists.
std::string ProposalFile(const std::string& programFolder, const std::string& highlighterName);

// One highlighter's proposal definition (".cmp") with its two list files, loaded when made.
// Short-lived: made to apply or to edit, then dropped.
//
// The list files are kept inside the ".cmp" file's folder: "InsertList" and "ItemList" hold
// names relative to it. A value that is absolute or leaves the folder is refused (the default
// ".cin" or ".cit" beside the ".cmp" is used instead, and Refusals() says so), since a
// definition copied from elsewhere must not make the program read or replace files outside it.
class TCompletionProposal {
  public:
    TCompletionProposal(std::string cmpPath, std::string languageName);

    // Writes every key and both list files; the first failure ends the save and is answered.
    Status SaveProposal();

    const std::string& Path() const { return path_; }
    const std::string& InsertListPath() const { return insertListPath_; }
    const std::string& ItemListPath() const { return itemListPath_; }
    // Texts for the user, one per list path that was refused on loading.
    const std::vector<std::string>& Refusals() const { return refusals_; }

    // Line i of ItemList is what the popup shows, line i of InsertList what choosing it
    // inserts; loading makes both the same length (a missing insert text is the item itself).
    std::vector<std::string> InsertList;
    std::vector<std::string> ItemList;
    std::string Title;
    bool Match = true;
    bool CaseSen = false;
    std::string Triggers;
    int Timer = kDefaultProposalTimer;
    std::string Tokens;
    bool UseTriggerLength = false;
    bool UseTimer = false;
    int TriggerLength = kDefaultTriggerLength;
    std::string Language;

  private:
    std::string ListPath(const char* key, const std::string& defaultPath);
    std::string RelativeName(const std::string& path) const;

    std::string path_;
    std::string folder_;
    IniFile ini_;
    std::string insertListPath_;
    std::string itemListPath_;
    std::vector<std::string> refusals_;
};

}  // namespace quodex
