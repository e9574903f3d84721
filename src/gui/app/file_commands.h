#pragma once

#include <QObject>

#include "app/command_context.h"

namespace quodex::gui {

// The File menu: new, open, save, close and their variants, properties, new window, exit.
class FileCommands : public QObject {
    Q_OBJECT
  public:
    explicit FileCommands(const CommandContext& context);
    void Install();

    void SaveAll();
    void SaveSelection();
    void SaveAndClose();
    void Close();
    void CloseAll();
    void Properties();
    void NewWindow();

  private:
    CommandContext context_;
};

}  // namespace quodex::gui
