#include "datatools/field_deletion_commands.h"

#include "app/block_navigator.h"
#include "app/clock.h"
#include "app/command_registry.h"
#include "app/main_window.h"
#include "app/program_folder.h"
#include "app/wait_cursor.h"
#include "datatools/field_deletion.h"
#include "datatools/field_deletion_dialog.h"
#include "editor/text_editor.h"

namespace quodex::gui {

namespace {

constexpr const char* kNoTextInEditor = "You must open a file in read mode first";
constexpr const char* kNoInputFile = "The file must open a file first?";

// The editor's first line without its line end: the sample the dialog counts fields in.
std::string FirstEditorLine(TextEditor& editor) {
    const long end = editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, 0UL);
    return std::string(editor.Bytes().substr(0, static_cast<std::size_t>(end)));
}

}  // namespace

FieldDeletionCommands::FieldDeletionCommands(TfQXEdit& window) : QObject(&window), window_(window) {
    setObjectName("fieldDeletionCommands");
    dialogStep_ = [](TdlgDelField& dialog) { return dialog.exec() == QDialog::Accepted; };
}

void FieldDeletionCommands::Install() {
    window_.Commands().Register(
        {"adelfield", "Delete Field", {}, "Delete a field from a DAT file", "&Action"},
        [this] { DeleteFieldCommand(); });
}

void FieldDeletionCommands::DeleteFieldCommand() {
    const auto doc = window_.Docs().Current();
    if (!doc)
        return;
    TextEditor& editor = window_.Editor();
    const std::string sample = FirstEditorLine(editor);
    if (sample.empty() && doc->InputOpen) {
        ShowError(window_.Interaction(), kNoTextInEditor);
        return;
    }
    TdlgDelField dialog(&window_, sample, ProgramFolder() + kDefaultFieldOutputName,
                        editor.SingleByte());
    if (!dialogStep_(dialog))
        return;
    const Result<FieldDelimiter> delimiter = dialog.Delimiter();
    if (!delimiter) {
        ShowError(window_.Interaction(), delimiter.error());
        return;
    }
    RunDeletion(delimiter.value(), dialog.FieldNumber() - 1, dialog.OutputFile(),
                dialog.ExpectedFields());
}

void FieldDeletionCommands::RunDeletion(const FieldDelimiter& delimiter, int fieldIndex,
                                        const std::string& output, int expected) {
    UserInteraction& ui = window_.Interaction();
    const auto doc = window_.Docs().Current();
    if (!doc->InputOpen) {
        Inform(ui, kNoInputFile);
        return;
    }
    {
        WaitCursor wait;
        FieldDeletionRequest request;
        request.inputPath = doc->Filename;
        request.outputPath = output;
        request.delimiter = delimiter;
        request.fieldIndex = fieldIndex;
        request.expectedFields = expected;
        request.rule = LineRule{doc->LineEnd, doc->CROnly};
        ProgressThrottle progress(ui);
        const auto outcome = DeleteField(request, ui, progress);
        if (!outcome.ok()) {
            ShowError(ui, outcome.error());
            return;
        }
    }
    if (AskToOpenFieldOutput(ui))
        window_.OpenDocument(output, true);
    // The document now current moves on: the output just opened to its second block, or the
    // document the field was deleted from to its next one.
    window_.Navigator().Next();
}

}  // namespace quodex::gui
