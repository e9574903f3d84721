/*
 * Template folders and their files are listed for choosing a template or storing one. Selecting a
 * folder refills the file list through a signal, and OK, a double-click and Enter in the name box
 * meet in Ok, which reads or writes the file according to the mode. The dialog is accepted only
 * once that has worked, so a caller that sees it accepted can rely on the result. The lists are
 * read from disk again after a folder is made or deleted.
 */
#include "repository/template_dialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/path_names.h"
#include "app/text_file.h"
#include "app/user_interaction.h"
#include "repository/code_repository.h"
#include "repository/templates.h"

namespace quodex::gui {

namespace {

// Names are UTF-8 bytes on the file side and QString in the widgets; this and Bytes convert
// between them.
QString Shown(const std::string& name) {
    return QString::fromUtf8(name);
}

std::string Bytes(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace

// text is what save mode stores. In new mode the same member later receives the template's text.
TemplateDialog::TemplateDialog(QWidget* parent, UserInteraction& ui, std::string root, Mode mode,
                               std::string text, const std::string& fileName)
    : QDialog(parent),
      ui_(ui),
      root_(std::move(root)),
      mode_(mode),
      text_(std::move(text)),
      folders_(new QListWidget(this)),
      files_(new QListWidget(this)),
      fileName_(new QLineEdit(this)) {
    setWindowTitle(mode == Mode::New ? "New File from Template" : "Save As Template");
    resize(520, 340);
    folders_->setObjectName("folders");
    files_->setObjectName("files");
    fileName_->setObjectName("fileName");
    folders_->setMaximumWidth(180);
    files_->setViewMode(QListView::ListMode);
    files_->setIconSize(QSize(16, 16));

    // With this policy the list shows its own actions as the context menu, so adding them below is
    // enough.
    folders_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* newFolder = new QAction("New Folder...", folders_);
    newFolder->setObjectName("newFolder");
    connect(newFolder, &QAction::triggered, this, &TemplateDialog::NewFolder);
    auto* deleteFolder = new QAction("Delete Folder", folders_);
    deleteFolder->setObjectName("deleteFolder");
    connect(deleteFolder, &QAction::triggered, this, &TemplateDialog::DeleteFolder);
    folders_->addActions({newFolder, deleteFolder});

    auto* lists = new QHBoxLayout;
    lists->addWidget(folders_);
    lists->addWidget(files_, 1);
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel("Filename:", this);
    nameLabel->setBuddy(fileName_);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(fileName_, 1);
    // The name row is built in both modes and hidden in new mode, so the click handlers can set
    // the box without asking for the mode.
    nameLabel->setVisible(mode == Mode::Save);
    fileName_->setVisible(mode == Mode::Save);
    fileName_->setText(Shown(BaseName(fileName)));

    auto* buttons = new QDialogButtonBox(this);
    // The action role keeps the button out of the box's accepted signal, so closing is left to Ok,
    // which may refuse.
    QPushButton* ok = buttons->addButton("&OK", QDialogButtonBox::ActionRole);
    ok->setObjectName("ok");
    ok->setDefault(true);
    buttons->addButton("&Cancel", QDialogButtonBox::RejectRole)->setObjectName("cancel");
    connect(ok, &QPushButton::clicked, this, &TemplateDialog::Ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(fileName_, &QLineEdit::returnPressed, this, &TemplateDialog::Ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(nameRow);
    layout->addWidget(buttons);

    // Connected before FillFolders runs at the end, so selecting the first folder already goes
    // through it.
    connect(folders_, &QListWidget::currentRowChanged, this, &TemplateDialog::FillFiles);
    connect(files_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { fileName_->setText(item->text()); });
    // Ok reads the current item and the name box, so both are set to the clicked file first. In
    // save mode this stores over that file's name.
    connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        files_->setCurrentItem(item);
        fileName_->setText(item->text());
        Ok();
    });
    FillFolders();
}

void TemplateDialog::FillFolders() {
    folders_->clear();
    for (const std::string& name : TemplateFolders(root_))
        folders_->addItem(Shown(name));
    if (folders_->count() > 0)
        folders_->setCurrentRow(0);
    // Selecting row 0 has filled the files by signal already; this call also covers a root without
    // folders, where no row is selected.
    FillFiles();
}

void TemplateDialog::FillFiles() {
    files_->clear();
    const std::string folder = SelectedFolder();
    // No folder selected leaves the file list empty.
    if (folder.empty())
        return;
    QFileIconProvider icons;
    const std::string path = root_ + "/" + folder + "/";
    // Each item adds itself to files_, its parent, which owns it. The full path is there for the
    // icon lookup, while the label is the bare name.
    for (const std::string& name : TemplateFiles(root_, folder)) {
        auto* item = new QListWidgetItem(icons.icon(QFileInfo(QString::fromUtf8(path + name))),
                                         Shown(name), files_);
        (void)item;
    }
}

std::string TemplateDialog::SelectedFolder() const {
    const QListWidgetItem* item = folders_->currentItem();
    return item ? Bytes(item->text()) : std::string();
}

// Every refusal returns before accept, which keeps the dialog open with its selection for another
// try.
void TemplateDialog::Ok() {
    const std::string folder = SelectedFolder();
    if (folder.empty()) {
        Inform(ui_, "Select a folder first");
        return;
    }
    if (mode_ == Mode::Save) {
        if (Status stored = StoreTemplateFile(root_, folder, Bytes(fileName_->text()), text_);
            !stored.ok()) {
            ShowError(ui_, stored.error());
            return;
        }
        accept();
        return;
    }
    const QListWidgetItem* file = files_->currentItem();
    if (!file) {
        Inform(ui_, "Select a file first");
        return;
    }
    // Built from the labels in the lists, so these have to stay the exact names on disk.
    const std::string path = root_ + "/" + folder + "/" + Bytes(file->text());
    Result<std::string> read = ReadWholeFile(path);
    if (!read.ok()) {
        ShowError(ui_, read.error());
        return;
    }
    // Both results are set after the read has succeeded; a failed one leaves the earlier values.
    text_ = std::move(read.value());
    templatePath_ = path;
    accept();
}

void TemplateDialog::NewFolder() {
    const std::optional<std::string> name = ui_.InputBox("Create New Folder", "Folder Name:", "");
    if (!name || name->empty())
        return;
    if (Status made = CreateTemplateFolder(root_, *name); !made.ok())
        ShowError(ui_, made.error());
    // Runs after a failure too, so the list shows what is on disk. The selection goes back to the
    // first folder.
    FillFolders();
}

void TemplateDialog::DeleteFolder() {
    const std::string folder = SelectedFolder();
    if (folder.empty()) {
        Inform(ui_, "Select a folder first");
        return;
    }
    // An empty folder is deleted without a question. One with templates needs a Yes; No and Cancel
    // both keep it.
    bool remove = true;
    if (!TemplateFiles(root_, folder).empty())
        remove =
            ui_.ShowMessage("Would you like to delete all templates in this folder?",
                            MessageType::Confirmation, MessageButtons::YesNoCancel) == Answer::Yes;
    if (remove) {
        if (Status deleted = DeleteTemplateFolder(root_, folder); !deleted.ok())
            ShowError(ui_, deleted.error());
    }
    FillFolders();
}

}  // namespace quodex::gui
