#include "automation/close_after_run.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace quodex::gui {

CloseAfterRun::CloseAfterRun(QWidget& window, const bool& running)
    : QObject(&window), window_(window), running_(running) {
    window_.installEventFilter(this);
}

void CloseAfterRun::RunEnded() {
    if (!closeAsked_)
        return;
    closeAsked_ = false;
    // From the event loop, once the command that ran the script has returned.
    QTimer::singleShot(0, &window_, &QWidget::close);
}

bool CloseAfterRun::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Close && running_) {
        closeAsked_ = true;
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quodex::gui
