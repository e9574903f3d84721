/*
 * Turns the core's messages, questions, text prompts and progress reports into Qt windows over
 * parent_. Message and input boxes are built for each call and block until answered, while one
 * progress window is made on first need, kept in progress_ and reused by later operations.
 * Progress runs as BeginProgress, repeated ShowProgress calls, then EndProgress; a click on Cancel
 * reaches the operation as the return value of ShowProgress.
 */
#include "app/qt_interaction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "app/progress_dialog.h"

namespace quodex::gui {

// Constructor and destructor are defined here since the header only forward-declares TdlgProcess,
// and unique_ptr needs the complete type to delete progress_.
QtInteraction::QtInteraction() = default;
QtInteraction::~QtInteraction() = default;

Answer QtInteraction::ShowMessage(const std::string& text, MessageType type,
                                  MessageButtons buttons) {
    QMessageBox box(parent_);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(QString::fromStdString(text));
    switch (type) {
        case MessageType::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageType::Confirmation:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageType::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageType::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageType::Plain:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    switch (buttons) {
        case MessageButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MessageButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MessageButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case MessageButtons::OkCancelAll:
            // YesToAll is borrowed for the All button and comes back as Answer::All. The buttons
            // must be set before the caption, as button() gives null for one the box does not hold
            // yet.
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::YesToAll);
            box.button(QMessageBox::YesToAll)->setText("All");
            break;
    }
    // A caller may be running under a WaitCursor; the arrow goes on top of Qt's cursor stack for
    // the question, and the matching restore brings the wait cursor back.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int chosen = box.exec();
    QApplication::restoreOverrideCursor();
    switch (chosen) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::YesToAll:
            return Answer::All;
        default:
            // Closing the box with Escape or its frame answers its cancelling button.
            return buttons == MessageButtons::YesNo ? Answer::No
                   : buttons == MessageButtons::Ok  ? Answer::Ok
                                                    : Answer::Cancel;
    }
}

std::optional<std::string> QtInteraction::InputBox(const std::string& title,
                                                   const std::string& prompt,
                                                   const std::string& defaultText) {
    bool ok = false;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    QString text = QInputDialog::getText(parent_, QString::fromStdString(title),
                                         QString::fromStdString(prompt), QLineEdit::Normal,
                                         QString::fromStdString(defaultText), &ok);
    QApplication::restoreOverrideCursor();
    // Cancel gives nullopt, whereas OK on an empty field gives an empty string, so callers can
    // tell the two apart.
    if (!ok)
        return std::nullopt;
    return text.toStdString();
}

void QtInteraction::BeginProgress(const std::string& title) {
    // The window takes parent_ as it is when first made; a later SetParent reaches the message and
    // input boxes but not this window.
    if (!progress_)
        progress_ = std::make_unique<TdlgProcess>(parent_);
    // Over a modal dialog (a transfer of the FTP dialog) the window must be modal itself: the
    // dialog blocks every other window, the progress window's Cancel button included.
    if (!progress_->isVisible())
        progress_->setWindowModality(QApplication::activeModalWidget() ? Qt::ApplicationModal
                                                                       : Qt::NonModal);
    progress_->Begin(QString::fromStdString(title));
}

// True uses up the click on Cancel, so the operation must act on this answer: the next call gives
// false unless Cancel was clicked again. Before the first BeginProgress nothing is shown and the
// answer is false.
bool QtInteraction::ShowProgress(const std::string& status, long long position, long long maximum) {
    if (!progress_)
        return false;
    progress_->Show(QString::fromStdString(status), position, maximum);
    return progress_->TakeCancelClick();
}

void QtInteraction::EndProgress() {
    if (progress_)
        progress_->hide();
}

}  // namespace quodex::gui
