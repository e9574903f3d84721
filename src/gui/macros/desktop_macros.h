#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "app/command_context.h"

class QAction;

namespace quodex::gui {

// Tools > "Window Macros": every mouse and keyboard event of the desktop recorded with its
// timing and played back later, kept in ".wmc" files. The recorder is the program's one
// DesktopJournal; the current macro file and whether it counts as saved are this window's own.
class DesktopMacros : public QObject {
    Q_OBJECT
  public:
    // The window's commands, found by id once they exist.
    using CommandOf = std::function<QAction*(const char* id)>;

    // The main window's: its commands are registered by Install.
    explicit DesktopMacros(const CommandContext& context);
    // Another window's (the hex window): it makes the five commands itself, with the ids of
    // the main window's, and connects them to the members below.
    DesktopMacros(UserInteraction& ui, FileDialogs& fileDialogs, std::string dialogFolder,
                  CommandOf commandOf, QObject* parent);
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

    UserInteraction& ui_;
    FileDialogs& fileDialogs_;
    std::string dialogFolder_;
    CommandOf commandOf_;
    CommandRegistry* commands_ = nullptr;
    std::string file_;
    bool saved_ = false;
};

}  // namespace quodex::gui
