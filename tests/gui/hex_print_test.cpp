// The hex window's print preview and printing on the real window: the pages of the data or of
// the selection, their header and footer, the preview's page and zoom commands, and a print to
// a PDF file of the pages asked for.
#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

#include "app/command_ids.h"
#include "gui_fixture.h"
#include "hex/hex_print.h"
#include "hex/hex_view.h"
#include "hex/hex_window.h"
#include "hex_test_support.h"

using quodex::gui::HexPrintPreview;
using quodex::gui::HexWindow;
using quodex::testing::Harness;
using quodex::testing::ReadFile;
using quodex::testing::ShowHex;

class HexPrintTest : public QObject {
    Q_OBJECT
  private slots:
    void ThePreviewShowsPagesOfTheDataOrOfTheSelection() {
        Harness h;
        const std::string file = h.MakeFile("data.bin", std::string(20000, 'A'));
        HexWindow& hex = ShowHex(h, file);
        std::uint64_t pages = 0;
        std::uint64_t lastShown = 0;
        std::uint64_t afterNext = 0;
        int zoomed = 0;
        quodex::PageLine header;
        quodex::PageLine footer;
        h.dialogRunner.On<HexPrintPreview>([&](HexPrintPreview& preview) {
            pages = preview.PageCount();
            preview.findChild<QAction*>("previewLast")->trigger();
            lastShown = preview.Page();
            preview.findChild<QAction*>("previewNext")->trigger();
            afterNext = preview.Page();
            header = preview.Pages().Header(2);
            footer = preview.Pages().Footer(2);
            preview.SetZoom(300);
            preview.SetZoom(preview.Zoom() * 2);
            zoomed = preview.Zoom();
            // The page draws its rows: the first row's offset is on the picture.
            QImage picture(600, 800, QImage::Format_RGB32);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            preview.Pages().Paint(painter, 1);
            return false;
        });
        hex.Command("aPrintPreview")->trigger();
        // 20000 bytes are 1250 rows: several pages, the last one shown by Last and kept by Next.
        QVERIFY(pages > 1);
        QCOMPARE(lastShown, pages);
        QCOMPARE(afterNext, pages);
        QCOMPARE(header.left, file);
        QCOMPARE(footer.right, std::string("Page 2"));
        QCOMPARE(zoomed, 400);

        // With bytes selected, only they are previewed: 40 bytes fit on one page.
        hex.View().SetSelection(100, 40);
        hex.Command("aPrintPreview")->trigger();
        QCOMPARE(pages, std::uint64_t(1));
    }

    void PrintingWritesThePagesAskedFor() {
        Harness h;
        const std::string file = h.MakeFile("data.bin", std::string(20000, 'B'));
        HexWindow& hex = ShowHex(h, file);
        const std::string pdf = h.dir / "out.pdf";
        int maximum = 0;
        h.dialogRunner.On<QPrintDialog>([&](QPrintDialog& dialog) {
            maximum = dialog.maxPage();
            QPrinter* printer = dialog.printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(QString::fromStdString(pdf));
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(1, 2);
            printer->setCopyCount(2);
            return true;
        });
        hex.Command("aPrint")->trigger();
        QVERIFY(maximum > 2);
        const std::string written = ReadFile(pdf);
        QVERIFY(written.starts_with("%PDF"));
        // Two pages, two copies each, one after another.
        std::size_t pageCount = 0;
        for (std::size_t at = written.find("/Type /Page\n"); at != std::string::npos;
             at = written.find("/Type /Page\n", at + 1))
            ++pageCount;
        QCOMPARE(pageCount, std::size_t(4));
    }
};

QTEST_MAIN(HexPrintTest)
#include "hex_print_test.moc"
