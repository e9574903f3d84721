#pragma once

#include <QObject>

#include "app/command_context.h"

namespace quodex::gui {

// The File menu's "FTP Open...", "FTP Save" and "FTP Save As...", and the remote save a Save of
// a document from a server turns into.
class FtpCommands : public QObject {
    Q_OBJECT
  public:
    explicit FtpCommands(const CommandContext& context);
    void Install();

    void FtpOpen();
    void FtpSave();
    void FtpSaveAs();

  private:
    bool Passive() const;

    CommandContext context_;
};

}  // namespace quodex::gui
