#include "console_interaction.h"

namespace quodex::cli {

Answer ConsoleInteraction::ShowMessage(const std::string& text, MessageType,
                                       MessageButtons buttons) {
    ++messages_;
    if (buttons == MessageButtons::Ok) {
        std::fprintf(stream_, "message: %s\n", text.c_str());
        return Answer::Ok;
    }
    std::fprintf(stream_, "question: %s\n", text.c_str());
    if (buttons == MessageButtons::OkCancel)
        return answerYes_ ? Answer::Ok : Answer::Cancel;
    return answerYes_ ? Answer::Yes : Answer::No;
}

std::optional<std::string> ConsoleInteraction::InputBox(const std::string& title,
                                                        const std::string& prompt,
                                                        const std::string&) {
    std::fprintf(stream_, "input: %s: %s\n", title.c_str(), prompt.c_str());
    return std::nullopt;
}

}  // namespace quodex::cli
