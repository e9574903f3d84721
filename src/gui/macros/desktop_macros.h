#pragma once

#include <QObject>
#include <string>

#include "app/command_context.h"

namespace quodex::gui {

// Tools > "Window Macros": every mouse and keyboard event of the desktop recorded with its
// timing and played back later, kept in ".wmc" files. The recorder is the program's one
// DesktopJournal; the current macro file and whether it counts as saved are this window's own.
class DesktopMacros : public QObject {
    Q_OBJECT
  public:
    explicit DesktopMacros(const CommandContext& context);
    void Install();

    void Record();
    void Stop();
    void Play();
    void Open();
    void Save();

    // Empty until a macro is recorded, opened or saved.
    const std::string& CurrentFile() const { return file_; }
    bool Saved() const { return saved_; }

  signals:
    // A playback started here ended, at its end or by Escape.
    void playbackFinished();

  private:
    void Enable(const char* id, bool enabled);
    void UseTemporaryFileWhenNone();
    void PlayCurrentFile();

    CommandContext context_;
    std::string file_;
    bool saved_ = false;
};

}  // namespace quodex::gui
