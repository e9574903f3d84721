/*
 * Prints, previews, exports and mails the current document. Printing and preview share one
 * EditorPrint and its printer, so page setup carries over to both, and Prepare must run before a
 * job to give it the current document's title. Export turns the editor's styled text into HTML or
 * RTF and writes it to a chosen file. Mailing builds a message first and hands it to the mail
 * sender only if that succeeded. Failures are shown to the user here, so menu handlers can ignore
 * results.
 */
#include "peripherals/print_commands.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/dialog_runner.h"
#include "app/documents.h"
#include "app/file_dialogs.h"
#include "app/path_names.h"
#include "app/program_folder.h"
#include "app/text_file.h"
#include "app/user_interaction.h"
#include "editor/editor_print.h"
#include "editor/editor_styles.h"
#include "editor/text_editor.h"
#include "engine/document_record.h"
#include "peripherals/mail_message.h"
#include "peripherals/mail_sender.h"
#include "peripherals/text_export.h"
#include "peripherals/text_print_preview.h"

namespace quodex::gui {

PrintCommands::PrintCommands(const CommandContext& context, MailSender& mail,
                             std::function<bool()> inColor)
    : QObject(&context.window),
      context_(context),
      mail_(mail),
      inColor_(std::move(inColor)),
      print_(std::make_unique<EditorPrint>()) {}

// Defined here, where EditorPrint is a complete type and print_ can delete it.
PrintCommands::~PrintCommands() = default;

void PrintCommands::Install() {
    CommandRegistry& c = context_.commands;
    const QString file = "&File";
    c.Register({cmd::kPrinterSetup, "Printer Setup...", {}, "Printer Setup", file},
               [this] { PrinterSetup(); });
    c.Register({cmd::kPrintPreview,
                "Print P&review",
                {},
                "Print Preview|Preview current document before printing",
                file},
               [this] { PrintPreview(); });
    c.Register({cmd::kPrint, "&Print", QKeySequence("Ctrl+P"), "Print Document", file},
               [this] { Print(); });
    const QString sendTo = "&File/Send &To";
    c.Register({cmd::kExportHtml, "&HTML...", {}, "Export as HTML", sendTo},
               [this] { Export(true); });
    c.Register({cmd::kExportRtf, "&RTF...", {}, "Export as Rich Text", sendTo},
               [this] { Export(false); });
    const QString mail = "&File/Send &To/E&mail recipient";
    c.Register({cmd::kEmailText, "As &Text", {}, "Email as Text", mail}, [this] { Email(true); });
    c.Register({cmd::kEmailAttachment, "As &Attachment", {}, "Email as Attachment", mail},
               [this] { Email(false); });
}

// No open document is treated like a new one: the title is then built from an empty file name.
std::string PrintCommands::Title() const {
    const auto& doc = context_.documents.Current();
    return DocumentTitle(!doc || doc->IsNewFile(), doc ? doc->Filename() : std::string());
}

// Repeated for each job, since the current document or its name may have changed since the last
// one.
void PrintCommands::Prepare() {
    print_->SetTitle(QString::fromStdString(Title()));
}

void PrintCommands::PrinterSetup() {
    QPageSetupDialog dialog(&print_->Printer(), &context_.window);
    context_.dialogs.Run(dialog);
}

// The callback ignores the printer it is handed and draws through print_, which owns the same
// printer the preview was given. Printing from the preview goes through Print(), with its dialog
// and page choice.
void PrintCommands::PrintPreview() {
    Prepare();
    TextPrintPreview preview(
        print_->Printer(), [this](QPrinter*) { print_->Print(context_.editor, inColor_()); },
        [this] { Print(); }, &context_.window);
    preview.setObjectName("TfPrintPre");
    context_.dialogs.Run(preview);
}

bool PrintCommands::Print() {
    Prepare();
    TextEditor& editor = context_.editor;
    QPrinter& printer = print_->Printer();
    // With an estimate of 40 pages the dialog accepts up to 40 + 40 / 20 + 1 = 43 but proposes 1
    // to 40. For 10 pages the integer division gives 0, so the limit is 11.
    const int pages = print_->EstimatePages(editor);
    QPrintDialog dialog(&printer, &context_.window);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection);
    // The count is an estimate: the last pages stay within reach.
    dialog.setMinMax(1, pages + pages / 20 + 1);
    dialog.setFromTo(1, pages);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    if (!context_.dialogs.Run(dialog))
        return false;
    printer.setCopyCount(dialog.printer()->copyCount());
    // -1 for both means no line range, so the whole text is printed. This also holds when
    // Selection was chosen but nothing is selected.
    int first = -1;
    int last = -1;
    if (dialog.printRange() == QAbstractPrintDialog::Selection && editor.hasSelectedText()) {
        int lineFrom = 0, indexFrom = 0, lineTo = 0, indexTo = 0;
        editor.getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        first = lineFrom;
        last = lineTo;
    }
    // For QPrinter 0, 0 means no page range. The dialog's proposed range came from the estimate
    // and must not cut short a job of all pages or of a selection.
    if (dialog.printRange() != QAbstractPrintDialog::PageRange)
        printer.setFromTo(0, 0);
    const bool printed = print_->Print(editor, inColor_(), first, last);
    // The job goes back to one copy and all of the text.
    printer.setCopyCount(1);
    printer.setFromTo(0, 0);
    if (!printed)
        ShowError(context_.ui,
                  "The document could not be printed on " + printer.printerName().toStdString());
    return printed;
}

