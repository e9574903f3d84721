/*
 * Prints the editor's text through a QsciPrinter whose formatPage keeps a band free at the top and
 * bottom of each page and draws the title and page number there. Print sets the colour mode and
 * tab width, runs the job and leaves a record of the drawn pages in drawn_. EstimatePages uses the
 * same band height to work out a page count arithmetically.
 */
#include "editor/editor_print.h"

#include <Qsci/qsciprinter.h>

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>

#include "editor/text_editor.h"

namespace quodex::gui {

// Defined here so that the header needs no QScintilla printer type; callers see it as a QPrinter.
class EditorPrint::Job : public QsciPrinter {
  public:
    explicit Job(QStringList& drawn) : QsciPrinter(QPrinter::HighResolution), drawn_(drawn) {
        // Left, top, right, bottom. With the 10 mm band, the 15 mm at top and bottom put the text
        // 25 mm from the edge.
        setPageMargins(QMarginsF(25, 15, 15, 15), QPageLayout::Millimeter);
        setColorMode(QPrinter::Color);
        setWrapMode(QsciScintilla::WrapWord);
    }

    QString title;
    int pages = 0;

    void formatPage(QPainter& painter, bool drawing, QRect& area, int pagenr) override {
        pages = std::max(pages, pagenr);
        // The header and footer bands: the 10 mm between their line and the text.
        const int band = static_cast<int>(10.0 / 25.4 * resolution());
        const QRect header(area.left(), area.top(), area.width(), band);
        const QRect footer(area.left(), area.bottom() - band + 1, area.width(), band);
        // Done before the drawing test because QsciPrinter also calls this to measure pages; both
        // passes must see the same text area or the page breaks would differ.
        area.adjust(0, band, 0, -band);
        if (!drawing)
            return;
        const QString page = QString("Page %1").arg(pagenr);
        drawn_ << title + "|" + page;
        painter.save();
        QFont font("Sans Serif", 8);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const int indent = static_cast<int>(2.0 / 25.4 * resolution());
        painter.drawText(header.adjusted(indent, 0, -indent, 0), Qt::AlignLeft | Qt::AlignTop,
                         title);
        painter.drawText(footer.adjusted(indent, 0, -indent, 0), Qt::AlignRight | Qt::AlignBottom,
                         page);
        painter.restore();
    }

  private:
    QStringList& drawn_;
};

// drawn_ is declared after printer_ and does not exist yet, so Job's constructor may bind the
// reference but not use the list.
EditorPrint::EditorPrint() : printer_(std::make_unique<Job>(drawn_)) {}

// Defined where Job is complete, as unique_ptr needs that to delete it.
EditorPrint::~EditorPrint() = default;

QPrinter& EditorPrint::Printer() {
    return *printer_;
}

void EditorPrint::SetTitle(const QString& title) {
    // Read while pages are drawn, so it has to be set before Print.
    printer_->title = title;
}

bool EditorPrint::Print(TextEditor& editor, bool inColor, int first, int last) {
    drawn_.clear();
    printer_->pages = 0;
    editor.SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE,
                         inColor ? QsciScintillaBase::SC_PRINT_COLOURONWHITE
                                 : QsciScintillaBase::SC_PRINT_BLACKONWHITE);
    // Printed tabs are 8 columns wide, whatever the editor shows.
    const int tabWidth = editor.tabWidth();
    // The width belongs to the editor on screen, so it is put back right after printing.
    editor.setTabWidth(8);
    const int printed = printer_->printRange(&editor, first, last);
    editor.setTabWidth(tabWidth);
    return printed != 0;
}

int EditorPrint::EstimatePages(TextEditor& editor) {
    // Laying out every page to count them takes seconds for a block of 50000 lines (2271
    // pages, 13.5 s): the count comes from the lines, each wrapped at the page's width, and
    // the lines a page holds.
    QPrinter& printer = *printer_;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int band = static_cast<int>(10.0 / 25.4 * printer.resolution());
    const QFontMetricsF metrics(editor.TextFont(), &printer);
    const double lineHeight = std::max(1.0, metrics.lineSpacing());
    // Both bands come off the height: 6600 pixels with bands of 236 and lines of 100 give 61
    // lines. The lower limit of 1 keeps the divisions below from dividing by zero.
    const auto perPage = std::max(1L, static_cast<long>((page.height() - 2 * band) / lineHeight));
    const auto perLine =
        std::max(1L, static_cast<long>(page.width() / std::max(1.0, metrics.averageCharWidth())));
    long lines = 0;
    for (int line = 0; line < editor.lines(); ++line) {
        const long length = editor.lineLength(line);
        // Rounds up: 250 bytes at 100 a row take 3 rows, and an empty line still takes one.
        // Lengths are in bytes and a tab counts as one, so the result is approximate.
        lines += std::max(1L, (length + perLine - 1) / perLine);
    }
    return static_cast<int>(std::max(1L, (lines + perPage - 1) / perPage));
}

}  // namespace quodex::gui
