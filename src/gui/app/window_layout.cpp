#include "app/window_layout.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QToolBar>
#include <cstring>
#include <vector>

#include "app/command_registry.h"
#include "app/icon_theme.h"
#include "app/main_window.h"

namespace quodex::gui {
namespace {

// Groups of command ids, a separator between two groups. An id with a '/' is the path of a
// submenu; kRest stands for the entries of the menu that no group names, in the order they
// were registered.
using Groups = std::vector<std::vector<const char*>>;
constexpr const char* kRest = "*";

struct MenuLayout {
    const char* menu;
    Groups groups;
};

// Help stays last, as desktop users expect; a top-level menu not listed here keeps its place
// before it (CommandRegistry::Menu).
const std::vector<MenuLayout>& MenuLayouts() {
    static const std::vector<MenuLayout> layouts = {
        {"&File",
         {{"aFileNew", "aopen", "aopenedit", "aSwitchEditMode"},
          {"ASave", "aSaveAs", "asaveall", "aSaveCur", "aSaveClose"},
          {"aclosefile", "acloseall"},
          {"afileproperties", "anewwindow"},
          {kRest},
          {"&File/&Recent Files"},
          {"aexit"}}},
        {"&Edit",
         {{"aEditUndo", "aEditRedo"},
          {"aEditCut", "aEditCopy", "aEditPaste", "aEditDelete", "aEditSelectAll"},
          {"aSelectMode", "aIndent", "aUnIndent", "&Edit/Convert Case", "&Edit/Insert"},
          {"&Edit/Toggle Bookmark", "&Edit/Goto Bookmark"},
          {kRest}}},
        {"&Search",
         {{"aFind", "aReplace", "aFindNext", "afindprevious"},
          {"aextendfr"},
          {"aGotoLine", "aLineRange"},
          {"aLongLn", "aNextLong"},
          {kRest}}},
        {"&View",
         {{"anext", "aprior"},
          {"anexttab", "apretab"},
          {"awordwrap", "aSingleByte"},
          {kRest},
          {"aViewAsGrid"},
          {"aUserTBar", "aShowMacro", "aRulerBar", "aShowTools"}}},
        {"&Tools",
         {{kRest},
          {"&Tools/ASCII Codes", "aViewASCIICodes", "aSymName", "aviewHTMLcodes"},
          {"aOptions"}}},
        {"&Action",
         {{"aSortAsc", "aSortDesc", "&Action/Sort && Remove Duplicates"},
          {"abaseencode"},
          {"adelfield"},
          {kRest}}},
        {"&Help", {{kRest}, {"&Help/Additional Help"}}},
    };
    return layouts;
}

// The main toolbar, the edit toolbar ("&User Toolbar") and the key macro toolbar.
const Groups kMainToolbar = {{"aFileNew", "aopen", "ASave", "asaveall"},
                             {"aEditCut", "aEditCopy", "aEditPaste"},
                             {"aFind", "aReplace", "aFindNext"},
                             {"aprior", "anext", "aGotoLine"}};
const Groups kEditToolbar = {{"aEditUndo", "aEditRedo"},
                             {"aIndent", "aUnIndent"},
                             {"aSelectMode", "awordwrap"},
                             {"aSortAsc", "aSortDesc"}};
const Groups kMacroToolbar = {{"aKMRec", "AKMStop", "aKMPlay", "aKMPlayPerLine"},
                              {"aKMOpen", "aKMSave"}};

// Freedesktop icon names; the second is used where a theme lacks the first.
struct CommandIcon {
    const char* id;
    const char* name;
    const char* fallback;
};
constexpr CommandIcon kIcons[] = {
    {"aFileNew", "document-new", ""},
    {"aopen", "document-open", ""},
    {"aopenedit", "document-edit", "document-open"},
    {"aSwitchEditMode", "document-edit", ""},
    {"ASave", "document-save", ""},
    {"aSaveAs", "document-save-as", ""},
    {"asaveall", "document-save-all", "document-save"},
    {"aclosefile", "document-close", "window-close"},
    {"afileproperties", "document-properties", ""},
    {"anewwindow", "window-new", ""},
    {"aexit", "application-exit", ""},
    {"&File/&Recent Files", "document-open-recent", ""},
    {"aEditUndo", "edit-undo", ""},
    {"aEditRedo", "edit-redo", ""},
    {"aEditCut", "edit-cut", ""},
    {"aEditCopy", "edit-copy", ""},
    {"aEditPaste", "edit-paste", ""},
    {"aEditDelete", "edit-delete", ""},
    {"aEditSelectAll", "edit-select-all", ""},
    {"aSelectMode", "select-rectangular", "edit-select-all"},
    {"aIndent", "format-indent-more", ""},
    {"aUnIndent", "format-indent-less", ""},
    {"aFind", "edit-find", ""},
    {"aReplace", "edit-find-replace", ""},
    {"aFindNext", "go-down-search", "go-down"},
    {"afindprevious", "go-up-search", "go-up"},
    {"aextendfr", "system-search", "edit-find"},
    {"aGotoLine", "go-jump", ""},
    {"anext", "go-next", ""},
    {"aprior", "go-previous", ""},
    {"anexttab", "go-next-view", "go-next"},
    {"apretab", "go-previous-view", "go-previous"},
    {"awordwrap", "text-wrap", "format-justify-fill"},
    {"aViewAsGrid", "table", "view-grid"},
    {"aOptions", "preferences-system", "configure"},
    {"adelfield", "edit-table-delete-column", "edit-delete"},
    {"aKMRec", "media-record", ""},
    {"AKMStop", "media-playback-stop", ""},
    {"aKMPlay", "media-playback-start", ""},
    {"aKMPlayPerLine", "media-seek-forward", ""},
    {"aKMOpen", "document-open", ""},
    {"aKMSave", "document-save", ""},
    {"&Help/Additional Help", "help-contents", ""},
};

bool IsRest(const char* id) {
    return std::strcmp(id, kRest) == 0;
}

// The command, or the submenu's entry, that id names; nullptr when there is none.
QAction* Entry(CommandRegistry& commands, const char* id) {
    if (std::strchr(id, '/')) {
        QMenu* menu = commands.FindMenu(id);
        return menu ? menu->menuAction() : nullptr;
    }
    return commands.Action(id);
}

// The entries of groups, in order, that are among candidates; kRest takes the candidates that
// no group names.
std::vector<QList<QAction*>> Resolve(CommandRegistry& commands, const Groups& groups,
                                     const QList<QAction*>& candidates) {
    QSet<QAction*> named;
    for (const auto& group : groups)
        for (const char* id : group)
            if (QAction* entry = IsRest(id) ? nullptr : Entry(commands, id))
                named.insert(entry);
    std::vector<QList<QAction*>> resolved;
    for (const auto& group : groups) {
        QList<QAction*> members;
        for (const char* id : group) {
            if (IsRest(id)) {
                for (QAction* entry : candidates)
                    if (!named.contains(entry))
                        members << entry;
            } else if (QAction* entry = Entry(commands, id); entry && candidates.contains(entry)) {
                members << entry;
            }
        }
        if (!members.isEmpty())
            resolved.push_back(members);
    }
    return resolved;
}

void ArrangeMenu(CommandRegistry& commands, QMenu* menu, const Groups& groups) {
    QList<QAction*> entries;
    for (QAction* entry : menu->actions()) {
        menu->removeAction(entry);
        if (!entry->isSeparator())
            entries << entry;
        else if (entry->parent() == menu)
            delete entry;
    }
    bool first = true;
    for (const QList<QAction*>& group : Resolve(commands, groups, entries)) {
        if (!first)
            menu->addSeparator();
        menu->addActions(group);
        first = false;
    }
    menu->menuAction()->setVisible(!menu->actions().isEmpty());
}

void FillToolbar(CommandRegistry& commands, QToolBar* bar, const Groups& groups) {
    bar->clear();
    bool first = true;
    for (const QList<QAction*>& group : Resolve(commands, groups, commands.Actions())) {
        if (!first)
            bar->addSeparator();
        bar->addActions(group);
        first = false;
    }
    // Nothing to show yet: hidden until the user asks for it.
    if (first)
        bar->hide();
}

}  // namespace

void ArrangeWindow(TfQXEdit& window) {
    CommandRegistry& commands = window.Commands();
    for (const CommandIcon& icon : kIcons) {
        QAction* entry = Entry(commands, icon.id);
        if (entry && entry->icon().isNull())
            entry->setIcon(ThemeIcon(icon.name, icon.fallback));
    }
    for (const MenuLayout& layout : MenuLayouts())
        if (QMenu* menu = commands.FindMenu(layout.menu))
            ArrangeMenu(commands, menu, layout.groups);
    FillToolbar(commands, window.MainToolbar(), kMainToolbar);
    FillToolbar(commands, window.EditToolbar(), kEditToolbar);
    FillToolbar(commands, window.MacroToolbar(), kMacroToolbar);
}

}  // namespace quodex::gui
