/*
 * Presents a TextGrid to Qt's views, adding 1 to each row and column to step over the grid's fixed
 * ones. The grid is held by reference and read on demand, so it must outlive the model's use.
 */
#include "datatools/grid_table_model.h"

#include <algorithm>
#include <climits>

namespace quodex::gui {

GridTableModel::GridTableModel(TextGrid& grid, Decode decode, Edit edit, QObject* parent)
    : QAbstractTableModel(parent),
      grid_(grid),
      decode_(std::move(decode)),
      edit_(std::move(edit)) {}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, which has no children in a table. The fixed row is left out, so 11
    // grid rows give 10, capped at what Qt's int can count.
    return parent.isValid()
               ? 0
               : static_cast<int>(std::min<std::int64_t>(INT_MAX, grid_.RowCount() - 1));
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid()
               ? 0
               : static_cast<int>(std::min<std::int64_t>(INT_MAX, grid_.ColumnCount() - 1));
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return decode_(grid_.Cell(index.column() + 1, index.row() + 1));
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return decode_(grid_.Title(section + 1));
    // Row numbers are counted here, not read from the grid.
    return QString::number(section + 1);
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (editable_)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !editable_)
        return false;
    const QString text = value.toString();
    // Text already stored while typing is not sent twice; text the editor refused then still
    // differs and is tried once more.
    if (text != data(index, Qt::EditRole).toString())
        edit_(index.row(), index.column(), text);
    emit dataChanged(index, index);
    return true;
}

}  // namespace quodex::gui
