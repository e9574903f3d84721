#include "options/keystroke_commands.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "editor/editor_key_map.h"
#include "editor/text_editor.h"
#include "options/options_holder.h"

namespace quodex::gui {
namespace {

// Bookmark 0 has the bare id, the others append their digit.
QString BookmarkId(const char* base, int number) {
    return number == 0 ? QString(base) : base + QString::number(number);
}

void TriggerIfPresent(CommandRegistry& commands, const QString& id) {
    if (QAction* action = commands.Action(id))
        action->trigger();
}

}  // namespace

KeystrokeCommands::KeystrokeCommands(const CommandContext& context)
    : QObject(&context.window), context_(context) {}

void KeystrokeCommands::Install() {
    connect(&context_.editor, &TextEditor::keystrokeCommand, this, &KeystrokeCommands::Run);
    if (context_.window.isVisible())
        AddEditMenuItems();
    else
        context_.window.installEventFilter(this);
}

bool KeystrokeCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &context_.window && event->type() == QEvent::Show) {
        context_.window.removeEventFilter(this);
        AddEditMenuItems();
    }
    return QObject::eventFilter(watched, event);
}

// The map as it stands at start-up; a map changed later shows in the menu at the next start.
void KeystrokeCommands::AddEditMenuItems() {
    QMenu* edit = context_.commands.Menu("&Edit");
    for (const Keystroke& keystroke : context_.options.Keystrokes().Items()) {
        if (!IsEditMenuCommand(keystroke.Command))
            continue;
        auto* item = new QAction(QString::fromStdString(EditMenuCaption(keystroke)), edit);
        connect(item, &QAction::triggered, this, [this, command = keystroke.Command] {
            RunKeystrokeCommand(context_.editor, command);
        });
        edit->addAction(item);
    }
}

void KeystrokeCommands::Run(int command) {
    CommandRegistry& c = context_.commands;
    if (command >= ec::kGotoMarker0 && command < ec::kGotoMarker0 + 10) {
        TriggerIfPresent(c, BookmarkId(cmd::kGotoBookmark, command - ec::kGotoMarker0));
    } else if (command >= ec::kSetMarker0 && command < ec::kSetMarker0 + 10) {
        ToggleBookmark(command - ec::kSetMarker0);
    } else if (command == ec::kNormalSelect || command == ec::kColumnSelect ||
               command == ec::kLineSelect) {
        // The editor has switched its mode; the menu's check mark follows it.
        if (QAction* blockSelect = c.Action(cmd::kBlockSelect))
            blockSelect->setChecked(context_.editor.ColumnSelection());
    } else if (command == ec::kBlockIndent) {
        TriggerIfPresent(c, cmd::kIndent);
    } else if (command == ec::kBlockUnindent) {
        TriggerIfPresent(c, cmd::kUnindent);
    } else if (command == ec::kContextHelp) {
        TriggerIfPresent(c, cmd::kContextHelp);
    }
}

// Set on the caret's line: taken away; anywhere else or nowhere: put on the caret's line.
void KeystrokeCommands::ToggleBookmark(int number) {
    QAction* toggle = context_.commands.Action(BookmarkId(cmd::kSetBookmark, number));
    if (!toggle)
        return;
    bool onCaretLine = false;
    for (const TEdtMark& mark : context_.editor.Bookmarks())
        if (mark.BookmarkNumber == number && mark.Line == context_.editor.CaretLine())
            onCaretLine = true;
    // The command toggles its check mark and follows it.
    toggle->setChecked(onCaretLine);
    toggle->trigger();
}

}  // namespace quodex::gui
