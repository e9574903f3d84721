#pragma once

#include <QDialog>
#include <QFont>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hex/char_translation.h"
#include "hex/offset_format.h"
#include "hex/print_pages.h"

class QPainter;
class QPaintDevice;
class QPrinter;
class QScrollArea;
class QStatusBar;

namespace quodex {
class ByteStore;
}

namespace quodex::gui {

// What a print of the hex window shows: the bytes from start, length of them, as the window
// shows them (offsets, digits, characters), under the file's name.
struct HexPrintJob {
    const ByteStore* store = nullptr;
    OffsetFormat offsets;
    CharTranslation translation = CharTranslation::Windows;
    std::string fileName;
    std::uint64_t start = 0;
    std::uint64_t length = 0;
};

// Draws the pages of a job, for the printer and for the preview alike: the header, the rows and
// the footer inside the margins, in the print font. Only the page drawn is read.
class HexPagePainter {
  public:
    explicit HexPagePainter(HexPrintJob job);

    // Cuts the job into pages of the device's page size and resolution.
    void Layout(QPaintDevice& device, const QSizeF& pagePixels);
    std::uint64_t PageCount() const;
    PageLine Header(std::uint64_t page) const;
    PageLine Footer(std::uint64_t page) const;
    void Paint(QPainter& painter, std::uint64_t page) const;
    const HexPrintJob& Job() const { return job_; }

  private:
    HexPrintJob job_;
    QFont font_;
    QRectF content_;
    double lineHeight_ = 0;
    std::optional<HexPages> pages_;
};

// Prints pages from to to (1-based, inclusive), each copies times in a row, a page break
// between printed pages. False when the printer could not be started.
bool PrintHexPages(QPrinter& printer, HexPagePainter& pages, std::uint64_t from, std::uint64_t to,
                   int copies);

// "Print Preview": one page at a time, at a zoom from 25 to 400.
class HexPrintPreview : public QDialog {
    Q_OBJECT
  public:
    // print runs the print dialog for the job.
    HexPrintPreview(HexPrintJob job, std::function<void()> print, QWidget* parent = nullptr);
    ~HexPrintPreview() override;

    std::uint64_t Page() const { return page_; }
    std::uint64_t PageCount() const;
    int Zoom() const { return zoom_; }
    void ShowPage(std::uint64_t page);
    void SetZoom(int zoom);
    HexPagePainter& Pages() { return *pages_; }

  private:
    class PageView;
    void Refresh();
    QSizeF PagePixels() const;

    std::unique_ptr<HexPagePainter> pages_;
    std::unique_ptr<QPrinter> layoutPrinter_;
    QScrollArea* area_;
    PageView* view_;
    QStatusBar* status_;
    std::uint64_t page_ = 1;
    int zoom_ = 100;
};

}  // namespace quodex::gui
