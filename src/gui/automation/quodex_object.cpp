/*
 * Carries out what a script asks of the editor, on the window's own documents, commands and
 * services. A typical member first checks that its service is there, then brings the editor up to
 * date with the current document, pauses the run's time-out if the user may be asked something,
 * and only then acts. Failures are reported through engine_.Raise, after which the method still
 * has to return by itself with a harmless value. Text typed in the editor and the document's
 * record are two copies, so the order of syncing and showing matters throughout. Scripts count
 * lines and columns from 1, the editor's places from 0.
 */
#include "automation/quodex_object.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QJSEngine>
#include <QUrl>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/documents.h"
#include "app/program_folder.h"
#include "automation/automation_rules.h"
#include "automation/quodex_file_object.h"
#include "automation/script_engine.h"
#include "automation/session_store.h"
#include "datatools/field_delimiter.h"
#include "datatools/grid_commands.h"
#include "editor/text_editor.h"
#include "highlighters/highlighter_commands.h"
#include "macros/keystroke_macros.h"
#include "peripherals/print_commands.h"
#include "search/search_run.h"

namespace quodex::gui {

namespace {

// Every numeric type becomes a double, so an int 5 is kept as 5.0 and 64-bit integers beyond 2^53
// lose precision. Whatever is not a boolean, number or string gives the empty value, which Session
// uses to recognise what it must refuse.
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
    // The empty value, which is also how null is stored, becomes an invalid QVariant.
    return QVariant();
}

}  // namespace

// services is copied, so a pointer the caller fills in later is not seen by this object. The
// context, session and engine are held by reference and must outlive it.
TQuodexor::TQuodexor(CommandContext& context, ScriptServices services, SessionStore& session,
                     ScriptEngine& engine, std::function<void(const std::string&)> resultLog,
                     std::string workingFolder)
    : context_(context),
      services_(services),
      session_(session),
      engine_(engine),
      resultLog_(std::move(resultLog)),
      workingFolder_(std::move(workingFolder)) {}

TQuodexor::~TQuodexor() {
    ProcessEnd();
}

// Returns nothing, so a void member can report and leave in one statement. Unavailable("Print")
// raises "Print is not available in this build".
void TQuodexor::Unavailable(const char* member) {
    engine_.Raise(std::string(member) + " is not available in this build");
}

// The command is looked up at the time of the call, and a missing one becomes a script error. The
// pause lasts until the function returns, so the whole of the triggered command is left out of the
// script's time.
void TQuodexor::RunCommand(const char* id, const char* member) {
    QAction* command = context_.commands.Action(id);
    if (!command)
        return Unavailable(member);
    const TimeoutPause waiting(engine_);  // the command's dialogs wait for the user
    command->trigger();
}

// Some members call this only for the refresh and ignore the result, so it must keep showing a
// stale document before handing out the editor.
TextEditor& TQuodexor::Editor() const {
    context_.documents.ShowIfStale();
    return context_.editor;
}

// The caret's place counts the document's lines and characters, also on a line shown in
// pieces.
int TQuodexor::CaretX() const {
    TextEditor& editor = Editor();
    return static_cast<int>(editor.PlaceOf(editor.CaretPosition()).column) + 1;
}

// Only the column changes. Values below 1 count as 1, so both 0 and 1 ask for the editor's column
// 0.
void TQuodexor::SetCaretX(int x) {
    TextEditor& editor = Editor();
    editor.SetCaretPlace(editor.PlaceOf(editor.CaretPosition()).line, std::max(x, 1) - 1);
}

int TQuodexor::CaretY() const {
    TextEditor& editor = Editor();
    return static_cast<int>(editor.PlaceOf(editor.CaretPosition()).line) + 1;
}

void TQuodexor::SetCaretY(int y) {
    TextEditor& editor = Editor();
    editor.SetCaretPlace(std::max(y, 1) - 1, editor.PlaceOf(editor.CaretPosition()).column);
}

QString TQuodexor::Version() const {
    return QStringLiteral(QUODEX_VERSION_TEXT);
}

int TQuodexor::Build() const {
    return QUODEX_VERSION_BUILD;
}

void TQuodexor::ToggleProjectWin() {
    context_.commands.Action(cmd::kProjectWindow)->trigger();
}

void TQuodexor::Print() {
    if (!services_.printing)
        return Unavailable("Print");
    context_.documents.ShowIfStale();
    services_.printing->PrintAll();
}

void TQuodexor::PrintPreview() {
    context_.documents.ShowIfStale();
    const TimeoutPause waiting(engine_);  // the preview waits for the user
    context_.commands.Action(cmd::kPrintPreview)->trigger();
}

void TQuodexor::SpellCheck() {
    context_.documents.ShowIfStale();
    context_.commands.Action(cmd::kSpellCheck)->trigger();
}

// The second argument is accepted but not used. An empty name does nothing, while a name that is
// not a file, a folder included, raises an error.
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
    // A relative name is resolved against the process's current folder, and the URL is built from
    // the resulting absolute path.
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

int TQuodexor::FileCount() const {
    return context_.documents.Count();
}

