// Figures of a block holding one very long line, on the real widgets (offscreen platform):
//   long_line_bench [MEGABYTES]   (default 50)
// A file of 20 short lines around one line of MEGABYTES MB is written to the temp folder and
// opened. Measured: the open to the first block painted, Goto Line to the line after the long
// one and back to it (painted), then in edit mode a keystroke (press, release, paint) in the
// middle of the long line with and without word wrap, and saving the document.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_registry.h"
#include "app/documents.h"
#include "app/main_window.h"
#include "app/program_folder.h"
#include "bench_window.h"
#include "editor/text_editor.h"
#include "options/options_holder.h"

namespace {

using quodex::bench::Median;
using quodex::bench::TimeKey;

double Milliseconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

std::string WriteFile(std::size_t megabytes) {
    const std::string path = std::filesystem::temp_directory_path() / "quodex-long-line.log";
    std::ofstream out(path, std::ios::binary);
    for (int i = 1; i <= 10; ++i)
        out << "2027-01-04 12:00:0" << i % 10 << " INFO short line " << i << "\r\n";
    std::string chunk;
    for (int i = 0; chunk.size() < 1 << 20; ++i)
        chunk += "{\"id\":" + std::to_string(i) + ",\"name\":\"r\xC3\xA9sum\xC3\xA9\"},";
    chunk.resize(1 << 20);
    for (std::size_t i = 0; i < megabytes; ++i)
        out << chunk;
    out << "\r\n";
    for (int i = 12; i <= 21; ++i)
        out << "2027-01-04 12:00:0" << i % 10 << " INFO short line " << i << "\r\n";
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
    quodex::bench::PrepareBenchEnvironment("quodex-long-line-bench");
    QApplication app(argc, argv);
    const std::string file = WriteFile(megabytes);

    quodex::Tfopts options(quodex::ProgramFolder());
    options.Controls() = quodex::OptionControls();  // the defaults: blocks of 50000 lines
    quodex::bench::BenchWindow bench(options);
    quodex::gui::TfQXEdit& window = bench.window;
    quodex::gui::TextEditor& editor = window.Editor();

    // Reading: the open, then Goto Line to a line behind the read position (the file is read
    // again) and to the long line itself.
    QElapsedTimer timer;
    timer.start();
    window.OpenDocument(file, false);
    editor.viewport()->repaint();
    const double open = Milliseconds(timer);
    std::printf(
        "a %zu MB line among 20 short ones, %d editor lines: open to the block painted "
        "%.0f ms\n",
        megabytes, editor.lines(), open);
    timer.restart();
    window.GotoLineNumber("12");
    editor.viewport()->repaint();
    const double after = Milliseconds(timer);
    timer.restart();
    window.GotoLineNumber("11");
    editor.viewport()->repaint();
    std::printf(
        "Goto Line 12 (after the long line) %.1f ms, Goto Line 11 (the long line) "
        "%.1f ms\n",
        after, Milliseconds(timer));
    window.Commands().Action("aclosefile")->trigger();

    // Editing: a keystroke in the middle of the long line, then the save.
    timer.restart();
    window.OpenDocument(file, true);
    editor.viewport()->repaint();
    std::printf("open in edit mode to the block painted %.0f ms\n", Milliseconds(timer));

    const auto typeInTheMiddle = [&] {
        const long middle = editor.LineStartPosition(editor.lines() / 2);
        std::vector<double> times;
        for (int i = 0; i < 50; ++i) {
            editor.MoveCaretTo(middle);
            times.push_back(TimeKey(editor, Qt::Key_A, "a"));
            times.push_back(TimeKey(editor, Qt::Key_Backspace, QString()));
        }
        return Median(times);
    };
    const double typed = typeInTheMiddle();
    window.Commands().Action("awordwrap")->trigger();
    QApplication::processEvents();
    const double typedWrapAsked = typeInTheMiddle();
    window.Commands().Action("awordwrap")->trigger();
    std::printf(
        "keystroke in the middle of the long line: %.2f ms, with word wrap "
        "%.2f ms\n",
        typed, typedWrapAsked);

    editor.MoveCaretTo(editor.LineStartPosition(editor.lines() / 2));
    TimeKey(editor, Qt::Key_A, "a");
    timer.restart();
    window.Commands().Action("ASave")->trigger();
    std::printf("save after one keystroke in it: %.0f ms\n", Milliseconds(timer));
    std::filesystem::remove(file);
    return 0;
}
