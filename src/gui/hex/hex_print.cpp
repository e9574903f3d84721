/*
 * Draws a hex dump page by page, for a printer or in a preview dialog, through one shared page
 * painter. Layout() has to run first with the target device: it measures margins and font there
 * and cuts the byte range into pages, on which PageCount() and Paint() then depend.
 * PrintHexPages() lays out for the printer and paints the wanted pages in order. The preview lays
 * out once, in its constructor, for a printer page at screen resolution; after that its navigation
 * and zoom change just the page number and the zoom, and Refresh() shows the result.
 */
#include "hex/hex_print.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "hex/byte_store.h"
#include "hex/hex_text.h"

namespace quodex::gui {

namespace {

// Layout() cuts the pages with this value and Paint() steps through the bytes with it, so both
// have to use the same one.
constexpr int kBytesPerRow = 16;

// An inch is 25.4 mm: 20 mm at 96 dpi give 20 / 25.4 * 96, about 75.6 pixels.
double MillimetresToPixels(double mm, double dpi) {
    return mm / 25.4 * dpi;
}

// The three parts share one rectangle; their alignment alone sets them apart.
void DrawLine(QPainter& painter, const QRectF& line, const PageLine& text) {
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(text.left));
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter,
                     QString::fromStdString(text.centre));
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(text.right));
}

}  // namespace

HexPagePainter::HexPagePainter(HexPrintJob job) : job_(std::move(job)) {
    font_ = QFont("Courier New", 10);
    font_.setStyleHint(QFont::Monospace);
    font_.setFixedPitch(true);
}

// Replaces any earlier layout, so a painter laid out for one device has to be laid out again
// before it draws on another.
void HexPagePainter::Layout(QPaintDevice& device, const QSizeF& pagePixels) {
    const double dpiX = device.logicalDpiX();
    const double dpiY = device.logicalDpiY();
    content_ = QRectF(QPointF(MillimetresToPixels(kHexMarginLeft, dpiX),
                              MillimetresToPixels(kHexMarginTop, dpiY)),
                      QPointF(pagePixels.width() - MillimetresToPixels(kHexMarginRight, dpiX),
                              pagePixels.height() - MillimetresToPixels(kHexMarginBottom, dpiY)));
    // Measured against the device, since the same point size takes more pixels on a printer than
    // on the screen.
    lineHeight_ = QFontMetricsF(font_, &device).lineSpacing();
    // A line each for the header and the footer, and one blank line under and over them.
    const int rows = static_cast<int>(content_.height() / std::max(lineHeight_, 1.0)) - 4;
    // If 60.7 lines fit, the count is cut to 60 and leaves 56 rows. A page too small for that
    // still gets one row, so each page holds some of the data.
    pages_.emplace(job_.start, job_.length, kBytesPerRow, std::max(rows, 1));
}

// Answers 1 until Layout() has run, so callers that clamp to it need the layout first.
std::uint64_t HexPagePainter::PageCount() const {
    return pages_ ? pages_->PageCount() : 1;
}

PageLine HexPagePainter::Header(std::uint64_t page) const {
    return ExpandPageLine(kHexPageHeader, job_.fileName, page);
}

PageLine HexPagePainter::Footer(std::uint64_t page) const {
    return ExpandPageLine(kHexPageFooter, job_.fileName, page);
}

