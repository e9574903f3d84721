#pragma once

#include <QObject>

namespace quodex::gui {

class TfQXEdit;
class OptionsDialog;

// The "&Options..." command: the options window, then the new settings applied to the editor
// and the "Additional Help" menu.
class OptionsCommands : public QObject {
    Q_OBJECT
  public:
    explicit OptionsCommands(TfQXEdit& window);
    void Install();
    void ShowOptions();

  private:
    TfQXEdit& window_;
};

}  // namespace quodex::gui
