/*
 * Displays a floating two-column list of choices and keeps one row current. The owner fills it
 * with SetRows and then calls ShowAt, which measures the rows already present, so a list must be
 * filled before it is placed. Each row carries the owner's index as item data, and both
 * CurrentIndex and the chosen signal return that number instead of the row position, so a narrowed
 * list still leads back to the right entry.
 */
#include "highlighters/completion_popup.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace quodex::gui {

namespace {

constexpr int kRowsShown = 10;

}  // namespace

// A tool-tip window, as Scintilla's own lists are: it floats over the editor and is never
// activated, so the editor keeps the keyboard.
CompletionPopup::CompletionPopup(QWidget* owner)
    : QFrame(owner, Qt::ToolTip | Qt::WindowStaysOnTopHint),
      title_(new QLabel(this)),
      list_(new QTreeWidget(this)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    title_->setObjectName("completionTitle");
    title_->setAutoFillBackground(true);
    title_->setBackgroundRole(QPalette::Highlight);
    title_->setForegroundRole(QPalette::HighlightedText);
    title_->setContentsMargins(4, 2, 4, 2);
    list_->setObjectName("completionList");
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setColumnCount(2);
    list_->setHeaderHidden(true);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { emit chosen(item->data(0, Qt::UserRole).toInt()); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(title_);
    layout->addWidget(list_);
    title_->hide();
}

void CompletionPopup::SetTitle(const QString& title) {
    title_->setText(title);
    title_->setVisible(!title.isEmpty());
}

QString CompletionPopup::Title() const {
    return title_->text();
}

void CompletionPopup::SetRows(const QList<Row>& rows, int current) {
    list_->clear();
    bool details = false;
    for (const Row& row : rows) {
        auto* item = new QTreeWidgetItem(list_, {row.text, row.detail});
        item->setData(0, Qt::UserRole, row.index);
        details = details || !row.detail.isEmpty();
    }
    // One row with a detail is enough to keep the second column; with none it is hidden, and
    // ShowAt leaves its width out.
    list_->setColumnHidden(1, !details);
    if (QTreeWidgetItem* item = list_->topLevelItem(std::max(0, current)))
        list_->setCurrentItem(item);
}

QStringList CompletionPopup::Texts() const {
    QStringList texts;
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        texts << list_->topLevelItem(i)->text(0);
    return texts;
}

int CompletionPopup::CurrentIndex() const {
    const QTreeWidgetItem* item = list_->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void CompletionPopup::MoveCurrent(int delta) {
    const int count = list_->topLevelItemCount();
    if (count == 0)
        return;
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    // The sum may run past either end: with 10 rows, row 8 and a delta of 9 give 17, which is
    // clamped to row 9.
    list_->setCurrentItem(list_->topLevelItem(std::clamp(row + delta, 0, count - 1)));
}

int CompletionPopup::PageRows() const {
    // One row less than a full list, so a page step keeps one row of the previous page in view.
    return kRowsShown - 1;
}

void CompletionPopup::ShowAt(const QPoint& global) {
    // An empty list has no row to measure and reports a negative height, so the font height acts
    // as the lower bound.
    const int rowHeight = std::max(list_->sizeHintForRow(0), fontMetrics().height());
    const int rows = std::clamp(list_->topLevelItemCount(), 1, kRowsShown);
    int contentWidth = 0;
    for (int column = 0; column < 2; ++column)
        if (!list_->isColumnHidden(column)) {
            list_->resizeColumnToContents(column);
            contentWidth += list_->columnWidth(column) + 8;
        }
    const int titleHeight = title_->isVisible() ? title_->sizeHint().height() : 0;
    resize(std::max({contentWidth + 24, title_->sizeHint().width() + 8, 200}),
           rows * rowHeight + titleHeight + 2 * list_->frameWidth() + 4);
    QPoint at = global;
    if (const QScreen* screen = QGuiApplication::screenAt(global)) {
        const QRect area = screen->availableGeometry();
        // The inner max keeps the upper bound from dropping below the left edge when the list is
        // wider than the screen, since std::clamp needs ordered bounds.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
        at.setY(std::min(at.y(), std::max(area.top(), area.bottom() - height())));
    }
    move(at);
    show();
    // Scrolling waits until the list has its final size, which decides the rows in view.
    if (QTreeWidgetItem* item = list_->currentItem())
        list_->scrollToItem(item);
}

}  // namespace quodex::gui
