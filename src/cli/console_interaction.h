#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "app/user_interaction.h"

namespace quodex::cli {

// Shows the core's messages on a stream, one line each: "message: TEXT" for a message with an
// OK button, "question: TEXT" for one that asks; questions get the answer given on the command
// line. Input boxes are cancelled and progress is not shown.
class ConsoleInteraction : public UserInteraction {
  public:
    ConsoleInteraction(std::FILE* stream, bool answerYes)
        : stream_(stream), answerYes_(answerYes) {}

    Answer ShowMessage(const std::string& text, MessageType type, MessageButtons buttons) override;
    std::optional<std::string> InputBox(const std::string& title, const std::string& prompt,
                                        const std::string& defaultText) override;
    void BeginProgress(const std::string&) override {}
    bool ShowProgress(const std::string&, long long, long long) override { return false; }
    void EndProgress() override {}

    int MessageCount() const { return messages_; }

  private:
    std::FILE* stream_;
    bool answerYes_;
    int messages_ = 0;
};

// Messages as ConsoleInteraction shows them; the progress window becomes one status line on
// standard error, redrawn in place, and only for a person watching a terminal, so that
// redirected runs stay clean. Line breaks of a status become spaces.
class StatusLineConsole : public ConsoleInteraction {
  public:
    StatusLineConsole(std::FILE* stream, bool answerYes);

    // A message starts on a line of its own, not after the status line.
    Answer ShowMessage(const std::string& text, MessageType type, MessageButtons buttons) override;
    void BeginProgress(const std::string&) override {}
    bool ShowProgress(const std::string& status, long long, long long) override;
    void EndProgress() override;

  private:
    bool terminal_;
    bool shown_ = false;
};

}  // namespace quodex::cli
