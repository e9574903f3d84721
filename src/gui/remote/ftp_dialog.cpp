#include "remote/ftp_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/icon_theme.h"
#include "app/progress_throttle.h"
#include "app/user_interaction.h"
#include "app/wait_cursor.h"
#include "options/options_holder.h"
#include "remote/ftp_location.h"

namespace quodex::gui {
namespace {

constexpr const char* kAccountPrompt = "Select Account";

std::string Text(const QLineEdit* box) {
    return box->text().toStdString();
}

}  // namespace

TdFTPso::TdFTPso(QWidget* parent, FtpDialogMode mode, UserInteraction& ui,
                 const std::string& programFolder, const std::string& localFile, bool passive)
    : QDialog(parent),
      mode_(mode),
      ui_(ui),
      programFolder_(programFolder),
      localFile_(localFile),
      passive_(passive),
      vault_(programFolder + "FTP/", SecretStoreUseFromEnvironment()),
      accounts_(programFolder + "FTP/", vault_),
      browser_(client_, ui, [this](const std::string& line) { Log(line); }) {
    setObjectName("TdFTPso");
    setWindowTitle("FTP Transfer File");
    Build();
    // The FTP folder is made each time the dialog opens; the account list is read when there.
    const std::string ftpFolder = programFolder + "FTP/";
    QDir().mkpath(QString::fromStdString(ftpFolder));
    if (Status loaded = accounts_.Load(); !loaded)
        ShowError(ui_, loaded.error());
    for (const std::string& name : accounts_.Names())
        account_->addItem(QString::fromStdString(name));
    account_->setCurrentIndex(-1);
    account_->setEditText(kAccountPrompt);
    if (mode_ == FtpDialogMode::Save)
        fileName_->setText(QString::fromStdString(localFile));
}

TdFTPso::~TdFTPso() = default;

QAction* TdFTPso::Tool(const char* caption, void (TdFTPso::*slot)()) {
    auto* action = new QAction(caption, this);
    action->setToolTip(caption);
    action->setObjectName(QString("ftp") + QString(caption).remove(' '));
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void TdFTPso::Build() {
    auto* layout = new QVBoxLayout(this);

    auto* accountRow = new QHBoxLayout;
    accountRow->addWidget(new QLabel("Select Account:"));
    account_ = new QComboBox;
    account_->setObjectName("accountBox");
    account_->setEditable(true);
    account_->setMinimumWidth(200);
    connect(account_, &QComboBox::textActivated, this, &TdFTPso::SelectAccount);
    accountRow->addWidget(account_, 1);
    for (const auto& [caption, slot] :
         {std::pair{"Save", &TdFTPso::SaveAccount}, std::pair{"Connect", &TdFTPso::ConnectToServer},
          std::pair{"Disconnect", &TdFTPso::DisconnectFromServer}}) {
        auto* button = new QPushButton(caption);
        button->setObjectName(QString("button") + caption);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        accountRow->addWidget(button);
    }
    layout->addLayout(accountRow);

    auto* details = new QGroupBox(" Details ");
    auto* grid = new QGridLayout(details);
    auto field = [&](int row, int column, const char* caption, const char* name) {
        auto* box = new QLineEdit;
        box->setObjectName(name);
        grid->addWidget(new QLabel(caption), row, column);
        grid->addWidget(box, row, column + 1);
        return box;
    };
    host_ = field(0, 0, "Host:", "hostBox");
    port_ = field(0, 2, "Port:", "portBox");
    port_->setText("21");
    user_ = field(1, 0, "User:", "userBox");
    pass_ = field(1, 2, "Pass:", "passBox");
    pass_->setEchoMode(QLineEdit::Password);
    tls_ = new QCheckBox("TLS");
    tls_->setObjectName("tlsBox");
    tls_->setToolTip("Log in over TLS (explicit FTPS); the server must offer it");
    grid->addWidget(tls_, 0, 4);
    layout->addWidget(details);

    auto* tools = new QToolBar;
    auto* popup = new QMenu(this);
    for (QAction* action :
         {Tool("Connect", &TdFTPso::ConnectToServer),
          Tool("Disconnect", &TdFTPso::DisconnectFromServer), Tool("Change Up", &TdFTPso::ChangeUp),
          Tool("Refresh", &TdFTPso::Refresh), Tool("New Folder", &TdFTPso::NewFolder),
          Tool("Rename", &TdFTPso::RenameSelected), Tool("Delete", &TdFTPso::DeleteSelected),
          Tool("Abort", &TdFTPso::Abort)}) {
        tools->addAction(action);
        popup->addAction(action);
    }
    layout->addWidget(tools);

    list_ = new QTreeWidget;
    list_->setObjectName("remoteList");
    list_->setHeaderLabels({"Name", "Date", "Size"});
    list_->setRootIsDecorated(false);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(list_->viewport()->mapToGlobal(at)); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const auto row = static_cast<std::size_t>(list_->indexOfTopLevelItem(item));
        if (row < browser_.Entries().size() && browser_.Entries()[row].folder) {
            WaitCursor wait;
            if (browser_.Open(row))
                ShowEntries();
        } else {
            fileName_->setText(item->text(0));
        }
    });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
        const std::optional<std::size_t> row = SelectedRow();
        if (row && !browser_.Entries()[*row].folder)
            fileName_->setText(QString::fromStdString(browser_.Entries()[*row].name));
    });
    auto* deleteKey = new QAction(list_);
    deleteKey->setShortcut(QKeySequence::Delete);
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    connect(deleteKey, &QAction::triggered, this, &TdFTPso::DeleteSelected);
    list_->addAction(deleteKey);
    layout->addWidget(list_, 1);

    info_ = new QPlainTextEdit;
    info_->setObjectName("infoBox");
    info_->setReadOnly(true);
    info_->setMaximumHeight(110);
    layout->addWidget(info_);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel("Filename:"));
    fileName_ = new QLineEdit;
    fileName_->setObjectName("fileNameBox");
    fileRow->addWidget(fileName_, 1);
    auto* browse = new QPushButton("...");
    browse->setObjectName("browseButton");
    browse->setMaximumWidth(browse->fontMetrics().horizontalAdvance("...") + 24);
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &TdFTPso::Browse);
    fileRow->addWidget(browse);
    ascii_ = new QRadioButton("ASCII");
    ascii_->setObjectName("asciiButton");
    ascii_->setChecked(true);
    binary_ = new QRadioButton("Binary");
    binary_->setObjectName("binaryButton");
    fileRow->addWidget(ascii_);
    fileRow->addWidget(binary_);
    layout->addLayout(fileRow);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("okButton");
    QPushButton* cancel = buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
    cancel->setObjectName("cancelButton");
    connect(ok, &QPushButton::clicked, this, &TdFTPso::Accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 560);
}

