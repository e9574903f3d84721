/*
 * Shows a TextGrid in a table view and keeps it in step with the editor through the links. Fill
 * loads a text and resets the model, after which cells are decoded as the view asks for them.
 * Typing runs from the delegate to EditCell, which changes the editor's field first and the grid's
 * copy only if that succeeded. The model's rows and columns start at 0 without the fixed ones, so
 * 1 is added wherever the grid itself is addressed.
 */
#include "datatools/text_grid_window.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <algorithm>
#include <climits>

#include "datatools/grid_table_model.h"

namespace quodex::gui {
namespace {

constexpr int kDefaultColumnWidth = 64;
constexpr int kRowHeight = 20;

// Hands every change of a cell's editor to the grid as it is typed.
class CellDelegate : public QStyledItemDelegate {
  public:
    explicit CellDelegate(TdTextGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // A persistent index turns invalid when the model is reset, so typing that arrives
            // after a refill is dropped instead of going to some other field.
            const QPersistentModelIndex cell(index);
            // textEdited reports the user's changes but not setText, so loading the cell's text
            // into a newly opened editor writes nothing back.
            connect(line, &QLineEdit::textEdited, grid_, [grid = grid_, cell](const QString& text) {
                if (cell.isValid())
                    grid->EditCell(cell.row(), cell.column(), text);
            });
        }
        return editor;
    }

  private:
    TdTextGrid* grid_;
};

}  // namespace

