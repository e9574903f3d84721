#pragma once

class QDialog;

namespace quodex::gui {

// Shows the commands' modal dialogs, an interface so that tests fill them in and answer them
// from a script instead of a modal loop.
class DialogRunner {
  public:
    virtual ~DialogRunner() = default;
    // Shows dialog, already filled, until it closes; true when it closed with OK.
    virtual bool Run(QDialog& dialog) = 0;
};

// The user answers: each dialog runs its own modal loop.
class ModalDialogRunner : public DialogRunner {
  public:
    bool Run(QDialog& dialog) override;
};

}  // namespace quodex::gui
