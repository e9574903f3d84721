#pragma once

#include <QAbstractTableModel>
#include <functional>

#include "datatools/text_grid.h"

namespace quodex::gui {

// Shows a TextGrid to a table view: model row r and column c are the grid's data cell
// (c + 1, r + 1), the headers are the grid's fixed row and column. Only the cells in view are
// ever turned into text, so a block of any size costs the view nothing per cell.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using Decode = std::function<QString(std::string_view)>;
    // A cell's new text, to go to the grid and the editor.
    using Edit = std::function<void(int row, int column, const QString& text)>;

    GridTableModel(TextGrid& grid, Decode decode, Edit edit, QObject* parent = nullptr);

    void SetEditable(bool editable) { editable_ = editable; }
    // Brackets a change of the whole grid (a fill).
    void BeginFill() { beginResetModel(); }
    void EndFill() { endResetModel(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The cell usually holds what the user typed already (every keystroke goes to the grid and
    // the editor as it is typed); closing the cell editor then only has the view redraw it.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  private:
    TextGrid& grid_;
    Decode decode_;
    Edit edit_;
    bool editable_ = true;
};

}  // namespace quodex::gui
