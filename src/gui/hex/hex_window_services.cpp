// The hex window's commands that reach the program around it: options, help, the about box,
// the calendar, e-mail, and the user tool bar with its settings.
#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/dialog_runner.h"
#include "app/path_names.h"
#include "app/program_folder.h"
#include "app/text_file.h"
#include "app/user_interaction.h"
#include "hex/hex_digits.h"
#include "hex/hex_view.h"
#include "hex/hex_window.h"
#include "options/debug_log.h"
#include "options/options_holder.h"
#include "peripherals/help_topics.h"
#include "peripherals/mail_message.h"
#include "peripherals/mail_sender.h"

namespace quodex::gui {
namespace {

// These strings name stored settings and a file on disk. Changing one makes the window miss what
// was saved under the old name and fall back to its defaults.
constexpr char kSection[] = "fHexEdit";
constexpr char kUserToolsKey[] = "aUserTools";
constexpr char kRulerKey[] = "memohex_RULER";
constexpr char kLayoutFile[] = "usrhxact.atb";
// Text and hexadecimal digits of the data go in a message body: past this the data is too
// large to hold as text, and goes as an attachment instead.
constexpr std::uint64_t kMailDataLimit = std::uint64_t{64} << 20;

// Used when the layout file can't be read. The order here is the order of the buttons.
const std::vector<std::string>& DefaultUserTools() {
    static const std::vector<std::string> ids = {
        "aEditUndo", "aEditRedo", "arunfile", "aReposit", "aEmailTxt", "aEmailHex", "aEmailAttach"};
    return ids;
}

// The two parts are joined as they are, so this relies on ProgramFolder() ending with a separator.
std::string LayoutPath() {
    return ProgramFolder() + kLayoutFile;
}

}  // namespace

// The tool bar is created first because the commands below act on it, and filled last because
// FillUserToolbar drops each id that Command doesn't find. Commands that may sit on the bar
// therefore have to be added before that final step.
void HexWindow::BuildServiceCommands(QMenu* tools) {
    userToolbar_ = addToolBar("User");
    userToolbar_->setObjectName("hexUserToolbar");
    QAction* shown = Add(tools, "aUserTBar", "&User Toolbar", {},
                         [this] { userToolbar_->setVisible(Command("aUserTBar")->isChecked()); });
    shown->setCheckable(true);
    shown->setChecked(true);
    Add(tools, "aCustomUserBar", "Customize Toolbar", {}, [this] { CustomizeUserToolbar(); });
    tools->addSeparator();
    // The service is looked up when the command runs, not when the menu is built, so services
    // handed over later by SetServices still take effect.
    Add(tools, "aOptions", "&Options", {}, [this] {
        if (services_.options)
            services_.options();
        else
            NotAvailable("Options");
    });

    QMenu* help = menuBar()->addMenu("&Help");
    // Builds a handler for one manual page. The handler keeps just the pointer, so page must
    // outlive the window, as the string literals below do.
    const auto topic = [this](const char* page) {
        return [this, page] {
            if (services_.help)
                services_.help(page);
            else
                NotAvailable("Help");
        };
    };
    Add(help, "ahelp", "Context Help", QKeySequence(Qt::Key_F1), topic("index.html"));
    Add(help, "ahelpTopics", "Help Topics", {}, topic("index.html"));
    Add(help, "atutorials", "Tutorials", {}, topic("tutorials.html"));
    const auto page = [this](const char* address) {
        return [this, address] {
            if (services_.openUrl)
                services_.openUrl(address);
        };
    };
    Add(help, "aonlinehelp", "Online Help", {}, page(kOnlineHelpAddress));
    Add(help, "ahomepage", "Harlowe Home Page", {}, page(kHomePageAddress));
    Add(help, "asupportpage", "Harlowe Support Page", {}, page(kSupportPageAddress));
    help->addSeparator();
    Add(help, "aAbout", "&About", {}, [this] {
        if (services_.about)
            services_.about();
    });

    // The defaults stand in only when reading fails. A layout that can be read is used even if it
    // names no command, so a bar the user emptied stays empty.
    Result<std::string> layout = ReadWholeFile(LayoutPath());
    FillUserToolbar(layout ? SplitTextLines(layout.value()) : DefaultUserTools());
}

// Clearing takes the actions off the bar without deleting them, so the menus keep theirs. Ids
// without a command are skipped, and an id listed twice gives one button, at its last place.
void HexWindow::FillUserToolbar(const std::vector<std::string>& ids) {
    userToolbar_->clear();
    for (const std::string& id : ids)
        if (QAction* action = Command(id.c_str()))
            userToolbar_->addAction(action);
}

// Without settings the other services are still kept, and the bar and ruler stay as they were
// built.
void HexWindow::SetServices(Services services) {
    services_ = std::move(services);
    if (!services_.settings)
        return;
    const bool tools = services_.settings->ReadSettingBool(kSection, kUserToolsKey, true);
    Command("aUserTBar")->setChecked(tools);
    // Set directly as well, because setChecked emits toggled but not triggered, so a handler tied
    // to triggering would not run.
    userToolbar_->setVisible(tools);
    const bool ruler = services_.settings->ReadSettingBool(kSection, kRulerKey, true);
    Command("aShowRuler")->setChecked(ruler);
    view_->SetRulerVisible(ruler);
}

// Takes the state from the check marks, not from the widgets: isVisible() is false for any child
// of a hidden window, which would store a shown bar as hidden. Failed writes are ignored on
// purpose, as the casts show.
void HexWindow::SaveSettings() {
    if (!services_.settings)
        return;
    (void)services_.settings->WriteSettingBool(kSection, kUserToolsKey,
                                               Command("aUserTBar")->isChecked());
    (void)services_.settings->WriteSettingBool(kSection, kRulerKey,
                                               Command("aShowRuler")->isChecked());
}

void HexWindow::Log(const std::string& text) {
    if (services_.log)
        services_.log->DebugLog(text);
}

void HexWindow::InsertDate() {
    if (!services_.calendar) {
        NotAvailable("Calendar");
        return;
    }
    // No value means the user cancelled, and the data stays as it is. Otherwise the date goes
    // through TypedBytes like typed text and replaces the selection.
    const std::optional<std::string> date = services_.calendar();
    if (date)
        Check(view_->ReplaceSelection(TypedBytes(QString::fromStdString(*date)), "Calendar"));
}

void HexWindow::Email(MailForm form) {
    // Chosen once, as the opening of each error below, and also handed to Send.
    const char* failed = form == MailForm::Text  ? "Unable to email text:"
                         : form == MailForm::Hex ? "Unable to email as Hex:"
                                                 : "Unable to email attachment:";
    if (!services_.mail) {
        NotAvailable("E-mail");
        return;
    }
    // An attachment is described by file name, not by body, so unsaved changes are asked about
    // first. This must come before newData_ and fileName_ are read below, since saving new data
    // can change both.
    if (form == MailForm::Attachment && !SaveQuestion())
        return;
    std::string body;
    if (form != MailForm::Attachment) {
        // Checked before Read, so oversized data is not loaded. Exactly 64 << 20 = 67,108,864
        // bytes still passes; one byte more is refused.
        if (store_->Size() > kMailDataLimit) {
            ShowError(ui_, std::string(failed) +
                               " the data is too large for a message body; "
                               "send it as an attachment.");
            return;
        }
        Result<std::vector<std::uint8_t>> bytes = store_->Read(0, store_->Size());
        if (!bytes) {
            ShowError(ui_, failed + bytes.error());
            return;
        }
        // The text form copies the bytes one for one, zero bytes included, with no change of
        // encoding.
        body = form == MailForm::Hex ? HexDigitsOf(bytes.value())
                                     : std::string(bytes.value().begin(), bytes.value().end());
    }
    Result<MailMessage> message =
        DocumentMessage(form != MailForm::Attachment, newData_, fileName_, body);
    if (!message) {
        ShowError(ui_, failed + message.error());
        return;
    }
    services_.mail->Send(message.value(), failed);
}

void HexWindow::CustomizeUserToolbar() {
    QDialog dialog(this);
    dialog.setObjectName("customizeToolbar");
    dialog.setWindowTitle("Customize Toolbar");
    auto* list = new QListWidget(&dialog);
    list->setObjectName("lbCommands");
    const QList<QAction*> onBar = userToolbar_->actions();
    // Offers the window's own actions that have both an object name and a caption; separators and
    // unnamed actions drop out. The name travels in UserRole as the id to save.
    for (QAction* action : actions()) {
        if (action->objectName().isEmpty() || action->text().isEmpty())
            continue;
        // text() returns a copy, so "&User Toolbar" is listed as "User Toolbar" while the menu
        // keeps its shortcut mark.
        auto* item = new QListWidgetItem(action->text().remove('&'), list);
        item->setData(Qt::UserRole, action->objectName());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(onBar.contains(action) ? Qt::Checked : Qt::Unchecked);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (!dialogs_.Run(dialog))
        return;
    // Ids are gathered in list order, which is the order of actions(). After OK the buttons follow
    // that order, not the one they had on the bar.
    std::vector<std::string> ids;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ids.push_back(list->item(i)->data(Qt::UserRole).toString().toStdString());
    // The bar changes before the file is written. If writing fails, the error is shown and the new
    // bar stays for as long as this window lives.
    FillUserToolbar(ids);
    if (Status saved = ReplaceFileContents(LayoutPath(), JoinCrLfLines(ids)); !saved)
        ShowError(ui_, saved.error());
}

}  // namespace quodex::gui
