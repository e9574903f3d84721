/*
 * Keeps three selections in step: the list sets edited_, a preview button sets selected_, and the
 * script editor shows the script belonging to selected_. The button commands first pass
 * NeedToolbar or NeedButton, then change the toolbar in memory, save it through SaveToolbar and
 * build the preview again. SaveToolbar takes the editor's text along with the toolbar, so it has
 * to run while the editor still belongs to selected_. Both pointers refer to objects held by
 * toolbars_, so they are dropped before the object they point to is deleted.
 */
#include "toolbars/toolbars_page.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/dialog_runner.h"
#include "app/text_file.h"
#include "app/user_interaction.h"
#include "editor/script_text_editor.h"
#include "highlighters/select_highlighter_dialog.h"
#include "toolbars/toolbar_dialogs.h"
#include "toolbars/user_toolbar_bar.h"

namespace quodex::gui {
namespace {

QPushButton* PageButton(const char* caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

ToolbarsPage::ToolbarsPage(const Links& links, QWidget* parent)
    : QWidget(parent),
      links_(links),
      list_(new QListWidget(this)),
      preview_(new QToolBar("Custom Toolbar", this)),
      commandBar_(new QToolBar(this)),
      script_(new ScriptTextEditor(this)) {
    list_->setObjectName("lbToolbars");
    preview_->setObjectName("tbPreview");
    script_->setObjectName("edtScript");
    // The path is joined as plain text, so programFolder has to end with a separator: "/opt/app/"
    // gives "/opt/app/toolbars", while "/opt/app" would give "/opt/apptoolbars".
    toolbars_.LoadFolder(links_.programFolder + "toolbars");
    iconFolder_ = links_.programFolder + "Resources/Icon";

    auto* side = new QVBoxLayout;
    const std::pair<const char*, void (ToolbarsPage::*)()> pageButtons[] = {
        {"Add", &ToolbarsPage::AddToolbar},
        {"Remove", &ToolbarsPage::RemoveToolbar},
        {"Edit", &ToolbarsPage::EditToolbar},
        {"Highlighters", &ToolbarsPage::EditHighlighters},
    };
    for (const auto& [caption, handler] : pageButtons) {
        // The caption also makes the object name, so "Add" becomes "btnAdd". The temporary string
        // lives until PageButton returns, and by then setObjectName has made its own copy.
        QPushButton* button = PageButton(caption, (std::string("btn") + caption).c_str(), this);
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        side->addWidget(button);
    }
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(list_);
    top->addLayout(side);

    const std::pair<const char*, void (ToolbarsPage::*)()> commands[] = {
        {"Add Button", &ToolbarsPage::AddButton},
        {"Edit Button", &ToolbarsPage::EditButton},
        {"Delete Button", &ToolbarsPage::DeleteButton},
        {"Move Left", &ToolbarsPage::MoveLeft},
        {"Move Right", &ToolbarsPage::MoveRight},
        {"Save Toolbar", &ToolbarsPage::SaveToolbar},
    };
    for (const auto& [caption, handler] : commands) {
        QAction* action = commandBar_->addAction(caption);
        // Object names carry no spaces: "Move Left" is found as "MoveLeft".
        action->setObjectName(QString(caption).remove(' '));
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }
    // The button commands need a toolbar to work on; SelectToolbar enables them.
    commandBar_->setEnabled(false);
    preview_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel("Custom Toolbar", this));
    layout->addWidget(preview_);
    layout->addWidget(commandBar_);
    layout->addWidget(script_, 1);
    // Row -1 means that no row is current, and the toolbar being edited then stays as it is.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            SelectToolbar(row);
    });
    FillList();
}

ToolbarsPage::~ToolbarsPage() = default;

std::string ToolbarsPage::ScriptsFolder() {
    return scriptFolder_.empty() ? links_.programFolder + "scripts" : scriptFolder_;
}

// Signals are blocked while the list is refilled, so a passing current row cannot start
// SelectToolbar. The list ends with no current row, and edited_ is left for the caller to deal
// with.
void ToolbarsPage::FillList() {
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (int i = 0; i < toolbars_.ToolbarCount(); ++i)
        list_->addItem(QString::fromStdString(toolbars_.ToolbarAt(i)->Name()));
    list_->setCurrentRow(-1);
}

bool ToolbarsPage::NeedToolbar() {
    if (edited_)
        return true;
    Inform(links_.ui, "Select a toolbar first");
    return false;
}

// The toolbar is checked first, so the user gets one message, about the first thing that is
// missing.
bool ToolbarsPage::NeedButton() {
    if (!NeedToolbar())
        return false;
    if (selected_)
        return true;
    Inform(links_.ui, "Select a button first");
    return false;
}

