#pragma once

#include <QObject>
#include <string>

#include "app/command_context.h"
#include "common/result.h"

class QAction;
class QsciMacro;

namespace quodex::gui {

// Tools > "Keystroke &Marcos": the keystrokes and editing commands typed in the editor,
// recorded and played back once or once per line, kept in ".emc" files. One recorder for the
// window, holding at most one macro; each playback, and a whole Play per line, is one undo step.
class KeystrokeMacros : public QObject {
    Q_OBJECT
  public:
    explicit KeystrokeMacros(const CommandContext& context);
    ~KeystrokeMacros() override;
    void Install();

    void Record();
    void Stop();
    void Play();
    void PlayPerLine();
    void Open();
    void Save();
    // Without a dialog, for scripts: OpenFile loads path when it exists, and enables playback
    // either way; a file that is not a macro fails with its path, and nothing is loaded.
    Status OpenFile(const std::string& path);
    Status SaveFile(const std::string& path);

  private:
    void SetRecording(bool recording);
    void EnablePlayback(bool enabled);
    Status Load(const std::string& path);

    CommandContext context_;
    QsciMacro* macro_;
    bool recording_ = false;
};

}  // namespace quodex::gui
