#pragma once

#include <QObject>

#include "app/command_context.h"

namespace quodex::gui {

class KeystrokeMacros;
class RepositoryWindow;

// Tools > "Macro Repository": keystroke macros kept in catalogs under the program folder's
// "macros", captured from the recorder under a name and played once or once per line with a
// click.
class MacroCatalog : public QObject {
    Q_OBJECT
  public:
    MacroCatalog(const CommandContext& context, KeystrokeMacros& recorder);
    void Install();

    void Show();
    void PlayOnce();
    void PlayPerLine();
    void Capture();
    RepositoryWindow& Window() { return *window_; }

  private:
    void Play(bool perLine);

    CommandContext context_;
    KeystrokeMacros& recorder_;
    RepositoryWindow* window_;
};

}  // namespace quodex::gui
