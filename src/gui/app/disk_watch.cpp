/*
 * Checks the files of the open documents every two seconds and whenever the window is activated,
 * and shows a notice for the current document only. CheckNow refreshes the state of all documents,
 * ShowCurrent turns the current one's state into the bar's text, and Reload and Ignore answer its
 * buttons. They share watched_, which is keyed by document address and holds the input, the file's
 * tail and what the user chose to ignore.
 */
#include "app/disk_watch.h"

#include <QEvent>
#include <QWidget>

#include "app/changed_on_disk_bar.h"
#include "app/documents.h"
#include "app/path_names.h"
#include "app/user_interaction.h"

namespace quodex::gui {

namespace {

// The path alone is not enough: once the same path has a new identity, the recorded tail and
// ignore marks no longer apply.
bool SameInput(const TQXFile::InputSource& a, const TQXFile::InputSource& b) {
    return a.path == b.path && a.identity == b.identity;
}

}  // namespace

DiskWatch::DiskWatch(Documents& documents, ChangedOnDiskBar& bar, UserInteraction& ui,
                     QWidget& window)
    : QObject(&window), documents_(documents), bar_(bar), ui_(ui), window_(window) {
    setObjectName("diskWatch");
    timer_.setInterval(2000);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // A hidden or minimized window skips the timed check; its next activation checks at once.
        if (window_.isVisible() && !window_.isMinimized())
            CheckNow();
    });
    timer_.start();
    window_.installEventFilter(this);
    connect(&bar_, &ChangedOnDiskBar::reloadClicked, this, &DiskWatch::Reload);
    connect(&bar_, &ChangedOnDiskBar::ignoreClicked, this, &DiskWatch::Ignore);
    // The file's end is taken as the document opens, to tell a log that grows from a rewrite.
    connect(&documents_, &Documents::documentEvent, this, [this] {
        // Called for its side effect of recording the document; the result is not needed.
        if (documents_.Current())
            Entry(documents_.Current());
        ShowCurrent();
    });
}

bool DiskWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::WindowActivate)
        CheckNow();
    // The activation is only observed, and the base class lets the event go on to the window.
    return QObject::eventFilter(watched, event);
}

// Finds the record of doc, or makes a fresh one when there is none or its input has changed, which
// also forgets earlier ignores. Returns nullptr for a document without an input.
DiskWatch::Watched* DiskWatch::Entry(const std::shared_ptr<TQXFile>& doc) {
    const std::optional<TQXFile::InputSource> input = doc->Input();
    if (!input)
        return nullptr;
    auto found = watched_.find(doc.get());
    if (found != watched_.end() && SameInput(found->second.input, *input))
        return &found->second;
    Watched& entry = watched_[doc.get()];
    entry =
        Watched{doc,          *input, ReadFileTail(input->path, input->identity), FileChange::None,
                std::nullopt, false};
    return &entry;
}

void DiskWatch::CheckNow() {
    // Expired entries go first, because a new document may be allocated at the address of a freed
    // one and would find the old record.
    for (auto it = watched_.begin(); it != watched_.end();)
        it = it->second.doc.expired() ? watched_.erase(it) : std::next(it);
    TQXFiles& files = documents_.Files();
    for (int i = 0; i < files.Count(); ++i) {
        Watched* entry = Entry(files.Get(i));
        if (!entry)
            continue;
        FileChange change = CheckFileChange(entry->input.path, entry->input.identity, entry->tail);
        // Ignored: told again only when the file changes once more.
        if (change == FileChange::Changed && entry->ignoredAt &&
            IdentityOfPath(entry->input.path) == entry->ignoredAt)
            change = FileChange::None;
        // A missing file has no identity to compare, so ignoring it is kept as a flag.
        if (change == FileChange::Gone && entry->ignoredGone)
            change = FileChange::None;
        entry->change = change;
    }
    ShowCurrent();
}

void DiskWatch::ShowCurrent() {
    const std::shared_ptr<TQXFile>& doc = documents_.Current();
    auto found = doc ? watched_.find(doc.get()) : watched_.end();
    // An entry recorded for an earlier input says nothing about the present one, so it must match
    // before its state is shown.
    const bool current =
        found != watched_.end() && doc->Input() && SameInput(found->second.input, *doc->Input());
    const FileChange change = current ? found->second.change : FileChange::None;
    if (change != FileChange::Changed && change != FileChange::Gone) {
        bar_.hide();
        return;
    }
    const std::string name = BaseName(found->second.input.path);
    if (change == FileChange::Gone) {
        bar_.ShowNotice(QString::fromStdString(name + kGoneText), false);
        return;
    }
    // The record knows of an edit from the first keystroke on: no copy of the editor's text,
    // which this runs on every edit.
    bar_.ShowNotice(QString::fromStdString(name + kChangedOnDiskText +
                                           (doc->IsChanged() ? kUnsavedChangesText : "")),
                    true);
}

void DiskWatch::Reload() {
    // A copy of the pointer keeps the document alive while the question is open and the reload
    // runs.
    const std::shared_ptr<TQXFile> doc = documents_.Current();
    if (!doc)
        return;
    // The editor's text goes into the record before the record is asked about unsaved changes.
    documents_.SyncDocumentText();
    if (doc->IsChanged() && !ConfirmYesNo(ui_, kDiscardAndReloadText))
        return;
    // Hidden only after the question, so declining leaves the notice up.
    bar_.hide();
    documents_.ReloadCurrent();
    // If the document's input is still the one recorded, its entry still matches and the notice
    // comes back.
    ShowCurrent();
}

void DiskWatch::Ignore() {
    const std::shared_ptr<TQXFile>& doc = documents_.Current();
    auto found = doc ? watched_.find(doc.get()) : watched_.end();
    if (found != watched_.end()) {
        Watched& entry = found->second;
        if (entry.change == FileChange::Gone)
            entry.ignoredGone = true;
        else
            entry.ignoredAt = IdentityOfPath(entry.input.path);
        // Cleared at once, so that ShowCurrent does not bring the bar back before the next check.
        entry.change = FileChange::None;
    }
    bar_.hide();
}

}  // namespace quodex::gui
