#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "app/command_context.h"
#include "peripherals/help_window.h"

class QUrl;

namespace quodex::gui {

class CalendarDialog;
class ColorPickerDialog;
class ColumnRulerWidget;

// Help > "Help Topics", "Quodex Scripting Help", "Online Help" and "&About"; Tools > "HTML
// Colors" and "Calendar", which insert what was chosen at the caret; and the column ruler in the
// window's ruler panel.
class PeripheralCommands : public QObject {
    Q_OBJECT
  public:
    PeripheralCommands(const CommandContext& context, QWidget& rulerPanel);
    void Install();

    // How web and mail addresses are opened (the desktop's browser; tests record them).
    void SetUrlOpener(std::function<void(const QUrl&)> opener) { openUrl_ = std::move(opener); }
    // The day the calendar proposes when it is first made (the current day unless set).
    void SetToday(QDate today) { today_ = today; }

    void ShowHelpTopic(const std::string& path);
    void About();
    void HtmlColors();
    void Calendar();
    // The calendar's chosen day as text; nothing when cancelled.
    std::optional<std::string> ChooseDate();
    void OpenUrl(const std::string& address);

    HelpWindow* Help() const { return help_; }
    ColumnRulerWidget& Ruler() { return *ruler_; }

  private:
    void InsertAtCaret(const std::string& text);

    CommandContext context_;
    std::function<void(const QUrl&)> openUrl_;
    QDate today_;
    ColumnRulerWidget* ruler_;
    QPointer<HelpWindow> help_;
    // Made at first use and kept, so each opens as it was left.
    ColorPickerDialog* colors_ = nullptr;
    CalendarDialog* calendar_ = nullptr;
};

}  // namespace quodex::gui
