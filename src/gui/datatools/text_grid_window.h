#pragma once

#include <QTableView>
#include <string>
#include <string_view>

#include "datatools/grid_links.h"
#include "datatools/text_grid.h"

class QMenu;

namespace quodex::gui {

class GridTableModel;

// The grid window: the editor's text (or a character chart) as a table whose column titles and
// row numbers are the fixed row and column. A grid is linked to the editor: double-clicking a
// cell puts the caret on its field, and every keystroke in a cell rewrites that field of the
// editor line. A chart is read-only; double-clicking a cell inserts its text into the editor.
class TdTextGrid : public QTableView {
    Q_OBJECT
  public:
    enum class Kind { Grid, Chart };
    enum class Extent { Data, Column, Row };

    TdTextGrid(const QString& caption, Kind kind, QWidget* parent = nullptr);
    ~TdTextGrid() override;

    void SetLinks(GridLinks links) { links_ = std::move(links); }
    void SetHeaderText(std::string_view text) { grid_.SetHeaderText(text); }
    void Fill(std::string source, const FieldDelimiter& delimiter, bool refresh, bool header);

    // The pop-up menu's commands.
    void Refresh();
    void Copy(bool withTitles);
    void SelectCells(Extent extent, bool withHeaders);

    // The cell's new text as typed; row and column of the view's model.
    void EditCell(int row, int column, const QString& text);
    void ActivateCell(const QModelIndex& index);

    const TextGrid& Grid() const { return grid_; }
    QMenu* PopupMenu() const { return menu_; }
    // A cell of the grid in its own coordinates (the fixed column and row are 0).
    QString CellText(int column, int row) const;

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QString Decode(std::string_view bytes) const;
    std::string Encode(const QString& text) const;
    void ApplyColumnWidths();
    void BuildMenu();

    Kind kind_;
    TextGrid grid_;
    GridLinks links_;
    GridTableModel* model_;
    QMenu* menu_ = nullptr;
    // Set by the selections that take in the fixed row or column, which a table view cannot
    // select; a selection the user makes clears them.
    bool titlesSelected_ = false;
    bool numbersSelected_ = false;
    bool selecting_ = false;
};

}  // namespace quodex::gui
