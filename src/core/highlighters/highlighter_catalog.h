#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/clock.h"
#include "common/result.h"

namespace quodex {

class Tfopts;

// Which highlighter: a built-in one by its index in BuiltInHighlighters(), or a user
// highlighter by its ".hgl" file.
struct HighlighterChoice {
    int builtIn = -1;
    std::string userPath;

    bool IsUser() const { return builtIn < 0; }
    static HighlighterChoice BuiltIn(int index) { return {index, {}}; }
    static HighlighterChoice User(std::string path) { return {-1, std::move(path)}; }
    bool operator==(const HighlighterChoice&) const = default;
};

// A ".hgl" file of the highlighter folder; its list name is the file name without extension.
struct UserHighlighterFile {
    std::string listName;
    std::string path;
};

// The extension of a file name with its dot (".log"); empty when the name has none.
std::string FileExtension(std::string_view fileName);

// Whether the extension (with its dot) is one of the ignore list's patterns ("*.txt; *.log").
bool IsIgnoredExtension(std::string_view ignoreList, std::string_view extension);

// The pattern part of a filter: the text after its first "|", or the whole filter.
std::string_view FilterPatterns(std::string_view filter);

// The filter of a built-in highlighter that claims one more extension (with its dot).
std::string FilterWithExtension(std::string_view filter, std::string_view extension);

// A built-in filter after the user edited its patterns from oldPatterns to answer: every "|"
// of the answer dropped, the old patterns replaced (all occurrences, any case), then the same
// with ";" as "," in both, which updates the description's parenthesis.
std::string FilterWithPatterns(std::string_view filter, std::string_view oldPatterns,
                               std::string answer);
// The patterns a row shows after that edit: the answer, "|" dropped, ";" as ",".
std::string PatternsShownAfterEdit(std::string answer);

// A user highlighter's extension list from patterns the user typed ("*.log; *.out"): spaces
// dropped, ";" as a space, "*" and "." dropped.
std::vector<std::string> ExtensionsFromPatterns(std::string_view patterns);

// The catalogue of highlighters over the configuration: the built-in ones with their current
// filters, the user highlighters in the highlighter folder, and the cache that finds a user
// highlighter by extension without reading every ".hgl" file.
class HighlighterCatalog {
  public:
    explicit HighlighterCatalog(Tfopts& options, const Clock& clock = DefaultClock());

    // At start-up: the cache file is used while it is fresh, rebuilt otherwise.
    Status LoadOrRebuildCache();
    // Reads every ".hgl" of the folder and writes the cache anew. A file that does not parse
    // is left out of it.
    Status RebuildCache();
    const std::vector<std::string>& CacheLines() const { return cache_; }

    // The highlighter folder, ending with the separator.
    std::string Folder() const;
    // The ".hgl" files directly in the folder, sorted by name.
    std::vector<UserHighlighterFile> UserHighlighterFiles() const;
    // The language names of the built-in highlighters in order, then the user highlighters'
    // list names.
    std::vector<std::string> ListHighlighterNames() const;

    // By extension: nothing for an extension in the ignore list; else the first built-in
    // highlighter whose filter contains it (a substring, any case), else the first cache line
    // whose patterns contain it.
    std::optional<HighlighterChoice> FindForFile(std::string_view fileName) const;
    // By list name: a built-in language name (exact case), else name + ".hgl" in the folder.
    std::optional<HighlighterChoice> FindByName(std::string_view name) const;
    // The [HighlighterFiles] choice stored for the file name's extension; empty when none.
    std::string StoredChoiceFor(std::string_view fileName) const;
    Status StoreChoice(std::string_view extension, std::string_view listName);

    // Makes the highlighter claim one more extension (with its dot; empty does nothing): a
    // built-in one in its filter (saved with the settings), a user one in its ".hgl" file,
    // once.
    Status AddExtension(const HighlighterChoice& highlighter, std::string_view extension);

    // The name shown in the status bar and naming the highlighter's settings section: the
    // component name, or the name the ".hgl" file declares (its list name when it does not
    // parse).
    std::string CommonName(const HighlighterChoice& highlighter) const;
    // The name a list shows and a choice stores: the language name or the list name.
    std::string ListName(const HighlighterChoice& highlighter) const;
    // The language name: of a built-in, or the name the ".hgl" declares.
    std::string LanguageName(const HighlighterChoice& highlighter) const;
    // The name of its files in "syntax": the component name or the list name.
    std::string FileStem(const HighlighterChoice& highlighter) const;

    Tfopts& Options() const { return options_; }
    std::string CachePath() const;

  private:
    Tfopts& options_;
    const Clock& clock_;
    std::vector<std::string> cache_;
};

}  // namespace quodex
