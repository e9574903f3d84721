#pragma once

#include <QObject>
#include <QTimer>

#include "app/command_context.h"

class QAction;

namespace quodex::gui {

// View > "Follow End of File": while on (never at the start of the program), a document read
// in blocks whose file grows shows the lines appended, when the user is at its last block: the
// block grows up to the block size, then the next block is shown, and the view keeps the last
// line in sight. A file that is no longer the one opened (cut short, replaced) turns it off;
// the changed-on-disk bar tells the rest.
class FollowEnd : public QObject {
    Q_OBJECT
  public:
    explicit FollowEnd(const CommandContext& context);
    void Install();
    // One look at the current document's file (the timer's work; tests call it).
    void FollowNow();

  private:
    CommandContext context_;
    QAction* action_ = nullptr;
    QTimer timer_;
};

}  // namespace quodex::gui
