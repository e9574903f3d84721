/*
 * Stands in for dialogs on a console: messages and questions are printed to the stream, and
 * questions are answered at once from answerYes_. The status-line variant adds a progress line on
 * standard error and erases it before printing a message, with shown_ telling whether there is one
 * to erase.
 */
#include "console_interaction.h"

#include <unistd.h>

namespace quodex::cli {

Answer ConsoleInteraction::ShowMessage(const std::string& text, MessageType,
                                       MessageButtons buttons) {
    ++messages_;
    if (buttons == MessageButtons::Ok) {
        std::fprintf(stream_, "message: %s\n", text.c_str());
        return Answer::Ok;
    }
    std::fprintf(stream_, "question: %s\n", text.c_str());
    if (buttons == MessageButtons::OkCancel || buttons == MessageButtons::OkCancelAll)
        return answerYes_ ? Answer::Ok : Answer::Cancel;
    return answerYes_ ? Answer::Yes : Answer::No;
}

std::optional<std::string> ConsoleInteraction::InputBox(const std::string& title,
                                                        const std::string& prompt,
                                                        const std::string&) {
    std::fprintf(stream_, "input: %s: %s\n", title.c_str(), prompt.c_str());
    return std::nullopt;
}

// Standard error is tested, whatever stream the messages use, because the status line is drawn
// there.
StatusLineConsole::StatusLineConsole(std::FILE* stream, bool answerYes)
    : ConsoleInteraction(stream, answerYes), terminal_(::isatty(STDERR_FILENO) == 1) {}

Answer StatusLineConsole::ShowMessage(const std::string& text, MessageType type,
                                      MessageButtons buttons) {
    EndProgress();
    return ConsoleInteraction::ShowMessage(text, type, buttons);
}

bool StatusLineConsole::ShowProgress(const std::string& status, long long, long long) {
    if (!terminal_)
        return false;
    std::string line;
    // A CR LF pair becomes one space and its LF is skipped; a CR or LF on its own is copied as it
    // is.
    for (std::size_t i = 0; i < status.size(); ++i) {
        const bool lineBreak = status[i] == '\r' && i + 1 < status.size() && status[i + 1] == '\n';
        line += lineBreak ? ' ' : status[i];
        i += lineBreak ? 1 : 0;
    }
    // The CR goes back to the first column and the escape sequence clears what a longer status
    // left behind.
    std::fprintf(stderr, "\r%s\033[K", line.c_str());
    std::fflush(stderr);
    shown_ = true;
    return false;
}

void StatusLineConsole::EndProgress() {
    if (shown_)
        std::fputs("\r\033[K", stderr);
    shown_ = false;
}

}  // namespace quodex::cli
