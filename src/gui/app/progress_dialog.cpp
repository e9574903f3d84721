/*
 * Shows how far a long operation has come and notes a wish to cancel it. Begin resets the window
 * and shows it, and the operation then calls Show for each update. Show also lets Qt handle
 * waiting events, which is how a click reaches ClickCancel; TakeCancelClick then reports it and
 * clears it.
 */
#include "app/progress_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/progress_throttle.h"

namespace quodex::gui {

TdlgProcess::TdlgProcess(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint) {
    setWindowTitle(ProgressThrottle::kDefaultTitle);
    setModal(false);
    status_ = new QLabel(this);
    status_->setAlignment(Qt::AlignCenter);
    status_->setWordWrap(true);
    status_->setFixedWidth(305);
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 3);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    cancel_ = new QPushButton("Cancel", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(bar_);
    layout->addWidget(cancel_, 0, Qt::AlignCenter);
    connect(cancel_, &QPushButton::clicked, this, &TdlgProcess::ClickCancel);
}

void TdlgProcess::SetTitle(const QString& title) {
    setWindowTitle(title);
}

void TdlgProcess::Begin(const QString& title) {
    SetTitle(title);
    clicked_ = false;
    cancel_->setEnabled(true);
    status_->clear();
    bar_->setRange(0, 100);
    bar_->setValue(0);
    adjustSize();
    // adjustSize comes first, so the centring uses the final size.
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
}

void TdlgProcess::Show(const QString& status, long long position, long long maximum) {
    status_->setText(status);
    // The bar counts in int; large positions are scaled to keep the proportion.
    int scale = 1;
    // 5,000,000,000 exceeds the limit, so scale becomes 10 and the maximum 500,000,000; a position
    // of 2,500,000,000 becomes 250,000,000, still half. A maximum of 0 gives the range 0 to 0,
    // which Qt draws as a busy bar.
    while (maximum / scale > 1000000000LL)
        scale *= 10;
    if (bar_->maximum() != maximum / scale)
        bar_->setMaximum(static_cast<int>(maximum / scale));
    bar_->setValue(static_cast<int>(position / scale));
    // Without this the window would neither repaint nor notice a click while the operation holds
    // the thread.
    QApplication::processEvents();
}

bool TdlgProcess::TakeCancelClick() {
    bool clicked = clicked_;
    clicked_ = false;
    return clicked;
}

void TdlgProcess::ClickCancel() {
    clicked_ = true;
    status_->setText(ProgressThrottle::kCancellingText);
    // Stays disabled until the next Begin, so one run takes one click.
    cancel_->setEnabled(false);
}

QString TdlgProcess::StatusText() const {
    return status_->text();
}

bool TdlgProcess::CancelEnabled() const {
    return cancel_->isEnabled();
}

}  // namespace quodex::gui