// Expects a page from 1 to PageCount(). Without a layout it draws nothing; the painter's state is
// put back at the end, so a caller's scaling and font survive.
void HexPagePainter::Paint(QPainter& painter, std::uint64_t page) const {
    if (!pages_)
        return;
    painter.save();
    painter.setFont(font_);
    painter.setPen(Qt::black);
    DrawLine(painter, QRectF(content_.left(), content_.top(), content_.width(), lineHeight_),
             Header(page));
    DrawLine(
        painter,
        QRectF(content_.left(), content_.bottom() - lineHeight_, content_.width(), lineHeight_),
        Footer(page));
    const int rows = pages_->RowsOn(page);
    const std::uint64_t first = pages_->FirstOffsetOf(page);
    // The last page may hold fewer bytes than its rows have room for, so the count is cut at the
    // end of the job.
    const std::uint64_t count = std::min<std::uint64_t>(
        static_cast<std::uint64_t>(rows) * kBytesPerRow, pages_->End() - first);
    std::vector<std::uint8_t> bytes;
    bool readable = false;
    if (job_.store && count > 0) {
        auto read = job_.store->Read(first, count);
        // When the read fails, the rows are still drawn, with their offsets alone.
        readable = read.ok();
        if (readable)
            bytes = std::move(read.value());
    }
    const std::uint64_t dataSize = job_.store ? job_.store->Size() : 0;
    // The first row starts two lines down, below the header and its blank line.
    double y = content_.top() + 2 * lineHeight_;
    for (int row = 0; row < rows; ++row) {
        const std::uint64_t at = static_cast<std::uint64_t>(row) * kBytesPerRow;
        // The inner minimum keeps the subtraction from wrapping. With 20 bytes on the page, row 1
        // starts at 16 and gets 4 bytes; a row at 32 would get 0.
        const std::uint64_t n = std::min<std::uint64_t>(kBytesPerRow, count - std::min(count, at));
        std::span<const std::uint8_t> rowBytes;
        if (readable)
            rowBytes = std::span<const std::uint8_t>(bytes).subspan(at, n);
        const HexRowText text =
            MakeRowText(job_.offsets, job_.translation, first + at, rowBytes, dataSize);
        QString line = text.offset;
        // The digits are padded to a full row's 47 characters (16 pairs and 15 blanks), so the
        // characters of a short last row stay in their column.
        if (readable)
            line += "  " + text.hex.leftJustified(kBytesPerRow * 3 - 1) + "  " + text.characters;
        painter.drawText(QPointF(content_.left(), y + QFontMetricsF(painter.font()).ascent()),
                         line);
        y += lineHeight_;
    }
    painter.restore();
}

// Pages 2 to 3 with two copies come out as 2, 2, 3, 3. A from of 0 counts as page 1, and fewer
// than one copy as one.
bool PrintHexPages(QPrinter& printer, HexPagePainter& pages, std::uint64_t from, std::uint64_t to,
                   int copies) {
    // Copies are printed here, each page's one after another, as the window's print says.
    printer.setCopyCount(1);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The layout comes before the clamp below, because the page count depends on the printer's
    // page and resolution.
    pages.Layout(printer, printer.pageLayout().fullRectPixels(printer.resolution()).size());
    to = std::min(to, pages.PageCount());
    bool first = true;
    for (std::uint64_t page = std::max<std::uint64_t>(from, 1); page <= to; ++page) {
        for (int copy = 0; copy < std::max(copies, 1); ++copy) {
            // The break goes before each sheet but the first, which leaves no empty page at the
            // end.
            if (!first)
                printer.newPage();
            first = false;
            pages.Paint(painter, page);
        }
    }
    painter.end();
    return true;
}

// The page picture: the page drawn at the screen's resolution, stretched into the area.
class HexPrintPreview::PageView : public QWidget {
  public:
    explicit PageView(HexPrintPreview& preview) : QWidget(&preview), preview_(preview) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // The painter draws in the pixels of the laid-out page; scaling by view size over page
        // size makes that page fill the widget, whatever the zoom.
        const QSizeF page = preview_.PagePixels();
        painter.scale(width() / page.width(), height() / page.height());
        preview_.pages_->Paint(painter, preview_.page_);
    }
    // From 100, left clicks give 200 and then 400, right clicks 50 and then 25; SetZoom() stops at
    // those ends.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            preview_.SetZoom(preview_.zoom_ * 2);
        else if (event->button() == Qt::RightButton)
            preview_.SetZoom(preview_.zoom_ / 2);
    }

  private:
    HexPrintPreview& preview_;
};

