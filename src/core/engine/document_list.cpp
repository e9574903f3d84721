/*
 * Appends and removes shared document records; each takes the list's settings as they stand when
 * it is added.
 */
#include "engine/document_list.h"

namespace quodex {

std::shared_ptr<TQXFile> TQXFiles::AddFile(const std::string& fileName) {
    auto record = std::make_shared<TQXFile>(
        ui_,
        DocumentSettings{TempFolder, BackBufferCount, CROnly, LineEndSetting, TrimTrailingSpaces},
        fileName);
    documents_.push_back(record);
    return record;
}

std::shared_ptr<TQXFile> TQXFiles::AddNew() {
    auto record = AddFile(std::string());
    record->OpenNew();
    return record;
}

void TQXFiles::Delete(int index) {
    // index must lie in 0 to Count() - 1; later documents move down one place.
    documents_.erase(documents_.begin() + index);
}

}  // namespace quodex
