/*
 * Turns mouse presses and releases on the tab strip into requests to its owner, and keeps each
 * tab's changed flag in the tab's own data, so the flag goes when the tab is removed.
 */
#include "app/document_tabs.h"

#include <QMouseEvent>

#include "app/icon_theme.h"

namespace quodex::gui {

DocumentTabs::DocumentTabs(QWidget* parent) : QTabBar(parent) {
    setExpanding(false);
    setDrawBase(false);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    setTabsClosable(true);
    SetShown(false);
}

void DocumentTabs::SetShown(bool shown) {
    setFixedHeight(shown ? 27 : 1);
}

void DocumentTabs::SetChanged(int index, bool changed) {
    setTabTextColor(index, changed ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    setTabData(index, changed);
}

bool DocumentTabs::IsChanged(int index) const {
    // A tab whose data was not set gives an invalid QVariant, which reads as false.
    return tabData(index).toBool();
}

void DocumentTabs::mousePressEvent(QMouseEvent* event) {
    const int index = tabAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0 && index != currentIndex()) {
        // The base class would select the tab at once; skipping it leaves the selection to the
        // receiver of tabClicked.
        emit tabClicked(index);
        return;
    }
    QTabBar::mousePressEvent(event);
}

void DocumentTabs::mouseReleaseEvent(QMouseEvent* event) {
    const int index = tabAt(event->position().toPoint());
    if (event->button() == Qt::MiddleButton && index >= 0) {
        emit tabCloseRequested(index);
        return;
    }
    QTabBar::mouseReleaseEvent(event);
}

void DocumentTabs::tabInserted(int index) {
    QTabBar::tabInserted(index);
    setTabIcon(index, ThemeIcon("text-plain", "text-x-generic"));
}

}  // namespace quodex::gui
