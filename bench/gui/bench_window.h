#pragma once

// What the window benchmarks share: a user who is never asked anything (messages go to
// standard error, questions are answered No), file dialogs that are always cancelled, and the
// median of the timings.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/file_dialogs.h"
#include "app/user_interaction.h"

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

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace quodex::bench
