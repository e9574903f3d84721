/*
 * Lists the given names with OK and Cancel and hands the pick back as text. The constructor wires
 * OK and a double click to accept and Cancel to reject. Selected() reads the list as it stands, so
 * it does not tell whether the dialog was accepted.
 */
#include "highlighters/select_highlighter_dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quodex::gui {

SelectHighlighterDialog::SelectHighlighterDialog(const std::vector<std::string>& names,
                                                 QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle("Select Highlighter");
    for (const auto& name : names)
        list_->addItem(QString::fromStdString(name));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("&OK", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

std::string SelectHighlighterDialog::Selected() const {
    const QListWidgetItem* item = list_->currentItem();
    // Qt tracks the current item apart from the selection, so an item can be current without being
    // selected.
    return item && item->isSelected() ? item->text().toStdString() : std::string();
}

}  // namespace quodex::gui
