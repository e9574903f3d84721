/*
 * Takes a field out of the current document's file and writes the result to the output path chosen
 * in a dialog. The command feeds the editor's first line to the dialog as a sample, reads the
 * boxes once the dialog is accepted and hands them to the run. The run works on the file by its
 * path, not on the editor's text. A refused delimiter or a failed run ends the command with a
 * message, before the final move to the next block.
 */
#include "datatools/field_deletion_commands.h"

#include "app/block_navigator.h"
#include "app/clock.h"
#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/dialog_runner.h"
#include "app/documents.h"
#include "app/program_folder.h"
#include "app/wait_cursor.h"
#include "datatools/field_deletion.h"
#include "datatools/field_deletion_dialog.h"
#include "editor/text_editor.h"

namespace quodex::gui {

namespace {

constexpr const char* kNoTextInEditor = "You must open a file in read mode first";
constexpr const char* kNoInputFile = "The file must open a file first?";

// The document's first line without its line end: the sample the dialog counts fields in.
std::string FirstEditorLine(TextEditor& editor) {
    return editor.DocumentLine(0);
}

}  // namespace

FieldDeletionCommands::FieldDeletionCommands(const CommandContext& context)
    : QObject(&context.window), context_(context) {
    setObjectName("fieldDeletionCommands");
}

void FieldDeletionCommands::Install() {
    // The handler keeps a plain pointer to this object, so the object must live as long as the
    // registry can still call it.
    context_.commands.Register(
        {cmd::kDeleteField, "Delete Field", {}, "Delete a field from a DAT file", "&Action"},
        [this] { DeleteFieldCommand(); });
}

void FieldDeletionCommands::DeleteFieldCommand() {
    const auto doc = context_.documents.Current();
    if (!doc)
        return;
    TextEditor& editor = context_.editor;
    const std::string sample = FirstEditorLine(editor);
    // With the input open, an empty first line gives the dialog nothing to count and stops the
    // command. Without an open input the dialog still appears, and RunDeletion gives the refusal.
    if (sample.empty() && doc->InputOpen()) {
        ShowError(context_.ui, kNoTextInEditor);
        return;
    }
    TdlgDelField dialog(&context_.window, sample, ProgramFolder() + kDefaultFieldOutputName,
                        editor.SingleByte());
    if (!context_.dialogs.Run(dialog))
        return;
    // Accepting the dialog does not prove the delimiter usable: a box holding "ab" is refused only
    // here.
    const Result<FieldDelimiter> delimiter = dialog.Delimiter();
    if (!delimiter) {
        ShowError(context_.ui, delimiter.error());
        return;
    }
    // The dialog counts fields from 1 and the request from 0, so field 3 goes on as index 2.
    RunDeletion(delimiter.value(), dialog.FieldNumber() - 1, dialog.OutputFile(),
                dialog.ExpectedFields());
}

// Needs a current document, which DeleteFieldCommand has checked before calling.
void FieldDeletionCommands::RunDeletion(const FieldDelimiter& delimiter, int fieldIndex,
                                        const std::string& output, int expected) {
    UserInteraction& ui = context_.ui;
    const auto doc = context_.documents.Current();
    if (!doc->InputOpen()) {
        Inform(ui, kNoInputFile);
        return;
    }
    {
        // The wait cursor lives only in this inner block, so it is gone before the question about
        // opening the output.
        WaitCursor wait;
        FieldDeletionRequest request;
        request.inputPath = doc->Filename();
        request.outputPath = output;
        request.delimiter = delimiter;
        request.fieldIndex = fieldIndex;
        request.expectedFields = expected;
        // Lines are split by the document's own line-end settings, so that the run sees the same
        // lines as the document.
        request.rule = LineRule{doc->LineEnd(), doc->CROnly()};
        ProgressThrottle progress(ui);
        const auto outcome = DeleteField(request, ui, progress);
        if (!outcome.ok()) {
            ShowError(ui, outcome.error());
            return;
        }
    }
    if (AskToOpenFieldOutput(ui))
        context_.documents.OpenDocument(output, true);
    // The document now current moves on: the output just opened to its second block, or the
    // document the field was deleted from to its next one.
    context_.navigator.Next();
}

}  // namespace quodex::gui
