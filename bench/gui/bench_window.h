#pragma once

// What the window benchmarks share: their environment, a user who is never asked anything
// (messages go to standard error, questions are answered No), file dialogs that are always
// cancelled, the real main window, and the median of the timings.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/dialog_runner.h"
#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "app/user_interaction.h"
#include "assembly.h"
#include "editor/text_editor.h"

namespace quodex::bench {

class SilentInteraction : public UserInteraction {
  public:
    Answer ShowMessage(const std::string& text, MessageType, MessageButtons buttons) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel
                   ? Answer::No
                   : Answer::Ok;
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }
    void BeginProgress(const std::string&) override {}
    bool ShowProgress(const std::string&, long long, long long) override { return false; }
    void EndProgress() override {}
};

class NoDialogs : public gui::FileDialogs {
  public:
    std::vector<std::string> OpenFiles(const std::string&) override { return {}; }
    std::optional<std::string> SaveFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

// Before the application is made: the offscreen platform unless another one is asked for, and
// a program folder of the benchmark's own (name) in the temp folder.
inline void PrepareBenchEnvironment(const char* name) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string home = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(home);
    setenv("QUODEX_HOME", home.c_str(), 1);
}

// The main window assembled as the program assembles it, shown at 1200 x 800.
struct BenchWindow {
    explicit BenchWindow(Tfopts& options) : window(options, ui, dialogs) {
        gui::InstallCommands(window, modalDialogs);
        window.resize(1200, 800);
        window.show();
        QApplication::processEvents();
    }

    SilentInteraction ui;
    NoDialogs dialogs;
    gui::ModalDialogRunner modalDialogs;
    gui::TfQXEdit window;
};

// Milliseconds of one key press and release at the caret, painted.
inline double TimeKey(gui::TextEditor& editor, int key, const QString& text) {
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&editor, &release);
    editor.viewport()->repaint();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace quodex::bench
