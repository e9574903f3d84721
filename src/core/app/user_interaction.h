#pragma once

#include <optional>
#include <string>

namespace quodex {

// Kinds and button sets of the program's message boxes.
enum class MessageType { Information, Confirmation, Warning, Error, Plain };
// OkCancelAll: OK, Cancel and "All" (answered All).
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, OkCancelAll };
enum class Answer { Ok, Cancel, Yes, No, All };

// The one way the core shows anything or asks the user anything. The GUI answers with real
// dialogs; tests answer from a script and record every text; quodex-cli prints and answers
// from its command line.
class UserInteraction {
  public:
    virtual ~UserInteraction() = default;

    // A modal message box; answers the button chosen.
    virtual Answer ShowMessage(const std::string& text, MessageType type,
                               MessageButtons buttons) = 0;

    // An input box; nullopt when the user cancelled.
    virtual std::optional<std::string> InputBox(const std::string& title, const std::string& prompt,
                                                const std::string& defaultText) = 0;

    // The progress window with its Cancel button. BeginProgress shows it (not modal),
    // ShowProgress redraws it and lets pending window events run; it answers true when the user
    // pressed Cancel since the window was shown. EndProgress hides it.
    virtual void BeginProgress(const std::string& title) = 0;
    virtual bool ShowProgress(const std::string& status, long long position, long long maximum) = 0;
    virtual void EndProgress() = 0;
};

// Shorthands for the common message forms.
inline void Inform(UserInteraction& ui, const std::string& text) {
    ui.ShowMessage(text, MessageType::Information, MessageButtons::Ok);
}
inline void ShowError(UserInteraction& ui, const std::string& text) {
    ui.ShowMessage(text, MessageType::Error, MessageButtons::Ok);
}
inline bool ConfirmYesNo(UserInteraction& ui, const std::string& text) {
    return ui.ShowMessage(text, MessageType::Confirmation, MessageButtons::YesNo) == Answer::Yes;
}

}  // namespace quodex
