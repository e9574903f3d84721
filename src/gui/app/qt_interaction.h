#pragma once

#include <memory>

#include "app/user_interaction.h"

class QWidget;

namespace quodex::gui {

class TdlgProcess;

// The core's messages, questions, input boxes and progress as real dialogs.
class QtInteraction : public UserInteraction {
  public:
    QtInteraction();
    ~QtInteraction() override;
    void SetParent(QWidget* parent) { parent_ = parent; }

    Answer ShowMessage(const std::string& text, MessageType type, MessageButtons buttons) override;
    std::optional<std::string> InputBox(const std::string& title, const std::string& prompt,
                                        const std::string& defaultText) override;
    void BeginProgress(const std::string& title) override;
    bool ShowProgress(const std::string& status, long long position, long long maximum) override;
    void EndProgress() override;
    // The progress window once made (by the first BeginProgress).
    TdlgProcess* ProgressWindow() const { return progress_.get(); }

  private:
    QWidget* parent_ = nullptr;
    std::unique_ptr<TdlgProcess> progress_;
};

}  // namespace quodex::gui