// Does not check index: CurrentFile and Files do so before calling, and a new caller must too.
TQuodexFile* TQuodexor::FileObject(int index) {
    // A new object on every call, owned by the script that asked: its engine frees it.
    auto* file =
        new TQuodexFile(context_.documents.Files().Get(index), context_.documents, engine_);
    // Set explicitly because CurrentFile is a property, and Qt leaves objects returned by property
    // getters to C++. Without this each read of it would leave an object nobody frees.
    QJSEngine::setObjectOwnership(file, QJSEngine::JavaScriptOwnership);
    return file;
}

QObject* TQuodexor::CurrentFile() {
    if (!context_.documents.Current()) {
        // With no document there is no index to name, so -1 goes into the same list error that
        // Files raises.
        engine_.Raise(ListIndexErrorText(-1));
        return nullptr;
    }
    return FileObject(context_.documents.CurrentIndex());
}

QObject* TQuodexor::Files(int index) {
    // With three documents open, 0 to 2 are valid; Files(3) raises the error and returns null.
    if (index < 0 || index >= context_.documents.Count()) {
        engine_.Raise(ListIndexErrorText(index));
        return nullptr;
    }
    return FileObject(index);
}

QString TQuodexor::SelectedText() const {
    const TextEditor& editor = Editor();
    return QString::fromStdString(
        editor.DocumentBytes(editor.SelectionStart(), editor.SelectionEnd()));
}

// With nothing selected, start and end are equal and the text is inserted there. Update then
// carries the change from the editor into the document's record.
void TQuodexor::SetSelectedText(const QString& text) {
    TextEditor& editor = Editor();
    editor.ReplaceRange(editor.SelectionStart(), editor.SelectionEnd(), text.toStdString());
    Update();
}

QString TQuodexor::WorkingDirectory() const {
    // Without a document the call passes true for a new file and an empty name, so the rule never
    // needs to look at a missing document.
    const auto& doc = context_.documents.Current();
    return QString::fromStdString(ScriptWorkingDirectory(workingFolder_, !doc || doc->IsNewFile(),
                                                         doc ? doc->Filename() : std::string(),
                                                         ProgramFolder()));
}

void TQuodexor::ResultLog(const QString& text) {
    // Without a receiver the line is dropped silently.
    if (resultLog_)
        resultLog_(text.toStdString());
}

// The editor's text must go to the record before the record is shown again; the other way round,
// older text would replace what was just typed. Running the events lets the window repaint, and
// also lets a request to close it arrive in the middle of the run.
void TQuodexor::Update() {
    context_.documents.SyncDocumentText();
    context_.documents.ShowDocument();
    QCoreApplication::processEvents();
}

void TQuodexor::Save() {
    const TimeoutPause waiting(engine_);  // a new document asks for its name
    context_.documents.SaveDocument(true, false, true);
}

void TQuodexor::Open(const QString& filename) {
    context_.documents.OpenDocument(filename.toStdString(), false);
}

void TQuodexor::New() {
    context_.documents.NewDocument();
}

void TQuodexor::Run() {
    const TimeoutPause waiting(engine_);  // a changed document asks to be saved first
    context_.commands.Action(cmd::kRunFile)->trigger();
}

void TQuodexor::SetHighlighter(const QString& name) {
    if (!services_.highlighters) {
        Unavailable("SetHighlighter");
        return;
    }
    services_.highlighters->ApplyAndAnnounce(name.toStdString());
}

// The text and view state of the document being left are stored while it is still current. After
// SelectTabOf those calls would concern the newly chosen document instead.
void TQuodexor::SetCurrentFile(const QString& filename) {
    Documents& docs = context_.documents;
    docs.SyncDocumentText();
    docs.StoreViewState();
    docs.SelectTabOf(filename.toStdString());
    docs.ShowDocument();
    docs.RestoreViewState();
}

void TQuodexor::SetSelectionEnd(bool begin, int x, int y) {
    TextEditor& editor = Editor();
    // Coordinates below 1 are raised to 1 before the shift to the editor's count from 0.
    const long at = editor.PositionOfPlace({std::max(y, 1) - 1, std::max(x, 1) - 1});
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
    const TimeoutPause waiting(engine_);
    context_.ui.ShowMessage(msg.toStdString(), MessageType::Plain, MessageButtons::Ok);
}

QString TQuodexor::InputBox(const QString& title, const QString& prompt, const QString& defvalue) {
    const TimeoutPause waiting(engine_);
    const std::optional<std::string> answer =
        context_.ui.InputBox(title.toStdString(), prompt.toStdString(), defvalue.toStdString());
    // When no answer is given the script gets defvalue, so it cannot tell that from the user
    // accepting the default. An answer left empty is returned as an empty string.
    return answer ? QString::fromStdString(*answer) : defvalue;
}

// Lighter than Update: it does not take the editor's text into the record and shows the document
// only when the display is stale.
void TQuodexor::RefreshDisplay() {
    context_.documents.ShowIfStale();
    QCoreApplication::processEvents();
}

