/*
 * Wraps a month calendar with OK and Cancel; the calendar widget itself holds the chosen day, so
 * DateText gives the selection at the moment of the call.
 */
#include "peripherals/calendar_dialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLocale>
#include <QVBoxLayout>

namespace quodex::gui {

CalendarDialog::CalendarDialog(QDate today, QWidget* parent)
    : QDialog(parent), calendar_(new QCalendarWidget(this)) {
    setWindowTitle("Calendar");
    calendar_->setObjectName("mcCalendar");
    calendar_->setSelectedDate(today);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Double-clicking a day or pressing Enter on it closes the window as OK does.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar_);
    layout->addWidget(buttons);
}

QString CalendarDialog::DateText() const {
    // The locale supplies the day and month names; the pattern fixes their order.
    return QLocale().toString(calendar_->selectedDate(), "dddd, MMM dd, yyyy");
}

}  // namespace quodex::gui
