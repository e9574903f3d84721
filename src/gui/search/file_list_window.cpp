/*
 * Shows search results as a flat table of four text columns and hands a double-clicked row to the
 * opener given at construction. The cell texts are the only store: AddResult writes them, the copy
 * actions read them, and OpenRow builds file name and line number back from them. Changing how a
 * cell is written therefore changes what is copied and opened.
 */
#include "search/file_list_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileIconProvider>
#include <QHeaderView>

#include "search/file_search.h"

namespace quodex::gui {

TdFileList::TdFileList(QWidget* parent, Opener opener)
    : QTreeWidget(parent), opener_(std::move(opener)) {
    setWindowTitle("File List");
    setObjectName("TdFileList");
    setColumnCount(4);
    setHeaderLabels({"Name", "Path", "Line", "Text"});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(true);

    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction("&Copy", this);
    copy->setObjectName("fileListCopy");
    auto* copyAll = new QAction("Copy &All", this);
    copyAll->setObjectName("fileListCopyAll");
    addAction(copy);
    addAction(copyAll);
    connect(copy, &QAction::triggered, this, [this] {
        // Without a selected row there is nothing to copy and the clipboard stays as it was.
        if (currentItem())
            QApplication::clipboard()->setText(CopyText());
    });
    connect(copyAll, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(CopyAllText()); });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OpenRow(item); });
}

void TdFileList::AddResult(const FileSearchResult& result, bool singleByte) {
    // Made once, with the first row, and shared by all later ones.
    static const QFileIconProvider icons;
    auto* item = new QTreeWidgetItem(this);
    item->setText(kName, QString::fromStdString(result.name));
    item->setIcon(kName, icons.icon(QFileIconProvider::File));
    QString path = QString::fromStdString(result.folder);
    // OpenRow joins path and name without adding a separator, so the path must end in one: "/src"
    // is stored as "/src/".
    if (!path.endsWith('/'))
        path += '/';
    item->setText(kPath, path);
    item->setText(kLine, QString::number(result.line.get()));
    // Only the line's text follows the editor's character mode; name and folder are read as UTF-8
    // either way.
    item->setText(kText,
                  singleByte ? QString::fromLatin1(result.text) : QString::fromUtf8(result.text));
}

// Call it after the rows are added, since the widths are measured from the contents at that
// moment.
void TdFileList::FitColumns() {
    for (int column : {kName, kPath, kLine})
        resizeColumnToContents(column);
}

QString TdFileList::CopyText() const {
    const QTreeWidgetItem* item = currentItem();
    return item ? item->text(kName) : QString();
}

QString TdFileList::CopyAllText() const {
    QString text;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = topLevelItem(i);
        text += item->text(kName) + '\t' + item->text(kPath) + '\t' + item->text(kLine) + '\t' +
                item->text(kText) + "\r\n";
    }
    return text;
}

void TdFileList::OpenRow(QTreeWidgetItem* item) {
    if (!item || !opener_)
        return;
    // "/src/" and "a.cpp" give "/src/a.cpp". A line cell that holds no number is read as 0.
    opener_((item->text(kPath) + item->text(kName)).toStdString(), item->text(kLine).toLongLong());
}

}  // namespace quodex::gui
