#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace quodex::gui {

// The progress window of long operations: status line, bar and Cancel, always on top and not
// modal. The Cancel button only records the wish; the operation learns of it at its next
// update (TakeCancelClick) and stops in its own way.
class TdlgProcess : public QDialog {
    Q_OBJECT
  public:
    explicit TdlgProcess(QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    // Shows the window centred on the desktop, not cancelled.
    void Begin(const QString& title);
    void Show(const QString& status, long long position, long long maximum);
    // True once after each click on Cancel.
    bool TakeCancelClick();

    QString StatusText() const;
    bool CancelEnabled() const;
    void ClickCancel();

  private:
    QLabel* status_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    bool clicked_ = false;
};

}  // namespace quodex::gui
