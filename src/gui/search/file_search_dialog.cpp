/*
 * Collects the texts, the place to search and the options, and starts the search while the dialog
 * is still open. Fill sets the boxes, Request reads the controls back, and Run checks the folder,
 * passes the request to the runner and accepts only after the runner has returned. ToText and
 * ToBytes translate between the bytes of the search and the text in the boxes, where a line break
 * is a bare LF.
 */
#include "search/file_search_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

namespace quodex::gui {

TdFindReplace::TdFindReplace(QWidget* parent, UserInteraction& ui, bool singleByte, Runner runner)
    : QDialog(parent), ui_(ui), singleByte_(singleByte), runner_(std::move(runner)) {
    setWindowTitle("Find & Replace");
    setObjectName("TdFindReplace");
    // The default chooser; SetFolderChooser replaces it.
    chooseFolder_ = [](QWidget* owner) {
        return QFileDialog::getExistingDirectory(owner, "Select Directroy");
    };
    find_ = new QPlainTextEdit(this);
    replace_ = new QPlainTextEdit(this);
    for (QPlainTextEdit* box : {find_, replace_}) {
        // Tab moves on to the next control, so it does not type a tab character into the box.
        box->setTabChangesFocus(true);
        // Room for four lines and 12 pixels more: a line spacing of 16 gives a height of 76.
        box->setFixedHeight(box->fontMetrics().lineSpacing() * 4 + 12);
        box->setMinimumWidth(380);
    }
    backup_ = new QCheckBox("Backup Files", this);

    auto* where = new QGroupBox(" Find where ", this);
    // Both radio buttons have the same parent, which is what makes them exclude each other.
    currentDocument_ = new QRadioButton("Current Document", where);
    inFolder_ = new QRadioButton("In folder", where);
    currentDocument_->setChecked(true);
    folder_ = new QLineEdit(where);
    auto* browse = new QToolButton(where);
    browse->setText("...");
    browse->setObjectName("browseFolder");
    subfolders_ = new QCheckBox("Include Subdirectories", where);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(inFolder_);
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse);
    auto* whereLayout = new QVBoxLayout(where);
    whereLayout->addWidget(currentDocument_);
    whereLayout->addLayout(folderRow);
    whereLayout->addWidget(subfolders_);
    fileTypes_ = new QLineEdit(this);

    auto* form = new QFormLayout;
    form->addRow("Find Text:", find_);
    form->addRow("Replace Text:", replace_);
    form->addRow(QString(), backup_);
    form->addRow(where);
    form->addRow("File Types:", fileTypes_);

    auto* buttons = new QDialogButtonBox(this);
    // With ActionRole the button box emits neither accepted nor rejected for these two, so Run
    // alone decides whether the dialog closes.
    findButton_ = buttons->addButton("Find", QDialogButtonBox::ActionRole);
    replaceButton_ = buttons->addButton("Replace", QDialogButtonBox::ActionRole);
    buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
    findButton_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(findButton_, &QPushButton::clicked, this, [this] { Run(false); });
    connect(replaceButton_, &QPushButton::clicked, this, [this] { Run(true); });
    connect(browse, &QToolButton::clicked, this, &TdFindReplace::Browse);
}

// The bytes a CR LF b become a LF b, so that ToBytes does not meet a CR LF and double its CR.
QString TdFindReplace::ToText(const std::string& bytes) const {
    QString text = singleByte_ ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
    text.replace("\r\n", "\n");
    return text;
}

// Each LF of the box leaves as CR LF, so a search text of two lines matches only where the line
// end is CR LF.
std::string TdFindReplace::ToBytes(const QString& text) const {
    QString withBreaks = text;
    withBreaks.replace("\n", "\r\n");
    return (singleByte_ ? withBreaks.toLatin1() : withBreaks.toUtf8()).toStdString();
}

void TdFindReplace::Fill(const Defaults& defaults) {
    find_->setPlainText(ToText(defaults.findText));
    replace_->setPlainText(ToText(defaults.replaceText));
    folder_->setText(QString::fromStdString(defaults.folder));
    fileTypes_->setText(QString::fromStdString(defaults.fileTypes));
    // No control shows this name; it is kept for Request. The radio buttons and check boxes are
    // not touched by Fill.
    currentFile_ = defaults.currentFile;
}

// Reads the controls anew at each call, so it also works after the dialog has closed, as
// ExtendedFindReplace uses it.
FileSearchRequest TdFindReplace::Request(bool replace) const {
    FileSearchRequest request;
    request.findText = ToBytes(find_->toPlainText());
    request.replaceText = ToBytes(replace_->toPlainText());
    request.folder = folder_->text().toStdString();
    request.fileTypes = fileTypes_->text().toStdString();
    request.includeSubfolders = subfolders_->isChecked();
    request.backup = backup_->isChecked();
    request.replace = replace;
    // The document's own file is searched whatever the folder box holds.
    if (currentDocument_->isChecked() && !currentFile_.empty()) {
        // For "/src/a.cpp" the request names that file and the folder "/src". Without a document
        // file this step is skipped and the folder box counts, even with "Current Document"
        // checked.
        request.currentFile = currentFile_;
        request.folder = std::filesystem::path(currentFile_).parent_path().string();
    }
    return request;
}

void TdFindReplace::Run(bool replace) {
    std::string folder = folder_->text().toStdString();
    // The trimmed folder goes back into the box because Request reads the box and not this local
    // copy.
    if (TrimSearchFolder(folder))
        folder_->setText(QString::fromStdString(folder));
    if (!SearchFolderExists(folder)) {
        ShowError(ui_, kDirectoryMissingText);
        return;
    }
    // The runner comes before accept, since accepting ends the modal dialog and the caller then
    // goes straight on to the results.
    runner_(Request(replace));
    accept();
}

void TdFindReplace::Browse() {
    folder_->setText(chooseFolder_(this));
}

}  // namespace quodex::gui
