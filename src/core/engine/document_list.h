#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/user_interaction.h"
#include "engine/document_record.h"

namespace quodex {

// The documents in tab order, and the settings every new document inherits. Records are
// shared: an automation object may keep one after its tab has closed.
class TQXFiles {
  public:
    explicit TQXFiles(UserInteraction& ui) : ui_(ui) {}

    std::string TempFolder;
    int BackBufferCount = 10;
    bool CROnly = false;
    LineEndsChoice LineEndSetting = LineEndsChoice::Auto;
    bool TrimTrailingSpaces = false;

    // A record for fileName, appended; nothing is opened yet.
    std::shared_ptr<TQXFile> AddFile(const std::string& fileName);
    // A new, empty, untitled document, appended.
    std::shared_ptr<TQXFile> AddNew();

    int Count() const { return static_cast<int>(documents_.size()); }
    std::shared_ptr<TQXFile> Get(int index) const {
        return documents_.at(static_cast<std::size_t>(index));
    }
    // Removes the entry; the caller has closed the document before.
    void Delete(int index);

  private:
    UserInteraction& ui_;
    std::vector<std::shared_ptr<TQXFile>> documents_;
};

}  // namespace quodex
