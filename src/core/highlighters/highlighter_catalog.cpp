/*
 * Finds the highlighter for a file name or a list name and edits which extensions a highlighter
 * claims. Built-in highlighters are matched through the filters in the options, user ones through
 * cache_, which LoadOrRebuildCache or RebuildCache must fill before FindForFile can find any.
 * Listing and finding by name look at the folder itself and do not need the cache. AddExtension
 * leaves cache_ as it is, so a changed user highlighter is found by its new extension only after a
 * rebuild.
 */
#include "highlighters/highlighter_catalog.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>

#include "app/ascii_case.h"
#include "app/path_names.h"
#include "app/text_file.h"
#include "highlighters/builtin_highlighters.h"
#include "highlighters/hgl_file.h"
#include "highlighters/highlighter_cache.h"
#include "options/config_keys.h"
#include "options/options_holder.h"

namespace quodex {

namespace {

constexpr std::string_view kHglExtension = ".hgl";

bool IsRegularFile(const std::string& path) {
    // stat follows symbolic links, so a link to a regular file counts as one.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Replaces every occurrence of from (any case) by to.
std::string ReplaceAllIgnoreCase(std::string_view text, std::string_view from,
                                 std::string_view to) {
    // An empty key would be found again at the same position without end.
    if (from.empty())
        return std::string(text);
    // The search runs on lowered copies while the output is cut from the original text, so
    // lowering must keep every offset in place.
    const std::string lowered = LowerAscii(text);
    const std::string key = LowerAscii(from);
    std::string out;
    std::size_t at = 0;
    for (auto hit = lowered.find(key); hit != std::string::npos; hit = lowered.find(key, at)) {
        out.append(text.substr(at, hit - at));
        out.append(to);
        // The search goes on behind the hit in the original text, so an inserted value is not
        // searched, even if it contains the key.
        at = hit + key.size();
    }
    out.append(text.substr(at));
    return out;
}

std::string Without(std::string text, char drop) {
    text.erase(std::remove(text.begin(), text.end(), drop), text.end());
    return text;
}

std::string CommasForSemicolons(std::string text) {
    std::replace(text.begin(), text.end(), ';', ',');
    return text;
}

}  // namespace

bool IsIgnoredExtension(std::string_view ignoreList, std::string_view extension) {
    // Whole patterns only: a substring test would let "*.cvs" hide every ".c" file.
    std::size_t at = 0;
    while (at <= ignoreList.size()) {
        auto end = ignoreList.find(';', at);
        if (end == std::string_view::npos)
            end = ignoreList.size();
        std::string_view pattern = ignoreList.substr(at, end - at);
        // Reduces "*.txt" to ".txt", the form FileExtension returns, dot included. A pattern of
        // only stars and blanks becomes empty and matches nothing.
        while (!pattern.empty() && (pattern.front() == ' ' || pattern.front() == '*'))
            pattern.remove_prefix(1);
        while (!pattern.empty() && pattern.back() == ' ')
            pattern.remove_suffix(1);
        if (!pattern.empty() && EqualsIgnoreCase(pattern, extension))
            return true;
        // After the last pattern this is size + 1, which ends the loop; with an empty list the
        // single empty pattern is skipped.
        at = end + 1;
    }
    return false;
}

std::string FileExtension(std::string_view fileName) {
    auto slash = fileName.rfind('/');
    // The folder is cut off first, so the dot in "/etc/conf.d/hosts" does not count. "a.tar.gz"
    // gives ".gz", and ".profile" is an extension as a whole.
    std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    auto dot = base.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(base.substr(dot));
}

std::string_view FilterPatterns(std::string_view filter) {
    auto bar = filter.find('|');
    return bar == std::string_view::npos ? filter : filter.substr(bar + 1);
}

// Only the end of the filter grows: "Logs (*.log)|*.log" with ".out" becomes "Logs
// (*.log)|*.log;*.out", the description staying as it was.
std::string FilterWithExtension(std::string_view filter, std::string_view extension) {
    return std::string(filter) + ";*" + std::string(extension);
}

std::string FilterWithPatterns(std::string_view filter, std::string_view oldPatterns,
                               std::string answer) {
    // FilterPatterns splits at the first "|", so the answer must not bring in another one.
    answer = Without(std::move(answer), '|');
    // With "C (*.c,*.h)|*.c;*.h", old patterns "*.c;*.h" and the answer "*.c;*.x", this pass
    // changes the part after the bar and the next one the parenthesis, giving "C
    // (*.c,*.x)|*.c;*.x".
    std::string updated = ReplaceAllIgnoreCase(filter, oldPatterns, answer);
    return ReplaceAllIgnoreCase(updated, CommasForSemicolons(std::string(oldPatterns)),
                                CommasForSemicolons(answer));
}

std::string PatternsShownAfterEdit(std::string answer) {
    return CommasForSemicolons(Without(std::move(answer), '|'));
}

std::vector<std::string> ExtensionsFromPatterns(std::string_view patterns) {
    std::string list;
    // "*.log; *.out" becomes "log out" before it is split; the blank typed after the semicolon is
    // dropped, and the semicolon itself supplies the one between the words.
    for (char c : patterns) {
        if (c == ' ' || c == '*' || c == '.')
            continue;
        list += c == ';' ? ' ' : c;
    }
    return SplitExtensions(list);
}

HighlighterCatalog::HighlighterCatalog(Tfopts& options, const Clock& clock)
    : options_(options), clock_(clock) {}

std::string HighlighterCatalog::CachePath() const {
    return options_.ProgramFolder() + std::string(kHighlighterCacheFileName);
}

std::string HighlighterCatalog::Folder() const {
    auto folder = options_.HighlighterDirectory();
    std::string path =
        folder ? folder.value()
               : options_.ProgramFolder() + std::string(config::kHighlightersFolderName);
    // The other methods append file names directly to this path, so it has to end with a slash.
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// A cache file that is absent, too old or unreadable leads to the same rebuild, so a failure is
// returned only when the rebuild fails.
Status HighlighterCatalog::LoadOrRebuildCache() {
    const std::string path = CachePath();
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        // The file's time counts seconds and nanoseconds from the Unix epoch, as system_clock
        // does; the sum is cast to the clock's own tick.
        const auto modified = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(st.st_mtim.tv_sec) +
                std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
        if (HighlighterCacheIsFresh(modified, clock_.Now())) {
            if (auto text = ReadWholeFile(path)) {
                cache_ = SplitTextLines(text.value());
                return Succeeded();
            }
        }
    }
    return RebuildCache();
}

// The lines are kept in cache_ before the file is written, so lookups work for this session even
// when the write fails and its failure is returned. They follow the sorted order of the files,
// which decides the winner when two user highlighters claim an extension.
Status HighlighterCatalog::RebuildCache() {
    cache_.clear();
    for (const auto& file : UserHighlighterFiles()) {
        auto definition = LoadHgl(file.path);
        if (definition)
            cache_.push_back(HighlighterCacheLine(definition.value().Patterns(), file.path));
    }
    std::string text;
    for (const auto& line : cache_)
        text += line + "\r\n";
    return ReplaceFileContents(CachePath(), text);
}

std::vector<UserHighlighterFile> HighlighterCatalog::UserHighlighterFiles() const {
    const std::string folder = Folder();
    std::vector<UserHighlighterFile> files;
    for (auto& name : FolderEntries(folder, true)) {
        // A file named just ".hgl" is passed over, since its list name would be empty.
        if (name.size() <= kHglExtension.size() ||
            !EqualsIgnoreCase(std::string_view(name).substr(name.size() - kHglExtension.size()),
                              kHglExtension))
            continue;
        std::string path = folder + name;
        // A folder whose name ends in ".hgl" is not a highlighter.
        if (!IsRegularFile(path))
            continue;
        files.push_back({name.substr(0, name.size() - kHglExtension.size()), std::move(path)});
    }
    // Plain byte order, so names starting with a capital come before those in lower case.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.listName < b.listName; });
    return files;
}

std::vector<std::string> HighlighterCatalog::ListHighlighterNames() const {
    std::vector<std::string> names;
    for (const auto& builtIn : BuiltInHighlighters())
        names.emplace_back(builtIn.language);
    for (const auto& file : UserHighlighterFiles())
        names.push_back(file.listName);
    return names;
}

std::optional<HighlighterChoice> HighlighterCatalog::FindForFile(std::string_view fileName) const {
    const std::string extension = FileExtension(fileName);
    if (extension.empty())
        return std::nullopt;
    if (IsIgnoredExtension(options_.Controls().edtAutoScanIgnore, extension))
        return std::nullopt;
    const std::string key = LowerAscii(extension);
    const auto& filters = options_.Controls().highlighters;
    // The position in the options' list is used as the index into BuiltInHighlighters(), so both
    // must keep the same order. Because the key is matched as a substring, ".c" is also found in
    // "*.cpp", and the order of the filters decides which highlighter wins.
    for (std::size_t i = 0; i < filters.size(); ++i)
        if (LowerAscii(filters[i].filter).find(key) != std::string::npos)
            return HighlighterChoice::BuiltIn(static_cast<int>(i));
    for (const auto& line : cache_) {
        std::string_view patterns, path;
        if (SplitHighlighterCacheLine(line, patterns, path) &&
            LowerAscii(patterns).find(key) != std::string::npos)
            return HighlighterChoice::User(std::string(path));
    }
    return std::nullopt;
}

std::optional<HighlighterChoice> HighlighterCatalog::FindByName(std::string_view name) const {
    const auto builtIns = BuiltInHighlighters();
    // Built-in names come first, so a user file with the same list name is not reached from here.
    for (std::size_t i = 0; i < builtIns.size(); ++i)
        if (builtIns[i].language == name)
            return HighlighterChoice::BuiltIn(static_cast<int>(i));
    if (name.empty())
        return std::nullopt;
    std::string path = Folder() + std::string(name) + std::string(kHglExtension);
    if (IsRegularFile(path))
        return HighlighterChoice::User(std::move(path));
    return std::nullopt;
}

std::string HighlighterCatalog::StoredChoiceFor(std::string_view fileName) const {
    const std::string extension = FileExtension(fileName);
    if (extension.empty())
        return {};
    // The key includes the dot, so StoreChoice has to be given the extension in that form for its
    // choice to be found here.
    return options_.ReadSetting(config::kHighlighterFilesSection, extension, "");
}

Status HighlighterCatalog::StoreChoice(std::string_view extension, std::string_view listName) {
    return options_.WriteSetting(config::kHighlighterFilesSection, extension, listName);
}

Status HighlighterCatalog::AddExtension(const HighlighterChoice& highlighter,
                                        std::string_view extension) {
    if (extension.empty())
        return Succeeded();
    if (!highlighter.IsUser()) {
        // Changes the filter in the options only and writes no file. An index outside the list
        // makes at() throw.
        auto& filter = options_.Controls().highlighters.at(highlighter.builtIn).filter;
        filter = FilterWithExtension(filter, extension);
        return Succeeded();
    }
    auto definition = LoadHgl(highlighter.userPath);
    if (!definition)
        return definition.failure();
    // ".log" becomes "LOG", the form in which it is compared with the file's extensions and added
    // to them.
    std::string wanted = UpperAscii(Without(std::string(extension), '.'));
    auto extensions = definition.value().extensions;
    // An extension already present leaves the file unwritten.
    if (std::find(extensions.begin(), extensions.end(), wanted) != extensions.end())
        return Succeeded();
    extensions.push_back(std::move(wanted));
    return SaveHglExtensions(highlighter.userPath, extensions);
}

std::string HighlighterCatalog::CommonName(const HighlighterChoice& highlighter) const {
    if (!highlighter.IsUser())
        return std::string(BuiltInHighlighters()[highlighter.builtIn].component);
    // A user highlighter's file is read on each call, so a changed name shows at once.
    auto definition = LoadHgl(highlighter.userPath);
    return definition ? definition.value().name : ListName(highlighter);
}

std::string HighlighterCatalog::ListName(const HighlighterChoice& highlighter) const {
    if (!highlighter.IsUser())
        return std::string(BuiltInHighlighters()[highlighter.builtIn].language);
    std::string base = BaseName(highlighter.userPath);
    // The ending is cut by length alone: "/x/Log.hgl" gives "Log". A name no longer than the
    // ending is kept whole.
    return base.size() > kHglExtension.size() ? base.substr(0, base.size() - kHglExtension.size())
                                              : base;
}

std::string HighlighterCatalog::LanguageName(const HighlighterChoice& highlighter) const {
    if (!highlighter.IsUser())
        return std::string(BuiltInHighlighters()[highlighter.builtIn].language);
    return CommonName(highlighter);
}

// For a user highlighter this follows the file name, not the name declared inside, so the file
// need not be opened or parse.
std::string HighlighterCatalog::FileStem(const HighlighterChoice& highlighter) const {
    if (!highlighter.IsUser())
        return std::string(BuiltInHighlighters()[highlighter.builtIn].component);
    return ListName(highlighter);
}

}  // namespace quodex
