#pragma once

#include <QApplication>
#include <QCursor>

namespace quodex::gui {

// The wait cursor for a command that touches files: pending events run once first (a queued
// repaint or click comes before the command), and the normal cursor returns however the
// command ends.
class WaitCursor {
  public:
    WaitCursor() {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace quodex::gui
