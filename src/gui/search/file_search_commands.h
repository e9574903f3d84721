#pragma once

#include <QObject>
#include <functional>
#include <string>

namespace quodex {
struct SkippedEntry;
}

namespace quodex::gui {

class TdFileList;
class TdFindReplace;
class TfQXEdit;

// "Extended Find & Replace" of the Search menu: the dialog, the walk over the files, and the
// "File List" results window in the tools panel, which lists after the places found every folder
// or file the walk could not read. The last folder, file types and texts are remembered for the
// session.
class FileSearchCommands : public QObject {
    Q_OBJECT
  public:
    // Shows the dialog (already filled) and answers whether it closed with OK.
    using DialogStep = std::function<bool(TdFindReplace&)>;

    explicit FileSearchCommands(TfQXEdit& window);
    void Install();
    void ExtendedFindReplace();

    // Tests answer the dialog instead of a modal loop.
    void SetDialogStep(DialogStep step) { dialogStep_ = std::move(step); }
    // The results window; made on first use and kept for the session.
    TdFileList& Results();

  private:
    void OpenResult(const std::string& file, long long line);
    // A folder or file the walk could not read, listed after the places found.
    static void AddSkipped(TdFileList& results, const SkippedEntry& entry);

    TfQXEdit& window_;
    DialogStep dialogStep_;
    TdFileList* results_ = nullptr;
    std::string lastFolder_;
    std::string lastFileTypes_;
    std::string lastFind_;
    std::string lastReplace_;
};

}  // namespace quodex::gui
