/*
 * Draws two rows of characters above a text editor, numbers on top and marks below, one character
 * per editor column. Each paint asks the editor for its font, text origin, scroll offset and
 * column width, so the ruler stores no geometry and needs only a repaint when the editor signals a
 * shift or a new font.
 */
#include "peripherals/column_ruler_widget.h"

#include <QPainter>

#include "editor/text_editor.h"
#include "peripherals/column_ruler.h"

namespace quodex::gui {
namespace {

constexpr int kNumbersHeight = 19;
constexpr int kMarksHeight = 16;

}  // namespace

ColumnRulerWidget::ColumnRulerWidget(TextEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    setObjectName("columnRuler");
    setFixedHeight(kNumbersHeight + kMarksHeight);
    setAutoFillBackground(true);
    connect(&editor_, &TextEditor::textShifted, this, qOverload<>(&QWidget::update));
    connect(&editor_, &TextEditor::textFontChanged, this, qOverload<>(&QWidget::update));
}

int ColumnRulerWidget::ColumnOneX() const {
    // Goes through the window because the two widgets need not be parent and child; both must be
    // in the same window. A text origin at 40 with the editor scrolled by 100 gives -60.
    const QPoint origin = editor_.mapTo(window(), QPoint(editor_.TextOrigin(), 0));
    return mapFrom(window(), origin).x() - editor_.HorizontalOffset();
}

int ColumnRulerWidget::Columns() const {
    const int width = std::max(1, editor_.ColumnWidth());
    // Rounds up and adds one spare column. With columns 10 wide, a ruler 205 wide and column 1 at
    // 0, (9 + 205) / 10 + 1 gives 22. The lower bound of 1 on the column width prevents a division
    // by zero.
    return (width - 1 + std::max(0, this->width() - ColumnOneX())) / width + 1;
}

QString ColumnRulerWidget::NumbersLine() const {
    return QString::fromStdString(BuildColumnRuler(Columns()).numbers);
}

QString ColumnRulerWidget::MarksLine() const {
    return QString::fromStdString(BuildColumnRuler(Columns()).marks);
}

void ColumnRulerWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(editor_.TextFont());
    painter.setPen(palette().color(QPalette::WindowText));
    const ColumnRulerTexts texts = BuildColumnRuler(Columns());
    const int x = ColumnOneX();
    const int column = std::max(1, editor_.ColumnWidth());
    // One character a column, each placed at its own column, so that a font whose digits are
    // not exactly as wide as the editor's columns still lines up.
    const auto draw = [&](const std::string& text, int top, int height) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const int left = x + static_cast<int>(i) * column;
            // Skips columns wholly outside the ruler, such as those scrolled off to the left.
            if (left + column < 0 || left > width())
                continue;
            painter.drawText(QRect(left, top, column, height), Qt::AlignCenter,
                             QString(QChar(text[i])));
        }
    };
    draw(texts.numbers, 0, kNumbersHeight);
    draw(texts.marks, kNumbersHeight, kMarksHeight);
}

}  // namespace quodex::gui
