/*
 * Collapses and reopens a tab widget below the editor by moving height between the splitter's two
 * parts. ShowTools and HideTools change shown_ and then fit the height limit, the sizes, the
 * handle and the toggle action to it. Docking looks for a page by caption before it adds one, and
 * the event filter turns a page's close request into HideTools.
 */
#include "app/tools_panel.h"

#include <QAction>
#include <QCloseEvent>
#include <QSplitter>
#include <cmath>

namespace quodex::gui {

ToolsPanel::ToolsPanel(QSplitter* splitter) : QTabWidget(splitter), splitter_(splitter) {
    splitter_->addWidget(this);
    splitter_->setChildrenCollapsible(false);
    setMinimumHeight(2);
    HideTools();
}

void ToolsPanel::ApplyHandle(bool shown) {
    splitter_->setHandleWidth(shown ? 5 : 1);
    if (QSplitterHandle* handle = splitter_->handle(1)) {
        handle->setEnabled(shown);
        handle->setCursor(shown ? Qt::SplitVCursor : Qt::ArrowCursor);
    }
}

void ToolsPanel::ShowTools() {
    if (shown_)
        return;
    shown_ = true;
    setEnabled(true);
    QList<int> sizes = splitter_->sizes();
    const int editorHeight = sizes.value(0);
    // A remembered height under 76 is not used: the panel then takes a third of the editor, so 600
    // gives 200.
    const int height = rememberedHeight_ >= 76 ? rememberedHeight_
                                               : static_cast<int>(std::lround(editorHeight / 3.0));
    // The limit of 2 set by HideTools has to go before setSizes, or the panel could not grow.
    setMaximumHeight(QWIDGETSIZE_MAX);
    const int total = editorHeight + sizes.value(1);
    splitter_->setSizes({std::max(0, total - height), height});
    ApplyHandle(true);
    if (toggle_)
        toggle_->setChecked(true);
}

void ToolsPanel::HideTools() {
    // A second hide in a row must not remember the collapsed height of 2.
    if (shown_)
        rememberedHeight_ = height();
    shown_ = false;
    const QList<int> sizes = splitter_->sizes();
    setMaximumHeight(2);
    setEnabled(false);
    splitter_->setSizes({sizes.value(0) + sizes.value(1) - 2, 2});
    ApplyHandle(false);
    if (toggle_)
        toggle_->setChecked(false);
}

void ToolsPanel::ToggleTools() {
    if (!shown_)
        ShowTools();
    else
        HideTools();
}

void ToolsPanel::DockToolWindow(QWidget* window) {
    int page = -1;
    for (int i = 0; i < count(); ++i)
        if (tabText(i) == window->windowTitle())
            page = i;
    if (page < 0) {
        page = addTab(window, window->windowTitle());
        window->installEventFilter(this);
    }
    setCurrentIndex(page);
    window->show();
    ShowTools();
}

// A docked window does not close: closing it hides the panel instead.
bool ToolsPanel::eventFilter(QObject* watched, QEvent* event) {
    // With ending_ set, the close event goes on to the window.
    if (event->type() == QEvent::Close && !ending_) {
        event->ignore();
        HideTools();
        return true;
    }
    return QTabWidget::eventFilter(watched, event);
}

}  // namespace quodex::gui