bool TdFTPso::Binary() const {
    return binary_->isChecked();
}

TRemoteFile TdFTPso::Origin() const {
    const FtpEndpoint& endpoint = ConnectionValues();
    TRemoteFile origin;
    origin.Host = endpoint.host;
    origin.Port = endpoint.port;
    origin.User = endpoint.user;
    origin.Password = endpoint.password;
    origin.Tls = endpoint.tls;
    if (transferred_) {
        origin.Dir = transferred_->remoteFolder;
        origin.File = transferred_->remoteFile;
    }
    origin.Binary = Binary();
    return origin;
}

bool TdFTPso::PassiveSetting(const Tfopts& options) {
    return options.ReadSettingBool("FTP", "Passive", false);
}

void TdFTPso::Log(const std::string& line) {
    info_->appendPlainText(QString::fromStdString(line));
}

std::optional<std::size_t> TdFTPso::SelectedRow() const {
    QTreeWidgetItem* item = list_->currentItem();
    if (!item || !item->isSelected())
        return std::nullopt;
    const int row = list_->indexOfTopLevelItem(item);
    if (row < 0 || static_cast<std::size_t>(row) >= browser_.Entries().size())
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

void TdFTPso::ShowEntries() {
    list_->clear();
    const QIcon folder = ThemeIcon("folder");
    const QIcon file = ThemeIcon("text-x-generic", "application-octet-stream");
    for (const FtpListEntry& entry : browser_.Entries()) {
        auto* item = new QTreeWidgetItem(
            list_, {QString::fromStdString(entry.name), QString::fromStdString(entry.date),
                    QString::fromStdString(entry.size)});
        item->setIcon(0, entry.folder ? folder : file);
    }
    list_->header()->resizeSections(QHeaderView::ResizeToContents);
}

void TdFTPso::SelectAccount(const QString& name) {
    if (name.isEmpty()) {
        ui_.ShowMessage(kSelectAccountFirstText, MessageType::Plain, MessageButtons::Ok);
        return;
    }
    if (!accounts_.Find(name.toStdString()))
        return;
    Result<FtpAccount> account = accounts_.Read(name.toStdString());
    if (!account) {
        ShowError(ui_, account.error());
        return;
    }
    host_->setText(QString::fromStdString(account.value().host));
    port_->setText(QString::fromStdString(account.value().port));
    user_->setText(QString::fromStdString(account.value().user));
    pass_->setText(QString::fromStdString(account.value().password));
    tls_->setChecked(account.value().tls);
}

void TdFTPso::SaveAccount() {
    const std::string cleaned = FtpAccounts::CleanName(account_->currentText().toStdString());
    account_->setEditText(QString::fromStdString(cleaned));
    // The box's prompt is not a name the user gave.
    if (cleaned.empty() || cleaned == kAccountPrompt) {
        ui_.ShowMessage(kAccountNameMissingText, MessageType::Plain, MessageButtons::Ok);
        return;
    }
    const bool known = accounts_.Find(cleaned).has_value();
    Result<std::string> saved = accounts_.Save(
        cleaned, {Text(host_), Text(port_), Text(user_), Text(pass_), tls_->isChecked()});
    if (!saved) {
        ShowError(ui_, saved.error());
        return;
    }
    if (!known)
        account_->addItem(QString::fromStdString(saved.value()));
    account_->setEditText(QString::fromStdString(saved.value()));
}

void TdFTPso::ConnectToServer() {
    // A port that is not a number connects nowhere.
    Result<int> port = ParseFtpPort(Text(port_));
    if (!port) {
        ShowError(ui_, port.error());
        return;
    }
    FtpEndpoint endpoint{Text(host_), port.value(),      Text(user_),
                         Text(pass_), tls_->isChecked(), passive_};
    WaitCursor wait;
    browser_.Connect(endpoint);
    ShowEntries();
}

void TdFTPso::DisconnectFromServer() {
    browser_.Disconnect();
    list_->clear();
    fileName_->clear();
}

void TdFTPso::ChangeUp() {
    WaitCursor wait;
    if (browser_.Up())
        ShowEntries();
}

void TdFTPso::Refresh() {
    WaitCursor wait;
    browser_.Refresh();
    ShowEntries();
}

void TdFTPso::NewFolder() {
    if (browser_.NewFolder())
        ShowEntries();
}

void TdFTPso::RenameSelected() {
    if (browser_.RenameEntry(SelectedRow()))
        ShowEntries();
}

void TdFTPso::DeleteSelected() {
    if (browser_.DeleteEntry(SelectedRow()))
        ShowEntries();
}

void TdFTPso::Abort() {
    // Transfers run under the progress window, whose Cancel stops them; here the list is read
    // again.
    Refresh();
}

void TdFTPso::Browse() {
    const QString chosen =
        mode_ == FtpDialogMode::Open
            ? QFileDialog::getSaveFileName(this, {}, fileName_->text(), "All Files (*)")
            : QFileDialog::getOpenFileName(this, {}, fileName_->text(), "All Files (*)");
    if (!chosen.isEmpty())
        fileName_->setText(chosen);
}

void TdFTPso::Accept() {
    // The transfer lets window events run (the progress window's Cancel): nothing of this
    // dialog may start another command on the busy connection, or close it, meanwhile.
    busy_ = true;
    std::vector<QWidget*> disabled;
    for (QWidget* widget : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!widget->isWindow() && widget->isEnabled()) {
            widget->setEnabled(false);
            disabled.push_back(widget);
        }
    const auto restore = qScopeGuard([&] {
        for (QWidget* widget : disabled)
            widget->setEnabled(true);
        busy_ = false;
    });
    ProgressThrottle progress(ui_);
    const FtpTransferType type = Binary() ? FtpTransferType::Binary : FtpTransferType::Ascii;
    if (mode_ == FtpDialogMode::Open)
        transferred_ = browser_.DownloadSelected(SelectedRow(), Text(fileName_),
                                                 programFolder_ + "FTP/Files/", type, progress);
    else
        transferred_ = browser_.UploadAs(Text(fileName_), localFile_, type, progress);
    if (transferred_) {
        busy_ = false;
        accept();
    }
}

void TdFTPso::done(int result) {
    if (busy_ && result != QDialog::Accepted)
        return;
    browser_.Disconnect();
    QDialog::done(result);
}

}  // namespace quodex::gui
