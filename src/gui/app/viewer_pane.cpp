/*
 * Switches between the children of a pane and sizes or moves the pane in its splitter, whose index
 * for it tells the side.
 */
#include "app/viewer_pane.h"

#include <QSplitter>
#include <QWidget>

namespace quodex::gui {

void ShowInViewerPane(QSplitter& splitter, QWidget& pane, QWidget& viewer) {
    pane.show();
    splitter.handle(1)->setEnabled(true);
    // Only direct children are hidden, so the widgets inside a viewer keep their own state;
    // children that are windows of their own are left alone.
    for (QWidget* child : pane.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child != &viewer)
            child->hide();
    viewer.show();
}

void SetViewerPaneWidth(QSplitter& splitter, QWidget& pane, int width) {
    const int total = splitter.width();
    if (splitter.indexOf(&pane) == 0)
        splitter.setSizes({width, total - width});
    else
        splitter.setSizes({total - width, width});
}

void SetViewerPaneSide(QSplitter& splitter, QWidget& pane, bool left) {
    const int wanted = left ? 0 : 1;
    if (splitter.indexOf(&pane) != wanted)
        splitter.insertWidget(wanted, &pane);
}

}  // namespace quodex::gui
