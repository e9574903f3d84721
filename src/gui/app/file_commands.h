#pragma once

#include <QObject>

namespace quodex::gui {

class TfQXEdit;

// The File menu: new, open, save, close and their variants, properties, new window, exit.
class FileCommands : public QObject {
    Q_OBJECT
  public:
    explicit FileCommands(TfQXEdit& window);
    void Install();

    void SaveAll();
    void SaveSelection();
    void SaveAndClose();
    void Close();
    void CloseAll();
    void Properties();
    void NewWindow();

  private:
    TfQXEdit& window_;
};

}  // namespace quodex::gui
