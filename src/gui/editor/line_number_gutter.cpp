/*
 * Paints the line numbers beside the text, asking the editor for style, numbering and scroll
 * position each time, so the widget stores nothing that an edit could make stale. The editor
 * reserves the width WidthNeeded returns, and paintEvent right-aligns the numbers inside it. Both
 * must therefore use the same font and right offset.
 */
#include "editor/line_number_gutter.h"

#include <QPainter>

#include "editor/text_editor.h"

namespace quodex::gui {

LineNumberGutter::LineNumberGutter(TextEditor* editor) : QWidget(editor), editor_(editor) {}

int LineNumberGutter::WidthNeeded() const {
    const auto& style = editor_->Gutter();
    if (!style.visible)
        return 0;
    int digits = style.digitCount;
    if (style.lineNumbers) {
        // The last line has the largest number, so it sets the width: with a digitCount of 4, a
        // last number of 12000 makes room for five digits.
        LineCount last = editor_->GutterNumber(std::max(0, editor_->lines() - 1));
        digits = std::max<int>(digits, static_cast<int>(std::to_string(last).size()));
    }
    QFontMetrics metrics(style.font);
    return style.leftOffset + style.rightOffset + metrics.horizontalAdvance(QString(digits, '9'));
}

void LineNumberGutter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const auto& style = editor_->Gutter();
    if (!style.lineNumbers)
        return;
    painter.setFont(style.font);
    painter.setPen(style.color);
    const int lineHeight =
        static_cast<int>(editor_->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 0));
    const long firstVisible = editor_->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE);
    // One row more, for a line only partly in view at the bottom.
    const long shown = editor_->SendScintilla(QsciScintilla::SCI_LINESONSCREEN) + 1;
    const long lineCount = editor_->lines();
    // Matches no line, so the top row gets its number even when it is a wrapped part of its line.
    long previousDocLine = -1;
    for (long visible = firstVisible; visible <= firstVisible + shown; ++visible) {
        long docLine = editor_->SendScintilla(QsciScintilla::SCI_DOCLINEFROMVISIBLE, visible);
        if (docLine >= lineCount)
            break;
        if (docLine == previousDocLine || editor_->IsContinuation(docLine))
            continue;  // a wrapped continuation, or a piece after a long line's first
        previousDocLine = docLine;
        int y = static_cast<int>((visible - firstVisible) * lineHeight);
        QString number = QString::number(editor_->GutterNumber(static_cast<int>(docLine)));
        // With a digitCount of 4, 37 becomes 0037; longer numbers stay as they are.
        if (style.leadingZeros && number.size() < style.digitCount)
            number = QString(style.digitCount - number.size(), '0') + number;
        painter.drawText(QRect(0, y, width() - style.rightOffset, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, number);
    }
}

}  // namespace quodex::gui
