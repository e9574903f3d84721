/*
 * Lets the user edit a copy of the option controls, edited_, and puts it into the configuration
 * only on OK. Most rows are generated from the table of persisted controls, and each text, check
 * or line-ends row leaves a function in readers_ that copies its widget's value into edited_.
 * Commit runs those functions, replaces the configuration's controls with edited_ and saves. Fonts
 * and help entries need no reader, as their handlers change edited_ at once. The Keystrokes page
 * stands apart: it works on the configuration directly.
 */
#include "options/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

#include "app/user_interaction.h"
#include "options/editor_settings.h"
#include "options/keystrokes_page.h"
#include "options/options_holder.h"

namespace quodex::gui {
namespace {

// Row captions by control name. The keys are views of string literals, which last as long as the
// program. BuildPage falls back to the control's name when it has no entry here.
const std::map<std::string_view, const char*>& Captions() {
    static const std::map<std::string_view, const char*> captions = {
        {"edtSmallFileLim", "Small file size limit:"},
        {"cbDefSmall", "Open files as small by default: "},
        {"cbEditSmall", "Open small file in edit mode: "},
        {"cbUnicode", "Unicode Read Support"},
        {"cbCRtoCRLF", "Carrage Return to CR + Line Feed"},
        {"LineEnds", "Line ends:"},
        {"edtDefLines", "Default Line Fetch:"},
        {"edtBackBufs", "Back Buffers:"},
        {"edtUndoMax", "Undo Max:"},
        {"edtTabWidth", "Tab Width:"},
        {"cbMax", "Start maximized:"},
        {"cbsmarttabs", "Smart Tabs"},
        {"cbusetabs", "Tab Indent"},
        {"edtrightedge", "Right Edge:"},
        {"cbtabspaces", "Tab to Spaces"},
        {"cbtrimspaces", "Trim Trailing Spaces"},
        {"cbscrolleol", "Scoll Past EOL"},
        {"fdEditor", "Change Font:"},
        {"cbUseGutter", "Use gutter"},
        {"cbGLineNums", "Line numbers"},
        {"cbGLeadZero", "Leading zeros"},
        {"cbGZeroStart", "Zero Start"},
        {"cbGUseFont", "Use Font Style"},
        {"edtGDigCount", "Digit Count: "},
        {"edtGLeftOff", "Left Offset: "},
        {"edtGRightOff", "Right Offset: "},
        {"fdGutter", "Font"},
        {"edtRepositdir", "Base Directory:"},
        {"cbTagReplaceCode", "Prompt for replacement tags:"},
        {"edtAutoScanIgnore", "Auto Scan Ignore Ext:"},
        {"edtwordwrapext", "Auto Set Word Wrap:"},
        {"edtscrtimeout", "Timeout:"},
    };
    return captions;
}

QString FontText(const FontSetting& font) {
    return QString("%1, %2 pt").arg(QString::fromStdString(font.name)).arg(font.size);
}

}  // namespace

// edited_ is copied before the body runs, because the pages built there take their starting values
// from it.
OptionsDialog::OptionsDialog(Tfopts& options, UserInteraction& ui, QWidget* parent,
                             const FilesPage::Links* files, const ToolbarsPage::Links* toolbars)
    : QDialog(parent), options_(options), ui_(ui), edited_(options.Controls()) {
    setWindowTitle("Options");
    pages_ = new QTabWidget(this);
    pages_->addTab(BuildPage(OptionsPage::Editor), "Editor");
    pages_->addTab(BuildPage(OptionsPage::Gutter), "Gutter");
    // Given the options themselves rather than edited_, so Cancel does not take back what this
    // page has saved.
    pages_->addTab(new KeystrokesPage(options, ui, this), "Keystrokes");
    // The loop fixes the tab order, Files before Toolbars, whether or not their links were passed.
    // A page without links becomes a greyed label, and its pointer is not set here.
    for (const char* later : {"Files", "Toolbars"}) {
        if (files && std::string_view(later) == "Files") {
            filesPage_ = new FilesPage(*files, edited_.highlighters, this);
            pages_->addTab(filesPage_, later);
            continue;
        }
        if (toolbars && std::string_view(later) == "Toolbars") {
            toolbarsPage_ = new ToolbarsPage(*toolbars, this);
            pages_->addTab(toolbarsPage_, later);
            continue;
        }
        auto* label = new QLabel(
            QString("The %1 settings come with a later version of Quodex.").arg(later), this);
        label->setAlignment(Qt::AlignCenter);
        label->setEnabled(false);
        pages_->addTab(label, later);
    }
    pages_->addTab(BuildHelpPage(), "Help");
    pages_->addTab(BuildPage(OptionsPage::Misc), "Misc");
    pages_->setCurrentIndex(0);
    // Every page's tab in view at once: the window is at least as wide as the tab row.
    pages_->setUsesScrollButtons(false);
    pages_->setElideMode(Qt::ElideNone);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The window closes only if the settings were saved; otherwise it stays open with the user's
    // entries in place.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Commit())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
}

// Makes one row for each control of the page, in the table's order. The type of the member that
// the control points to picks the widget: a line edit for a string, a check box for a bool, a
// label with a button for a font. A control of another type gets no row.
QWidget* OptionsDialog::BuildPage(OptionsPage page) {
    auto* widget = new QWidget(this);
    auto* form = new QFormLayout(widget);
    for (const PersistedControl& control : PersistedControls()) {
        if (control.page != page)
            continue;
        // Built from pointer and length, since a string view need not end in a zero.
        const QString name =
            QString::fromUtf8(control.name.data(), static_cast<int>(control.name.size()));
        const QString caption =
            Captions().count(control.name) ? QString(Captions().at(control.name)) : name;
        // get_if answers a pointer to the stored member pointer, or null for another type. That is
        // why it takes two steps to reach the value: *field is the member pointer, and
        // edited_.*(*field) the string.
        if (auto field = std::get_if<std::string OptionControls::*>(&control.field)) {
            if (control.name == "LineEnds") {
                form->addRow(caption, LineEndsBox(*field, widget));
                continue;
            }
            auto* edit = new QLineEdit(QString::fromStdString(edited_.*(*field)), widget);
            edit->setObjectName(name);
            if (control.name == "edtSmallFileLim")
                edit->setToolTip(
                    "Files with sizes greater then this size are opened as large files");
            // What goes into the form is the bare edit, unless one of the next two cases wraps it
            // in a wider row. The reader below uses the edit either way.
            QWidget* row = edit;
            if (control.name == "edtUndoMax") {
                // The editor control keeps its whole history and cannot drop its oldest
                // steps: the value is kept for the configuration, and the user is told.
                row = new QWidget(widget);
                auto* line = new QHBoxLayout(row);
                line->setContentsMargins(0, 0, 0, 0);
                line->addWidget(edit);
                auto* note = new QLabel(kUndoMaxNotAppliedText, row);
                note->setObjectName("edtUndoMaxNote");
                line->addWidget(note);
            }
            if (control.name == "edtRepositdir") {
                row = new QWidget(widget);
                auto* line = new QHBoxLayout(row);
                line->setContentsMargins(0, 0, 0, 0);
                auto* browse = new QPushButton("...", row);
                line->addWidget(edit);
                line->addWidget(browse);
                // The chosen folder only goes into the edit, and reaches edited_ through the
                // reader like typed text. A cancelled folder dialog gives an empty string, which
                // leaves the edit alone.
                connect(browse, &QPushButton::clicked, this, [this, edit] {
                    QString folder = QFileDialog::getExistingDirectory(
                        this, "Select Repository Directory", edit->text());
                    if (!folder.isEmpty())
                        edit->setText(folder);
                });
            }
            form->addRow(caption, row);
            // The member pointer is copied into the function, because the local it comes from is
            // gone by the time Commit calls it. The text is stored as typed, with no check that a
            // number field holds a number.
            readers_.push_back(
                [this, edit, field = *field] { edited_.*field = edit->text().toStdString(); });
        } else if (auto flag = std::get_if<bool OptionControls::*>(&control.field)) {
            auto* box = new QCheckBox(caption, widget);
            box->setObjectName(name);
            box->setChecked(edited_.*(*flag));
            if (control.name == "cbDefSmall")
                box->setToolTip("When file size can not be determine, open file as small.");
            // Kept for the settings file only: it has no effect and is not shown.
            if (control.name == "cbUnicode")
                box->hide();
            else
                form->addRow(box);
            // Added for the hidden box too, which hands back the value it was set from, so OK
            // keeps that setting unchanged.
            readers_.push_back([this, box, flag = *flag] { edited_.*flag = box->isChecked(); });
        } else if (auto font = std::get_if<FontSetting OptionControls::*>(&control.field)) {
            // The editor font's row has its caption in front and "..." on the button. The other
            // font has no caption, so its button reads "Font".
            auto* button = new QPushButton(control.name == "fdEditor" ? "..." : "Font", widget);
            button->setObjectName(name);
            auto* shown = new QLabel(FontText(edited_.*(*font)), widget);
            auto* row = new QWidget(widget);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(shown);
            line->addWidget(button);
            form->addRow(control.name == "fdEditor" ? caption : QString(), row);
            // Written to edited_ as soon as the font dialog is accepted, so the label and the next
            // opening show the new font, while Cancel of the options window still drops it.
            // FromQFont does not touch the colour, which therefore stays as it was.
            connect(button, &QPushButton::clicked, this, [this, shown, field = *font] {
                bool ok = false;
                QFont chosen = QFontDialog::getFont(&ok, ToQFont(edited_.*field), this);
                if (!ok)
                    return;
                FromQFont(chosen, edited_.*field);
                shown->setText(FontText(edited_.*field));
            });
        }
    }
    return widget;
}

// The line-ends setting as a choice of its three values.
QWidget* OptionsDialog::LineEndsBox(std::string OptionControls::*field, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName("LineEnds");
    box->setToolTip(
        "How lines end: found in each file's first bytes (Auto), or always the same. "
        "New documents use CR LF unless LF is chosen.");
    const std::pair<const char*, LineEndsChoice> choices[] = {{"Auto", LineEndsChoice::Auto},
                                                              {"CR LF", LineEndsChoice::CrLf},
                                                              {"LF", LineEndsChoice::Lf}};
    // A stored text that is none of the known names counts as Auto, and OK then stores the name of
    // Auto in its place.
    const LineEndsChoice current =
        ParseLineEndsChoice(edited_.*field).value_or(LineEndsChoice::Auto);
    for (const auto& [caption, choice] : choices) {
        // The caption is only for display; the item's data holds the name that goes into the
        // setting.
        box->addItem(caption, QString::fromUtf8(LineEndsChoiceName(choice).data()));
        // The item just added is the last, so its index is the count less one: 2 for "LF", the
        // third choice.
        if (choice == current)
            box->setCurrentIndex(box->count() - 1);
    }
    // Reads the item's data rather than its caption, so a caption can be reworded without changing
    // what is stored.
    readers_.push_back(
        [this, box, field] { edited_.*field = box->currentData().toString().toStdString(); });
    return box;
}

// The tree only displays edited_.lveHelp. Add and Remove change that vector and then redraw the
// tree, so the page leaves no reader for Commit.
QWidget* OptionsDialog::BuildHelpPage() {
    auto* widget = new QWidget(this);
    helpList_ = new QTreeWidget(widget);
    helpList_->setObjectName("lveHelp");
    helpList_->setHeaderLabels({"Help", "Filename"});
    helpList_->setRootIsDecorated(false);
    auto* add = new QPushButton("Add", widget);
    add->setObjectName("btnHelpAdd");
    auto* remove = new QPushButton("Remove", widget);
    remove->setObjectName("btnHelpRemove");
    connect(add, &QPushButton::clicked, this, &OptionsDialog::AddHelpEntry);
    connect(remove, &QPushButton::clicked, this, &OptionsDialog::RemoveHelpEntry);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(widget);
    layout->addWidget(helpList_);
    layout->addLayout(buttons);
    ShowHelpRows();
    return widget;
}

// Rows follow the order of the vector, so a row's number is its index there. RemoveHelpEntry
// depends on this, and sorting the tree would make it erase the wrong entry. Clearing deletes the
// old items, so no item pointer may be kept across this call.
void OptionsDialog::ShowHelpRows() {
    helpList_->clear();
    for (const NameValueRow& row : edited_.lveHelp)
        new QTreeWidgetItem(helpList_,
                            {QString::fromStdString(row.name), QString::fromStdString(row.value)});
}

// Asks for a URL or a file, then for the name to show. Cancelling at any step returns before
// edited_ is touched. An answer other than Yes to the first question leads to the file dialog.
void OptionsDialog::AddHelpEntry() {
    const Answer useUrl = ui_.ShowMessage("Do you wish to use a URL?", MessageType::Information,
                                          MessageButtons::YesNo);
    if (useUrl == Answer::Yes) {
        std::optional<std::string> url = ui_.InputBox("Add Help file", "Enter URL", "");
        // Only a cancelled box gives no value. An empty text passes this test and is stored as it
        // is, for the name below as well.
        if (!url)
            return;
        std::optional<std::string> name = ui_.InputBox("Add Help file", "Enter Help Name", "");
        if (!name)
            return;
        edited_.lveHelp.push_back({*name, *url});
    } else {
        const QString file = QFileDialog::getOpenFileName(
            this, "Select Help File", QString(), "Help Files (*.chm *.hlp);;All Files (*)");
        if (file.isEmpty())
            return;
        std::optional<std::string> name = ui_.InputBox("Add Help file", "Enter Help Name", "");
        if (!name)
            return;
        // An empty name falls back to the file's own name: /docs/manual.chm is listed as
        // "manual.chm". The full path is stored, so the entry does not depend on the current
        // folder.
        std::string shown = name->empty() ? QFileInfo(file).fileName().toStdString() : *name;
        edited_.lveHelp.push_back({shown, QFileInfo(file).absoluteFilePath().toStdString()});
    }
    ShowHelpRows();
}

void OptionsDialog::RemoveHelpEntry() {
    // The current item is the one with the focus in the tree; there is none while the list is
    // empty.
    QTreeWidgetItem* item = helpList_->currentItem();
    if (!item) {
        Inform(ui_, "You must select a help file first");
        return;
    }
    const int row = helpList_->indexOfTopLevelItem(item);
    // The row is a valid index because the tree was last filled from this same vector.
    edited_.lveHelp.erase(edited_.lveHelp.begin() + row);
    ShowHelpRows();
}

// The readers must run first, or edited_ would still hold the old texts and check marks. If saving
// fails the error is shown and false keeps the window open, with the new values already in the
// configuration in memory.
bool OptionsDialog::Commit() {
    for (const auto& read : readers_)
        read();
    // Replaces all the controls at once, including those without a row, which keep the values they
    // had when the window was built.
    options_.Controls() = edited_;
    Status saved = options_.SaveSettings();
    if (!saved.ok()) {
        ShowError(ui_, saved.error());
        return false;
    }
    return true;
}

}  // namespace quodex::gui
