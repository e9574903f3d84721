#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quodex {

// The desktop entry's file name, and what mimeapps.list names the program by.
inline constexpr char kDesktopEntryName[] = "quodex.desktop";

// An argument of a desktop entry's Exec key: always in double quotes, with the quote, the
// backquote, the dollar and the backslash escaped as the Desktop Entry rules ask; then every
// backslash doubled and % written %%, as a string value of the file must be.
std::string ExecArgument(const std::string& argument);

// The desktop entry: the program opening a file (%f), with the actions "edit" (" /e ") and
// "print" (" /p "), its icon and the MIME types it takes.
std::string DesktopEntryText(const std::string& executable, const std::string& icon,
                             const std::vector<std::string>& mimeTypes);

// The MIME type the shared MIME database gives the extension (".csv") in the globs2 files of
// the data folders; nothing when none does.
std::optional<std::string> KnownMimeType(const std::string& extension,
                                         const std::vector<std::string>& dataDirs);
// The type of our own for an extension nothing knows: "application/x-quodex-<ext>".
std::string OwnMimeType(const std::string& extension);

// The program's MIME package ("mime/packages/quodex.xml") declaring its own types, each by its
// extension's glob.
std::string MimePackageText(const std::map<std::string, std::string>& extensionOfType);
// The own types a package written by MimePackageText declares, with their extensions.
std::map<std::string, std::string> MimePackageTypes(const std::string& text);

// mimeapps.list with entry as the default application of defaults and added for added, every
// other line kept as it was.
std::string UpdatedMimeAppsList(const std::string& text, const std::string& entry,
                                const std::vector<std::string>& defaults,
                                const std::vector<std::string>& added);

}  // namespace quodex
