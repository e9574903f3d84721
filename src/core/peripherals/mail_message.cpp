/*
 * Turns a document into a mail message and then into the argument list for xdg-email. An empty
 * message is refused before the stock note is filled in, so the note cannot hide missing content.
 */
#include "peripherals/mail_message.h"

#include "app/path_names.h"

namespace quodex {

namespace {
constexpr char kAttachedNote[] = "Please see the attached file.";
}

Result<MailMessage> DocumentMessage(bool asText, bool isNew, const std::string& fileName,
                                    const std::string& text) {
    MailMessage message;
    message.subject = isNew || fileName.empty() ? "Untitled" : BaseName(fileName);
    if (asText)
        message.body = text;
    else if (!isNew)
        message.attachment = fileName;
    // Reached by empty text sent as the body, and by a new document sent as a file, since it has
    // no saved file to attach.
    if (message.body.empty() && message.attachment.empty())
        return Failure{
            "Unable to send email message.\n\nReason: Tried to send an empty message (no content "
            "or attachment)."};
    if (message.body.empty())
        message.body = kAttachedNote;
    return message;
}

std::vector<std::string> XdgEmailArguments(const MailMessage& message,
                                           const std::string& bodyCopy) {
    // With a body copy, the note takes the place of the long text, which then travels only as an
    // attachment.
    std::vector<std::string> arguments = {"--utf8", "--subject", message.subject, "--body",
                                          bodyCopy.empty() ? message.body : kAttachedNote};
    if (!bodyCopy.empty())
        arguments.insert(arguments.end(), {"--attach", bodyCopy});
    if (!message.attachment.empty())
        arguments.insert(arguments.end(), {"--attach", message.attachment});
    return arguments;
}

}  // namespace quodex