// Prints without asking. Copies and page range are set first because the printer is shared and may
// still hold values from an earlier dialog.
bool PrintCommands::PrintAll() {
    Prepare();
    QPrinter& printer = print_->Printer();
    printer.setCopyCount(1);
    printer.setFromTo(0, 0);
    const bool printed = print_->Print(context_.editor, inColor_());
    if (!printed)
        ShowError(context_.ui,
                  "The document could not be printed on " + printer.printerName().toStdString());
    return printed;
}

// A document with a file proposes a name derived from it; a new one, or none, proposes an empty
// name. The editor is read only after a target is chosen, so cancelling costs nothing.
void PrintCommands::Export(bool html) {
    const FileDialogKind kind =
        html ? FileDialogKind{"Export HTML",
                              {"HTML Document (*.htm *.html)", "All Files (*)"},
                              "htm"}
             : FileDialogKind{"Export RTF", {"Rich Text Format (*.rtf)", "All Files (*)"}, "rtf"};
    const auto& doc = context_.documents.Current();
    const bool hasFile = doc && !doc->IsNewFile();
    const std::string start =
        hasFile ? ExportFileName(doc->Filename(), kind.extension.toStdString()) : std::string();
    const std::optional<std::string> target = context_.fileDialogs.SaveFileOf(kind, start);
    if (!target)
        return;
    const std::vector<StyledRun> runs = StyledRunsOf(context_.editor);
    const std::string text = html ? ExportHtml(runs, Title()) : ExportRtf(runs, Title());
    if (Status written = ReplaceFileContents(*target, text); !written)
        ShowError(context_.ui, written.error());
}

// As text, the message carries the editor's present contents, including edits not yet saved. As an
// attachment, it is given only the file name and an empty text. The same prefix introduces an
// error in building the message and one from the mail program.
void PrintCommands::Email(bool asText) {
    const std::string failed = asText ? "Unable to email text:" : "Unable to email attachment:";
    const auto& doc = context_.documents.Current();
    Result<MailMessage> message =
        DocumentMessage(asText, !doc || doc->IsNewFile(), doc ? doc->Filename() : std::string(),
                        asText ? context_.editor.JoinedBytes() : std::string());
    if (!message) {
        ShowError(context_.ui, failed + message.error());
        return;
    }
    mail_.Send(message.value(), failed);
}

}  // namespace quodex::gui
