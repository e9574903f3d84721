/*
 * Fills table windows from two sources: the editor's text, split at a delimiter chosen in a
 * dialog, and chart files in the program's folder, split at a fixed delimiter for each menu
 * command. Both paths set a window's links, fill it and then dock it in the tools panel. The grid
 * window exists from construction, while chart windows are created on demand and kept by caption.
 * All are children of the main window, which deletes them.
 */
#include "datatools/grid_commands.h"

#include <QAction>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/dialog_runner.h"
#include "app/text_file.h"
#include "app/tools_panel.h"
#include "app/user_interaction.h"
#include "app/wait_cursor.h"
#include "datatools/grid_links.h"
#include "datatools/text_grid.h"
#include "datatools/text_grid_window.h"
#include "datatools/view_grid_dialog.h"
#include "editor/text_editor.h"
#include "options/options_holder.h"

namespace quodex::gui {

GridCommands::GridCommands(const CommandContext& context)
    : QObject(&context.window), context_(context) {
    setObjectName("gridCommands");
    // Hidden until docked: the tools panel takes it over then.
    grid_ = new TdTextGrid("Text Grid", TdTextGrid::Kind::Grid, &context_.window);
    grid_->setObjectName("TextGrid");
    grid_->hide();
}

void GridCommands::Install() {
    CommandRegistry& c = context_.commands;
    c.Register({cmd::kViewAsGrid, "View as &Grid", {}, "View data text in grid format", "&View"},
               [this] { ViewGridDialog(); });
    const QString tools = "&Tools";
    c.Register({cmd::kViewAsciiCodes,
                "View ASCII Codes",
                {},
                "View ASCII Chart|View a list of ASCII code values includes hex, dec, and oct",
                tools},
               [this] { ViewChart("acs.qef", ' ', "ASCII Codes"); });
    c.Register({cmd::kViewSymbolNames,
                "View Symbol Names",
                {},
                "View Symbol Name|View a list of ASCII Symbols and their names",
                tools},
               [this] { ViewChart("sns.qef", ',', "Symbol Names"); });
    c.Register({cmd::kViewHtmlCodes,
                "View HTML codes",
                {},
                "View HTML Codes|View a list of HTML codes",
                tools},
               [this] { ViewChart("hcs.qef", '\x06', "HTML Codes"); });
}

void GridCommands::ViewGridDialog() {
    // The dialog needs the editor's mode to encode the delimiter: "é" is the byte E9 in a
    // single-byte document but C3 A9 in UTF-8.
    TdViewGrid dialog(&context_.window, context_.editor.SingleByte());
    if (!context_.dialogs.Run(dialog))
        return;
    const Result<FieldDelimiter> delimiter = dialog.Delimiter();
    if (!delimiter) {
        ShowError(context_.ui, delimiter.error());
        return;
    }
    ViewAsGrid(delimiter.value(), dialog.Header());
}

// Reads the editor's text anew at each call, so viewing again shows edits made since the last
// fill.
void GridCommands::ViewAsGrid(const FieldDelimiter& delimiter, bool header) {
    WaitCursor wait;
    TextEditor& editor = context_.editor;
    grid_->SetLinks(EditorGridLinks(editor));
    std::string text = editor.JoinedBytes();
    // The header text must be taken before the next statement moves the text away.
    grid_->SetHeaderText(FirstLine(text));
    grid_->Fill(std::move(text), delimiter, false, header);
    context_.tools.DockToolWindow(grid_);
}

void GridCommands::ViewChart(const QString& fileName, const FieldDelimiter& delimiter,
                             const QString& caption) {
    // The file is read before a window is looked up or made, so a failed read creates no window
    // and leaves a chart already shown as it was.
    Result<std::string> file =
        ReadWholeFile(context_.options.ProgramFolder() + fileName.toStdString());
    if (!file) {
        ShowError(context_.ui, file.error());
        return;
    }
    // The caption alone is the key: a second file shown under the same caption would refill the
    // same window.
    TdTextGrid* chart = charts_.value(caption, nullptr);
    if (!chart) {
        chart = new TdTextGrid(caption, TdTextGrid::Kind::Chart, &context_.window);
        chart->setObjectName(fileName);
        chart->hide();
        GridLinks links;
        // A chart gets this one link. The others stay empty, and calling an empty std::function
        // throws, so code shared with the grid must not call them for a chart.
        links.insertText = EditorGridLinks(context_.editor).insertText;
        chart->SetLinks(std::move(links));
        charts_.insert(caption, chart);
    }
    // A chart's first line always serves as its column titles, and the window is refilled from the
    // file even when it already exists.
    chart->Fill(std::move(file.value()), delimiter, false, true);
    context_.tools.DockToolWindow(chart);
}

}  // namespace quodex::gui
