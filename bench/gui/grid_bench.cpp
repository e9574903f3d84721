// Figures of the grid view on the real widgets (offscreen platform):
//   grid_bench [LINES]
// 1. opening the grid view of a block of LINES (default 50000) delimited lines of ten fields,
//    until the grid is painted, and a refresh of it;
// 2. one keystroke in a cell (the field rewritten in the editor) in the block's first and last
//    rows, beside the same keystroke in a 10-line document: the difference is the work
//    proportional to the block.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "app/program_folder.h"
#include "bench_window.h"
#include "datatools/grid_commands.h"
#include "datatools/text_grid_window.h"
#include "editor/text_editor.h"
#include "options/options_holder.h"

namespace {

using quodex::bench::Median;

std::string Block(int lines) {
    std::string text = "id,name,city,amount,code,date,flag,note,ref,total\r\n";
    for (int i = 1; i < lines; ++i)
        text += std::to_string(i) + ",Name " + std::to_string(i % 977) + ",City" +
                std::to_string(i % 113) + "," + std::to_string(i * 37 % 100000) + ",C" +
                std::to_string(i % 17) + ",2024-01-" + std::to_string(10 + i % 19) +
                ",Y,some note,R" + std::to_string(i) + "," + std::to_string(i % 1000) + "\r\n";
    return text;
}

double TimeKey(QWidget* target, int key, const QString& text, QWidget* paint) {
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
    paint->repaint();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Median milliseconds of a keystroke (a letter, then Backspace) in the cell at row, column 4.
double TypeInCell(quodex::gui::TdTextGrid& grid, quodex::gui::TextEditor& editor, int row) {
    const QModelIndex cell = grid.model()->index(row, 4);
    grid.setCurrentIndex(cell);
    grid.scrollTo(cell);
    grid.edit(cell);
    auto* line = grid.viewport()->findChild<QLineEdit*>();
    if (!line)
        return -1;
    std::vector<double> times;
    for (int i = 0; i < 100; ++i) {
        times.push_back(TimeKey(line, Qt::Key_A, "a", editor.viewport()));
        times.push_back(TimeKey(line, Qt::Key_Backspace, QString(), editor.viewport()));
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(line, &escape);
    return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
    const int lines = argc > 1 ? std::atoi(argv[1]) : 50000;
    quodex::bench::PrepareBenchEnvironment("quodex-grid-bench");
    QApplication app(argc, argv);

    quodex::Tfopts options(quodex::ProgramFolder());
    quodex::bench::BenchWindow bench(options);
    quodex::gui::TfQXEdit& window = bench.window;
    quodex::gui::TextEditor& editor = window.Editor();
    auto& grids = *window.findChild<quodex::gui::GridCommands*>("gridCommands");
    quodex::gui::TdTextGrid& grid = grids.Grid();

    const std::string block = Block(lines);
    window.NewDocument();
    editor.LoadBytes(block);
    std::vector<double> opens, refreshes;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        grids.ViewAsGrid(',', true);
        grid.viewport()->repaint();
        opens.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        grid.Refresh();
        grid.viewport()->repaint();
        refreshes.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::printf(
        "grid view of %d lines (%.1f MB), opened and painted: median %.1f ms; refresh: "
        "median %.1f ms\n",
        lines, static_cast<double>(block.size()) / 1e6, Median(opens), Median(refreshes));
    const double first = TypeInCell(grid, editor, 0);
    const double last = TypeInCell(grid, editor, grid.model()->rowCount() - 2);

    window.NewDocument();
    editor.LoadBytes(Block(10));
    grids.ViewAsGrid(',', true);
    const double small = TypeInCell(grid, editor, 0);
    std::printf(
        "keystroke in a cell (field rewritten, editor painted): first row %.3f ms, last "
        "row %.3f ms of %d lines; %.3f ms in a 10-line document\n",
        first, last, lines, small);
    for (int i = 0; i < window.Docs().Count(); ++i)
        window.Docs().Files().Get(i)->SetChanged(false);
    return 0;
}
