#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/user_interaction.h"

namespace quodex::testing {

// Answers the core's questions from a script and records every text it was shown, so a test
// can check exact wording. Unscripted messages get the first button (OK or Yes); unscripted
// input boxes are cancelled.
class ScriptedInteraction : public UserInteraction {
  public:
    struct Message {
        std::string text;
        MessageType type;
        MessageButtons buttons;
    };
    struct Progress {
        std::string status;
        long long position;
        long long maximum;
    };

    void QueueAnswer(Answer answer) { answers_.push_back(answer); }
    void QueueInput(std::optional<std::string> input) { inputs_.push_back(std::move(input)); }
    // The n-th ShowProgress call (counted from 1 since BeginProgress) reports a Cancel click.
    void CancelAtProgress(int n) { cancelAt_ = n; }
    // Unscripted questions get their negative answer (No, Cancel), as quodex-cli --answer no.
    void AnswerNoByDefault() { answerNo_ = true; }
    // Each message and input box takes this long to be answered, as a real user would.
    void AnswerAfter(std::chrono::milliseconds delay) { answerDelay_ = delay; }

    Answer ShowMessage(const std::string& text, MessageType type, MessageButtons buttons) override {
        messages.push_back({text, type, buttons});
        std::this_thread::sleep_for(answerDelay_);
        if (!answers_.empty()) {
            Answer a = answers_.front();
            answers_.pop_front();
            return a;
        }
        if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel)
            return answerNo_ ? Answer::No : Answer::Yes;
        return answerNo_ && buttons == MessageButtons::OkCancel ? Answer::Cancel : Answer::Ok;
    }

    std::optional<std::string> InputBox(const std::string& title, const std::string& prompt,
                                        const std::string& defaultText) override {
        inputBoxes.push_back(title + "|" + prompt + "|" + defaultText);
        std::this_thread::sleep_for(answerDelay_);
        if (inputs_.empty())
            return std::nullopt;
        auto r = inputs_.front();
        inputs_.pop_front();
        return r;
    }

    void BeginProgress(const std::string& title) override {
        progressTitles.push_back(title);
        progressShows_ = 0;
        progressOpen = true;
    }
    bool ShowProgress(const std::string& status, long long position, long long maximum) override {
        progress.push_back({status, position, maximum});
        return ++progressShows_ == cancelAt_;
    }
    void EndProgress() override { progressOpen = false; }

    // Texts of all messages shown so far, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& m : messages)
            out.push_back(m.text);
        return out;
    }
    void Clear() { messages.clear(); }

    std::vector<Message> messages;
    std::vector<std::string> inputBoxes;
    std::vector<std::string> progressTitles;
    std::vector<Progress> progress;
    bool progressOpen = false;

  private:
    std::deque<Answer> answers_;
    std::deque<std::optional<std::string>> inputs_;
    int cancelAt_ = -1;
    bool answerNo_ = false;
    std::chrono::milliseconds answerDelay_{0};
    int progressShows_ = 0;
};

}  // namespace quodex::testing
