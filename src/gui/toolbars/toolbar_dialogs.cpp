/*
 * Provides the dialogs for editing a toolbar, editing one of its buttons, and managing a list of
 * names. The first two gather values in their widgets for the caller to read afterwards. The
 * toolbar dialog accepts OK as it is, while the button dialog checks the name first and copies a
 * chosen icon into the toolbar's folder when it lies elsewhere. The list dialog leaves the real
 * adding and removing to two functions it was given and keeps its rows in step.
 */
#include "toolbars/toolbar_dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/file_dialogs.h"
#include "app/path_names.h"
#include "app/text_file.h"
#include "app/user_interaction.h"
#include "toolbars/user_toolbar.h"

namespace quodex::gui {
namespace {

// Connects only Cancel. Each dialog connects OK itself, because ToolbarButtonDialog has to check
// the name before it accepts.
QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// A line edit with a browse button after it.
QWidget* BrowseRow(QLineEdit* edit, QPushButton* browse, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    // The layout makes row the parent of both widgets, whatever parent they were created with.
    line->addWidget(edit);
    line->addWidget(browse);
    return row;
}

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

}  // namespace

// standard_ and external_ take type_ as their parent, so the class has to declare type_ before
// them. In edit mode the type can't be changed, so the type group and the file row stay hidden.
ToolbarDialog::ToolbarDialog(FileDialogs& files, std::string scriptsFolder, bool editMode,
                             QWidget* parent)
    : QDialog(parent),
      files_(files),
      folder_(std::move(scriptsFolder)),
      editMode_(editMode),
      name_(new QLineEdit(this)),
      type_(new QGroupBox(" Type ", this)),
      standard_(new QRadioButton("Standard", type_)),
      external_(new QRadioButton("External", type_)),
      fileLabel_(new QLabel("Filename:", this)),
      file_(new QLineEdit(this)),
      browse_(new QPushButton("...", this)),
      captions_(new QCheckBox(this)) {
    setWindowTitle("Toolbar");
    name_->setObjectName("edtName");
    file_->setObjectName("edtFilename");
    browse_->setObjectName("btnBrowse");
    captions_->setObjectName("cbShowCaptions");
    standard_->setChecked(true);
    captions_->setChecked(true);
    auto* types = new QHBoxLayout(type_);
    types->addWidget(standard_);
    types->addWidget(external_);
    auto* form = new QFormLayout;
    form->addRow("Name:", name_);
    form->addRow(type_);
    form->addRow(fileLabel_, BrowseRow(file_, browse_, this));
    form->addRow("Show Captions:", captions_);
    auto* buttons = OkCancel(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // toggled fires when External is checked and when it is unchecked, so Standard needs no
    // connection.
    connect(external_, &QRadioButton::toggled, this, [this] { ShowFileRow(); });
    connect(browse_, &QPushButton::clicked, this, [this] { Browse(); });
    type_->setVisible(!editMode_);
    // Called once by hand, as External starts unchecked and sends no signal that would hide the
    // file row.
    ShowFileRow();
}

void ToolbarDialog::ShowFileRow() {
    const bool shown = !editMode_ && external_->isChecked();
    fileLabel_->setVisible(shown);
    file_->setVisible(shown);
    browse_->setVisible(shown);
}

void ToolbarDialog::Browse() {
    const FileDialogKind kind{"Open", {"Script Files (*.js *.vbs)", "All Files (*)"}, {}};
    const std::optional<std::string> chosen = files_.OpenFileOf(kind, folder_);
    if (!chosen)
        return;
    // The next browse starts where this file was found.
    folder_ = FolderOf(*chosen);
    file_->setText(QString::fromStdString(*chosen));
}

std::string ToolbarDialog::Name() const {
    return Text(name_);
}
bool ToolbarDialog::IsExternal() const {
    return external_->isChecked();
}
std::string ToolbarDialog::ScriptFile() const {
    return Text(file_);
}
bool ToolbarDialog::ShowCaptions() const {
    return captions_->isChecked();
}

// The action field exists for every toolbar but is visible only for an external one, so Show and
// ReadInto carry a button's action through even when it is hidden.
ToolbarButtonDialog::ToolbarButtonDialog(const THWToolbar& toolbar, UserInteraction& ui,
                                         FileDialogs& files, std::string iconFolder, bool editMode,
                                         QWidget* parent)
    : QDialog(parent),
      toolbar_(toolbar),
      ui_(ui),
      files_(files),
      iconFolder_(std::move(iconFolder)),
      editMode_(editMode),
      name_(new QLineEdit(this)),
      hint_(new QLineEdit(this)),
      image_(new QLineEdit(this)),
      action_(new QLineEdit(this)) {
    setWindowTitle("Toolbar Button");
    name_->setObjectName("edtName");
    hint_->setObjectName("edtHint");
    image_->setObjectName("edtImage");
    action_->setObjectName("edtAction");
    auto* browse = new QPushButton("...", this);
    browse->setObjectName("btnImage");
    auto* form = new QFormLayout;
    form->addRow("Name:", name_);
    form->addRow("Hint:", hint_);
    form->addRow("Image:", BrowseRow(image_, browse, this));
    // Made by hand, not from a string, so that the label can be hidden with its field.
    auto* actionLabel = new QLabel("Action:", this);
    form->addRow(actionLabel, action_);
    actionLabel->setVisible(toolbar.IsExternal());
    action_->setVisible(toolbar.IsExternal());
    auto* buttons = OkCancel(this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Confirm(); });
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void ToolbarButtonDialog::Show(const THWButton& button) {
    name_->setText(QString::fromStdString(button.Name));
    hint_->setText(QString::fromStdString(button.Hint));
    image_->setText(QString::fromStdString(button.Image));
    action_->setText(QString::fromStdString(button.Action));
}

void ToolbarButtonDialog::ReadInto(THWButton& button) const {
    button.Name = Text(name_);
    button.Hint = Text(hint_);
    button.Image = Text(image_);
    button.Action = Text(action_);
}

// Puts the chosen icon's bare name in the image field: picking "save.ico" in some other folder
// copies it to the toolbar's folder and shows "save.ico". The copy is made on choosing, not on OK.
void ToolbarButtonDialog::Browse() {
    const FileDialogKind kind{"Open", {"Icons (*.ico)", "Images (*.png *.svg *.xpm)"}, {}};
    const std::optional<std::string> chosen = files_.OpenFileOf(kind, iconFolder_);
    if (!chosen)
        return;
    iconFolder_ = FolderOf(*chosen);
    const std::string name = BaseName(*chosen);
    const std::string inToolbar = JoinPath(toolbar_.Folder(), name);
    // An icon from elsewhere goes into the toolbar's folder, which is where buttons find them.
    if (!SameFile(*chosen, inToolbar)) {
        // Not reached for a file already in that folder, which would only be written over itself.
        Result<std::string> bytes = ReadWholeFile(*chosen);
        // A failed read becomes the status as well, so that one test covers both steps. On failure
        // the image field keeps its old text.
        Status copied = bytes ? ReplaceFileContents(inToolbar, bytes.value()) : bytes.failure();
        if (!copied) {
            ShowError(ui_, copied.error());
            return;
        }
    }
    image_->setText(QString::fromStdString(name));
}

// OK leads here. The dialog closes only if it reaches accept(); otherwise it stays open with what
// the user typed.
void ToolbarButtonDialog::Confirm() {
    const std::string name = Text(name_);
    if (name.empty()) {
        Inform(ui_, "Enter a button name");
        return;
    }
    // Asked for new buttons only: an edited button that keeps its name would find it taken.
    if (!editMode_ && !toolbar_.IsButtonNameFree(name)) {
        Inform(ui_, "Button named \"" + name + "\" already exists");
        return;
    }
    accept();
}

// add and remove are called at the click, so OK and Cancel both just close the dialog and undo
// nothing.
ManageListDialog::ManageListDialog(const std::vector<std::string>& names,
                                   std::function<std::optional<std::string>()> add,
                                   std::function<void(const std::string&)> remove, QWidget* parent)
    : QDialog(parent),
      list_(new QListWidget(this)),
      add_(std::move(add)),
      remove_(std::move(remove)) {
    setWindowTitle("Manage List");
    for (const std::string& name : names)
        list_->addItem(QString::fromStdString(name));
    auto* addButton = new QPushButton("Add", this);
    auto* removeButton = new QPushButton("Remove", this);
    addButton->setObjectName("btnAdd");
    removeButton->setObjectName("btnRemove");
    connect(addButton, &QPushButton::clicked, this, [this] { Add(); });
    connect(removeButton, &QPushButton::clicked, this, [this] { Remove(); });
    auto* side = new QVBoxLayout;
    side->addWidget(addButton);
    side->addWidget(removeButton);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(list_);
    top->addLayout(side);
    auto* buttons = OkCancel(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

void ManageListDialog::Add() {
    const std::optional<std::string> name = add_();
    if (!name)
        return;
    // MatchFixedString ignores case, so with "Main" in the list a returned "main" adds no second
    // row.
    if (list_->findItems(QString::fromStdString(*name), Qt::MatchFixedString).isEmpty())
        list_->addItem(QString::fromStdString(*name));
}

void ManageListDialog::Remove() {
    QListWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    // Copied first, because deleting the item takes it out of the list and ends its life. remove_
    // runs with the row already gone.
    const std::string name = item->text().toStdString();
    delete item;
    remove_(name);
}

}  // namespace quodex::gui
