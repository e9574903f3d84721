/*
 * Answers a script's questions about one document by passing each to the shared record, with no
 * copy of the state kept here. Reads convert the record's line numbers to double and its text to
 * strings of their own. Next and Last change which block is current, so Line, LineCount and Text
 * speak of the new block afterwards.
 */
#include "automation/file_object_model.h"

#include <cmath>
#include <utility>

#include "engine/document_record.h"

namespace quodex {

// The document must not be null: the methods use the pointer without testing it.
FileObjectModel::FileObjectModel(std::shared_ptr<TQXFile> document)
    : document_(std::move(document)) {}

std::string FileObjectModel::Filename() const {
    return document_->Filename();
}
bool FileObjectModel::IsSaved() const {
    return document_->IsSaved();
}
bool FileObjectModel::IsNewFile() const {
    return document_->IsNewFile();
}
bool FileObjectModel::IsChanged() const {
    return document_->IsChanged();
}
bool FileObjectModel::IsSmall() const {
    return document_->IsSmall();
}
bool FileObjectModel::EndOfFile() const {
    return document_->EndOfFile();
}
bool FileObjectModel::IsRemoteFileOpen() const {
    return document_->IsRemoteFileOpen();
}
bool FileObjectModel::IsTempOpen() const {
    return document_->IsTempOpen();
}
std::string FileObjectModel::TempFilename() const {
    return document_->TempFilename();
}
bool FileObjectModel::EditMode() const {
    return document_->EditMode();
}
double FileObjectModel::StartLine() const {
    return static_cast<double>(document_->StartLine().get());
}
double FileObjectModel::TotalLine() const {
    return static_cast<double>(document_->TotalLine().get());
}

Result<bool> FileObjectModel::Next() {
    TQXFile& doc = *document_;
    // A document whose pass ended (closed, or never opened) has no input to read on: the engine
    // would only tell the user so; the script hears it instead.
    if (!doc.IsNewFile() && !doc.InputOpen() && doc.BackDepth() == 0)
        return Failure{kMsgOpenFileFirst};
    return doc.Next(doc.LinesPerBlock());
}

// Last means the previous block here, not the final one.
bool FileObjectModel::Last() {
    return document_->Prior();
}

std::string FileObjectModel::Line(double index) const {
    const auto& lines = document_->Lines();
    if (!(index >= 0) || index >= static_cast<double>(lines.Count()))
        return std::string();
    return std::string(lines[static_cast<std::size_t>(std::floor(index))]);
}

double FileObjectModel::LineCount() const {
    return static_cast<double>(document_->Lines().Count());
}

std::string FileObjectModel::Text() const {
    return std::string(document_->Lines().Text());
}

void FileObjectModel::SetText(const std::string& text) {
    document_->EditableLines().Assign(text);
    document_->SetChanged(true);
}

}  // namespace quodex
