/*
 * Registers three FTP commands under the File menu and carries each one out for the current
 * document. FtpOpen and FtpSaveAs run the TdFTPso dialog and go on only if it reports a transfer;
 * FtpSave needs no such dialog and sends the file back with a curl client. What links them is the
 * remote origin stored on the document: the first two set it, and FtpSave depends on it.
 */
#include "remote/ftp_commands.h"

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/dialog_runner.h"
#include "app/documents.h"
#include "app/wait_cursor.h"
#include "options/options_holder.h"
#include "remote/curl_ftp_client.h"
#include "remote/ftp_dialog.h"
#include "remote/remote_save.h"

namespace quodex::gui {
FtpCommands::FtpCommands(const CommandContext& context)
    : QObject(&context.window), context_(context) {
    setObjectName("ftpCommands");
}

void FtpCommands::Install() {
    context_.commands.Register(
        {cmd::kFtpOpen, "FTP Open...", {}, "Open a file from an FTP server", "&File"},
        [this] { FtpOpen(); });
    context_.commands.Register(
        {cmd::kFtpSave, "FTP Save", {}, "Save the file to the FTP server it came from", "&File"},
        [this] { FtpSave(); });
    context_.commands.Register(
        {cmd::kFtpSaveAs, "FTP Save As...", {}, "Save the file to an FTP server", "&File"},
        [this] { FtpSaveAs(); });
    // Lets Documents start the same upload without knowing this class.
    context_.documents.SetRemoteSaver([this] { FtpSave(); });
}

bool FtpCommands::Passive() const {
    return TdFTPso::PassiveSetting(context_.options);
}

void FtpCommands::FtpOpen() {
    TdFTPso dialog(&context_.window, FtpDialogMode::Open, context_.ui,
                   context_.options.ProgramFolder(), {}, Passive());
    if (!context_.dialogs.Run(dialog) || !dialog.Transferred())
        return;
    // The transfer has ended by now, so a No only keeps the file from being opened.
    if (!ConfirmYesNo(context_.ui, kOpenDownloadedText))
        return;
    if (!context_.documents.OpenDocument(dialog.Transferred()->localFile, true))
        return;
    // Set after opening, because only then is the downloaded file the current document.
    if (const auto& doc = context_.documents.Current())
        doc->SetRemoteOrigin(dialog.Origin());
    context_.documents.UpdateActions();
}

void FtpCommands::FtpSaveAs() {
    const auto doc = context_.documents.Current();
    if (!doc)
        return;
    // The dialog is given a file name to send, so a document that has none yet is turned away.
    if (doc->IsNewFile() || doc->Filename().empty()) {
        Inform(context_.ui, kNoFileToSendText);
        return;
    }
    TdFTPso dialog(&context_.window, FtpDialogMode::Save, context_.ui,
                   context_.options.ProgramFolder(), doc->Filename(), Passive());
    if (!context_.dialogs.Run(dialog) || !dialog.Transferred())
        return;
    doc->SetRemoteOrigin(dialog.Origin());
    context_.documents.UpdateActions();
}

void FtpCommands::FtpSave() {
    const auto doc = context_.documents.Current();
    if (!doc)
        return;
    if (!doc->IsRemoteFileOpen()) {
        Inform(context_.ui, kNotOpenedRemotelyText);
        return;
    }
    // Copied before the save, which drops the document's own link.
    const TRemoteFile origin = doc->RemoteFile();
    if (!ConfirmYesNo(context_.ui, ConfirmRemoteSaveText(origin)))
        return;
    // A failed save ends here, so an outdated local file is not uploaded.
    if (!context_.documents.SaveDocument(true, false, false))
        return;
    // The save reopened the file, which ends the link to the server; it stays all the same.
    doc->SetRemoteOrigin(origin);
    CurlFtpClient client;
    ProgressThrottle progress(context_.ui);
    WaitCursor wait;
    // Sends the local file just saved; the link was set again first, so it stays however the
    // upload ends.
    UploadToOrigin(client, origin, Passive(), doc->Filename(), context_.ui, progress);
}

}  // namespace quodex::gui