TdTextGrid::TdTextGrid(const QString& caption, Kind kind, QWidget* parent)
    : QTableView(parent), kind_(kind) {
    setWindowTitle(caption);
    // Both callbacks end up reading links_ at the time of the call, so links set after
    // construction take effect without a new model.
    model_ = new GridTableModel(
        grid_, [this](std::string_view bytes) { return Decode(bytes); },
        [this](int row, int column, const QString& text) { EditCell(row, column, text); }, this);
    model_->SetEditable(kind == Kind::Grid);
    // The selection model used further down comes into being here, so that connection has to
    // follow this call.
    setModel(model_);
    setItemDelegate(new CellDelegate(this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Double-click belongs to the editor link, so a cell is edited by typing into it, F2, or a
    // click on the current cell.
    setEditTriggers(kind == Kind::Grid
                        ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::SelectedClicked
                        : QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // A header allows no section below its minimum, so the minimum is lowered before the row
    // height is set: 24 would become 20, while 16 stays 16.
    verticalHeader()->setMinimumSectionSize(
        std::min(kRowHeight, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connect(this, &QAbstractItemView::doubleClicked, this, &TdTextGrid::ActivateCell);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // SelectCells sets both flags itself, so the change of selection it causes is passed over
        // here.
        if (!selecting_)
            titlesSelected_ = numbersSelected_ = false;
    });
    BuildMenu();
}

TdTextGrid::~TdTextGrid() = default;

void TdTextGrid::BuildMenu() {
    menu_ = new QMenu(this);
    auto add = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QAction* refresh = add(menu_, "gridRefresh", "&Refresh", [this] { Refresh(); });
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    // F5 works while the focus is in the grid or in a cell's editor, and leaves the rest of the
    // main window alone.
    refresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut belongs to the widgets its action is added to; being listed in the pop-up menu
    // would not make F5 work in the grid.
    addAction(refresh);
    add(menu_, "gridCopy", "&Copy", [this] { Copy(false); });
    add(menu_, "gridCopyWithHeaders", "Copy with &Headers", [this] { Copy(true); });
    for (bool withHeaders : {false, true}) {
        QMenu* sub = menu_->addMenu(withHeaders ? "Select with Headers" : "Select");
        const QString prefix = withHeaders ? "gridSelectWithHeaders" : "gridSelect";
        const std::pair<const char*, Extent> items[] = {
            {"Data", Extent::Data}, {"Column", Extent::Column}, {"Row", Extent::Row}};
        for (const auto& [caption, extent] : items) {
            // The name is kept in a local because constData points into it during the call. Row
            // with headers gives "gridSelectWithHeadersRow".
            const QByteArray name = (prefix + caption).toLatin1();
            add(sub, name.constData(), caption,
                [this, extent = extent, withHeaders] { SelectCells(extent, withHeaders); });
        }
    }
}

void TdTextGrid::contextMenuEvent(QContextMenuEvent* event) {
    menu_->popup(event->globalPos());
}

// Charts, and grids without the singleByte link, are read as UTF-8. The link is asked on each
// call, so a change in how the editor shows its bytes applies from the next cell decoded.
QString TdTextGrid::Decode(std::string_view bytes) const {
    const bool singleByte = kind_ == Kind::Grid && links_.singleByte && links_.singleByte();
    const auto size = static_cast<qsizetype>(bytes.size());
    return singleByte ? QString::fromLatin1(bytes.data(), size)
                      : QString::fromUtf8(bytes.data(), size);
}

// Must choose the encoding just as Decode does, or an edited cell would be written in other bytes
// than it was read from: é is the one byte E9 in single-byte mode and C3 A9 in UTF-8.
std::string TdTextGrid::Encode(const QString& text) const {
    const bool singleByte = kind_ == Kind::Grid && links_.singleByte && links_.singleByte();
    return (singleByte ? text.toLatin1() : text.toUtf8()).toStdString();
}

QString TdTextGrid::CellText(int column, int row) const {
    return Decode(grid_.Cell(column, row));
}

void TdTextGrid::Fill(std::string source, const FieldDelimiter& delimiter, bool refresh,
                      bool header) {
    // Nothing is drawn or measured per row while the model is replaced.
    setUpdatesEnabled(false);
    // The grid may change as a whole only between these two model calls, and the widths come after
    // them because they need the new column count.
    model_->BeginFill();
    grid_.Fill(std::move(source), delimiter, refresh, header);
    model_->EndFill();
    ApplyColumnWidths();
    setUpdatesEnabled(true);
}

void TdTextGrid::ApplyColumnWidths() {
    // A font sized in pixels reports -1 points; QFontInfo then supplies the point size actually in
    // use.
    int pointSize = font().pointSize();
    if (pointSize <= 0)
        pointSize = QFontInfo(font()).pointSize();
    QHeaderView* header = horizontalHeader();
    for (int c = 0; c < model_->columnCount(); ++c) {
        const int width = grid_.RequestedWidth(c + 1, pointSize);
        // Columns are widened but not narrowed: at 64 pixels, a request for 50 changes nothing and
        // one for 90 gives 90.
        if (width > header->sectionSize(c))
            header->resizeSection(c, width);
    }
}

void TdTextGrid::Refresh() {
    const QModelIndex current = currentIndex();
    // Row and column are kept as numbers because the fill resets the model, which drops the
    // current cell. Without a current cell both are -1 and nothing is restored; the same holds if
    // the new text no longer has that cell.
    const int row = current.row(), column = current.column();
    std::string text = links_.editorText ? links_.editorText() : grid_.Source();
    Fill(std::move(text), grid_.Delimiter(), true, grid_.Header());
    if (row >= 0 && row < model_->rowCount() && column >= 0 && column < model_->columnCount())
        setCurrentIndex(model_->index(row, column));
}

// Copies the rectangle around the whole selection, or the current cell when nothing is selected.
// Model columns 1 to 2 and rows 0 to 3 become grid columns 2 to 3 and rows 1 to 4; a selection
// made with headers moves the left or top edge to 0, which takes in the fixed column or row.
void TdTextGrid::Copy(bool withTitles) {
    int left, top, right, bottom;
    const QItemSelection selection = selectionModel()->selection();
    if (!selection.isEmpty()) {
        // These starting values lose to the first range, whatever it covers.
        left = top = INT_MAX;
        right = bottom = -1;
        for (const QItemSelectionRange& range : selection) {
            left = std::min(left, range.left());
            top = std::min(top, range.top());
            right = std::max(right, range.right());
            bottom = std::max(bottom, range.bottom());
        }
    } else if (currentIndex().isValid()) {
        left = right = currentIndex().column();
        top = bottom = currentIndex().row();
    } else {
        return;
    }
    // Model coordinates to the grid's, where the fixed column and row are 0.
    const std::string text =
        grid_.CopyText(numbersSelected_ ? 0 : left + 1, titlesSelected_ ? 0 : top + 1, right + 1,
                       bottom + 1, withTitles);
    QGuiApplication::clipboard()->setText(Decode(text));
}

void TdTextGrid::SelectCells(Extent extent, bool withHeaders) {
    const int rows = model_->rowCount(), columns = model_->columnCount();
    if (rows == 0 || columns == 0)
        return;
    const QModelIndex current = currentIndex();
    // Without a current cell the index holds -1, and the first row or column is taken.
    const int row = std::max(0, current.row()), column = std::max(0, current.column());
    QItemSelection selection;
    switch (extent) {
        case Extent::Data:
            selection.select(model_->index(0, 0), model_->index(rows - 1, columns - 1));
            break;
        case Extent::Column:
            selection.select(model_->index(0, column), model_->index(rows - 1, column));
            break;
        case Extent::Row:
            selection.select(model_->index(row, 0), model_->index(row, columns - 1));
            break;
    }
    selecting_ = true;
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    selecting_ = false;
    // Data with headers sets both flags, Column just the titles and Row just the numbers; without
    // headers both are cleared.
    titlesSelected_ = withHeaders && extent != Extent::Row;
    numbersSelected_ = withHeaders && extent != Extent::Column;
}

// A chart cell goes into the editor as text, whereas a grid cell moves the caret to the byte
// column and line of its field, the same position EditCell writes to.
void TdTextGrid::ActivateCell(const QModelIndex& index) {
    if (!index.isValid())
        return;
    const std::int64_t column = index.column() + 1, row = index.row() + 1;
    if (kind_ == Kind::Chart) {
        if (links_.insertText)
            links_.insertText(Decode(grid_.Cell(column, row)));
        return;
    }
    if (links_.putCaret)
        links_.putCaret(grid_.PrefixLength(column, row), grid_.EditorLine(row));
}

void TdTextGrid::EditCell(int row, int column, const QString& text) {
    if (kind_ != Kind::Grid || !links_.readField || !links_.replaceRange)
        return;
    const std::int64_t c = column + 1, r = row + 1;
    const std::string bytes = Encode(text);
    const FieldDelimiter& delimiter = grid_.Delimiter();
    const std::int64_t line = grid_.EditorLine(r);
    // The field is looked up in the editor's present text, not in the grid's copy, so the length
    // to replace fits what is really there.
    const FieldSpan span =
        links_.readField(line, static_cast<std::size_t>(grid_.PrefixLength(c, r)), delimiter);
    std::string replacement;
    // A line too short to reach this field first gets the delimiters it lacks: with a comma, a
    // padding of 2 and the typed text "x", ",,x" is written.
    for (std::size_t i = 0; i < span.padding; ++i)
        replacement += delimiter.Bytes();
    replacement += bytes;
    // A cell the editor did not take keeps its text, and shows it again when its editor closes.
    if (links_.replaceRange(line, span.start, span.length, replacement))
        grid_.SetCell(c, r, bytes);
}

}  // namespace quodex::gui