HexPrintPreview::HexPrintPreview(HexPrintJob job, std::function<void()> print, QWidget* parent)
    : QDialog(parent),
      pages_(std::make_unique<HexPagePainter>(std::move(job))),
      layoutPrinter_(std::make_unique<QPrinter>(QPrinter::ScreenResolution)),
      area_(new QScrollArea(this)),
      view_(new PageView(*this)),
      status_(new QStatusBar(this)) {
    setWindowTitle("Print Preview");
    // Laid out as the default printer's page at the screen's resolution.
    pages_->Layout(*layoutPrinter_, PagePixels());
    auto* tools = new QToolBar(this);
    struct Command {
        const char* caption;
        const char* key;
        const char* hint;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"First", "Alt+F", "First|First page", [this] { ShowPage(1); }},
        {"Previous", "Alt+P", "Previous|Previous page", [this] { ShowPage(page_ - 1); }},
        {"Next", "Alt+N", "Next|Next page", [this] { ShowPage(page_ + 1); }},
        {"Last", "Alt+L", "Last|Last page", [this] { ShowPage(PageCount()); }},
        {"Print", "Ctrl+P", "Print|Print the document", print},
        {"Close", "Alt+C", "Close|Close Print Preview", [this] { reject(); }},
    };
    for (const auto& command : commands) {
        QAction* action = tools->addAction(command.caption);
        action->setShortcut(QKeySequence(command.key));
        // Takes the part after the bar: "First|First page" becomes "First page".
        action->setStatusTip(QString(command.hint).section('|', 1));
        action->setObjectName(QString("preview") + command.caption);
        // The connection keeps its own copy of the function, so the local table may go away.
        connect(action, &QAction::triggered, this, command.run);
    }
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        const std::pair<const char*, int> zooms[] = {
            {"Whole page", 100}, {"Page width", 150}, {"25%", 25},  {"50%", 50},
            {"100%", 100},       {"200%", 200},       {"400%", 400}};
        for (const auto& [caption, zoom] : zooms)
            menu.addAction(caption, this, [this, zoom = zoom] { SetZoom(zoom); });
        menu.exec(view_->mapToGlobal(at));
    });
    // The scroll area takes over the picture as its child here.
    area_->setWidget(view_);
    area_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(area_, 1);
    layout->addWidget(status_);
    resize(800, 900);
    Refresh();
}

// Defined here, where QPrinter is a complete type; the header only declares it, and the unique_ptr
// member needs the full type to delete it.
HexPrintPreview::~HexPrintPreview() = default;

QSizeF HexPrintPreview::PagePixels() const {
    return layoutPrinter_->pageLayout().fullRectPixels(layoutPrinter_->resolution()).size();
}

std::uint64_t HexPrintPreview::PageCount() const {
    return pages_->PageCount();
}

// Takes numbers outside the range too: "Previous" on page 1 asks for 0 and stays on 1.
void HexPrintPreview::ShowPage(std::uint64_t page) {
    page_ = std::clamp<std::uint64_t>(page, 1, PageCount());
    Refresh();
}

void HexPrintPreview::SetZoom(int zoom) {
    zoom_ = std::clamp(zoom, 25, 400);
    Refresh();
}

void HexPrintPreview::Refresh() {
    // The picture fills the area, enlarged by (zoom - 100) pixels on every side.
    const QSize area = area_->viewport()->size();
    const int grow = zoom_ - 100;
    // In an area 700 pixels wide, zoom 200 gives 900 and zoom 25 gives 550. The lower bound of 50
    // keeps the picture from vanishing in a small area.
    view_->resize(std::max(area.width() + 2 * grow, 50), std::max(area.height() + 2 * grow, 50));
    view_->update();
    status_->showMessage(QString("Page %1 of %2").arg(page_).arg(PageCount()));
}

}  // namespace quodex::gui
