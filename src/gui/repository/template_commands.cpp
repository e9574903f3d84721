#include "repository/template_commands.h"

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/dialog_runner.h"
#include "app/documents.h"
#include "editor/text_editor.h"
#include "engine/document_record.h"
#include "options/options_holder.h"
#include "repository/replacement_tags.h"
#include "repository/template_dialog.h"
#include "repository/templates.h"

namespace quodex::gui {

TemplateCommands::TemplateCommands(const CommandContext& context)
    : QObject(&context.window), context_(context) {}

void TemplateCommands::Install() {
    CommandRegistry& c = context_.commands;
    c.Register({cmd::kNewFromTemplate,
                "New (Template)...",
                {},
                "New (Template)|Make a new file from a template",
                "&File"},
               [this] { NewFromTemplate(); });
    c.Register({cmd::kSaveAsTemplate,
                "Save As Template...",
                {},
                "Save As Template|Keep the text as a template for new files",
                "&File"},
               [this] { SaveAsTemplate(); });
}

// Joined without a separator, so one of the two parts has to bring it.
std::string TemplateCommands::Root() const {
    return context_.options.ProgramFolder() + kTemplatesFolderName;
}

void TemplateCommands::NewFromTemplate() {
    TemplateDialog dialog(&context_.window, context_.ui, Root(), TemplateDialog::Mode::New);
    if (!context_.dialogs.Run(dialog))
        return;
    // Comes after the dialog, so a cancelled one leaves the current document alone.
    context_.documents.NewDocument();
    TextEditor& editor = context_.editor;
    // The new document's own line ends, whatever the template file was written with.
    const std::string text = WithLineEnds(dialog.Text(), editor.LineEndsInUse());
    editor.ReplaceRange(0, static_cast<long>(editor.Bytes().size()), text);
    editor.MoveCaretTo(0);
    // Sent last, when the text and caret are already in place for whoever listens.
    emit madeFromTemplate(dialog.TemplatePath());
}

void TemplateCommands::SaveAsTemplate() {
    const auto& doc = context_.documents.Current();
    const std::string fileName = doc && !doc->IsNewFile() ? doc->Filename() : std::string();
    TemplateDialog dialog(&context_.window, context_.ui, Root(), TemplateDialog::Mode::Save,
                          context_.editor.JoinedBytes(), fileName);
    context_.dialogs.Run(dialog);
}

}  // namespace quodex::gui
