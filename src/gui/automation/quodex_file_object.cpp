/*
 * Gives a script one open document by passing its calls to a FileObjectModel. For the current
 * document the editor may hold newer text than the record, so members that depend on the text call
 * Sync first. Those that change the text or move to another block tell Documents afterwards.
 */
#include "automation/quodex_file_object.h"

#include "app/documents.h"
#include "automation/script_engine.h"

namespace quodex::gui {

TQuodexFile::TQuodexFile(std::shared_ptr<TQXFile> document, Documents& documents,
                         ScriptEngine& engine)
    : model_(std::move(document)), documents_(documents), engine_(engine) {}

// Asked afresh on each call, since a script may switch documents while it keeps this object.
bool TQuodexFile::IsCurrent() const {
    return documents_.Current() == model_.Document();
}

void TQuodexFile::Sync() const {
    if (IsCurrent())
        documents_.SyncDocumentText();
}

QString TQuodexFile::Filename() const {
    return QString::fromStdString(model_.Filename());
}

bool TQuodexFile::IsChanged() const {
    Sync();
    return model_.IsChanged();
}

QString TQuodexFile::TempFilename() const {
    return QString::fromStdString(model_.TempFilename());
}

double TQuodexFile::LineCount() const {
    Sync();
    return model_.LineCount();
}

QString TQuodexFile::Text() const {
    Sync();
    return QString::fromStdString(model_.Text());
}

void TQuodexFile::SetText(const QString& text) {
    Sync();
    model_.SetText(text.toStdString());
    // Without this the editor would keep the old text, and the next Sync would write it back over
    // the new one.
    if (IsCurrent())
        documents_.ShowDocument();
}

bool TQuodexFile::Next() {
    Sync();
    const Result<bool> moved = model_.Next();
    if (!moved.ok()) {
        engine_.Raise(moved.error());
        return false;
    }
    // Only marked, not redrawn: the block is loaded when something needs the editor, so a loop
    // over many blocks need not draw each.
    if (IsCurrent())
        documents_.MarkShownBlockStale();
    return moved.value();
}

bool TQuodexFile::Last() {
    Sync();
    const bool moved = model_.Last();
    if (moved && IsCurrent())
        documents_.MarkShownBlockStale();
    return moved;
}

QString TQuodexFile::Line(double index) const {
    Sync();
    return QString::fromStdString(model_.Line(index));
}

QString TQuodexFile::LineText(double, const QVariant&) const {
    return QString();
}

}  // namespace quodex::gui
