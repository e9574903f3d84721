/*
 * Checks the current document's file once a second while the command is on, and moves the view to
 * the last line when the file has grown. Install must run before FollowNow, which reads the action
 * made there. Outside a block-read document in read mode at its last block, a check does nothing
 * and the timer keeps going.
 */
#include "app/follow_end.h"

#include <QAction>

#include "app/block_navigator.h"
#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/disk_watch.h"
#include "app/documents.h"
#include "editor/text_editor.h"
#include "engine/document_record.h"

namespace quodex::gui {

FollowEnd::FollowEnd(const CommandContext& context) : QObject(&context.window), context_(context) {
    setObjectName("followEnd");
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &FollowEnd::FollowNow);
}

void FollowEnd::Install() {
    action_ = context_.commands.Register(
        {cmd::kFollowEnd, "Follow End of File", QKeySequence("Ctrl+Shift+L"),
         "Show the lines appended to the file", "&View", true},
        [this] {
            if (action_->isChecked()) {
                // The direct call shows growth at once instead of after the first interval.
                timer_.start();
                FollowNow();
            } else {
                timer_.stop();
            }
        });
}

void FollowEnd::FollowNow() {
    const std::shared_ptr<TQXFile> doc = context_.documents.Current();
    if (!action_->isChecked() || !doc || doc->IsSmall() || doc->EditMode() ||
        doc->BackDepth() > 0 || !doc->EndOfFile())
        return;
    // Edits to a block in read mode are kept until the user leaves it; following waits. The
    // record is marked changed at the first keystroke.
    if (doc->IsChanged())
        return;
    const Result<TQXFile::Growth> growth = doc->FollowGrowth();
    if (!growth.ok() || growth.value() == TQXFile::Growth::Changed) {
        action_->setChecked(false);
        timer_.stop();
        if (auto* watch = context_.window.findChild<DiskWatch*>("diskWatch"))
            watch->CheckNow();
        return;
    }
    if (growth.value() == TQXFile::Growth::None)
        return;
    // No longer being at the end means the file now reaches past this block, so the next one is
    // shown; otherwise the same block took the new lines and is shown again.
    if (!doc->EndOfFile())
        context_.navigator.Next();
    else
        context_.documents.ShowDocument();
    TextEditor& editor = context_.editor;
    // Editor lines count from 0, so 120 lines give 119.
    const int last = std::max(0, editor.lines() - 1);
    editor.setCursorPosition(last, 0);
    editor.ensureLineVisible(last);
}

}  // namespace quodex::gui
