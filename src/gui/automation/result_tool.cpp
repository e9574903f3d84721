/*
 * Holds the output of scripts in a read-only box. AddLine only queues a line; the queue reaches
 * the box as one append, when the event loop fires the timer or when Flush or Text is called
 * directly. Queue and box together make up the content, so Clear and Empty deal with both.
 */
#include "automation/result_tool.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quodex::gui {

TdResultTool::TdResultTool(QWidget* parent)
    : QWidget(parent), box_(new QPlainTextEdit(this)), flush_(new QTimer(this)) {
    // Single shot at interval 0 fires once when events next run, so a burst of AddLine calls costs
    // one Flush.
    flush_->setSingleShot(true);
    flush_->setInterval(0);
    connect(flush_, &QTimer::timeout, this, &TdResultTool::Flush);
    setObjectName("resultTool");
    setWindowTitle("Results");
    box_->setReadOnly(true);
    box_->setLineWrapMode(QPlainTextEdit::NoWrap);
    box_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* clear = new QAction("&Clear", box_);
    connect(clear, &QAction::triggered, this, &TdResultTool::Clear);
    auto* copy = new QAction("Copy", box_);
    connect(copy, &QAction::triggered, box_, &QPlainTextEdit::copy);
    auto* copyAll = new QAction("Copy All", box_);
    connect(copyAll, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(Text()); });
    box_->addActions({clear, copy, copyAll});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box_);
}

void TdResultTool::AddLine(const std::string& line) {
    pending_.append(QString::fromStdString(line));
    if (!flush_->isActive())
        flush_->start();
}

void TdResultTool::Flush() {
    if (pending_.isEmpty())
        return;
    // appendPlainText starts a new paragraph itself, so newlines go only between the queued lines.
    box_->appendPlainText(pending_.join('\n'));
    pending_.clear();
}

void TdResultTool::Clear() {
    // Lines left queued would turn up in the emptied box at the next flush.
    pending_.clear();
    box_->clear();
}

bool TdResultTool::Empty() const {
    return pending_.isEmpty() && box_->document()->isEmpty();
}

QString TdResultTool::Text() {
    Flush();
    return box_->toPlainText();
}

}  // namespace quodex::gui