// A failed write is shown to the user, and the page still counts as changed.
void ToolbarsPage::Save(THWToolbar& toolbar) {
    if (Status saved = toolbar.Save(); !saved)
        ShowError(links_.ui, saved.error());
    changed_ = true;
}

// Filling the preview deletes its old actions, so the check mark of the selected button is lost
// and has to be set again on the new action. After a failed fill the bar is empty, ButtonAction
// finds nothing and no mark is set.
void ToolbarsPage::Rebuild() {
    if (!edited_) {
        preview_->clear();
        return;
    }
    Status built = FillUserToolbar(*preview_, *edited_, true,
                                   [this](THWButton& button) { SelectButton(button); });
    if (!built)
        ShowError(links_.ui, built.error());
    if (QAction* action = selected_ ? ButtonAction(*preview_, *selected_) : nullptr)
        action->setChecked(true);
}

// The row leads to the toolbar through its text, so list items must carry the toolbars' current
// names. The old button selection and script text belong to the previous toolbar and are dropped
// before the preview is built.
void ToolbarsPage::SelectToolbar(int row) {
    QListWidgetItem* item = list_->item(row);
    THWToolbar* toolbar = item ? toolbars_.FindToolbar(item->text().toStdString()) : nullptr;
    if (!toolbar)
        return;
    edited_ = toolbar;
    selected_ = nullptr;
    loadedScript_.reset();
    script_->SetBytes({});
    commandBar_->setEnabled(true);
    Rebuild();
}

// A preview action calls this from its own triggered signal. It must therefore not call Rebuild,
// which would delete that action while it is still emitting.
void ToolbarsPage::SelectButton(THWButton& button) {
    selected_ = &button;
    if (QAction* action = ButtonAction(*preview_, button))
        action->setChecked(true);
    if (!edited_->IsExternal()) {
        script_->SetBytes(button.Script);
        return;
    }
    // A script without a usable path is treated like one that cannot be read: the editor is
    // emptied and loadedScript_ stays unset. An empty file that was read differs from this, as
    // loadedScript_ then holds an empty string and later edits can be saved.
    const std::optional<std::string> path = edited_->ScriptPath();
    Result<std::string> text =
        path ? ReadWholeFile(*path) : Result<std::string>(Failure{edited_->Source()});
    loadedScript_.reset();
    if (text)
        loadedScript_ = text.value();
    script_->SetBytes(text ? text.value() : std::string());
    script_->FindFromStart(button.Action);
}

void ToolbarsPage::AddToolbar() {
    ToolbarDialog dialog(links_.fileDialogs, ScriptsFolder(), false, this);
    if (!links_.dialogs.Run(dialog))
        return;
    Result<THWToolbar*> made =
        dialog.IsExternal() ? toolbars_.NewExternalToolbar(dialog.Name(), dialog.ScriptFile())
                            : toolbars_.NewToolbar(dialog.Name());
    if (!made) {
        ShowError(links_.ui, made.error());
        return;
    }
    // The captions choice is set before Save, so that the first save already includes it.
    made.value()->SetShowCaptions(dialog.ShowCaptions());
    Save(*made.value());
    edited_ = nullptr;
    selected_ = nullptr;
    FillList();
}

void ToolbarsPage::RemoveToolbar() {
    QListWidgetItem* item = list_->currentItem();
    if (!item) {
        Inform(links_.ui, "Select a toolbar first");
        return;
    }
    const std::string name = item->text().toStdString();
    if (links_.ui.ShowMessage("Are you sure you want to remove toolbar \"" + name + "\"",
                              MessageType::Confirmation,
                              MessageButtons::YesNoCancel) != Answer::Yes)
        return;
    THWToolbar* toolbar = toolbars_.FindToolbar(name);
    // The page lets go of the toolbar before DeleteToolbar runs, otherwise edited_ and selected_
    // would point to a deleted object. Removing a toolbar that is not being edited leaves the
    // preview and the editor alone.
    if (toolbar == edited_) {
        edited_ = nullptr;
        selected_ = nullptr;
        preview_->clear();
        script_->SetBytes({});
        commandBar_->setEnabled(false);
    }
    toolbars_.DeleteToolbar(toolbar);
    FillList();
    // Removal does not pass through Save, so the mark is set here.
    changed_ = true;
}

