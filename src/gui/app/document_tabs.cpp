#include "app/document_tabs.h"

#include <QMouseEvent>

namespace quodex::gui {

DocumentTabs::DocumentTabs(QWidget* parent) : QTabBar(parent) {
    setExpanding(false);
    setDrawBase(false);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::ActionsContextMenu);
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
    return tabData(index).toBool();
}

void DocumentTabs::mousePressEvent(QMouseEvent* event) {
    const int index = tabAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0 && index != currentIndex()) {
        emit tabClicked(index);
        return;
    }
    QTabBar::mousePressEvent(event);
}

}  // namespace quodex::gui
