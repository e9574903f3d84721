#pragma once

#include <QAction>
#include <QDialog>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "app/command_registry.h"
#include "app/dialog_runner.h"
#include "app/documents.h"
#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "options/options_holder.h"
#include "scripted_interaction.h"
#include "temp_dir.h"

namespace quodex::testing {

// Open and save dialogs answered from a script; an unscripted dialog is cancelled.
class ScriptedDialogs : public gui::FileDialogs {
  public:
    std::vector<std::string> OpenFiles(const std::string& folder) override {
        openFolders.push_back(folder);
        if (opens.empty())
            return {};
        auto chosen = opens.front();
        opens.pop_front();
        return chosen;
    }
    std::optional<std::string> SaveFile(const std::string&, const std::string& name) override {
        saveNames.push_back(name);
        if (saves.empty())
            return std::nullopt;
        auto chosen = saves.front();
        saves.pop_front();
        return chosen;
    }
    // A command's own dialogs: their titles are noted, then answered as the general ones.
    std::optional<std::string> OpenFileOf(const gui::FileDialogKind& kind,
                                          const std::string& folder) override {
        titles.push_back(kind.title.toStdString());
        return FileDialogs::OpenFileOf(kind, folder);
    }
    std::optional<std::string> SaveFileOf(const gui::FileDialogKind& kind,
                                          const std::string& folder) override {
        titles.push_back(kind.title.toStdString());
        return FileDialogs::SaveFileOf(kind, folder);
    }
    // Folder browsers: their titles are noted too; unscripted ones are cancelled.
    std::optional<std::string> ChooseFolder(const QString& title, const std::string&) override {
        titles.push_back(title.toStdString());
        if (folders.empty())
            return std::nullopt;
        auto chosen = folders.front();
        folders.pop_front();
        return chosen;
    }
    std::deque<std::optional<std::string>> folders;
    std::deque<std::vector<std::string>> opens;
    std::deque<std::optional<std::string>> saves;
    std::vector<std::string> titles;
    std::vector<std::string> openFolders;
    std::vector<std::string> saveNames;
};

// The commands' dialogs filled in and answered by a step per dialog class: the step sets the
// controls as the user would and answers OK (true) or Cancel (false). A step answers every
// dialog of its class until another step for that class replaces it; where steps for a class
// and for its base both match, the one set last answers. A dialog no step matches runs its own
// modal loop, for the tests that drive the real dialog.
class ScriptedDialogRunner : public gui::DialogRunner {
  public:
    template <class Dialog>
    void On(std::function<bool(Dialog&)> step) {
        const std::type_index type(typeid(Dialog));
        std::erase_if(steps_, [&](const Step& s) { return s.type == type; });
        steps_.push_back({type, [step = std::move(step)](QDialog& dialog) -> std::optional<bool> {
                              if (auto* d = dynamic_cast<Dialog*>(&dialog))
                                  return step(*d);
                              return std::nullopt;
                          }});
    }
    bool Run(QDialog& dialog) override;

  private:
    struct Step {
        std::type_index type;
        std::function<std::optional<bool>(QDialog&)> answer;
    };
    std::vector<Step> steps_;
};

// The real main window, assembled as the program assembles it, over a fresh program folder,
// with scripted file dialogs and dialog steps. settings runs on the configuration before the
// window is made.
class Harness {
  public:
    // ownHome: a fresh program folder of its own; without it, the one the test has set.
    explicit Harness(const std::function<void(Tfopts&)>& settings = {},
                     const std::string& commandLine = "quodex", bool ownHome = true);
    ~Harness();

    // "L1\r\nL2\r\n...Ln\r\n"
    static std::string Numbered(int count, int from = 1);
    std::string MakeFile(const std::string& name, const std::string& bytes);
    // Small files open whole; with blocks(n) every non-empty file opens in blocks of n lines.
    static std::function<void(Tfopts&)> Blocks(int lines);

    gui::TfQXEdit& Window() { return *window; }
    gui::Documents& Docs() { return window->Docs(); }
    gui::TextEditor& Editor() { return window->Editor(); }
    void Trigger(const char* id);
    std::string EditorText();
    // The shown block as the gutter numbers it: (first number, line count).
    std::pair<long long, int> ShownBlock();
    QString TabText(int index);
    QStringList MessageTexts() const;
    // What the results window holds ("<none>" before it was first made).
    QString ResultsText();
    // Types ASCII text at the caret as key presses.
    void Type(const char* text);
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::unique_ptr<ScopedProgramHome> home;
    TempDir dir;
    ScriptedInteraction ui;
    ScriptedDialogs dialogs;
    ScriptedDialogRunner dialogRunner;
    std::unique_ptr<Tfopts> options;
    std::unique_ptr<gui::TfQXEdit> window;
};

}  // namespace quodex::testing
