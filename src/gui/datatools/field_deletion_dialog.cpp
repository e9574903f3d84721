/*
 * Asks for the delimiter, the expected number of fields, the field to delete and the output file.
 * When the user leaves the delimiter box, the sample line is split to fill in the field count,
 * which can still be edited. The getters read the boxes at the time of the call, so the caller
 * fetches the values after the dialog is accepted. Number boxes are not validated here, and the
 * delimiter getter may return a refusal.
 */
#include "datatools/field_deletion_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "datatools/delimiter_box.h"
#include "datatools/split_fields.h"
#include "datatools/text_transforms.h"

namespace quodex::gui {

namespace {

// Blanks around the number are ignored. Empty or unreadable text gives 0, which the caller cannot
// tell from a typed 0.
int BoxInteger(const QLineEdit* box) {
    return ParseCommandInteger(box->text().trimmed().toStdString()).value_or(0);
}

}  // namespace

TdlgDelField::TdlgDelField(QWidget* parent, std::string sampleLine,
                           const std::string& defaultOutput, bool singleByte)
    : QDialog(parent), sampleLine_(std::move(sampleLine)), singleByte_(singleByte) {
    setWindowTitle("Delete Field");
    setObjectName("TdlgDelField");
    delimiter_ = new QLineEdit(this);
    // Two UTF-16 units leave room for one character beyond the basic plane, but also let "ab" in;
    // BoxDelimiter has to refuse that.
    delimiter_->setMaxLength(kDelimiterBoxLength);
    delimiter_->setMaximumWidth(delimiter_->fontMetrics().horizontalAdvance("MMM") + 12);
    fieldCount_ = new QLineEdit("0", this);
    fieldNumber_ = new QLineEdit("1", this);
    for (QLineEdit* number : {fieldCount_, fieldNumber_})
        number->setMaximumWidth(number->fontMetrics().horizontalAdvance("000000000") + 12);
    output_ = new QLineEdit(QString::fromStdString(defaultOutput), this);
    output_->setMinimumWidth(320);
    auto* browse = new QToolButton(this);
    browse->setText("...");
    browse->setObjectName("browseOutput");
    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(output_);
    outputRow->addWidget(browse);

    auto* form = new QFormLayout;
    form->addRow("Delimiter:", delimiter_);
    form->addRow("Number of Fields:", fieldCount_);
    form->addRow("Delete Field #:", fieldNumber_);
    form->addRow("Output File:", outputRow);
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QToolButton::clicked, this, &TdlgDelField::BrowseOutput);
    // editingFinished comes on Enter or when the box loses focus, not at each key, so the sample
    // is not split for half-typed input.
    connect(delimiter_, &QLineEdit::editingFinished, this, &TdlgDelField::DelimiterLeft);
    connect(delimiter_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ok_->setEnabled(!text.isEmpty()); });
    // textChanged does not fire for the box's initial empty text, so the button is disabled by
    // hand.
    ok_->setEnabled(false);

    // The size must be settled before centring, since rect() is used to find the top left corner.
    // On a free area of 1920 by 1080 at the origin, a 400 by 200 dialog goes to 959 - 199 = 760
    // and 539 - 99 = 440.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

Result<FieldDelimiter> TdlgDelField::Delimiter() const {
    return BoxDelimiter(delimiter_->text(), singleByte_);
}

int TdlgDelField::ExpectedFields() const {
    return BoxInteger(fieldCount_);
}

int TdlgDelField::FieldNumber() const {
    return BoxInteger(fieldNumber_);
}

std::string TdlgDelField::OutputFile() const {
    return output_->text().toStdString();
}

void TdlgDelField::DelimiterLeft() {
    // An empty or refused delimiter leaves the count as it is, with no message while the user is
    // still filling in the dialog.
    const Result<FieldDelimiter> delimiter = Delimiter();
    if (!delimiter)
        return;
    // Replaces the count, even one typed by hand: with "," the sample "a,b,c" gives 3.
    const auto count = SplitFields(sampleLine_, delimiter.value()).size();
    fieldCount_->setText(QString::number(count));
}

void TdlgDelField::BrowseOutput() {
    QFileDialog dialog(this, "Output Filename", output_->text(),
                       "Text Files (*.txt);;All Files (*)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one, so "out" becomes "out.txt".
    dialog.setDefaultSuffix("txt");
    // Cancelling keeps the path already in the box.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        output_->setText(dialog.selectedFiles().first());
}

}  // namespace quodex::gui
