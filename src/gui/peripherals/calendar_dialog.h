#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace quodex::gui {

// "Calendar": a month calendar set to the day the window was made (kept for the window's life),
// and the chosen day as text in the language's long form.
class CalendarDialog : public QDialog {
    Q_OBJECT
  public:
    explicit CalendarDialog(QDate today, QWidget* parent = nullptr);

    QCalendarWidget& Calendar() { return *calendar_; }
    // "dddd, MMM dd, yyyy" in the current language: "Tuesday, Dec 15, 2026".
    QString DateText() const;

  private:
    QCalendarWidget* calendar_;
};

}  // namespace quodex::gui
