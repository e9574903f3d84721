// quodex-script: a script macro run headlessly against documents, through the same objects as
// in the window (the real main window on Qt's offscreen platform, never shown). quodex-cli
// script hands its arguments here, so the command line's own program stays free of Qt.
//   quodex-script FILE [--proc NAME] [--times N] [--open DOC [--edit]]... [--arg VALUE]
//                 [--input TEXT]... [--answer yes|no]
#include <unistd.h>
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <string_view>

#include "app/dialog_runner.h"
#include "app/file_dialogs.h"
#include "app/file_size_limit.h"
#include "app/main_window.h"
#include "app/program_folder.h"
#include "assembly.h"
#include "automation/result_tool.h"
#include "automation/script_commands.h"
#include "automation/script_runner.h"
#include "common/decimal.h"
#include "console_interaction.h"
#include "options/options_holder.h"
#include "search/search_commands.h"

namespace {

constexpr const char* kUsage =
    "usage: quodex-cli script FILE [--proc NAME] [--times N] [--open DOC [--edit]]...\n"
    "                          [--arg VALUE] [--input TEXT]... [--answer yes|no]\n";

// Messages and questions on standard error as quodex-cli shows them; input boxes answered
// from the --input values in order (then their defaults).
class BatchInteraction : public quodex::cli::ConsoleInteraction {
  public:
    explicit BatchInteraction(bool answerYes) : ConsoleInteraction(stderr, answerYes) {}
    std::optional<std::string> InputBox(const std::string&, const std::string&,
                                        const std::string& defaultText) override {
        if (inputs.empty())
            return defaultText;
        std::string next = inputs.front();
        inputs.pop_front();
        return next;
    }

    std::deque<std::string> inputs;
};

class NoFileDialogs : public quodex::gui::FileDialogs {
  public:
    std::vector<std::string> OpenFiles(const std::string&) override { return {}; }
    std::optional<std::string> SaveFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

// No one can answer a command's dialog in a batch run: every one is cancelled, as a user would
// who closed it, so a macro that opens one (FTPOpen, a Save As) goes on instead of waiting for
// its time-out.
class CancelledDialogs : public quodex::gui::DialogRunner {
  public:
    bool Run(QDialog&) override { return false; }
};

struct Request {
    std::string file;
    std::string procedure = "Run";
    long long times = 1;
    std::vector<std::pair<std::string, bool>> opens;  // document, edit mode
    std::string argument = "Test";
};

// Standard error carries what the user is shown and what the script writes to the console;
// the platform's own notes (no runtime folder, no window system) are left out.
void ScriptConsoleOnly(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const bool fromScript = context.category && std::string_view(context.category) == "js";
    if (fromScript || type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
    quodex::LetFileSizeLimitFailWrites();
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Request request;
    std::deque<std::string> inputs;
    bool answerYes = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--proc" && hasValue) {
            request.procedure = argv[++i];
        } else if (arg == "--times" && hasValue) {
            const std::string text = argv[++i];
            const std::optional<std::int64_t> times = quodex::ParseDecimal(text);
            if (!times) {
                std::fprintf(stderr, "quodex-cli: %s\n", quodex::NotAnIntegerText(text).c_str());
                return 2;
            }
            request.times = *times;
        } else if (arg == "--open" && hasValue) {
            request.opens.emplace_back(argv[++i], false);
        } else if (arg == "--edit" && !request.opens.empty()) {
            request.opens.back().second = true;
        } else if (arg == "--arg" && hasValue) {
            request.argument = argv[++i];
        } else if (arg == "--input" && hasValue) {
            inputs.emplace_back(argv[++i]);
        } else if (arg == "--answer" && hasValue) {
            answerYes = std::string(argv[++i]) != "no";
        } else if (request.file.empty() && !arg.empty() && arg[0] != '-') {
            request.file = arg;
        } else {
            std::fprintf(stderr, "quodex-cli: unexpected '%s'\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    if (request.file.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    if (::access(request.file.c_str(), R_OK) != 0) {
        std::fprintf(stderr, "quodex-cli: cannot read %s\n", request.file.c_str());
        return 1;
    }

    qInstallMessageHandler(ScriptConsoleOnly);
    QApplication app(argc, argv);
    BatchInteraction ui(answerYes);
    ui.inputs = std::move(inputs);
    quodex::Tfopts options(quodex::ProgramFolder());
    NoFileDialogs dialogs;
    CancelledDialogs modalDialogs;
    quodex::gui::TfQXEdit window(options, ui, dialogs);
    quodex::gui::InstallCommands(window, modalDialogs);
    for (const auto& [document, edit] : request.opens) {
        if (!window.OpenDocument(document, edit))
            return 1;
    }
    // The replace question a script's Replace asks goes to standard error like every other.
    if (auto* search = window.findChild<quodex::gui::SearchCommands*>("searchCommands"))
        search->Host().SetAnswerer(quodex::gui::EditorSearchHost::AskingByBlock(ui));
    auto* commands = window.findChild<quodex::gui::ScriptCommands*>("scriptCommands");
    quodex::gui::ScriptRunner& runner = commands->Runner();
    const bool ran =
        runner.RunFile(request.file, request.procedure, false, request.times, request.argument);
    // What the script logged, one line each.
    const QString logged = runner.Results().Text();
    if (!logged.isEmpty())
        std::printf("%s\n", logged.toStdString().c_str());
    return ran ? 0 : 1;
}
