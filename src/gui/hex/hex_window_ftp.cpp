// The hex window's FTP commands: the transfer dialog for this window's file, and the upload to
// the server the file came from or went to.
#include "app/dialog_runner.h"
#include "app/progress_throttle.h"
#include "app/user_interaction.h"
#include "app/wait_cursor.h"
#include "hex/hex_window.h"
#include "options/options_holder.h"
#include "remote/curl_ftp_client.h"
#include "remote/ftp_dialog.h"
#include "remote/remote_save.h"

namespace quodex::gui {

void HexWindow::FtpOpen() {
    if (!services_.settings)
        return NotAvailable("FTP Open");
    TdFTPso dialog(this, FtpDialogMode::Open, ui_, services_.settings->ProgramFolder(), {},
                   TdFTPso::PassiveSetting(*services_.settings));
    if (!dialogs_.Run(dialog) || !dialog.Transferred())
        return;
    if (!ConfirmYesNo(ui_, kOpenDownloadedText))
        return;
    // The origin is recorded after OpenFile has succeeded, so a failed or refused open does not
    // tie the window to a server file it is not showing.
    if (OpenFile(dialog.Transferred()->localFile, true))
        remote_ = dialog.Origin();
}

void HexWindow::FtpSaveAs() {
    if (!services_.settings)
        return NotAvailable("FTP Save As");
    // The transfer sends a file from disk by its name, so data that was never stored under one
    // stops here.
    if (newData_ || fileName_.empty()) {
        Inform(ui_, kNoFileToSendText);
        return;
    }
    TdFTPso dialog(this, FtpDialogMode::Save, ui_, services_.settings->ProgramFolder(), fileName_,
                   TdFTPso::PassiveSetting(*services_.settings));
    if (dialogs_.Run(dialog) && dialog.Transferred())
        remote_ = dialog.Origin();
}

void HexWindow::FtpSave() {
    if (!services_.settings)
        return NotAvailable("FTP Save");
    if (!remote_) {
        Inform(ui_, kNotOpenedRemotelyText);
        return;
    }
    // A copy rather than a reference: SaveData runs before the upload, and the origin is put back
    // from this copy afterwards, whatever the save did to remote_.
    const TRemoteFile origin = *remote_;
    if (!ConfirmYesNo(ui_, ConfirmRemoteSaveText(origin)))
        return;
    // The upload reads fileName_ from disk, so the window's changes have to be written first. When
    // saving fails nothing is sent, as the server would otherwise get the older contents.
    if (!SaveData())
        return;
    remote_ = origin;
    CurlFtpClient client;
    ProgressThrottle progress(ui_);
    WaitCursor wait;
    UploadToOrigin(client, origin, TdFTPso::PassiveSetting(*services_.settings), fileName_, ui_,
                   progress);
}

}  // namespace quodex::gui
