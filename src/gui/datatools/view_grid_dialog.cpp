/*
 * Builds a small form with a list of delimiters, a box for a custom one and a header check box.
 * The box is enabled only while the list stands on its last item. OK closes the dialog without
 * checking anything; Delimiter() then turns the list index, or the box's text, into a delimiter or
 * an error.
 */
#include "datatools/view_grid_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "datatools/delimiter_box.h"
#include "datatools/text_grid.h"

namespace quodex::gui {
namespace {

// The list's items in the order of GridDelimiterChoice after None.
constexpr const char* kChoices[] = {"Comma", "Tab", "Pipe", "Tilde", "Custom"};
// Position of "Custom" in kChoices; the two must change together, as the list's signal handler
// compares indexes with it.
constexpr int kCustom = 4;

}  // namespace

TdViewGrid::TdViewGrid(QWidget* parent, bool singleByte)
    : QDialog(parent), singleByte_(singleByte) {
    setObjectName("dViewGrid");
    setWindowTitle("View Grid");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel("Data Delimiter:", this);
    delimiters_ = new QComboBox(this);
    for (const char* choice : kChoices)
        delimiters_->addItem(choice);
    // A combo box selects its first item when that is added, so this must follow the loop;
    // Delimiter() reads -1 as None.
    delimiters_->setCurrentIndex(-1);
    label->setBuddy(delimiters_);
    custom_ = new QLineEdit(this);
    custom_->setMaxLength(kDelimiterBoxLength);
    custom_->setFixedWidth(custom_->fontMetrics().horizontalAdvance("WW") + 12);
    custom_->setEnabled(false);
    row->addWidget(label);
    row->addWidget(delimiters_);
    row->addWidget(custom_);
    layout->addLayout(row);
    header_ = new QCheckBox("First Line contains columns name:", this);
    header_->setLayoutDirection(Qt::RightToLeft);
    layout->addWidget(header_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton("&OK", this);
    ok_->setDefault(true);
    cancel_ = new QPushButton("&Cancel", this);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(delimiters_, &QComboBox::currentIndexChanged, this,
            [this](int index) { custom_->setEnabled(index == kCustom); });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

Result<FieldDelimiter> TdViewGrid::Delimiter() const {
    const int index = delimiters_->currentIndex();
    // None has no item in the list, hence the shift by one: Comma at index 0 becomes 1 and Custom
    // at 4 becomes 5.
    const auto choice =
        index < 0 ? GridDelimiterChoice::None : static_cast<GridDelimiterChoice>(index + 1);
    // BoxDelimiter is reached only with text in the box. Text left there after another item is
    // picked is ignored.
    if (choice != GridDelimiterChoice::Custom || custom_->text().isEmpty())
        return GridDelimiter(choice, {});
    return BoxDelimiter(custom_->text(), singleByte_);
}

bool TdViewGrid::Header() const {
    return header_->isChecked();
}

}  // namespace quodex::gui
