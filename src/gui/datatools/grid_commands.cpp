#include "datatools/grid_commands.h"

#include <QAction>

#include "app/command_registry.h"
#include "app/main_window.h"
#include "app/text_file.h"
#include "app/user_interaction.h"
#include "app/wait_cursor.h"
#include "datatools/grid_links.h"
#include "datatools/text_grid.h"
#include "datatools/text_grid_window.h"
#include "datatools/view_grid_dialog.h"
#include "editor/text_editor.h"
#include "options/options_holder.h"

namespace quodex::gui {

GridCommands::GridCommands(TfQXEdit& window) : QObject(&window), window_(window) {
    setObjectName("gridCommands");
    // Hidden until docked: the tools panel takes it over then.
    grid_ = new TdTextGrid("Text Grid", TdTextGrid::Kind::Grid, &window_);
    grid_->setObjectName("TextGrid");
    grid_->hide();
    dialogStep_ = [](TdViewGrid& dialog) { return dialog.exec() == QDialog::Accepted; };
}

void GridCommands::Install() {
    CommandRegistry& c = window_.Commands();
    c.Register({"aViewAsGrid", "View as &Grid", {}, "View data text in grid format", "&View"},
               [this] { ViewGridDialog(); });
    const QString tools = "&Tools";
    c.Register({"aViewASCIICodes",
                "View ASCII Codes",
                {},
                "View ASCII Chart|View a list of ASCII code values includes hex, dec, and oct",
                tools},
               [this] { ViewChart("acs.qef", ' ', "ASCII Codes"); });
    c.Register({"aSymName",
                "View Symbol Names",
                {},
                "View Symbol Name|View a list of ASCII Symbols and their names",
                tools},
               [this] { ViewChart("sns.qef", ',', "Symbol Names"); });
    c.Register({"aviewHTMLcodes",
                "View HTML codes",
                {},
                "View HTML Codes|View a list of HTML codes",
                tools},
               [this] { ViewChart("hcs.qef", '\x06', "HTML Codes"); });
}

void GridCommands::ViewGridDialog() {
    TdViewGrid dialog(&window_, window_.Editor().SingleByte());
    if (!dialogStep_(dialog))
        return;
    const Result<FieldDelimiter> delimiter = dialog.Delimiter();
    if (!delimiter) {
        ShowError(window_.Interaction(), delimiter.error());
        return;
    }
    ViewAsGrid(delimiter.value(), dialog.Header());
}

void GridCommands::ViewAsGrid(const FieldDelimiter& delimiter, bool header) {
    WaitCursor wait;
    TextEditor& editor = window_.Editor();
    grid_->SetLinks(EditorGridLinks(editor));
    std::string text(editor.Bytes());
    grid_->SetHeaderText(FirstLine(text));
    grid_->Fill(std::move(text), delimiter, false, header);
    window_.DockToolWindow(grid_);
}

void GridCommands::ViewChart(const QString& fileName, const FieldDelimiter& delimiter,
                             const QString& caption) {
    Result<std::string> file =
        ReadWholeFile(window_.Options().ProgramFolder() + fileName.toStdString());
    if (!file) {
        ShowError(window_.Interaction(), file.error());
        return;
    }
    TdTextGrid* chart = charts_.value(caption, nullptr);
    if (!chart) {
        chart = new TdTextGrid(caption, TdTextGrid::Kind::Chart, &window_);
        chart->setObjectName(fileName);
        chart->hide();
        GridLinks links;
        links.insertText = EditorGridLinks(window_.Editor()).insertText;
        chart->SetLinks(std::move(links));
        charts_.insert(caption, chart);
    }
    chart->Fill(std::move(file.value()), delimiter, false, true);
    window_.DockToolWindow(chart);
}

}  // namespace quodex::gui
