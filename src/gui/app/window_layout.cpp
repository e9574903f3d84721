/*
 * Gives the registered commands their icons and their places in the menus and toolbars, driven by
 * constant tables of command ids. ArrangeWindow walks the tables, Entry turns an id into its
 * action, and Resolve reduces a table's groups to the actions that exist, which ArrangeMenu and
 * FillToolbar then insert with separators between the groups. An id that finds nothing is skipped,
 * so the tables may name commands that were not registered. The registry must be filled before
 * this runs.
 */
#include "app/window_layout.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QToolBar>
#include <cstring>
#include <vector>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/icon_theme.h"

namespace quodex::gui {
namespace {

// Groups of command ids, a separator between two groups. An id with a '/' is the path of a
// submenu; kRest stands for the entries of the menu that no group names, in the order they
// were registered.
using Groups = std::vector<std::vector<const char*>>;
constexpr const char* kRest = "*";

// One menu's arrangement: menu is the name FindMenu looks up, and a layout whose menu is not found
// has no effect.
struct MenuLayout {
    const char* menu;
    Groups groups;
};

// Help stays last, as desktop users expect; a top-level menu not listed here keeps its place
// before it (CommandRegistry::Menu).
const std::vector<MenuLayout>& MenuLayouts() {
    // Built once, on the first call. Each layout holds kRest in one group, and should keep it:
    // ArrangeMenu takes all entries off a menu and puts back those Resolve returns, so without
    // kRest an entry the layout does not name would vanish from its menu.
    static const std::vector<MenuLayout> layouts = {
        {"&File",
         {{cmd::kFileNew, cmd::kNewFromTemplate, cmd::kOpen, cmd::kOpenEdit, cmd::kOpenAsHex,
           cmd::kSwitchEditMode, cmd::kHexMode, cmd::kOpenProjectGroup},
          {cmd::kSave, cmd::kSaveAs, cmd::kSaveAsTemplate, cmd::kSaveAll, cmd::kSaveSelection,
           cmd::kSaveAndClose},
          {cmd::kFtpOpen, cmd::kFtpSave, cmd::kFtpSaveAs},
          {cmd::kClose, cmd::kCloseAll},
          {cmd::kProperties, cmd::kNewWindow},
          {cmd::kPrinterSetup, cmd::kPrintPreview, cmd::kPrint, "&File/Send &To"},
          {kRest},
          {"&File/&Recent Files", "&File/Recent Projects"},
          {cmd::kExit}}},
        {"&Edit",
         {{cmd::kUndo, cmd::kRedo},
          {cmd::kCut, cmd::kCopy, cmd::kPaste, cmd::kDelete, cmd::kSelectAll},
          {cmd::kBlockSelect, cmd::kIndent, cmd::kUnindent, "&Edit/Convert Case", "&Edit/Insert"},
          {"&Edit/Toggle Bookmark", "&Edit/Goto Bookmark"},
          {kRest}}},
        {"&Search",
         {{cmd::kFind, cmd::kReplace, cmd::kFindNext, cmd::kFindPrevious},
          {cmd::kExtendedFindReplace},
          {cmd::kGotoLine, cmd::kLineRange},
          {cmd::kLongLines, cmd::kNextLongLine},
          {kRest}}},
        {"&View",
         {{cmd::kNextBlock, cmd::kPriorBlock, cmd::kFollowEnd},
          {cmd::kNextTab, cmd::kPreviousTab},
          {cmd::kWordWrap, cmd::kSingleByte},
          {kRest},
          {cmd::kViewAsGrid},
          {"&View/Toolbars", cmd::kShowTools},
          {cmd::kProjectWindow, cmd::kExplorerWindow, cmd::kHexView, cmd::kWebPreview}}},
        {"&Tools",
         {{kRest},
          {"&Tools/ASCII Codes", cmd::kViewAsciiCodes, cmd::kViewSymbolNames, cmd::kViewHtmlCodes,
           cmd::kHtmlColors, cmd::kCalendar},
          {cmd::kOptions}}},
        {"&Action",
         {{cmd::kSortAscending, cmd::kSortDescending, "&Action/Sort && Remove Duplicates"},
          {cmd::kBase64Encode},
          {cmd::kDeleteField},
          {kRest}}},
        {"&Help",
         {{cmd::kHelpTopics, cmd::kScriptHelp, cmd::kOnlineHelp},
          {kRest},
          {"&Help/Additional Help"},
          {cmd::kAbout}}},
    };
    // The reference stays valid until the program ends, but the table holds bare pointers, so each
    // id in it must last as long, as string literals do.
    return layouts;
}

// The main toolbar, the edit toolbar ("&User Toolbar") and the key macro toolbar.
const Groups kMainToolbar = {{cmd::kFileNew, cmd::kOpen, cmd::kSave, cmd::kSaveAll},
                             {cmd::kCut, cmd::kCopy, cmd::kPaste},
                             {cmd::kFind, cmd::kReplace, cmd::kFindNext},
                             {cmd::kPriorBlock, cmd::kNextBlock, cmd::kGotoLine}};
// The toolbar tables hold no kRest: a command they do not name stays off the bars. With kRest,
// Resolve would add every other action the registry lists, as FillToolbar passes them all as
// candidates.
const Groups kEditToolbar = {{cmd::kUndo, cmd::kRedo},
                             {cmd::kIndent, cmd::kUnindent},
                             {cmd::kBlockSelect, cmd::kWordWrap},
                             {cmd::kSortAscending, cmd::kSortDescending},
                             {cmd::kExplorerWindow}};
const Groups kMacroToolbar = {
    {cmd::kMacroRecord, cmd::kMacroStop, cmd::kMacroPlay, cmd::kMacroPlayPerLine},
    {cmd::kMacroOpen, cmd::kMacroSave}};

// Freedesktop icon names; the second is used where a theme lacks the first.
struct CommandIcon {
    // Looked up through Entry, so it may be a command id or the path of a submenu.
    const char* id;
    const char* name;
    const char* fallback;
};
// Two rows give an icon to a submenu's entry rather than to a command: "&File/&Recent Files" and
// "&Help/Additional Help".
constexpr CommandIcon kIcons[] = {
    {cmd::kFileNew, "document-new", ""},
    {cmd::kOpen, "document-open", ""},
    {cmd::kOpenEdit, "document-edit", "document-open"},
    {cmd::kSwitchEditMode, "document-edit", ""},
    {cmd::kSave, "document-save", ""},
    {cmd::kSaveAs, "document-save-as", ""},
    {cmd::kSaveAll, "document-save-all", "document-save"},
    {cmd::kClose, "document-close", "window-close"},
    {cmd::kProperties, "document-properties", ""},
    {cmd::kNewWindow, "window-new", ""},
    {cmd::kExit, "application-exit", ""},
    {"&File/&Recent Files", "document-open-recent", ""},
    {cmd::kUndo, "edit-undo", ""},
    {cmd::kRedo, "edit-redo", ""},
    {cmd::kCut, "edit-cut", ""},
    {cmd::kCopy, "edit-copy", ""},
    {cmd::kPaste, "edit-paste", ""},
    {cmd::kDelete, "edit-delete", ""},
    {cmd::kSelectAll, "edit-select-all", ""},
    {cmd::kBlockSelect, "select-rectangular", "edit-select-all"},
    {cmd::kIndent, "format-indent-more", ""},
    {cmd::kUnindent, "format-indent-less", ""},
    {cmd::kFind, "edit-find", ""},
    {cmd::kReplace, "edit-find-replace", ""},
    {cmd::kFindNext, "go-down-search", "go-down"},
    {cmd::kFindPrevious, "go-up-search", "go-up"},
    {cmd::kExtendedFindReplace, "system-search", "edit-find"},
    {cmd::kGotoLine, "go-jump", ""},
    {cmd::kNextBlock, "go-next", ""},
    {cmd::kPriorBlock, "go-previous", ""},
    {cmd::kNextTab, "go-next-view", "go-next"},
    {cmd::kPreviousTab, "go-previous-view", "go-previous"},
    {cmd::kWordWrap, "text-wrap", "format-justify-fill"},
    {cmd::kExplorerWindow, "system-file-manager", "folder"},
    {cmd::kViewAsGrid, "table", "view-grid"},
    {cmd::kOptions, "preferences-system", "configure"},
    {cmd::kDeleteField, "edit-table-delete-column", "edit-delete"},
    {cmd::kMacroRecord, "media-record", ""},
    {cmd::kMacroStop, "media-playback-stop", ""},
    {cmd::kMacroPlay, "media-playback-start", ""},
    {cmd::kMacroPlayPerLine, "media-seek-forward", ""},
    {cmd::kMacroOpen, "document-open", ""},
    {cmd::kMacroSave, "document-save", ""},
    {"&Help/Additional Help", "help-contents", ""},
};

// Compares the characters, not the pointers, as equal literals need not share an address.
bool IsRest(const char* id) {
    return std::strcmp(id, kRest) == 0;
}

// The command, or the submenu's entry, that id names; nullptr when there is none.
QAction* Entry(CommandRegistry& commands, const char* id) {
    // The slash alone decides the kind of lookup: "&Edit/Insert" is sought among the menus, an id
    // without a slash among the commands. A command id containing a slash would therefore not be
    // found as a command.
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
    // The named entries are gathered from all groups before any group is resolved, because kRest
    // may come before them. In "&Tools" it is the first group; with a single pass it would take
    // kOptions too, which the last group then adds a second time.
    QSet<QAction*> named;
    for (const auto& group : groups)
        for (const char* id : group)
            if (QAction* entry = IsRest(id) ? nullptr : Entry(commands, id))
                named.insert(entry);
    // With kCalendar, kOptions and one entry no group names as the candidates of "&Tools", the
    // result is three groups: the unnamed entry, then kCalendar, then kOptions.
    std::vector<QList<QAction*>> resolved;
    for (const auto& group : groups) {
        QList<QAction*> members;
        for (const char* id : group) {
            if (IsRest(id)) {
                for (QAction* entry : candidates)
                    if (!named.contains(entry))
                        members << entry;
            } else if (QAction* entry = Entry(commands, id); entry && candidates.contains(entry)) {
                // Only candidates get in, so a layout that names a command sitting in another menu
                // does not pull it over into this one.
                members << entry;
            }
        }
        // A group with no members is dropped here, which keeps the callers from placing two
        // separators in a row or one at an end.
        if (!members.isEmpty())
            resolved.push_back(members);
    }
    return resolved;
}

void ArrangeMenu(CommandRegistry& commands, QMenu* menu, const Groups& groups) {
    QList<QAction*> entries;
    // actions() returns a copy of the list, so taking entries off the menu does not disturb the
    // loop.
    for (QAction* entry : menu->actions()) {
        menu->removeAction(entry);
        // Commands and submenu entries are only taken off, to be inserted again below. Old
        // separators are dropped since new ones are made between the groups; one is deleted only
        // if the menu is its parent, as another owner may still use it.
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
    // A menu left without entries disappears from its parent through its menuAction, and a later
    // call that finds entries shows it again.
    menu->menuAction()->setVisible(!menu->actions().isEmpty());
}

// Unlike a menu, whose own entries are the candidates, a toolbar is filled from all the registry's
// actions, whichever menu they are in. The actions are shared with the menus, so a command's
// enabled state, icon and trigger are the same in both.
void FillToolbar(CommandRegistry& commands, QToolBar* bar, const Groups& groups) {
    bar->clear();
    // Still true after the loop when no group had a member, which is what hides the bar at the
    // end.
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

// Call this once the commands and submenus are registered: those added later get neither an icon
// nor a place from the tables until it runs again.
void ArrangeWindow(CommandRegistry& commands, const WindowToolbars& toolbars) {
    for (const CommandIcon& icon : kIcons) {
        QAction* entry = Entry(commands, icon.id);
        // An icon the command already has is kept; the table only fills the gaps.
        if (entry && entry->icon().isNull())
            entry->setIcon(ThemeIcon(icon.name, icon.fallback));
    }
    for (const MenuLayout& layout : MenuLayouts())
        if (QMenu* menu = commands.FindMenu(layout.menu))
            ArrangeMenu(commands, menu, layout.groups);
    // The three toolbar pointers must be set, since FillToolbar uses each bar without a null test.
    FillToolbar(commands, toolbars.main, kMainToolbar);
    FillToolbar(commands, toolbars.edit, kEditToolbar);
    FillToolbar(commands, toolbars.macro, kMacroToolbar);
}

}  // namespace quodex::gui
