/*
 * Joins a byte store, a view of it and a set of menu commands into a window that edits a file or a
 * block of memory as bytes. New data enters through one swap, UseStore, which hands the store to
 * the view and sets the file name and new-data flag that saving, printing and the caption read.
 * That swap asks nothing, so a caller that must protect edits runs SaveQuestion first. Commands
 * are registered under an id, by which the toolbar and the macros find them again. Searching and
 * replacing share the view's selection: a search selects its match, and the next search starts
 * where the selection ends.
 */
#include "hex/hex_window.h"

#include <sys/stat.h>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QUrl>
#include <climits>

#include "app/dialog_runner.h"
#include "app/file_dialogs.h"
#include "app/icon_theme.h"
#include "app/path_names.h"
#include "app/program_folder.h"
#include "app/user_interaction.h"
#include "hex/byte_search.h"
#include "hex/hex_digits.h"
#include "hex/hex_find_dialog.h"
#include "hex/hex_print.h"
#include "hex/hex_text.h"
#include "hex/hex_view.h"
#include "macros/desktop_macros.h"

namespace quodex::gui {

namespace {

const QStringList kAllFiles{"All Files (*)"};

// True for anything stat can reach, a folder included. Any failure of stat counts as absent, for
// example a parent folder that may not be searched.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Copies by length, so zero bytes inside the text are kept.
std::vector<std::uint8_t> BytesOf(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

HexWindow::HexWindow(UserInteraction& ui, FileDialogs& fileDialogs, DialogRunner& dialogs,
                     QWidget* parent)
    : QMainWindow(parent),
      ui_(ui),
      fileDialogs_(fileDialogs),
      dialogs_(dialogs),
      store_(std::make_unique<ByteStore>()),
      view_(new HexView(this)) {
    setObjectName("TfHexEdit");
    view_->setObjectName("memohex");
    // The view gets a plain pointer while store_ keeps ownership, so each later change of store
    // has to go through the view as well.
    view_->SetStore(store_.get());
    setCentralWidget(view_);
    connect(view_, &HexView::readFailed, this,
            [this](const QString& text) { ShowError(ui_, text.toStdString()); });
    // The caption is recomputed on each change of the view; UpdateCaption drops the calls that
    // alter nothing.
    connect(view_, &HexView::changed, this, [this] { UpdateCaption(); });
    BuildCommands();
    UpdateCaption();
    view_->installEventFilter(this);
}

// Looks only through the window's own action list, which Add fills; the translation choices are
// not in it. The first enabled action whose main shortcut equals the key wins. A disabled one is
// passed over, so its key goes on to the view.
QAction* HexWindow::CommandForKey(const QKeyEvent& event) const {
    const QKeySequence key(event.keyCombination());
    for (QAction* action : actions()) {
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == key)
            return action;
    }
    return nullptr;
}

bool HexWindow::eventFilter(QObject* watched, QEvent* event) {
    // In the pane the main window has commands on the same keys (Ctrl+S, Ctrl+F, ...); two
    // shortcuts on one key would both stay silent. Where the hex view has the focus its window's
    // command wins: the key is taken before shortcuts are matched, then run here.
    if (watched == view_ &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        // Both event types let through above are carried by QKeyEvent, which makes the cast valid.
        // Ctrl+F, for example, passes here twice: first as ShortcutOverride, which is only
        // accepted so that Qt sends it on as an ordinary key press, then as KeyPress, which
        // triggers the command. Triggering on both would run the command twice.
        if (QAction* action = CommandForKey(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            if (event->type() == QEvent::KeyPress)
                action->trigger();
            // Stops the event here, so the view does not also treat the key as input.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

HexWindow::~HexWindow() {
    // Runs in the destructor's body, while the members and the child widgets whose state may be
    // read still exist.
    SaveSettings();
}

// The id becomes the object name, which is what Command searches for, so it must be unique in the
// window. A null menu is allowed: the action then works by its key or id alone. The returned
// action is owned by the window.
QAction* HexWindow::Add(QMenu* menu, const char* id, const QString& caption,
                        const QKeySequence& key, std::function<void()> run) {
    auto* action = new QAction(caption, this);
    action->setObjectName(id);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        // In the pane these keys are the hex window's only while it has the focus.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    // Besides the menu, the action has to belong to the window itself: the shortcut context set
    // above is judged by the widget holding the action, and CommandForKey reads this same list.
    addAction(action);
    if (menu)
        menu->addAction(action);
    return action;
}

// Matches the object name exactly, case included ("ASave" but "aopen"), and gives null when
// nothing has that name.
QAction* HexWindow::Command(const char* id) const {
    return findChild<QAction*>(id);
}

// The result is all or nothing: one character outside the translation also turns its neighbours
// into UTF-8, so an é in such a text becomes the two bytes C3 A9. With no translation under the
// view's name, UTF-8 is used as well.
std::vector<std::uint8_t> HexWindow::TypedBytes(const QString& text) const {
    // Through the character column's translation; a character it has no byte for makes the
    // whole text its UTF-8 bytes.
    const std::optional<CharTranslation> translation =
        CharTranslationNamed(view_->Translation().toStdString());
    if (translation) {
        if (std::optional<std::vector<std::uint8_t>> bytes = TranslatedBytes(*translation, text))
            return *bytes;
    }
    return BytesOf(text.toUtf8().toStdString());
}

// Reports the error itself, so callers only need the result to decide whether to go on.
bool HexWindow::Check(const Status& status) {
    if (status.ok())
        return true;
    ShowError(ui_, status.error());
    return false;
}

void HexWindow::NotAvailable(const QString& command) {
    Inform(ui_, command.toStdString() + " is not available in this build");
}

// The order matters: the toolbar below fetches its actions by id, so they have to be added before
// it is filled.
void HexWindow::BuildCommands() {
    QMenu* file = menuBar()->addMenu("&File");
    Add(file, "aFileNew", "&New", QKeySequence("Ctrl+N"), [this] { NewData(); });
    // The save question is asked before the file dialog, which is why OpenFile is then told not to
    // ask again. Cancelling the file dialog leaves the present data in place.
    Add(file, "aopen", "&Open", QKeySequence("Ctrl+O"), [this] {
        if (!SaveQuestion())
            return;
        Log("ShowOpenHex Edit");
        const std::optional<std::string> path = fileDialogs_.OpenFileOf(
            {"Open File as Hex", kAllFiles, QString()}, FolderOf(fileName_));
        if (path)
            OpenFile(*path, false);
        Log("ShowOpenHex Finish");
    });
    // The save link goes first. When it is unset or returns false, the window writes the data
    // itself.
    Add(file, "ASave", "&Save", QKeySequence("Ctrl+S"), [this] {
        if (!links_.save || !links_.save())
            SaveData();
    });
    Add(file, "aSaveAs", "Save &As", {}, [this] { SaveDataAs(); });
    // The data is cleared only after a successful save, so a cancelled or failed one keeps it on
    // screen.
    Add(file, "aSaveClose", "Save && Close", QKeySequence("Ctrl+Shift+C"), [this] {
        if (SaveData())
            NewData();
    });
    Add(file, "aclosefile", "&Close", QKeySequence("Ctrl+F4"), [this] {
        Log("CloseCurFile");
        NewData();
        Log("CloseCurFile Finish");
    });
    Add(file, "aclosewindow", "Close Window", {}, [this] {
        NewData();
        if (links_.close)
            links_.close();
    });
    file->addSeparator();
    Add(file, "aTextMode", "Switch to Text Mode", {}, [this] {
        // Copied early because NewData clears fileName_. For new data the link receives an empty
        // name.
        const std::string name = newData_ ? std::string() : fileName_;
        if (!SaveQuestion())
            return;
        NewData();
        if (links_.textMode)
            links_.textMode(name);
    });
    Add(file, "aOpenHex", "Open as Text...", {}, [this] {
        // Evaluated left to right: the link is not called if the question was cancelled, and the
        // data is dropped only when the link reports success.
        if (SaveQuestion() && links_.openAsText && links_.openAsText())
            NewData();
    });
    file->addSeparator();
    Add(file, "aPrintPreview", "Print P&review", {}, [this] { PrintPreview(); });
    Add(file, "aPrint", "&Print", QKeySequence("Ctrl+P"), [this] { Print(); });
    Add(file, "aPrinterSetup", "Printer Setup...", {}, [this] { PrinterSetup(); });
    QMenu* email = file->addMenu("E-mail");
    Add(email, "aEmailTxt", "As &Text", {}, [this] { Email(MailForm::Text); });
    Add(email, "aEmailHex", "As &Hex", {}, [this] { Email(MailForm::Hex); });
    Add(email, "aEmailAttach", "As &Attachment", {}, [this] { Email(MailForm::Attachment); });
    Add(file, "aftpOpen", "FTP Open...", {}, [this] { FtpOpen(); });
    Add(file, "aFTPSave", "FTP Save", {}, [this] { FtpSave(); });
    Add(file, "aFtpSaveAs", "FTP Save As...", {}, [this] { FtpSaveAs(); });

    QMenu* edit = menuBar()->addMenu("&Edit");
    Add(edit, "aEditUndo", "&Undo", QKeySequence("Ctrl+Z"), [this] { (void)view_->Undo(); });
    Add(edit, "aEditRedo", "&Redo", QKeySequence("Ctrl+Shift+Z"), [this] { (void)view_->Redo(); });
    edit->addSeparator();
    // Cut, Copy and Paste are added without a key, so CommandForKey skips them and the event
    // filter does not take their usual keys from the view.
    Add(edit, "aEditCut", "Cu&t", {}, [this] { Check(view_->Cut()); });
    Add(edit, "aEditCopy", "&Copy", {}, [this] { Check(view_->Copy()); });
    Add(edit, "aEditPaste", "&Paste", {}, [this] { Check(view_->Paste()); });
    Add(edit, "aEditDelete", "&Delete", QKeySequence("Ctrl+Del"),
        [this] { Check(view_->DeleteSelection()); });
    Add(edit, "aEditSelectAll", "Select &All", {}, [this] { view_->SelectAll(); });
    edit->addSeparator();
    Add(edit, "aAsciiCode", "ASCII Code", {}, [this] { InsertAsciiCode(); });
    Add(edit, "aCalendar", "Calendar", {}, [this] { InsertDate(); });

    QMenu* search = menuBar()->addMenu("&Search");
    Add(search, "aFind", "&Find...", QKeySequence("Ctrl+F"), [this] { Find(); });
    Add(search, "aFindNext", "Find Next", QKeySequence("F3"), [this] { FindNext(); });
    Add(search, "aReplace", "&Replace...", QKeySequence("Ctrl+R"), [this] { Replace(); });

    QMenu* tools = menuBar()->addMenu("&Tools");
    QMenu* translations = tools->addMenu("Select Translation");
    // An action group is exclusive by default, so choosing one translation unchecks the previous
    // one.
    auto* group = new QActionGroup(this);
    for (const char* name : {"Windows", "Macintosh", "Dos", "ASCII", "BCD"}) {
        QAction* choice = translations->addAction(name);
        choice->setObjectName(QString("translation") + name);
        choice->setCheckable(true);
        // Sets only the check mark: setChecked does not emit triggered, so the view is not told of
        // a translation here.
        choice->setChecked(QString(name) == "Windows");
        group->addAction(choice);
        connect(choice, &QAction::triggered, this,
                [this, name] { view_->SetTranslation(QString(name)); });
    }
    // The command's function takes no argument, so it looks its own action up to read the check
    // state, which Qt has already flipped when triggered arrives.
    QAction* ruler = Add(tools, "aShowRuler", "&Ruler Toolbar", {},
                         [this] { view_->SetRulerVisible(Command("aShowRuler")->isChecked()); });
    ruler->setCheckable(true);
    ruler->setChecked(true);
    Add(tools, "arunfile", "Run File", QKeySequence("F9"), [this] { RunFile(); });
    Add(tools, "aReposit", "Repository", {}, [this] {
        if (links_.repository)
            links_.repository();
        else
            NotAvailable("Repository");
    });
    // Window Macros with this window's own macro file, over the program's one recorder.
    QMenu* macros = tools->addMenu("Window Macros");
    // Parented to the window, so the plain pointer captured by the macro commands stays valid as
    // long as they do. It reaches the window's commands through the lookup by id.
    auto* desktop = new DesktopMacros(
        ui_, fileDialogs_, ProgramFolder(), [this](const char* id) { return Command(id); }, this);
    Add(macros, "aRecMac", "Record", QKeySequence("Ctrl+Alt+R"), [desktop] { desktop->Record(); });
    Add(macros, "aPlayMac", "Play", QKeySequence("Ctrl+Alt+P"), [desktop] { desktop->Play(); });
    // Stop starts out disabled, and while it is, CommandForKey does not claim its key.
    Add(macros, "aStopMac", "Stop", QKeySequence("Ctrl+Alt+S"), [desktop] {
        desktop->Stop();
    })->setEnabled(false);
    Add(macros, "aSaveMac", "Save", {}, [desktop] { desktop->Save(); });
    Add(macros, "aOpenMac", "Open", {}, [desktop] { desktop->Open(); });

    auto* bar = addToolBar("Main");
    bar->setObjectName("hexToolbar");
    // Each id must be one added above: the loop uses the action found without a null check.
    const std::pair<const char*, const char*> buttons[] = {
        {"aFileNew", "document-new"},
        {"aopen", "document-open"},
        {"ASave", "document-save"},
        {"aEditCut", "edit-cut"},
        {"aEditCopy", "edit-copy"},
        {"aEditPaste", "edit-paste"},
        {"aPrintPreview", "document-print-preview"},
        {"aPrint", "document-print"},
        {"aFind", "edit-find"},
        {"aReplace", "edit-find-replace"},
        {"aclosewindow", "window-close"}};
    for (const auto& [id, icon] : buttons) {
        QAction* action = Command(id);
        action->setIcon(ThemeIcon(icon));
        bar->addAction(action);
    }
    BuildServiceCommands(tools);
}

// Takes ownership of the store and replaces data, name and new-data flag together. NewData,
// ShowBytes and OpenFile all end here.
void HexWindow::UseStore(std::unique_ptr<ByteStore> store, const std::string& fileName,
                         bool newData) {
    // The view lets go of the old store before it goes.
    view_->SetStore(store.get());
    store_ = std::move(store);
    // The server the data came from stays with it while it is the same file.
    if (newData || fileName != fileName_)
        remote_.reset();
    // Assigned only after the comparison above, which needs the old name. Opening the same path
    // again keeps remote_, while another path or new data clears it.
    fileName_ = fileName;
    newData_ = newData;
    UpdateCaption();
}

// Discards the current data without a question.
void HexWindow::NewData() {
    UseStore(std::make_unique<ByteStore>(), std::string(), true);
}

// Marked as new data with no name, so a later SaveData asks where to write.
void HexWindow::ShowBytes(const std::string& bytes) {
    UseStore(std::make_unique<ByteStore>(ByteStore::FromBytes(BytesOf(bytes))), std::string(),
             true);
}

// The checks run from cheap to costly: a missing path is reported before the user is asked about
// changes. The current store stays in use until the new one has opened, so each failure leaves the
// window's data as it was.
bool HexWindow::OpenFile(const std::string& path, bool askSave) {
    Log("OpenHexFile Filename=" + path);
    if (!Exists(path)) {
        ShowError(ui_, "File could not be found");
        return false;
    }
    if (askSave && !SaveQuestion())
        return false;
    // Opened after the save question, so reopening the current file reads what was just saved.
    Result<ByteStore> opened = ByteStore::Open(path);
    if (!opened.ok()) {
        ShowError(ui_, opened.error());
        return false;
    }
    UseStore(std::make_unique<ByteStore>(std::move(opened.value())), path, false);
    Log("OpenFile Finish");
    return true;
}

bool HexWindow::Modified() const {
    return store_->Modified();
}

// Wraps AskToSave so that both log lines are written whatever the answer is.
bool HexWindow::SaveQuestion() {
    Log("SaveCheck Closing=False");
    const bool answered = AskToSave();
    Log("SaveCheck Finish");
    return answered;
}

// True means the caller may go on and drop the data. Unmodified data passes without a question.
// "No" passes too and leaves the changes unsaved, while "Yes" passes only if the save works, so
// cancelling the file name dialog counts as cancelling the whole step.
bool HexWindow::AskToSave() {
    if (!Modified())
        return true;
    const Answer answer = ui_.ShowMessage("Do you wish to save your changes?",
                                          MessageType::Confirmation, MessageButtons::YesNoCancel);
    if (answer == Answer::Cancel)
        return false;
    if (answer == Answer::Yes)
        return SaveData();
    return true;
}

bool HexWindow::WriteTo(const std::string& path) {
    ui_.BeginProgress("Saving");
    const std::string shown = "Saving " + BaseName(path);
    // The store's callback returns the opposite of what ShowProgress answers, so the negation must
    // stay.
    Result<SaveOutcome> saved = store_->SaveAs(path, [&](std::uint64_t done, std::uint64_t total) {
        return !ui_.ShowProgress(shown, static_cast<long long>(done),
                                 static_cast<long long>(total));
    });
    // Ends the progress display before the result is examined, so it closes after success, failure
    // and cancellation alike.
    ui_.EndProgress();
    if (!saved.ok()) {
        ShowError(ui_, saved.error());
        return false;
    }
    // A cancelled save returns false without a message.
    if (saved.value() == SaveOutcome::Cancelled)
        return false;
    // The name is taken over only after a completed write. A failed or cancelled "Save As" leaves
    // the window on its former file.
    fileName_ = path;
    newData_ = false;
    view_->Refresh();
    UpdateCaption();
    return true;
}

bool HexWindow::SaveData() {
    if (newData_ || fileName_.empty())
        return SaveDataAs();
    return WriteTo(fileName_);
}

bool HexWindow::SaveDataAs() {
    const std::optional<std::string> path =
        fileDialogs_.SaveFileOf({"Save File as Hex", kAllFiles, QString()}, FolderOf(fileName_));
    // A dismissed dialog gives no path, so nothing is written and the result is false.
    return path && WriteTo(*path);
}

QString HexWindow::Caption() const {
    return "Quodex - " + (newData_ || fileName_.empty()
                              ? QString("Untitled")
                              : QString::fromStdString(BaseName(fileName_)));
}

void HexWindow::UpdateCaption() {
    const QString caption = Caption();
    // Without this comparison captionChanged would go out on each edit, since the view's changed
    // signal leads here.
    if (caption != windowTitle()) {
        setWindowTitle(caption);
        emit captionChanged(caption);
    }
}

// Hexadecimal text that cannot be decoded gives an empty pattern, which SearchNext treats as not
// found.
std::vector<std::uint8_t> HexWindow::Pattern() const {
    if (findHexBytes_)
        return BytesOfHexDigits(findText_.toStdString()).value_or(std::vector<std::uint8_t>{});
    return TypedBytes(findText_);
}

// With sayNotFound false a missing match is silent, as the replace-all loop needs, but a failed
// search still shows its error.
bool HexWindow::SearchNext(bool sayNotFound) {
    const std::vector<std::uint8_t> pattern = Pattern();
    if (pattern.empty()) {
        if (sayNotFound)
            ui_.ShowMessage(findText_.toStdString() + " not found", MessageType::Plain,
                            MessageButtons::Ok);
        return false;
    }
    // Starts just past the selection so that repeated calls move on: with 3 bytes selected at
    // offset 10 the search begins at 13.
    const std::uint64_t from = view_->SelectionStart() + view_->SelectionLength();
    ByteFindOptions options;
    // Letter case is ignored only for typed text; hexadecimal digits name exact bytes.
    options.ignoreCase = !findHexBytes_;
    Result<ByteFind> found = FindBytePattern(*store_, pattern, from, options);
    if (!found.ok()) {
        ShowError(ui_, found.error());
        return false;
    }
    if (found.value().outcome != ByteFind::Outcome::Found) {
        if (sayNotFound)
            ui_.ShowMessage(findText_.toStdString() + " not found", MessageType::Plain,
                            MessageButtons::Ok);
        return false;
    }
    view_->SetSelection(found.value().offset, pattern.size());
    return true;
}

void HexWindow::Find() {
    // Prefilled with the selection as hexadecimal digits, else with the clipboard's text.
    QString prefill = view_->SelectionLength() > 0 ? view_->SelectionAsHex().value_or(QString())
                                                   : QApplication::clipboard()->text();
    HexFindDialog dialog(this, false, prefill, findHexBytes_);
    if (!dialogs_.Run(dialog))
        return;
    // Stored only once the dialog is accepted, so a cancelled one leaves FindNext with the
    // previous text and mode.
    findText_ = dialog.FindText();
    findHexBytes_ = dialog.HexBytes();
    SearchNext(true);
}

void HexWindow::FindNext() {
    // With nothing searched for yet, the dialog is opened instead.
    if (findText_.isEmpty()) {
        Find();
        return;
    }
    SearchNext(true);
}

void HexWindow::Replace() {
    QString prefill = view_->SelectionLength() > 0 ? view_->SelectionAsHex().value_or(QString())
                                                   : QApplication::clipboard()->text();
    HexFindDialog dialog(this, true, prefill, findHexBytes_);
    if (!dialogs_.Run(dialog))
        return;
    findText_ = dialog.FindText();
    replaceText_ = dialog.ReplaceText();
    findHexBytes_ = dialog.HexBytes();
    const std::vector<std::uint8_t> replacement =
        findHexBytes_
            ? BytesOfHexDigits(replaceText_.toStdString()).value_or(std::vector<std::uint8_t>{})
            : TypedBytes(replaceText_);
    // The first two choices finish inside the switch; only ReplaceAll leaves it and reaches the
    // code below.
    switch (dialog.Chosen()) {
        case HexFindDialog::Choice::FindNext:
            SearchNext(true);
            return;
        case HexFindDialog::Choice::Replace:
            // Finds the next occurrence after the selection and replaces it in one step, relying
            // on SearchNext having selected it.
            if (SearchNext(true))
                Check(view_->ReplaceSelection(replacement, "Replace " + findText_.toStdString()));
            return;
        case HexFindDialog::Choice::ReplaceAll:
            break;
    }
    int count = 0;
    // A selection is replaced first only when it is an occurrence: a selection of other bytes
    // is not the user's to lose.
    const std::vector<std::uint8_t> pattern = Pattern();
    // SearchNext would begin after the selection and skip it, so it is tested separately.
    // Searching from its start and requiring a hit at that very offset applies the same case rule
    // as the loop. With "AB" selected at 100 and "ab" sought, a hit at 100 is replaced, while a
    // hit at 240 is left to the loop.
    if (!pattern.empty() && view_->SelectionLength() == pattern.size()) {
        const std::uint64_t start = view_->SelectionStart();
        ByteFindOptions options;
        options.ignoreCase = !findHexBytes_;
        Result<ByteFind> here = FindBytePattern(*store_, pattern, start, options);
        if (here.ok() && here.value().outcome == ByteFind::Outcome::Found &&
            here.value().offset == start)
            Check(view_->ReplaceSelection(replacement, "Replace All " + findText_.toStdString() +
                                                           " " + std::to_string(++count)));
    }
    // Each round selects an occurrence and replaces it, until none is left or an edit fails. It
    // relies on ReplaceSelection leaving the selection's end past the new bytes; otherwise
    // replacing "a" with "aa" would keep finding its own output.
    while (SearchNext(false))
        if (!Check(view_->ReplaceSelection(replacement, "Replace All " + findText_.toStdString() +
                                                            " " + std::to_string(++count))))
            break;
    ui_.ShowMessage("Replaced " + std::to_string(count) + " occurances.", MessageType::Plain,
                    MessageButtons::Ok);
}

void HexWindow::InsertAsciiCode() {
    const std::optional<std::string> typed =
        ui_.InputBox("Insert ASCII Charactor Code", "Enter Charactor", "");
    // No value means the box was cancelled, which is silent; an accepted but empty box gets an
    // error.
    if (!typed)
        return;
    if (typed->empty()) {
        ShowError(ui_, "Please enter a valid charactor.");
        return;
    }
    Check(view_->ReplaceSelection(TypedBytes(QString::fromUtf8(*typed)), "ASCII Code"));
}

std::string HexWindow::SelectionForRepository() const {
    // An empty string results when the view cannot supply the digits.
    return view_->SelectionAsHex().value_or(QString()).toStdString();
}

// Decoding comes first, so text that is not hexadecimal changes nothing.
void HexWindow::InsertFromRepository(const std::string& digits) {
    const std::optional<std::vector<std::uint8_t>> bytes = BytesOfHexDigits(digits);
    if (!bytes) {
        ShowError(ui_, "The piece is not hexadecimal digits, so it cannot be put in as bytes.");
        return;
    }
    // Focus moves only after a successful edit; the window's keys then work at once, because they
    // depend on the view having it.
    if (Check(view_->ReplaceSelection(*bytes, "Repository")))
        view_->setFocus();
}

// Falls back to all the data when a selection is asked for but none exists. The job holds a plain
// pointer to the store, so it must not be used after UseStore has replaced that store.
HexPrintJob HexWindow::PrintJob(bool selectionOnly) const {
    HexPrintJob job;
    job.store = store_.get();
    job.offsets = view_->Offsets();
    job.translation = view_->TranslationKind();
    job.fileName = fileName_;
    if (selectionOnly && view_->SelectionLength() > 0) {
        job.start = view_->SelectionStart();
        job.length = view_->SelectionLength();
    } else {
        job.length = store_->Size();
    }
    return job;
}

// Created on first use and then kept, so what PrinterSetup changes is still in force when Print
// runs.
QPrinter& HexWindow::Printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void HexWindow::Print() {
    QPrinter& printer = Printer();
    const bool selected = view_->SelectionLength() > 0;
    HexPagePainter all(PrintJob(false));
    // Laid out before the dialog opens because the page count sets the range the dialog offers.
    all.Layout(printer, printer.pageLayout().fullRectPixels(printer.resolution()).size());
    QPrintDialog dialog(&printer, this);
    // Page counts are 64-bit but the dialog takes int, so larger counts are capped instead of
    // wrapping to a wrong value.
    dialog.setMinMax(1, static_cast<int>(std::min<std::uint64_t>(all.PageCount(), INT_MAX)));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selected);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (!dialogs_.Run(dialog))
        return;
    printer.setDocName(QString::fromStdString(fileName_));
    const int copies = printer.copyCount();
    std::uint64_t from = 1;
    std::uint64_t to = all.PageCount();
    const bool selection = printer.printRange() == QPrinter::Selection;
    if (printer.printRange() == QPrinter::PageRange) {
        // A page number below 1 is raised to 1, so an unset 0 means the first page.
        from = static_cast<std::uint64_t>(std::max(printer.fromPage(), 1));
        to = static_cast<std::uint64_t>(std::max(printer.toPage(), 1));
    }
    // A second painter, because only the accepted dialog tells whether the selection or all the
    // data is wanted.
    HexPagePainter pages(PrintJob(selection));
    if (!PrintHexPages(printer, pages, from, to, copies))
        ShowError(ui_, "Unable to start printing on " + printer.printerName().toStdString());
}

void HexWindow::PrintPreview() {
    // Shows the selection if there is one. The callback opens the normal print dialog, which makes
    // its own choice of range.
    HexPrintPreview preview(
        PrintJob(true), [this] { Print(); }, this);
    dialogs_.Run(preview);
}

void HexWindow::PrinterSetup() {
    QPageSetupDialog dialog(&Printer(), this);
    dialogs_.Run(dialog);
}

void HexWindow::RunFile() {
    // The copy needs a folder and a name, so unnamed data has to be saved first; cancelling that
    // stops the run.
    if ((newData_ || fileName_.empty()) && !SaveDataAs())
        return;
    // The data as it is now, in a copy beside the file, opened with the program the desktop
    // gives its type. The copy is never made executable: it opens as what it is.
    const std::string copy = FolderOf(fileName_) + "~" + BaseName(fileName_);
    // WriteCopy leaves fileName_ and newData_ alone, so the window stays on its own file, and
    // unsaved edits reach the opened program without being written to that file.
    Result<SaveOutcome> written = store_->WriteCopy(copy);
    if (!written.ok()) {
        ShowError(ui_, written.error());
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(copy)));
}

}  // namespace quodex::gui
