#pragma once

#include <QObject>
#include <string>

#include "app/command_context.h"

namespace quodex {
struct SkippedEntry;
}

namespace quodex::gui {

class TdFileList;

// "Extended Find & Replace" of the Search menu: the dialog, the walk over the files, and the
// "File List" results window in the tools panel, which lists after the places found every folder
// or file the walk could not read. The last folder, file types and texts are remembered for the
// session.
class FileSearchCommands : public QObject {
    Q_OBJECT
  public:
    explicit FileSearchCommands(const CommandContext& context);
    void Install();
    void ExtendedFindReplace();

    // The results window; made on first use and kept for the session.
    TdFileList& Results();

  private:
    void OpenResult(const std::string& file, long long line);
    // A folder or file the walk could not read, listed after the places found.
    static void AddSkipped(TdFileList& results, const SkippedEntry& entry);

    CommandContext context_;
    TdFileList* results_ = nullptr;
    std::string lastFolder_;
    std::string lastFileTypes_;
    std::string lastFind_;
    std::string lastReplace_;
};

}  // namespace quodex::gui
