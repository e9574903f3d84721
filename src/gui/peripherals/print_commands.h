#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "app/command_context.h"

class QPrinter;

namespace quodex::gui {

class EditorPrint;
class MailSender;

// File > "Printer Setup...", "Print P&review" and "&Print" of the editor's text under the
// document's title; "Send &To" > "&HTML..." and "&RTF..." exports; and "E&mail recipient" >
// "As &Text" and "As &Attachment", which hand a message to the desktop's mail program.
class PrintCommands : public QObject {
    Q_OBJECT
  public:
    // inColor tells whether a highlighter colours the current document.
    PrintCommands(const CommandContext& context, MailSender& mail, std::function<bool()> inColor);
    ~PrintCommands() override;
    void Install();

    MailSender& Mail() { return mail_; }

    void PrinterSetup();
    void PrintPreview();
    // The print dialog, then the pages, copies or selection it asks for; false when cancelled.
    bool Print();
    // All pages, one copy, on the chosen printer, without the dialog (the " /p " start).
    bool PrintAll();
    void Export(bool html);
    void Email(bool asText);

    EditorPrint& Job() { return *print_; }

  private:
    // The job takes the editor's text and font, and the document's title.
    void Prepare();
    std::string Title() const;

    CommandContext context_;
    MailSender& mail_;
    std::function<bool()> inColor_;
    std::unique_ptr<EditorPrint> print_;
};

}  // namespace quodex::gui