// True only for Ok; every other answer counts as false.
bool TQuodexor::MessageDialog(const QString& msgtext, int dlgtype) {
    const TimeoutPause waiting(engine_);
    return context_.ui.ShowMessage(msgtext.toStdString(), MessageDialogType(dlgtype),
                                   MessageButtons::OkCancel) == Answer::Ok;
}

void TQuodexor::Find(const QString& text) {
    if (!services_.search)
        return Unavailable("Find");
    // Called for the refresh alone. The sync below then brings the record level with the editor,
    // so both agree before the search starts.
    Editor();
    // The search may ask the user (search on from the start?).
    const TimeoutPause waiting(engine_);
    context_.documents.SyncDocumentText();
    // A failed status carries its text, which becomes the script's error.
    if (Status found = services_.search->ScriptFind(text.toStdString()); !found)
        engine_.Raise(found.error());
}

void TQuodexor::Replace(const QString& findText, const QString& replaceText, bool all) {
    if (!services_.search)
        return Unavailable("Replace");
    // Same preparation as in Find: refresh, pause the time-out, sync, and only then change the
    // text.
    Editor();
    const TimeoutPause waiting(engine_);
    context_.documents.SyncDocumentText();
    if (Status replaced =
            services_.search->ScriptReplace(findText.toStdString(), replaceText.toStdString(), all);
        !replaced)
        engine_.Raise(replaced.error());
}

void TQuodexor::RecKeys() {
    if (!services_.keys)
        return Unavailable("RecKeys");
    services_.keys->Record();
}

void TQuodexor::PlayKeys() {
    if (!services_.keys)
        return Unavailable("PlayKeys");
    // The keys are replayed on the editor, so it must show the current document first.
    Editor();
    services_.keys->Play();
}

void TQuodexor::StopKeys() {
    if (!services_.keys)
        return Unavailable("StopKeys");
    services_.keys->Stop();
}

void TQuodexor::SaveKeys(const QString& filename) {
    if (!services_.keys)
        return Unavailable("SaveKeys");
    if (Status saved = services_.keys->SaveFile(filename.toStdString()); !saved)
        engine_.Raise(saved.error());
}

void TQuodexor::OpenKeys(const QString& filename) {
    if (!services_.keys)
        return Unavailable("OpenKeys");
    if (Status opened = services_.keys->OpenFile(filename.toStdString()); !opened)
        engine_.Raise(opened.error());
}

// The progress window is made once and then reused: a second ProcessStart only changes the title
// and shows it again. Whether it is showing is kept apart in progressShown_, because progress_
// stays filled after ProcessEnd.
void TQuodexor::ProcessStart(const QString& title) {
    if (!progress_)
        progress_.emplace(context_.ui);
    progress_->SetTitle(title.toStdString());
    progress_->Show();
    progressShown_ = true;
}

// Before any ProcessStart, and again after ProcessEnd, this returns true, so a loop that stops on
// false simply goes on.
bool TQuodexor::ProcessStatus(const QString& status, int progress, int max) {
    if (!progress_)
        progress_.emplace(context_.ui);
    // A window never shown has no Cancel to press. A shown one redraws, and lets the window
    // run, at most every two seconds, so a script may report every line.
    if (!progressShown_)
        return true;
    return progress_->UpdateProgress(status.toStdString(), progress, false, max);
}

// Does nothing when no window is showing, so it may be called twice or without a start. The
// destructor relies on this to hide a window the script left open.
void TQuodexor::ProcessEnd() {
    if (progress_ && progressShown_)
        progress_->Hide();
    progressShown_ = false;
}

void TQuodexor::ViewAsGrid(const QString& delimiter, bool firstCols) {
    if (!services_.grids)
        return Unavailable("ViewAsGrid");
    Editor();
    const auto& doc = context_.documents.Current();
    // Without a current document the delimiter is read as not UTF-8.
    const bool utf8 = doc && doc->Encoding() == TextEncoding::Utf8;
    // When the text yields no delimiter, a comma is used instead of raising an error.
    std::optional<FieldDelimiter> chosen = FieldDelimiter::FirstOf(delimiter.toStdString(), utf8);
    services_.grids->ViewAsGrid(chosen ? *chosen : *FieldDelimiter::FromText(",", utf8), firstCols);
}

// Reads or writes depending on whether a value was passed: Session("A", 5) stores 5.0 and returns
// an invalid QVariant, and Session("A") then gives that number back.
QVariant TQuodexor::Session(const QString& name, const QVariant& value) {
    if (!value.isValid())
        return ToVariant(session_.Get(name.toStdString()));
    // Only plain values are stored, as copies: a function or an object would keep a part of
    // this run (its engine, its objects) alive into the next.
    if (!value.isNull() && std::holds_alternative<std::monostate>(ToScriptValue(value))) {
        // The store is left as it was: a refused value does not clear what the name held before.
        engine_.Raise(kSessionPlainValuesText);
        return QVariant();
    }
    // null passes the check above and is stored as the empty value.
    session_.Put(name.toStdString(), ToScriptValue(value));
    return QVariant();
}

}  // namespace quodex::gui
