/*
 * Runs the first pane of a splitter as a slot for one visible window. Dock swaps the window, lifts
 * the width limit and shares out the splitter; Close hides the window and pins the width. Both set
 * the enabled flag that IsOpen reads, and both end with holderChanged.
 */
#include "app/side_panel.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace quodex::gui {

SidePanel::SidePanel(QSplitter* splitter) : QWidget(splitter), splitter_(splitter) {
    setObjectName("pSide");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    splitter_->insertWidget(0, this);
    splitter_->setCollapsible(0, false);
    splitter_->setStretchFactor(0, 0);
    Close();
}

void SidePanel::Dock(QWidget* window, Holder holder, int width) {
    if (shown_ && shown_ != window)
        shown_->hide();
    // Made as the panel's child or elsewhere, the window fills the panel through its layout.
    if (layout()->indexOf(window) < 0) {
        window->setParent(this, Qt::Widget);
        layout()->addWidget(window);
    }
    shown_ = window;
    holder_ = holder;
    setEnabled(true);
    SetHandle(true);
    // Undoes the setFixedWidth(1) of Close, which sets both limits; without this setSizes could
    // not widen the panel.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    QList<int> sizes = splitter_->sizes();
    // Sizes of 1 and 999 with a width of 250 become 250 and 750; the document area keeps at least
    // 1.
    const int total = sizes.size() > 1 ? sizes[0] + sizes[1] : width;
    splitter_->setSizes({width, std::max(total - width, 1)});
    window->show();
    emit holderChanged();
}

void SidePanel::Close() {
    if (shown_)
        shown_->hide();
    holder_ = Holder::None;
    setEnabled(false);
    SetHandle(false);
    setFixedWidth(1);
    emit holderChanged();
}

void SidePanel::SetHandle(bool open) {
    QSplitterHandle* handle = splitter_->handle(1);
    if (!handle)
        return;
    handle->setEnabled(open);
    handle->setCursor(open ? Qt::SplitHCursor : Qt::ArrowCursor);
    splitter_->setHandleWidth(open ? 5 : 1);
}

}  // namespace quodex::gui
