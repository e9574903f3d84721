#pragma once

#include <QObject>

class QWidget;

namespace quodex::gui {

// Holds back a close of the window asked while a script runs (the script lets events through
// in Update, RefreshDisplay and ProcessStatus): the run goes on to its end or its time-out,
// and then the window closes as asked, with its usual questions about unsaved documents.
class CloseAfterRun : public QObject {
  public:
    CloseAfterRun(QWidget& window, const bool& running);
    // Called when a run has ended: closes the window if that was asked during it.
    void RunEnded();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    const bool& running_;
    bool closeAsked_ = false;
};

}  // namespace quodex::gui
