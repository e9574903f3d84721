#include "automation/quodex_object.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QJSEngine>
#include <QUrl>

#include "app/documents.h"
#include "app/program_folder.h"
#include "automation/automation_rules.h"
#include "automation/quodex_file_object.h"
#include "automation/script_engine.h"
#include "automation/session_store.h"
#include "datatools/field_delimiter.h"
#include "datatools/grid_commands.h"
#include "editor/text_editor.h"
#include "search/search_run.h"

namespace quodex::gui {

namespace {

ScriptValue ToScriptValue(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool();
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return value.toDouble();
        case QMetaType::QString:
            return value.toString().toStdString();
        default:
            return {};
    }
}

QVariant ToVariant(const ScriptValue& value) {
    if (std::holds_alternative<bool>(value))
        return std::get<bool>(value);
    if (std::holds_alternative<double>(value))
        return std::get<double>(value);
    if (std::holds_alternative<std::string>(value))
        return QString::fromStdString(std::get<std::string>(value));
    return QVariant();
}

}  // namespace

TQuodexor::TQuodexor(CommandContext& context, ScriptServices services, SessionStore& session,
                     ScriptEngine& engine, std::function<void(const std::string&)> resultLog,
                     std::string workingFolder)
    : context_(context),
      services_(services),
      session_(session),
      engine_(engine),
      resultLog_(std::move(resultLog)),
      workingFolder_(std::move(workingFolder)) {}

void TQuodexor::Unavailable(const char* member) {
    engine_.Raise(std::string(member) + " is not available in this build");
}

int TQuodexor::CaretX() const {
    return context_.editor.CaretColumn() + 1;
}

void TQuodexor::SetCaretX(int x) {
    context_.editor.setCursorPosition(context_.editor.CaretLine(), std::max(x, 1) - 1);
}

int TQuodexor::CaretY() const {
    return context_.editor.CaretLine() + 1;
}

void TQuodexor::SetCaretY(int y) {
    context_.editor.setCursorPosition(std::max(y, 1) - 1, context_.editor.CaretColumn());
}

QString TQuodexor::Version() const {
    return QStringLiteral(QUODEX_VERSION_TEXT);
}

int TQuodexor::Build() const {
    return QUODEX_VERSION_BUILD;
}

