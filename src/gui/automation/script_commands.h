#pragma once

#include <QObject>
#include <memory>
#include <optional>
#include <string>

#include "app/command_context.h"
#include "automation/quodex_object.h"

namespace quodex::gui {

class ScriptRunner;

// Tools > Script Macros: Create, Play, Edit, Play Multiples, Play Function and Play Last, with
// the run state they share (the last script and function, the folder the chooser opens in).
class ScriptCommands : public QObject {
    Q_OBJECT
  public:
    ScriptCommands(const CommandContext& context, ScriptServices services);
    ~ScriptCommands() override;
    void Install();

    void Create();
    void Play();
    void Edit();
    void PlayMultiples();
    void PlayFunction();
    void PlayLast();

    ScriptRunner& Runner() { return *runner_; }

  private:
    // The script the user chooses, starting in the remembered folder; remembers its folder.
    std::optional<std::string> ChooseScript();
    void RememberLast(const std::string& file, bool function);
    // Runs the script with the macro commands disabled for the time of the run.
    void RunFile(const std::string& file, const std::string& procedure, bool alwaysShow,
                 long long times = 1);

    CommandContext context_;
    std::unique_ptr<ScriptRunner> runner_;
    std::string dialogFolder_;
    std::string lastFile_;
    std::string lastFunction_;
    bool lastWasFunction_ = false;
};

}  // namespace quodex::gui
