// Colouring's cost on the real widgets (offscreen platform):
//   highlight_bench [LINES]
// The same 50000-line C++ text opened as "code.cpp" (the C++ lexer), "code.awk" (a highlighter
// of the program's own, from AWK.hgl) and "code.dat" (no highlighter): open to first paint,
// the caret sent to the last line and painted, and one keystroke (press, release, paint) in the
// middle and at the end of the block.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_registry.h"
#include "app/program_folder.h"
#include "app/status_panels.h"
#include "bench_window.h"
#include "editor/text_editor.h"
#include "options/options_holder.h"

namespace {

using quodex::bench::Median;
using quodex::bench::TimeKey;

double Elapsed(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Idle styling may paint the shown lines before it colours them: until they are coloured,
// events run, then the window is painted again.
void PaintColoured(quodex::gui::TextEditor& editor) {
    if (!editor.lexer())
        return;
    const long lastShown = editor.SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE) +
                           editor.SendScintilla(QsciScintilla::SCI_LINESONSCREEN);
    const long needed = editor.SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION,
                                             std::min<long>(lastShown, editor.lines() - 1));
    if (editor.SendScintilla(QsciScintilla::SCI_GETENDSTYLED) >= needed)
        return;
    while (editor.SendScintilla(QsciScintilla::SCI_GETENDSTYLED) < needed)
        QApplication::processEvents();
    editor.viewport()->repaint();
}

double TypeAt(quodex::gui::TextEditor& editor, int line) {
    editor.setCursorPosition(line, 0);
    editor.viewport()->repaint();
    std::vector<double> times;
    for (int i = 0; i < 100; ++i) {
        // A comment opener and its removal: the worst case, every line below changes colour.
        times.push_back(TimeKey(editor, Qt::Key_Slash, "/"));
        times.push_back(TimeKey(editor, Qt::Key_Asterisk, "*"));
        times.push_back(TimeKey(editor, Qt::Key_Backspace, QString()));
        times.push_back(TimeKey(editor, Qt::Key_Backspace, QString()));
    }
    return Median(times);
}

std::string CppText(int lines) {
    static const char* const kLines[] = {
        "// Sums the fields of one record; \"quoted\" text and numbers 12345 and 0x7F.",
        "int SumFields(const Record& record, int count) {",
        "    int total = 0; /* running total */",
        "    for (int i = 0; i < count; ++i)",
        "        total += record.field[i] * 3 + static_cast<int>(record.scale);",
        "    const char* name = \"total of the record\";",
        "    return total;",
        "}",
    };
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += kLines[i % 8];
        text += "\r\n";
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const int lines = argc > 1 ? std::atoi(argv[1]) : 50000;
    quodex::bench::PrepareBenchEnvironment("quodex-highlight-bench");
    QApplication app(argc, argv);
    const std::string home = quodex::ProgramFolder();
    // The AWK definition ships beside the program.
    std::filesystem::create_directories(home + "syntax");
    std::filesystem::copy_file(quodex::ExecutableFolder() + "../syntax/AWK.hgl",
                               home + "syntax/AWK.hgl",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string text = CppText(lines);
    for (const char* name : {"code.cpp", "code.awk", "code.dat"})
        std::ofstream(home + name, std::ios::binary) << text;

    quodex::Tfopts options(home);
    options.Controls() = quodex::OptionControls();
    quodex::bench::BenchWindow bench(options);
    quodex::gui::TfQXEdit& window = bench.window;
    quodex::gui::TextEditor& editor = window.Editor();

    std::printf("%d lines, %zu bytes, window 1200 x 800\n", lines, text.size());
    std::printf("%-10s %-12s %12s %12s %14s %14s\n", "file", "highlighter", "open (ms)",
                "to end (ms)", "key mid (ms)", "key end (ms)");
    for (const char* name : {"code.dat", "code.cpp", "code.awk"}) {
        std::vector<double> opens;
        std::vector<double> ends;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer timer;
            timer.start();
            window.OpenDocument(home + name, true);
            editor.viewport()->repaint();
            PaintColoured(editor);
            opens.push_back(Elapsed(timer));
            timer.restart();
            editor.setCursorPosition(editor.lines() - 1, 0);
            editor.viewport()->repaint();
            PaintColoured(editor);
            ends.push_back(Elapsed(timer));
            if (run < 4)
                window.Commands().Action("aclosefile")->trigger();
        }
        const QString highlighter = window.Status().HighlighterText();
        const double middle = TypeAt(editor, editor.lines() / 2);
        const double end = TypeAt(editor, editor.lines() - 2);
        std::printf("%-10s %-12s %12.1f %12.1f %14.3f %14.3f\n", name,
                    highlighter.isEmpty() ? "none" : highlighter.toUtf8().constData(),
                    Median(opens), Median(ends), middle, end);
        window.Docs().Current()->SetChanged(false);
        window.Commands().Action("aclosefile")->trigger();
    }
    return 0;
}
