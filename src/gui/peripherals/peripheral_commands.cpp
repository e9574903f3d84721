/*
 * Runs the Help menu, the HTML Colors and Calendar tools and the column ruler for the main window.
 * Install registers the menu entries, whose handlers capture this object, itself a child of the
 * window. Colour and date take the same path: a modal dialog, then InsertAtCaret with the text it
 * yields, or no change to the document when it is cancelled. Web addresses leave through openUrl_,
 * which the help window and About box receive as a copy.
 */
#include "peripherals/peripheral_commands.h"

#include <QDesktopServices>
#include <QUrl>
#include <QVBoxLayout>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/dialog_runner.h"
#include "editor/text_editor.h"
#include "options/options_holder.h"
#include "peripherals/about_dialog.h"
#include "peripherals/calendar_dialog.h"
#include "peripherals/color_picker_dialog.h"
#include "peripherals/column_ruler_widget.h"
#include "peripherals/help_topics.h"
#include "peripherals/help_window.h"

namespace quodex::gui {

PeripheralCommands::PeripheralCommands(const CommandContext& context, QWidget& rulerPanel)
    : QObject(&context.window),
      context_(context),
      openUrl_([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      ruler_(new ColumnRulerWidget(context.editor, &rulerPanel)) {
    // The panel takes the ruler's height once, here, so the ruler must have its final height by
    // the end of its own constructor.
    rulerPanel.setFixedHeight(ruler_->height());
    auto* layout = new QVBoxLayout(&rulerPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ruler_);
}

void PeripheralCommands::Install() {
    CommandRegistry& c = context_.commands;
    const QString help = "&Help";
    const std::string folder = context_.options.ProgramFolder();
    c.Register(
        {cmd::kHelpTopics, "Help Topics", {}, "Help Topics|Displays a list of help topics", help},
        [this, folder] { ShowHelpTopic(HelpTopicPath(folder, "index.html")); });
    c.Register({cmd::kScriptHelp, "Quodex Scripting Help", {}, {}, help},
               [this, folder] { ShowHelpTopic(ScriptingHelpTopicPath(folder, "index.html")); });
    c.Register({cmd::kOnlineHelp, "Online Help", {}, {}, help},
               [this] { openUrl_(QUrl(kOnlineHelpAddress)); });
    c.Register({cmd::kAbout, "&About", {}, {}, help}, [this] { About(); });
    const QString tools = "&Tools";
    c.Register(
        {cmd::kHtmlColors, "HTML Colors", {}, "HTML Colors|Find the hex value for a color", tools},
        [this] { HtmlColors(); });
    c.Register({cmd::kCalendar,
                "Calendar",
                {},
                "Calendar|View a calendar and select a date to insert",
                tools},
               [this] { Calendar(); });
}

void PeripheralCommands::ShowHelpTopic(const std::string& path) {
    // help_ is a QPointer: it turns null if the window is destroyed, and the next topic then
    // builds a new one.
    if (!help_)
        help_ = new HelpWindow(
            openUrl_,
            QString::fromStdString(HelpTopicPath(context_.options.ProgramFolder(), "help.css")),
            &context_.window);
    // Must come before show(), because Qt hides a widget whose window flags change.
    help_->setWindowFlag(Qt::Window);
    help_->ShowTopic(QString::fromStdString(path));
    help_->show();
    help_->raise();
}

void PeripheralCommands::About() {
    AboutDialog dialog(QString::fromStdString(context_.options.ProgramFolder()), openUrl_,
                       &context_.window);
    context_.dialogs.Run(dialog);
}

// Replaces the selection, if there is one. Positions count bytes: "Tuesday, Dec 15, 2026" is 21
// bytes, so inserted at 10 it leaves the caret at 31.
void PeripheralCommands::InsertAtCaret(const std::string& text) {
    TextEditor& editor = context_.editor;
    const long start = editor.SelectionStart();
    editor.ReplaceRange(start, editor.SelectionEnd(), text);
    // As typing would leave it: after what was inserted.
    editor.MoveCaretTo(start + static_cast<long>(text.size()));
}

void PeripheralCommands::HtmlColors() {
    if (!colors_)
        colors_ = new ColorPickerDialog(context_.ui, &context_.window);
    if (context_.dialogs.Run(*colors_))
        InsertAtCaret(colors_->Code());
}

// today_ counts only until the dialog exists; a day set later has no effect on it. An unset QDate
// is invalid, which selects the current day.
std::optional<std::string> PeripheralCommands::ChooseDate() {
    if (!calendar_)
        calendar_ =
            new CalendarDialog(today_.isValid() ? today_ : QDate::currentDate(), &context_.window);
    if (!context_.dialogs.Run(*calendar_))
        return std::nullopt;
    return calendar_->DateText().toStdString();
}

void PeripheralCommands::Calendar() {
    if (const std::optional<std::string> date = ChooseDate())
        InsertAtCaret(*date);
}

void PeripheralCommands::OpenUrl(const std::string& address) {
    openUrl_(QUrl(QString::fromStdString(address)));
}

}  // namespace quodex::gui
