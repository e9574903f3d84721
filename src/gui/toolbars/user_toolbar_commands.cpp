/*
 * Shows user toolbars in the main window and runs the scripts of their buttons. Install loads the
 * toolbars and gives them checkable menu entries; a bar is built when first shown, then hidden and
 * shown again until Reload discards it. Two lists decide what is visible: the current document's
 * ShownToolbars, and menuList_, whose toolbars stay on whichever document is displayed.
 * DisplayDocument applies both when a document is opened, closed or switched to.
 */
#include "toolbars/user_toolbar_commands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <algorithm>

#include "app/command_registry.h"
#include "app/documents.h"
#include "app/user_interaction.h"
#include "automation/script_runner.h"
#include "options/options_holder.h"
#include "toolbars/user_toolbar_bar.h"

namespace quodex::gui {

UserToolbarCommands::UserToolbarCommands(const CommandContext& context, QMainWindow& window,
                                         ScriptRunner& runner)
    : QObject(&context.window), context_(context), window_(window), runner_(runner) {
    menu_ = context_.commands.Menu("&View/Toolbars");
}

UserToolbarCommands::~UserToolbarCommands() = default;

void UserToolbarCommands::Install() {
    // Loading comes first, as the menu entries are made from the loaded toolbars.
    toolbars_.LoadFolder(context_.options.ProgramFolder() + "toolbars");
    AddMenuEntries();
    connect(&context_.documents, &Documents::documentEvent, this, [this](DocumentEvent kind) {
        if (kind == DocumentEvent::Open || kind == DocumentEvent::TabChange ||
            kind == DocumentEvent::Close)
            DisplayDocument();
    });
}

void UserToolbarCommands::AddMenuEntries() {
    // The separator is wanted only between entries already in the menu and the user toolbars. Its
    // object name lets RemoveMenuEntries find it again.
    if (toolbars_.ToolbarCount() > 0 && !menu_->isEmpty())
        menu_->addSeparator()->setObjectName("userToolbarsSeparator");
    for (int i = 0; i < toolbars_.ToolbarCount(); ++i) {
        const std::string name = toolbars_.ToolbarAt(i)->Name();
        // Entries are keyed by name, so of several toolbars with the same name only the first gets
        // one.
        if (name.empty() || entries_.count(name))
            continue;
        QAction* entry = menu_->addAction(QString::fromStdString(name));
        entry->setObjectName(QString::fromStdString("userToolbar_" + name));
        entry->setToolTip(QString::fromStdString(name));
        entry->setCheckable(true);
        // Clicking an unchecked entry arrives as checked = true; the mark is put back to false,
        // and ToggleFromMenu then reads "was off" and shows the toolbar. setChecked does not emit
        // triggered, so this cannot call itself.
        connect(entry, &QAction::triggered, this, [this, entry, name](bool checked) {
            // The entry has flipped its mark already; what it was decides.
            entry->setChecked(!checked);
            ToggleFromMenu(name);
        });
        entries_[name] = entry;
    }
}

void UserToolbarCommands::RemoveMenuEntries() {
    // Deleting an action also takes it out of the menu. If no separator was added, the search
    // below gives nullptr and the delete does nothing.
    for (auto& [name, entry] : entries_)
        delete entry;
    entries_.clear();
    delete menu_->findChild<QAction*>("userToolbarsSeparator");
}

// Points into the current document's view, so changes through it are kept with that document;
// nullptr when no document is open.
std::vector<std::string>* UserToolbarCommands::CurrentShown() {
    const auto& doc = context_.documents.Current();
    return doc ? &context_.documents.ViewOf(*doc).ShownToolbars : nullptr;
}

// Bars are keyed by toolbar object, so the name is resolved first. An unknown name and a toolbar
// whose bar is not built yet both give nullptr.
QToolBar* UserToolbarCommands::Bar(const std::string& name) const {
    const THWToolbar* toolbar = toolbars_.FindToolbar(name);
    auto it = toolbar ? bars_.find(toolbar) : bars_.end();
    return it == bars_.end() ? nullptr : it->second;
}

QAction* UserToolbarCommands::MenuEntry(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second;
}

// fromMenuList tells why the bar is shown. When true, the document's own list is left alone,
// otherwise the name is added to it once.
void UserToolbarCommands::ShowToolbar(const std::string& name, bool fromMenuList) {
    THWToolbar* toolbar = toolbars_.FindToolbar(name);
    if (!toolbar)
        return;
    QToolBar* bar = Bar(name);
    if (!bar) {
        bar = new QToolBar(QString::fromStdString(toolbar->Name()), &window_);
        bar->setObjectName(QString::fromStdString("userToolbarBar_" + toolbar->Name()));
        // The bar joins the window and bars_ only after it was filled, so a failed one can simply
        // be deleted and the next request builds it anew.
        Status filled = FillUserToolbar(*bar, *toolbar, false,
                                        [this](THWButton& button) { RunButton(button); });
        if (!filled) {
            delete bar;
            ShowError(context_.ui, filled.error());
            return;
        }
        window_.addToolBar(Qt::TopToolBarArea, bar);
        bars_[toolbar] = bar;
    }
    bar->show();
    if (fromMenuList)
        return;
    if (std::vector<std::string>* shown = CurrentShown();
        shown && std::find(shown->begin(), shown->end(), name) == shown->end())
        shown->push_back(name);
}

void UserToolbarCommands::HideToolbar(const std::string& name) {
    if (QToolBar* bar = Bar(name))
        bar->hide();
    if (std::vector<std::string>* shown = CurrentShown())
        shown->erase(std::remove(shown->begin(), shown->end(), name), shown->end());
}

// Expects the entry's mark as it was before the click. Switching on puts the name in both the
// current document's list and menuList_; switching off takes it out of both.
void UserToolbarCommands::ToggleFromMenu(const std::string& name) {
    QAction* entry = MenuEntry(name);
    if (!entry)
        return;
    if (entry->isChecked()) {
        HideToolbar(name);
        menuList_.erase(name);
        entry->setChecked(false);
        return;
    }
    ShowToolbar(name, false);
    menuList_.insert(name);
    entry->setChecked(true);
}

// Everything is switched off first, then the two lists are applied. With "A" in the document's
// list and "B" in menuList_, both bars appear but only the entry of "B" is checked.
void UserToolbarCommands::DisplayDocument() {
    for (auto& [name, entry] : entries_)
        entry->setChecked(false);
    for (auto& [toolbar, bar] : bars_)
        bar->hide();
    if (std::vector<std::string>* shown = CurrentShown()) {
        // ShowToolbar works on this same vector through CurrentShown, so the loop runs over a
        // copy.
        const std::vector<std::string> names = *shown;
        for (const std::string& name : names)
            ShowToolbar(name, false);
    }
    for (const std::string& name : menuList_) {
        ShowToolbar(name, true);
        if (QAction* entry = MenuEntry(name))
            entry->setChecked(true);
    }
}

// Passing false records each tied toolbar with the current document, so it comes back when that
// document is displayed again.
void UserToolbarCommands::ShowTiedTo(const std::string& highlighter) {
    for (int i = 0; i < toolbars_.ToolbarCount(); ++i)
        if (toolbars_.ToolbarAt(i)->IsTiedTo(highlighter))
            ShowToolbar(toolbars_.ToolbarAt(i)->Name(), false);
}

void UserToolbarCommands::Reload() {
    menuList_.clear();
    // The names must be read and the bars deleted before LoadFolder, because the keys of bars_ and
    // the buttons behind the actions belong to the old toolbars. isHidden is true only for a bar
    // hidden itself, so bars of a minimized window still count as shown. A bar shown only for a
    // document also enters menuList_ here.
    for (auto& [toolbar, bar] : bars_) {
        if (!bar->isHidden())
            menuList_.insert(toolbar->Name());
        delete bar;
    }
    bars_.clear();
    RemoveMenuEntries();
    toolbars_.LoadFolder(toolbars_.Folder());
    AddMenuEntries();
    // Names that no longer exist after loading, removed or renamed, are dropped. erase already
    // returns the next position, so that path skips the increment.
    for (auto it = menuList_.begin(); it != menuList_.end();) {
        if (!toolbars_.FindToolbar(*it)) {
            it = menuList_.erase(it);
            continue;
        }
        ShowToolbar(*it, true);
        if (QAction* entry = MenuEntry(*it))
            entry->setChecked(true);
        ++it;
    }
}

// The view state is stored before any script starts. A standard toolbar runs the button's own
// text; an external one runs its script file with the button's Action, provided that ScriptPath
// accepts the file.
void UserToolbarCommands::RunButton(THWButton& button) {
    context_.documents.StoreViewState();
    const THWToolbar& toolbar = button.Toolbar();
    if (!toolbar.IsExternal()) {
        runner_.RunText(button.RunScriptText(), "Run", false);
        return;
    }
    const std::optional<std::string> script = toolbar.ScriptPath();
    if (!script) {
        ShowError(context_.ui, "The script \"" + toolbar.Source() + "\" of the toolbar \"" +
                                   toolbar.Name() + "\" is outside its folder " + toolbar.Folder());
        return;
    }
    runner_.RunFile(*script, button.Action, false);
}

}  // namespace quodex::gui
