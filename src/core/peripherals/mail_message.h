#pragma once

#include <string>
#include <vector>

#include "common/result.h"

namespace quodex {

// What is handed to the desktop's mail program: nothing is sent without the user, who adds
// the recipients in its compose window.
struct MailMessage {
    std::string subject;
    std::string body;
    std::string attachment;
};

// The document as a message: the text as the body (asText), or its file as last saved
// attached. The subject is the file's name, or "Untitled". A message with neither body nor
// attachment fails with the text the user is shown after "Unable to email ...:".
Result<MailMessage> DocumentMessage(bool asText, bool isNew, const std::string& fileName,
                                    const std::string& text);

// Bodies above this go as an attached copy: a command line cannot carry them whole.
inline constexpr std::size_t kMailBodyLimit = 128 * 1024;

// The arguments of "xdg-email" for the message, each one argument (never through a shell).
// bodyCopy is where an over-long body was written, to go as an attachment; empty otherwise.
std::vector<std::string> XdgEmailArguments(const MailMessage& message, const std::string& bodyCopy);

}  // namespace quodex