void TQuodexor::ShowHelp(const QString& helpfile, const QString&) {
    if (helpfile.isEmpty())
        return;
    // Only an existing regular file is handed to the desktop, which opens it with its viewer;
    // nothing a script names is ever run.
    const QFileInfo file(helpfile);
    if (!file.isFile()) {
        engine_.Raise(helpfile.toStdString() + ": not an existing file");
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

int TQuodexor::FileCount() const {
    return context_.documents.Count();
}

TQuodexFile* TQuodexor::FileObject(int index) {
    // A new object on every call, owned by the script that asked: its engine frees it.
    auto* file =
        new TQuodexFile(context_.documents.Files().Get(index), context_.documents, engine_);
    QJSEngine::setObjectOwnership(file, QJSEngine::JavaScriptOwnership);
    return file;
}

QObject* TQuodexor::CurrentFile() {
    if (!context_.documents.Current()) {
        engine_.Raise(ListIndexErrorText(-1));
        return nullptr;
    }
    return FileObject(context_.documents.CurrentIndex());
}

QObject* TQuodexor::Files(int index) {
    if (index < 0 || index >= context_.documents.Count()) {
        engine_.Raise(ListIndexErrorText(index));
        return nullptr;
    }
    return FileObject(index);
}

QString TQuodexor::SelectedText() const {
    const TextEditor& editor = context_.editor;
    return QString::fromStdString(
        std::string(editor.Range(editor.SelectionStart(), editor.SelectionEnd())));
}

void TQuodexor::SetSelectedText(const QString& text) {
    TextEditor& editor = context_.editor;
    editor.ReplaceRange(editor.SelectionStart(), editor.SelectionEnd(), text.toStdString());
    Update();
}

QString TQuodexor::WorkingDirectory() const {
    const auto& doc = context_.documents.Current();
    return QString::fromStdString(ScriptWorkingDirectory(workingFolder_, !doc || doc->IsNewFile(),
                                                         doc ? doc->Filename() : std::string(),
                                                         ProgramFolder()));
}

void TQuodexor::ResultLog(const QString& text) {
    if (resultLog_)
        resultLog_(text.toStdString());
}

void TQuodexor::Update() {
    context_.documents.SyncDocumentText();
    context_.documents.ShowDocument();
    QCoreApplication::processEvents();
}

void TQuodexor::Save() {
    context_.documents.SaveDocument(true, false, true);
}

void TQuodexor::Open(const QString& filename) {
    context_.documents.OpenDocument(filename.toStdString(), false);
}

void TQuodexor::New() {
    context_.documents.NewDocument();
}

void TQuodexor::SetCurrentFile(const QString& filename) {
    Documents& docs = context_.documents;
    docs.SyncDocumentText();
    docs.StoreViewState();
    docs.SelectTabOf(filename.toStdString());
    docs.ShowDocument();
    docs.RestoreViewState();
}

void TQuodexor::SetSelectionEnd(bool begin, int x, int y) {
    TextEditor& editor = context_.editor;
    const long at = editor.positionFromLineIndex(std::max(y, 1) - 1, std::max(x, 1) - 1);
    const long anchor = begin ? at : editor.Anchor();
    const long caret = begin ? editor.CaretPosition() : at;
    editor.SelectRange(anchor, caret);
}

void TQuodexor::BlockBegin(int x, int y) {
    SetSelectionEnd(true, x, y);
}

void TQuodexor::BlockEnd(int x, int y) {
    SetSelectionEnd(false, x, y);
}

void TQuodexor::ShowMessage(const QString& msg) {
    context_.ui.ShowMessage(msg.toStdString(), MessageType::Plain, MessageButtons::Ok);
}

QString TQuodexor::InputBox(const QString& title, const QString& prompt, const QString& defvalue) {
    const std::optional<std::string> answer =
        context_.ui.InputBox(title.toStdString(), prompt.toStdString(), defvalue.toStdString());
    return answer ? QString::fromStdString(*answer) : defvalue;
}

void TQuodexor::RefreshDisplay() {
    QCoreApplication::processEvents();
}

bool TQuodexor::MessageDialog(const QString& msgtext, int dlgtype) {
    return context_.ui.ShowMessage(msgtext.toStdString(), MessageDialogType(dlgtype),
                                   MessageButtons::OkCancel) == Answer::Ok;
}

void TQuodexor::Find(const QString& text) {
    if (!services_.search)
        return Unavailable("Find");
    context_.documents.SyncDocumentText();
    if (Status found = services_.search->ScriptFind(text.toStdString()); !found)
        engine_.Raise(found.error());
}

void TQuodexor::Replace(const QString& findText, const QString& replaceText, bool all) {
    if (!services_.search)
        return Unavailable("Replace");
    context_.documents.SyncDocumentText();
    if (Status replaced =
            services_.search->ScriptReplace(findText.toStdString(), replaceText.toStdString(), all);
        !replaced)
        engine_.Raise(replaced.error());
}

void TQuodexor::ProcessStart(const QString& title) {
    context_.ui.BeginProgress(title.toStdString());
    progressShown_ = true;
}

bool TQuodexor::ProcessStatus(const QString& status, int progress, int max) {
    // A window never shown has no Cancel to press.
    if (!progressShown_)
        return true;
    return !context_.ui.ShowProgress(status.toStdString(), progress, max);
}

void TQuodexor::ProcessEnd() {
    if (progressShown_)
        context_.ui.EndProgress();
    progressShown_ = false;
}

void TQuodexor::ViewAsGrid(const QString& delimiter, bool firstCols) {
    if (!services_.grids)
        return Unavailable("ViewAsGrid");
    const auto& doc = context_.documents.Current();
    const bool utf8 = doc && doc->Encoding() == TextEncoding::Utf8;
    std::optional<FieldDelimiter> chosen = FieldDelimiter::FirstOf(delimiter.toStdString(), utf8);
    services_.grids->ViewAsGrid(chosen ? *chosen : *FieldDelimiter::FromText(",", utf8), firstCols);
}

QVariant TQuodexor::Session(const QString& name, const QVariant& value) {
    if (!value.isValid())
        return ToVariant(session_.Get(name.toStdString()));
    session_.Put(name.toStdString(), ToScriptValue(value));
    return QVariant();
}

}  // namespace quodex::gui
