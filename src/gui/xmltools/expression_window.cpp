/*
 * Builds the XPath box in code and gives its OK button two outcomes: the dialog is accepted and
 * its caller reads Expression() afterwards, or a signal carries the text out while the window
 * stays up.
 */
#include "xmltools/expression_window.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quodex::gui {

ExpressionWindow::ExpressionWindow(QWidget* parent)
    : QDialog(parent), box_(new QPlainTextEdit(this)) {
    setObjectName("xpathExpression");
    setWindowTitle("Enter XPath Expression");
    resize(420, 160);
    box_->setObjectName("text");
    box_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setObjectName("ok");
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &ExpressionWindow::Ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box_);
    layout->addWidget(buttons);
}

std::string ExpressionWindow::Expression() const {
    return box_->toPlainText().toStdString();
}

void ExpressionWindow::Ok() {
    if (!staysOpen_) {
        accept();
        return;
    }
    // The window stays visible with its text, so the same expression can be edited and run again;
    // Cancel still closes it through reject.
    emit expressionEntered(Expression());
}

}  // namespace quodex::gui
