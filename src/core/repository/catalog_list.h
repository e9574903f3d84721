#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/result.h"

namespace quodex {

// The list file of a catalog folder.
inline constexpr char kCatalogListName[] = "cats.lst";

// A catalog's "cats.lst": lines "file name=display name", split at the first "=", so a display
// name may hold "=" itself. Lines of any other form are kept as they are when the list is
// written back.
class CatalogList {
  public:
    // The list of catalogFolder; empty when the folder has none.
    static Result<CatalogList> Read(const std::string& catalogFolder);

    // The display name of fileName; empty when the list has none (the file name is shown).
    std::string DisplayNameOf(const std::string& fileName) const;
    void Append(const std::string& fileName, const std::string& displayName);
    // Sets the display name of the first line for fileName, appending a line when there is none.
    void Set(const std::string& fileName, const std::string& displayName);
    // Removes every line for fileName; true when there was one.
    bool Remove(const std::string& fileName);

    Status Write(const std::string& catalogFolder) const;

  private:
    // The line's file name, or nothing when the line has no "=".
    static std::optional<std::string> FileNameOf(const std::string& line);

    std::vector<std::string> lines_;
};

}  // namespace quodex
