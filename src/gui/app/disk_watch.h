#pragma once

#include <QObject>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>

#include "engine/document_record.h"
#include "engine/file_change.h"

class QWidget;

namespace quodex {
class UserInteraction;
}

namespace quodex::gui {

class ChangedOnDiskBar;
class Documents;

inline constexpr const char* kChangedOnDiskText = " changed on disk.";
inline constexpr const char* kUnsavedChangesText = " Your changes here are not saved.";
inline constexpr const char* kGoneText = " was deleted or moved.";
inline constexpr const char* kDiscardAndReloadText = "Discard your changes and reload?";

// Notices when the files of the open documents change under them: every two seconds while the
// window is shown, and when it is activated again. A file that only grew (a log being written)
// is left alone; any other change, and a file deleted or moved away, is told on the bar above
// the editor while its document is current, with "Reload" (the file opened again at the same
// file line, in the same mode) and "Ignore" (until the file changes again).
class DiskWatch : public QObject {
    Q_OBJECT
  public:
    DiskWatch(Documents& documents, ChangedOnDiskBar& bar, UserInteraction& ui, QWidget& window);

    // Looks at every document's file now.
    void CheckNow();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Watched {
        std::weak_ptr<TQXFile> doc;
        TQXFile::InputSource input;
        FileTail tail;
        FileChange change = FileChange::None;
        std::optional<FileIdentity> ignoredAt;  // the file as it was when the user ignored it
        bool ignoredGone = false;
    };
    // The entry of doc for the file as it is open now (a new one after a reopening).
    Watched* Entry(const std::shared_ptr<TQXFile>& doc);
    void ShowCurrent();
    void Reload();
    void Ignore();

    Documents& documents_;
    ChangedOnDiskBar& bar_;
    UserInteraction& ui_;
    QWidget& window_;
    std::map<const TQXFile*, Watched> watched_;
    QTimer timer_;
};

}  // namespace quodex::gui