void ToolbarsPage::EditToolbar() {
    QListWidgetItem* item = list_->currentItem();
    THWToolbar* toolbar = item ? toolbars_.FindToolbar(item->text().toStdString()) : nullptr;
    if (!toolbar) {
        Inform(links_.ui, "Select a toolbar first");
        return;
    }
    ToolbarDialog dialog(links_.fileDialogs, ScriptsFolder(), true, this);
    dialog.NameEdit().setText(QString::fromStdString(toolbar->Name()));
    dialog.FileEdit().setText(QString::fromStdString(toolbar->Source()));
    dialog.ExternalChoice().setChecked(toolbar->IsExternal());
    dialog.CaptionsBox().setChecked(toolbar->ShowCaptions());
    if (!links_.dialogs.Run(dialog))
        return;
    toolbar->Rename(dialog.Name());
    toolbar->SetShowCaptions(dialog.ShowCaptions());
    Save(*toolbar);
    // Later lookups go by the item's text, so it has to follow the new name.
    item->setText(QString::fromStdString(toolbar->Name()));
    if (toolbar == edited_)
        Rebuild();
}

void ToolbarsPage::EditHighlighters() {
    if (!NeedToolbar())
        return;
    THWToolbar& toolbar = *edited_;
    ManageListDialog dialog(
        toolbar.Highlighters(),
        [this, &toolbar]() -> std::optional<std::string> {
            // Returning nothing, after a cancel or an empty choice, tells the list dialog to
            // append no name.
            SelectHighlighterDialog choose(links_.highlighterNames(), this);
            if (!links_.dialogs.Run(choose) || choose.Selected().empty())
                return std::nullopt;
            toolbar.AddHighlighter(choose.Selected());
            return choose.Selected();
        },
        [&toolbar](const std::string& name) { toolbar.RemoveHighlighter(name); }, this);
    if (links_.dialogs.Run(dialog))
        Save(toolbar);
}

void ToolbarsPage::AddButton() {
    if (!NeedToolbar())
        return;
    ToolbarButtonDialog dialog(*edited_, links_.ui, links_.fileDialogs, iconFolder_, false, this);
    const bool accepted = links_.dialogs.Run(dialog);
    // The folder last used for icons is remembered even when the dialog is cancelled.
    iconFolder_ = dialog.IconFolder();
    if (!accepted)
        return;
    THWButton& button = edited_->AddButton(dialog.NameEdit().text().toStdString());
    dialog.ReadInto(button);
    button.Write();
    // selected_ is still the earlier button here, and the editor still holds its script, so this
    // save keeps that script too. Calling SelectButton first would replace the editor's text
    // before it was stored.
    SaveToolbar();
    Rebuild();
    SelectButton(button);
}

void ToolbarsPage::EditButton() {
    if (!NeedButton())
        return;
    THWButton& button = *selected_;
    ToolbarButtonDialog dialog(*edited_, links_.ui, links_.fileDialogs, iconFolder_, true, this);
    dialog.Show(button);
    const bool accepted = links_.dialogs.Run(dialog);
    iconFolder_ = dialog.IconFolder();
    if (!accepted)
        return;
    dialog.ReadInto(button);
    button.Write();
    // The editor's text is saved before SelectButton loads the script again; for an external
    // toolbar the reload also searches for the action just entered.
    SaveToolbar();
    Rebuild();
    SelectButton(button);
}

void ToolbarsPage::DeleteButton() {
    if (!NeedButton())
        return;
    edited_->DeleteButton(*selected_);
    // With no button selected, SaveToolbar skips its script part. It thus neither touches the
    // deleted button nor stores the editor's emptied text anywhere.
    selected_ = nullptr;
    script_->SetBytes({});
    SaveToolbar();
    Rebuild();
}

void ToolbarsPage::MoveLeft() {
    if (!NeedButton())
        return;
    edited_->MoveButtonLeft(*selected_);
    SaveToolbar();
    // selected_ is kept through the move, and Rebuild checks its action again among the newly made
    // ones.
    Rebuild();
}

void ToolbarsPage::MoveRight() {
    if (!NeedButton())
        return;
    edited_->MoveButtonRight(*selected_);
    SaveToolbar();
    Rebuild();
}

void ToolbarsPage::SaveToolbar() {
    if (!NeedToolbar())
        return;
    if (selected_ && edited_->IsExternal()) {
        // The editor holds the external script: edits to it are kept as well (and a script
        // that could not be read is never written over by the empty editor).
        const std::optional<std::string> path = edited_->ScriptPath();
        // The file is written only when the text differs from what was loaded: "a" left as "a"
        // writes nothing, "a" changed to "ab" writes once. loadedScript_ then becomes "ab", so the
        // next save without edits skips the file. After a failed write it keeps the old text, and
        // the next save tries again.
        if (path && loadedScript_ && *loadedScript_ != script_->Bytes()) {
            if (Status written = ReplaceFileContents(*path, script_->Bytes()); written)
                loadedScript_ = script_->Bytes();
            else
                ShowError(links_.ui, written.error());
        }
    } else if (selected_) {
        selected_->Script = script_->Bytes();
        selected_->Write();
    }
    // The toolbar itself is saved in each case, also with no button selected or after the script
    // file could not be written.
    Save(*edited_);
}

}  // namespace quodex::gui
