#include "automation/result_tool.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quodex::gui {

TdResultTool::TdResultTool(QWidget* parent) : QWidget(parent), box_(new QPlainTextEdit(this)) {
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
            [this] { QApplication::clipboard()->setText(box_->toPlainText()); });
    box_->addActions({clear, copy, copyAll});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box_);
}

void TdResultTool::AddLine(const std::string& line) {
    box_->appendPlainText(QString::fromStdString(line));
}

void TdResultTool::Clear() {
    box_->clear();
}

bool TdResultTool::Empty() const {
    return box_->document()->isEmpty();
}

QString TdResultTool::Text() const {
    return box_->toPlainText();
}

}  // namespace quodex::gui
