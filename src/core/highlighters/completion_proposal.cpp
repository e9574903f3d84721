/*
 * Loads, holds and saves one highlighter's completion definition: an INI file of settings and two
 * parallel text lists. The constructor settles both list paths through ListPath, reads the lists,
 * makes them equally long and then reads the settings. SaveProposal writes it back to the paths
 * found on loading, turning blanks and line breaks into forms the files can hold. The two free
 * functions at the top of the public part build the file names from the program folder and the
 * highlighter's name.
 */
#include "highlighters/completion_proposal.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

#include "app/path_names.h"
#include "app/text_file.h"

namespace quodex {

namespace fs = std::filesystem;

namespace {

// An INI value loses its trailing blanks to hand editors and readers alike, so a space in the
// trigger and token sets is stored as a word.
constexpr std::string_view kSpaceWord = "$SPACE$";

// The search resumes after the inserted text, so a replacement that contains from is not replaced
// again. from must not be empty, or the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string WithExtension(const std::string& path, const char* extension) {
    return fs::path(path).replace_extension(extension).string();
}

// The error_code overload keeps a failed check from throwing.
bool IsFile(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// A missing or unreadable list is an empty one: the popup then has nothing to offer.
std::vector<std::string> ReadList(const std::string& path) {
    Result<std::string> text = ReadWholeFile(path);
    return text.ok() ? SplitTextLines(text.value()) : std::vector<std::string>{};
}

// Each list file holds one entry per line, so an entry never holds a line break.
std::vector<std::string> OneLineEach(std::vector<std::string> entries) {
    for (std::string& entry : entries) {
        // The pair goes first so that "a\r\nb" becomes "a b" with one blank; the next two steps
        // would otherwise leave two.
        entry = ReplaceAll(std::move(entry), "\r\n", " ");
        std::replace(entry.begin(), entry.end(), '\r', ' ');
        std::replace(entry.begin(), entry.end(), '\n', ' ');
    }
    return entries;
}

// A plain cast would change the value: 3000000000 is held at 2147483647 instead.
int ClampedInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// name resolved inside folder, or nullopt when it is absolute or steps out of it.
std::optional<std::string> InsideFolder(const std::string& folder, const std::string& name) {
    const fs::path given(name);
    if (given.is_absolute())
        return std::nullopt;
    // Normalizing first exposes steps hidden in the middle: "a/../../x.cin" becomes "../x.cin" and
    // is refused, while "a/../x.cin" becomes "x.cin" and is accepted.
    const fs::path normal = given.lexically_normal();
    // The empty test must stay ahead of *normal.begin(), which needs at least one element. A name
    // ending in a separator has no file name and is refused too.
    if (normal.empty() || !normal.has_filename() || *normal.begin() == "..")
        return std::nullopt;
    // Plain joining, so folder has to end with its separator.
    return folder + normal.string();
}

}  // namespace

std::string AutoCompleteFile(const std::string& programFolder, const std::string& highlighterName) {
    std::string path = SyntaxFolder(programFolder) + "AutoCom" + highlighterName + ".acp";
    return IsFile(path) ? path : std::string();
}

std::string ProposalFile(const std::string& programFolder, const std::string& highlighterName) {
    return SyntaxFolder(programFolder) + "ComPro" + highlighterName + ".cmp";
}

// Members are initialized in the order the class declares them: folder_ and ini_ read path_, so
// path_ must stay declared before them. The cmpPath argument has been moved from by then.
TCompletionProposal::TCompletionProposal(std::string cmpPath, std::string languageName)
    : Language(std::move(languageName)),
      path_(std::move(cmpPath)),
      folder_(FolderOf(path_)),
      ini_(path_) {
    // The stored path is tried first, then the default beside the ".cmp"; the one tried last
    // is kept, so saving writes the lists where they were looked for.
    auto load = [this](const char* key, const char* extension, std::string& path,
                       std::vector<std::string>& list) {
        const std::string fallback = WithExtension(path_, extension);
        path = ListPath(key, fallback);
        // A refused or absent name has already given the fallback, so this matters for a stored
        // name whose file is not there.
        if (!IsFile(path))
            path = fallback;
        list = ReadList(path);
    };
    load("InsertList", ".cin", insertListPath_, InsertList);
    load("ItemList", ".cit", itemListPath_, ItemList);
    // ItemList sets the length: with 5 insert texts and 3 items the last two texts are dropped,
    // and with 1 text and 3 items the second and third items stand for themselves. An empty line
    // that is present in InsertList stays empty.
    if (InsertList.size() > ItemList.size())
        InsertList.resize(ItemList.size());
    for (std::size_t i = InsertList.size(); i < ItemList.size(); ++i)
        InsertList.push_back(ItemList[i]);

    Title = ini_.ReadString(kProposalSection, "Title", Language + " Code Completion");
    Match = ini_.ReadBool(kProposalSection, "Match", true);
    CaseSen = ini_.ReadBool(kProposalSection, "CaseSen", false);
    // The reverse of the replacement in SaveProposal; the two must use the same word.
    Triggers = ReplaceAll(ini_.ReadString(kProposalSection, "Triggers", kDefaultProposalTriggers),
                          kSpaceWord, " ");
    Timer = ClampedInt(ini_.ReadInteger(kProposalSection, "Timer", kDefaultProposalTimer));
    Tokens = ReplaceAll(ini_.ReadString(kProposalSection, "Tokens", kDefaultProposalTokens),
                        kSpaceWord, " ");
    UseTriggerLength = ini_.ReadBool(kProposalSection, "UseTriggerLength", false);
    UseTimer = ini_.ReadBool(kProposalSection, "UseTimer", false);
    TriggerLength =
        ClampedInt(ini_.ReadInteger(kProposalSection, "TriggerLength", kDefaultTriggerLength));
}

// An absent or empty key quietly gives the default, while a name InsideFolder turns down also
// leaves a message in refusals_.
std::string TCompletionProposal::ListPath(const char* key, const std::string& defaultPath) {
    const std::optional<std::string> stored = ini_.Read(kProposalSection, key);
    if (!stored || stored->empty())
        return defaultPath;
    if (std::optional<std::string> inside = InsideFolder(folder_, *stored))
        return *inside;
    refusals_.push_back(std::string(key) + "=" + *stored + " in " + path_ +
                        " is refused: a list file is named relative to " + folder_ +
                        " and stays inside it. " + defaultPath + " is used instead.");
    return defaultPath;
}

// Gives the form ListPath accepts on the next load: with folder_ "/h/", "/h/a.cin" is stored as
// "a.cin". A path that does not begin with folder_ is returned whole.
std::string TCompletionProposal::RelativeName(const std::string& path) const {
    return path.starts_with(folder_) ? path.substr(folder_.size()) : path;
}

Status TCompletionProposal::SaveProposal() {
    // The syntax folder is the program's own: a first definition may be the one that makes it.
    std::error_code ignored;
    fs::create_directories(folder_, ignored);
    const char* s = kProposalSection;
    // Building this list writes nothing; the steps run in the loop below, in this order. What was
    // written before a failure stays written.
    const std::vector<std::function<Status()>> steps = {
        [&] { return ini_.Write(s, "InsertList", RelativeName(insertListPath_)); },
        [&] { return ini_.Write(s, "ItemList", RelativeName(itemListPath_)); },
        [&] {
            // OneLineEach works on a copy, so entries in memory keep their line breaks until the
            // definition is loaded again.
            return ReplaceFileContents(insertListPath_, JoinCrLfLines(OneLineEach(InsertList)));
        },
        [&] { return ReplaceFileContents(itemListPath_, JoinCrLfLines(OneLineEach(ItemList))); },
        [&] { return ini_.Write(s, "Title", Title); },
        [&] { return ini_.WriteBool(s, "Match", Match); },
        [&] { return ini_.WriteBool(s, "CaseSen", CaseSen); },
        [&] { return ini_.Write(s, "Triggers", ReplaceAll(Triggers, " ", kSpaceWord)); },
        [&] { return ini_.WriteInteger(s, "Timer", Timer); },
        [&] { return ini_.Write(s, "Tokens", ReplaceAll(Tokens, " ", kSpaceWord)); },
        [&] { return ini_.WriteBool(s, "UseTriggerLength", UseTriggerLength); },
        [&] { return ini_.WriteBool(s, "UseTimer", UseTimer); },
        [&] { return ini_.WriteInteger(s, "TriggerLength", TriggerLength); },
        [&] { return ini_.Write(s, "Language", Language); },
    };
    for (const auto& step : steps)
        if (Status written = step(); !written.ok())
            return written;
    return Succeeded();
}

}  // namespace quodex
