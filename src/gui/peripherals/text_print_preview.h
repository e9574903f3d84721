#pragma once

#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;

namespace quodex::gui {

// "Print Preview" of the editor's text: First, Previous, Next, Last, Zoom (whole page, page
// width, 25 to 400 %), Print and Close. A left click zooms in (from the whole page to 100 %,
// then twice as large, at most 400 %), a right click zooms out (half, at least 25 %).
class TextPrintPreview : public QDialog {
    Q_OBJECT
  public:
    // render draws the job on the printer it is given; print runs the print dialog.
    TextPrintPreview(QPrinter& printer, std::function<void(QPrinter*)> render,
                     std::function<void()> print, QWidget* parent = nullptr);

    QPrintPreviewWidget& Pages() { return *preview_; }
    int PageCount() const;
    int CurrentPage() const;
    // The zoom in percent; 0 while the whole page is shown.
    int Zoom() const;
    void ZoomIn();
    void ZoomOut();
    void SetZoom(int percent);
    QString StatusText() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowStatus();

    QPrintPreviewWidget* preview_;
    QLabel* hint_;
    QLabel* page_;
    bool wholePage_ = true;
};

}  // namespace quodex::gui
