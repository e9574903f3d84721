/*
 * Registers the program for a set of file types by updating three files in the user's data and
 * configuration folders. AssociateFiles first resolves every extension to a MIME type, then writes
 * the desktop entry, the MIME package if it gained a type, and last mimeapps.list, which names the
 * entry. Each file's earlier associations are read and merged, so repeated runs add to them. The
 * first failed write ends the run, and files already written stay as they are.
 */
#include "associations/file_associations.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "app/text_file.h"
#include "associations/desktop_files.h"

namespace quodex {

namespace {

constexpr char kFailed[] = "Error creating file associations";

std::string EnvironmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value && *value ? std::string(value) : fallback;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The MimeType list of an existing desktop entry, so earlier associations stay in it.
std::vector<std::string> EntryMimeTypes(const std::string& path) {
    std::vector<std::string> types;
    const Result<std::string> text = ReadWholeFile(path);
    if (!text.ok())
        return types;
    for (const std::string& line : SplitTextLines(text.value())) {
        if (!line.starts_with("MimeType="))
            continue;
        // 9 is the length of "MimeType=", so the list starts right behind the key.
        std::size_t from = 9;
        while (from < line.size()) {
            const std::size_t semicolon = line.find(';', from);
            const std::string type = line.substr(from, semicolon - from);
            if (!type.empty())
                types.push_back(type);
            if (semicolon == std::string::npos)
                break;
            from = semicolon + 1;
        }
        // Only the first MimeType line is read; a desktop entry's action groups follow its main
        // group.
        break;
    }
    return types;
}

}  // namespace

// Empty parts of XDG_DATA_DIRS are skipped. The user's data folder goes in front of the others
// because KnownMimeType keeps the earlier folder's type when weights are equal.
DesktopFolders DesktopFoldersFromEnvironment() {
    const std::string home = EnvironmentOr("HOME", "/");
    DesktopFolders folders;
    folders.dataHome = EnvironmentOr("XDG_DATA_HOME", home + "/.local/share");
    folders.configHome = EnvironmentOr("XDG_CONFIG_HOME", home + "/.config");
    const std::string dirs = EnvironmentOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    std::size_t from = 0;
    while (from <= dirs.size()) {
        const std::size_t colon = dirs.find(':', from);
        const std::string dir = dirs.substr(from, colon - from);
        if (!dir.empty())
            folders.dataDirs.push_back(dir);
        if (colon == std::string::npos)
            break;
        from = colon + 1;
    }
    // The user's own types count too.
    folders.dataDirs.insert(folders.dataDirs.begin(), folders.dataHome);
    return folders;
}

// Splits a filter into bare extensions: "*.txt; *.log" gives ".txt" and ".log". A pattern made
// only of stars and spaces, such as "*", names no extension and is dropped.
std::vector<std::string> ExtensionsOfPatterns(const std::string& patterns) {
    std::vector<std::string> extensions;
    std::size_t from = 0;
    while (from <= patterns.size()) {
        const std::size_t semicolon = patterns.find(';', from);
        std::string pattern = patterns.substr(from, semicolon - from);
        std::erase(pattern, '*');
        std::erase(pattern, ' ');
        if (!pattern.empty())
            extensions.push_back(pattern);
        if (semicolon == std::string::npos)
            break;
        from = semicolon + 1;
    }
    return extensions;
}

Status AssociateFiles(const DesktopFolders& folders, const Association& association,
                      const MimeDatabaseUpdate& update) {
    const std::string packagePath = folders.dataHome + "/mime/packages/quodex.xml";
    // A package that is missing or cannot be read counts as declaring no types.
    std::map<std::string, std::string> ownTypes =
        MimePackageTypes(ReadWholeFile(packagePath).value_or(""));
    // Types are only added or set again below, never removed, so comparing sizes is enough to tell
    // whether a new one came in.
    const std::size_t ownBefore = ownTypes.size();
    // The type of an extension: the one the database knows, else one of our own.
    const auto typeOf = [&](const std::string& extension) {
        if (std::optional<std::string> known = KnownMimeType(extension, folders.dataDirs))
            return *known;
        const std::string own = OwnMimeType(extension);
        // Noting the type here is what later puts it into the package, so all calls of typeOf must
        // come before the package is written.
        ownTypes[own] = extension;
        return own;
    };

    std::vector<std::string> defaults;
    // Several extensions can share one type; the search keeps each type once, in the order first
    // met.
    const auto addDefault = [&](const std::string& type) {
        if (std::find(defaults.begin(), defaults.end(), type) == defaults.end())
            defaults.push_back(type);
    };
    if (association.includeText) {
        addDefault("text/plain");
        for (const char* extension : {".txt", ".dat", ".csv"})
            addDefault(typeOf(extension));
    }
    std::vector<std::string> added;
    // Catalogue types go only into the added associations, which offer the program without making
    // it the default. The patterns below do make it the default.
    for (const std::string& extension : association.catalogue) {
        const std::string type = typeOf(extension);
        if (std::find(added.begin(), added.end(), type) == added.end())
            added.push_back(type);
    }
    for (const std::string& pattern : association.patterns) {
        for (const std::string& extension : ExtensionsOfPatterns(pattern))
            addDefault(typeOf(extension));
    }

    // The error code is not examined: a folder that could not be made shows up as a failed write
    // below.
    std::error_code error;
    std::filesystem::create_directories(folders.dataHome + "/applications", error);
    std::filesystem::create_directories(folders.configHome, error);
    const std::string entryPath = folders.dataHome + "/applications/" + kDesktopEntryName;
    // The entry is written anew as a whole, so types from earlier runs must be collected first or
    // they would be lost.
    std::vector<std::string> entryTypes = EntryMimeTypes(entryPath);
    for (const auto* list : {&defaults, &added}) {
        for (const std::string& type : *list) {
            if (std::find(entryTypes.begin(), entryTypes.end(), type) == entryTypes.end())
                entryTypes.push_back(type);
        }
    }
    if (!ReplaceFileContents(entryPath,
                             DesktopEntryText(association.executable, association.icon, entryTypes))
             .ok())
        return Failure{kFailed};

    // The package is rewritten, and the database refresh requested, only when a new type was
    // added.
    if (ownTypes.size() != ownBefore) {
        std::filesystem::create_directories(folders.dataHome + "/mime/packages", error);
        if (!ReplaceFileContents(packagePath, MimePackageText(ownTypes)).ok())
            return Failure{kFailed};
        // The callback is optional and runs after the package is in place, as a refresh before
        // that would miss the new types.
        if (update)
            update(folders.dataHome + "/mime");
    }

    const std::string listPath = folders.configHome + "/mimeapps.list";
    // A list that exists but cannot be read must stop the run. Taken as empty, it would be
    // replaced by one holding nothing but this program's associations.
    if (Exists(listPath) && !ReadWholeFile(listPath).ok())
        return Failure{kFailed};
    const std::string list = ReadWholeFile(listPath).value_or("");
    if (!ReplaceFileContents(listPath,
                             UpdatedMimeAppsList(list, kDesktopEntryName, defaults, added))
             .ok())
        return Failure{kFailed};
    return Succeeded();
}

}  // namespace quodex
