#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include "app/command_context.h"
#include "datatools/field_delimiter.h"

namespace quodex::gui {

class TdTextGrid;

// "View as &Grid" in the View menu and the three character charts in the Tools menu. The grid
// window lives as long as the main window; a chart window is made the first time it is asked
// for and reused after that.
class GridCommands : public QObject {
    Q_OBJECT
  public:
    explicit GridCommands(const CommandContext& context);
    void Install();

    // Asks for the delimiter and the header flag, then opens the view.
    void ViewGridDialog();
    // Opens the view of the editor's text without the dialog (also used by automation).
    void ViewAsGrid(const FieldDelimiter& delimiter, bool header);
    // Reads fileName from the program's folder and shows it in the chart window caption.
    void ViewChart(const QString& fileName, const FieldDelimiter& delimiter,
                   const QString& caption);

    TdTextGrid& Grid() { return *grid_; }
    // nullptr until the chart has been shown.
    TdTextGrid* Chart(const QString& caption) const { return charts_.value(caption, nullptr); }

  private:
    CommandContext context_;
    TdTextGrid* grid_;
    QMap<QString, TdTextGrid*> charts_;
};

}  // namespace quodex::gui
