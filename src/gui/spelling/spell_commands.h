#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "app/command_context.h"
#include "spelling/spell_check_dialog.h"
#include "spelling/spell_settings.h"

class QUrl;

namespace quodex {
class SpellChecker;
class SpellSession;
}  // namespace quodex

namespace quodex::gui {

// Tools > "&Spell Check" (F7): the current block, or the selection, checked a word at a time
// in the "Spell Check" window, which stays on top while the editor stays usable. The checker
// and its options ("spell.ini", the dictionary) are read at the first check and kept for the run.
class SpellCommands : public QObject {
    Q_OBJECT
  public:
    explicit SpellCommands(const CommandContext& context);
    ~SpellCommands() override;
    void Install();

    void SpellCheck();
    void ShowOptions();
    void SetUrlOpener(std::function<void(const QUrl&)> opener) { openUrl_ = std::move(opener); }
    SpellCheckDialog* Dialog() const { return dialog_; }
    bool Checking() const { return session_ != nullptr; }

  private:
    bool Prepare();
    void OnAnswer(SpellCheckDialog::Choice choice);
    void AskNext();
    void Finish();
    std::string SpellIni() const;
    std::string UserWords() const;

    CommandContext context_;
    std::function<void(const QUrl&)> openUrl_;
    SpellOptions options_;
    std::unique_ptr<SpellChecker> checker_;
    std::unique_ptr<SpellSession> session_;
    // Where the checked text starts in the editor (the selection's start, or 0).
    long base_ = 0;
    QPointer<SpellCheckDialog> dialog_;
};

}  // namespace quodex::gui
