/*
 * Shows a print job page by page in a maximized dialog and lets the user move through it, zoom and
 * start printing. Drawing is left to the render callback, which runs whenever the preview widget
 * asks for the pages, and printing to the print callback. Toolbar, zoom menu and mouse clicks all
 * act on the one preview widget and then refresh the page label. wholePage_ is kept beside the
 * widget's own zoom because ZoomIn and ZoomOut start differently from the fitted page.
 */
#include "peripherals/text_print_preview.h"

#include <QAction>
#include <QEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace quodex::gui {

TextPrintPreview::TextPrintPreview(QPrinter& printer, std::function<void(QPrinter*)> render,
                                   std::function<void()> print, QWidget* parent)
    : QDialog(parent),
      preview_(new QPrintPreviewWidget(&printer, this)),
      hint_(new QLabel(this)),
      page_(new QLabel(this)) {
    setWindowTitle("Print Preview");
    connect(preview_, &QPrintPreviewWidget::paintRequested, this,
            [render](QPrinter* target) { render(target); });
    auto* bar = new QToolBar(this);
    // hint holds the tool tip before the first '|' and the status text after it: "Next|Go to next
    // page" gives "Next" and "Go to next page". The text is copied into a QString, so the caller's
    // pointer need only live through the call.
    const auto add = [&](const char* name, const char* caption, const char* keys, const char* hint,
                         std::function<void()> run) {
        QAction* action = bar->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(QKeySequence(keys));
        const QString text(hint);
        action->setToolTip(text.section('|', 0, 0));
        action->setStatusTip(text.section('|', 1));
        connect(action, &QAction::triggered, this, std::move(run));
        connect(action, &QAction::hovered, this,
                [this, text] { hint_->setText("  " + text.section('|', 1)); });
        return action;
    };
    add("First", "First", "Alt+F", "First|Go to first page", [this] {
        preview_->setCurrentPage(1);
        ShowStatus();
    });
    add("Previous", "Previous", "Alt+P", "Previous|Go to previous page", [this] {
        preview_->setCurrentPage(std::max(1, preview_->currentPage() - 1));
        ShowStatus();
    });
    add("Next", "Next", "Alt+N", "Next|Go to next page", [this] {
        // On page 3 of 3 this is min(3, 4) = 3, so the last page stays current.
        preview_->setCurrentPage(std::min(preview_->pageCount(), preview_->currentPage() + 1));
        ShowStatus();
    });
    add("Last", "Last", "Alt+L", "Last|Go to last page", [this] {
        preview_->setCurrentPage(preview_->pageCount());
        ShowStatus();
    });
    QAction* zoom = add("Zoom", "Zoom", "Alt+Z", "Zoom|Zoom In/Out", [this] { SetZoom(0); });
    auto* zooms = new QMenu(this);
    zooms->addAction("Whole page", this, [this] { SetZoom(0); });
    zooms->addAction("Page width", this, [this] {
        // Cleared so that Zoom reports the real factor of the fitted width and the next ZoomIn
        // doubles it instead of jumping to 100.
        wholePage_ = false;
        preview_->fitToWidth();
        ShowStatus();
    });
    for (int percent : {25, 50, 100, 200, 400})
        zooms->addAction(QString("%1%").arg(percent), this, [this, percent] { SetZoom(percent); });
    zoom->setMenu(zooms);
    // MenuButtonPopup keeps a plain click for the whole page; only the arrow opens the menu.
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(zoom)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    QString printerName = printer.printerName();
    const QString printHint =
        printerName.isEmpty() ? QString("Print|Print the document")
                              : "Print (" + printerName + ")|Print the document on " + printerName;
    add("Print", "Print", "Ctrl+P", printHint.toUtf8().constData(), std::move(print));
    add("Close", "Close", "Alt+C", "Close|Close Print Preview", [this] { accept(); });

    auto* status = new QStatusBar(this);
    status->addWidget(hint_, 1);
    status->addWidget(page_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(preview_, 1);
    layout->addWidget(status);
    // Clicks reach a graphics view through its viewport, so the filter sits there and not on the
    // view.
    for (QGraphicsView* view : preview_->findChildren<QGraphicsView*>())
        view->viewport()->installEventFilter(this);
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, [this] { ShowStatus(); });
    preview_->fitInView();
    preview_->updatePreview();
    preview_->setCurrentPage(1);
    setWindowState(windowState() | Qt::WindowMaximized);
    ShowStatus();
}

int TextPrintPreview::PageCount() const {
    return preview_->pageCount();
}

int TextPrintPreview::CurrentPage() const {
    return preview_->currentPage();
}

int TextPrintPreview::Zoom() const {
    // Rounded, since a factor such as 0.29 times 100 comes out just below 29 and a plain cast
    // would give 28.
    return wholePage_ ? 0 : static_cast<int>(std::lround(preview_->zoomFactor() * 100));
}

void TextPrintPreview::SetZoom(int percent) {
    wholePage_ = percent == 0;
    if (wholePage_)
        preview_->fitInView();
    else
        preview_->setZoomFactor(percent / 100.0);
    ShowStatus();
}

void TextPrintPreview::ZoomIn() {
    SetZoom(wholePage_ ? 100 : std::min(400, Zoom() * 2));
}

void TextPrintPreview::ZoomOut() {
    // Zoom is 0 for the whole page, so the factor on screen is read instead: 0.75 gives 75 and
    // then 37, while 0.25 gives 25, whose half, 12, is raised to 25.
    const int current = wholePage_ ? static_cast<int>(preview_->zoomFactor() * 100) : Zoom();
    SetZoom(std::max(25, current / 2));
}

QString TextPrintPreview::StatusText() const {
    return hint_->text() + "|" + page_->text();
}

void TextPrintPreview::ShowStatus() {
    page_->setText(" Page: " + QString::number(preview_->currentPage()));
}

bool TextPrintPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() == Qt::LeftButton)
            ZoomIn();
        else
            ZoomOut();
        // Swallowed, so the view does not also act on the press.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace quodex::gui
