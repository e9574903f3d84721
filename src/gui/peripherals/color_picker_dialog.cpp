/*
 * Converts between an HTML colour code and three decimal fields, and paints the colour on a sample
 * frame. The fields' texts and the sample's palette are the only state: a conversion reads one
 * side and rewrites the other. QLineEdit's setText does not emit editingFinished, so filling one
 * side from the other never starts a conversion back. Any code that sets a field itself must
 * therefore call NumbersChanged or CodeChanged afterwards.
 */
#include "peripherals/color_picker_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/user_interaction.h"
#include "peripherals/color_code.h"

namespace quodex::gui {

ColorPickerDialog::ColorPickerDialog(UserInteraction& ui, QWidget* parent)
    : QDialog(parent),
      ui_(ui),
      code_(new QLineEdit("#000000", this)),
      red_(new QLineEdit("0", this)),
      green_(new QLineEdit("0", this)),
      blue_(new QLineEdit("0", this)),
      sample_(new QFrame(this)) {
    setWindowTitle("Hex Colors");
    code_->setObjectName("edtHexColor");
    sample_->setObjectName("shpColor");
    sample_->setFrameShape(QFrame::Box);
    sample_->setMinimumSize(64, 48);
    // Makes the frame paint its Window colour, which is the one ShowColor changes.
    sample_->setAutoFillBackground(true);
    auto* fromCode = new QPushButton("...", this);
    fromCode->setObjectName("btnFromCode");
    auto* chart = new QPushButton("Color Chart", this);
    chart->setObjectName("btnColorChart");
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(code_);
    codeRow->addWidget(fromCode);
    auto* form = new QFormLayout;
    form->addRow("Hex Color:", codeRow);
    form->addRow("Red:", NumberField(red_, "edtRed"));
    form->addRow("Green:", NumberField(green_, "edtGreen"));
    form->addRow("Blue:", NumberField(blue_, "edtBlue"));
    auto* side = new QVBoxLayout;
    side->addWidget(sample_);
    side->addWidget(chart);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addLayout(side);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Enter in a field converts it: only the OK button itself accepts.
    for (QAbstractButton* button : buttons->buttons())
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(code_, &QLineEdit::editingFinished, this, [this] { CodeChanged(); });
    connect(fromCode, &QPushButton::clicked, this, [this] { CodeChanged(); });
    connect(chart, &QPushButton::clicked, this, [this] { ColorChart(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // Matches the sample to the initial texts "#000000" and 0, 0, 0; until then it has the
    // dialog's own background colour.
    ShowColor(0, 0, 0);
}

// Builds a row of the field and its two arrow buttons, and wires both ways of changing the number
// to NumbersChanged. The name given is also the stem of the buttons' names: "edtRed" yields
// "edtRedUp" and "edtRedDown".
QWidget* ColorPickerDialog::NumberField(QLineEdit* edit, const char* name) {
    edit->setObjectName(name);
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(edit);
    for (const auto& [arrow, step] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(row);
        button->setArrowType(arrow);
        button->setObjectName(QString(name) + (step > 0 ? "Up" : "Down"));
        // The step is copied into a capture of its own because C++17 lambdas cannot capture a
        // structured binding by name.
        connect(button, &QToolButton::clicked, this, [this, edit, step = step] {
            // Up and down stay within 0 to 255, as the field's buttons always did.
            const int value =
                std::clamp(ColorFieldValue(edit->text().toStdString()) + step, 0, 255);
            edit->setText(QString::number(value));
            NumbersChanged();
        });
        line->addWidget(button);
    }
    connect(edit, &QLineEdit::editingFinished, this, [this] { NumbersChanged(); });
    return row;
}

std::string ColorPickerDialog::Code() const {
    return code_->text().toStdString();
}

// Changes a copy of the palette and sets it back, so the other colour roles stay as they were. The
// colour stored here is also where ColorChart starts.
void ColorPickerDialog::ShowColor(int red, int green, int blue) {
    QPalette palette = sample_->palette();
    palette.setColor(QPalette::Window, QColor(red, green, blue));
    sample_->setPalette(palette);
}

// Rewrites the code and the sample but not the number fields, so a field keeps the text typed in
// it even when that text is not a number.
void ColorPickerDialog::NumbersChanged() {
    const RgbColor color{ColorFieldValue(red_->text().toStdString()),
                         ColorFieldValue(green_->text().toStdString()),
                         ColorFieldValue(blue_->text().toStdString())};
    ShowColor(color.red, color.green, color.blue);
    code_->setText(QString::fromStdString(HtmlColorCode(color)));
}

void ColorPickerDialog::CodeChanged() {
    Result<RgbColor> color = ParseHtmlColorCode(Code());
    // Leaves before anything is changed: the numbers and the sample keep the last good colour, and
    // the refused code stays in its field to be corrected.
    if (!color) {
        ShowError(ui_, color.error());
        return;
    }
    const RgbColor& c = color.value();
    ShowColor(c.red, c.green, c.blue);
    red_->setText(QString::number(c.red));
    green_->setText(QString::number(c.green));
    blue_->setText(QString::number(c.blue));
}

void ColorPickerDialog::ColorChart() {
    const QColor chosen = QColorDialog::getColor(sample_->palette().color(QPalette::Window), this);
    // A cancelled colour dialog returns an invalid colour, and all fields stay as they are.
    if (!chosen.isValid())
        return;
    red_->setText(QString::number(chosen.red()));
    green_->setText(QString::number(chosen.green()));
    blue_->setText(QString::number(chosen.blue()));
    // Reads the three numbers just set and brings the code and the sample in line with them.
    NumbersChanged();
}

// Converts on every show event, so a code put into the field beforehand reaches the numbers and
// the sample. A code that cannot be read brings up its error message at this point.
void ColorPickerDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CodeChanged();
}

}  // namespace quodex::gui
