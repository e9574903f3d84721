/*
 * Builds one dialog for both finding and replacing, with the mode fixed at construction. Each
 * action button goes through Choose(), which records the choice and accepts the dialog; Cancel
 * rejects it. The caller then reads the choice, the texts and the hex flag, and does the searching
 * itself.
 */
#include "hex/hex_find_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quodex::gui {

HexFindDialog::HexFindDialog(QWidget* parent, bool replaceMode, const QString& findText,
                             bool hexBytes)
    : QDialog(parent),
      find_(new QLineEdit(findText, this)),
      replace_(new QLineEdit(this)),
      hexBytes_(new QCheckBox("&Hex bytes", this)) {
    setWindowTitle(replaceMode ? "Replace" : "Find");
    find_->setObjectName("findText");
    replace_->setObjectName("replaceText");
    hexBytes_->setObjectName("hexBytes");
    hexBytes_->setChecked(hexBytes);
    auto* form = new QFormLayout;
    form->addRow("Fi&nd what:", find_);
    if (replaceMode)
        form->addRow("Re&place with:", replace_);
    else
        replace_->hide();
    form->addRow(QString(), hexBytes_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* next = buttons->addButton("&Find Next", QDialogButtonBox::ActionRole);
    next->setObjectName("findNext");
    next->setDefault(true);
    // Buttons with ActionRole trigger neither accepted nor rejected, so each one needs its own
    // connection.
    connect(next, &QPushButton::clicked, this, [this] { Choose(Choice::FindNext); });
    if (replaceMode) {
        QPushButton* one = buttons->addButton("&Replace", QDialogButtonBox::ActionRole);
        one->setObjectName("replace");
        connect(one, &QPushButton::clicked, this, [this] { Choose(Choice::Replace); });
        QPushButton* all = buttons->addButton("Replace &All", QDialogButtonBox::ActionRole);
        all->setObjectName("replaceAll");
        connect(all, &QPushButton::clicked, this, [this] { Choose(Choice::ReplaceAll); });
    }
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    find_->selectAll();
}

void HexFindDialog::Choose(Choice choice) {
    // Stored before accept() ends the dialog. Cancel leaves the initial FindNext, so the dialog's
    // result must be checked first.
    chosen_ = choice;
    accept();
}

QString HexFindDialog::FindText() const {
    return find_->text();
}

QString HexFindDialog::ReplaceText() const {
    return replace_->text();
}

bool HexFindDialog::HexBytes() const {
    return hexBytes_->isChecked();
}

}  // namespace quodex::gui
