/*
 * Lists the highlighters and carries out the commands for the selected one: adding, colors,
 * completion, run and help settings, and file associations. Built-in rows come first, in the order
 * shared by BuiltInHighlighters and filters_, and user highlighters follow; a row number is turned
 * back into a highlighter by this order, so the rows must not be sorted. Most handlers begin with
 * SelectedRow or SelectedSection and stop when these report no selection. Extension edits of
 * built-in highlighters change the caller's filters_ in memory, whereas those of user highlighters
 * go straight into their own files.
 */
#include "highlighters/files_page.h"

#include <Qsci/qscilexer.h>

#include <sys/stat.h>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/dialog_runner.h"
#include "app/file_dialogs.h"
#include "app/path_names.h"
#include "app/program_folder.h"
#include "app/text_file.h"
#include "app/user_interaction.h"
#include "highlighters/builtin_highlighters.h"
#include "highlighters/code_completion_dialog.h"
#include "highlighters/completion_proposal.h"
#include "highlighters/hgl_file.h"
#include "highlighters/hgl_lexer.h"
#include "highlighters/highlight_color_dialog.h"
#include "highlighters/highlighting.h"
#include "highlighters/run_command.h"
#include "options/config_keys.h"
#include "options/ini_file.h"
#include "options/options_holder.h"

namespace quodex::gui {

namespace {

constexpr const char* kSelectFirst = "You must select a highlighter first";
constexpr const char* kCannotLocate = "Unable to locate selected highlighter";
constexpr const char* kAssociateQuestion =
    "Are you sure you want to association files to Quodex?, click Ok to associate selected "
    "files or All to associate all files.";
constexpr const char* kAssociationFailed = "Error creating file associations";
constexpr const char* kAssociateText = "Would you like to associate text file too";

// A highlighter name becomes a file name in the highlighter folder: it must stay one.
bool IsUsableName(const std::string& name) {
    // The two dot names refer to folders, a slash would lead into another folder, and a null
    // character would cut the path short in system calls. An empty name passes here, so the caller
    // has to refuse it beforehand.
    return name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

FilesPage::FilesPage(const Links& links, std::vector<HighlighterFilter>& filters, QWidget* parent)
    : QWidget(parent), links_(links), filters_(filters), list_(new QTreeWidget(this)) {
    list_->setObjectName("lvHighlighters");
    list_->setHeaderLabels({"Highlighter", "File extensions"});
    list_->setRootIsDecorated(false);
    list_->header()->setStretchLastSection(true);
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { EditExtensions(item); });

    auto* buttons = new QVBoxLayout;
    const std::pair<const char*, void (FilesPage::*)()> actions[] = {
        {"Add Highlighter", &FilesPage::AddHighlighter},
        {"Edit Colors", &FilesPage::EditColors},
        {"Edit Completion", &FilesPage::EditCompletion},
        {"Execution", &FilesPage::SetExecution},
        {"Help File", &FilesPage::SetHelpFile},
        {"Association Files", &FilesPage::AssociateFiles},
    };
    for (const auto& [caption, action] : actions) {
        auto* button = new QPushButton(caption, this);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
}

void FilesPage::showEvent(QShowEvent* event) {
    // The rows are made on the first showing, so the definition files are not read for a page that
    // is never opened.
    FillOnce();
    QWidget::showEvent(event);
}

void FilesPage::AddRow(const std::string& name, const std::string& patterns) {
    new QTreeWidgetItem(list_, {QString::fromStdString(name), QString::fromStdString(patterns)});
}

void FilesPage::FillOnce() {
    if (filled_)
        return;
    // Later showings keep the existing rows, along with highlighters added and extensions edited
    // since.
    filled_ = true;
    const auto builtIns = BuiltInHighlighters();
    // Stops at the shorter of the two lists, so each row made here has both a highlighter and a
    // filter.
    for (std::size_t i = 0; i < builtIns.size() && i < filters_.size(); ++i)
        AddRow(std::string(builtIns[i].language), std::string(FilterPatterns(filters_[i].filter)));
    for (const auto& file : links_.highlighting.Catalog().UserHighlighterFiles()) {
        auto definition = LoadHgl(file.path);
        // A definition that cannot be loaded still gets its row, with no extensions shown.
        AddRow(file.listName, definition ? definition.value().Patterns() : std::string());
    }
    list_->resizeColumnToContents(0);
}

// On success exactly one kind is reported: builtIn is 0 or more and listName is empty, or builtIn
// is -1 and listName holds the row's name. After false the user has already been told, so callers
// just return.
bool FilesPage::SelectedRow(int& builtIn, std::string& listName) {
    QTreeWidgetItem* item = list_->currentItem();
    if (!item) {
        Inform(links_.ui, kSelectFirst);
        return false;
    }
    const int row = list_->indexOfTopLevelItem(item);
    const int builtInCount = static_cast<int>(BuiltInHighlighters().size());
    builtIn = -1;
    listName.clear();
    if (row < builtInCount) {
        // The name is compared as well as the range, so a row that has fallen out of step with the
        // built-in list is refused instead of acting on another highlighter.
        if (row < 0 || row >= static_cast<int>(filters_.size()) ||
            item->text(0).toStdString() != BuiltInHighlighters()[row].language) {
            ShowError(links_.ui, kCannotLocate);
            return false;
        }
        builtIn = row;
        return true;
    }
    listName = item->text(0).toStdString();
    return true;
}

std::optional<std::string> FilesPage::SelectedSection() {
    int builtIn = -1;
    std::string listName;
    if (!SelectedRow(builtIn, listName))
        return std::nullopt;
    // Settings are stored under the component name for a built-in highlighter, not under the
    // language name its row shows.
    return builtIn >= 0 ? std::string(BuiltInHighlighters()[builtIn].component) : listName;
}

void FilesPage::AddHighlighter() {
    const std::optional<std::string> answer =
        links_.ui.InputBox("Enter Highlighter Name", "Highlighter Name:", "");
    // A cancelled box and an empty name both end the command without a message.
    if (!answer || answer->empty())
        return;
    const std::string& name = *answer;
    // The search covers all rows, so a name shown for a built-in highlighter is refused too.
    if (!list_->findItems(QString::fromStdString(name), Qt::MatchExactly, 0).isEmpty()) {
        Inform(links_.ui, "A highlighter with the name " + name + " has already been defined");
        return;
    }
    if (!IsUsableName(name)) {
        ShowError(links_.ui, "A highlighter name cannot contain \"/\": " + name);
        return;
    }
    HighlighterCatalog& catalog = links_.highlighting.Catalog();
    const std::string programFolder = links_.highlighting.Options().ProgramFolder();
    // The model in the program folder takes precedence over the one beside the executable. When
    // both fail, the error shown is that of the second attempt.
    auto model = ReadWholeFile(programFolder + "NoName.hgl");
    if (!model)
        model = ReadWholeFile(ExecutableFolder() + "NoName.hgl");
    if (!model) {
        ShowError(links_.ui, model.error());
        return;
    }
    // The result of creating the folder is not checked, since it normally exists already; if it
    // cannot be created, the write that follows reports the error.
    const std::string folder = catalog.Folder();
    ::mkdir(folder.c_str(), 0777);
    const std::string path = folder + name + ".hgl";
    Status written = ReplaceFileContents(path, model.value());
    // The copy declares the new name, so that its settings section and status name are its
    // own and not the model's.
    if (written)
        written = IniFile(path).Write("Highlighter", "Name", name);
    if (!written) {
        ShowError(links_.ui, written.error());
        return;
    }
    links_.highlighting.StartDesigner(path);
    auto definition = LoadHgl(path);
    // The extensions shown are read back from the new file, so the row starts with those the model
    // declares.
    AddRow(name, definition ? definition.value().Patterns() : std::string());
    (void)::unlink(catalog.CachePath().c_str());
    // Follows the removal of the old cache file. A failure here is shown, but the new file and its
    // row remain.
    Status rebuilt = catalog.RebuildCache();
    if (!rebuilt)
        ShowError(links_.ui, rebuilt.error());
    links_.highlighting.MarkChanged();
}

void FilesPage::EditColors() {
    int builtIn = -1;
    std::string listName;
    if (!SelectedRow(builtIn, listName))
        return;
    Highlighting& highlighting = links_.highlighting;
    // A user highlighter is edited in the designer on its own file; the color dialog further down
    // deals with built-in ones.
    if (builtIn < 0) {
        highlighting.StartDesigner(highlighting.Catalog().Folder() + listName + ".hgl");
        highlighting.MarkChanged();
        return;
    }
    HighlighterPack& pack = highlighting.Pack();
    QsciLexer* lexer = pack.BuiltIn(builtIn);
    // Saving the present colors first gives Cancel something to return to: LoadColors at the end
    // reads them back. Without a successful save the dialog is therefore not opened.
    Status saved = pack.SaveColors(builtIn);
    if (!saved) {
        ShowError(links_.ui, saved.error());
        return;
    }
    // The preview shows the highlighter's own sample, else the first sample file of its types.
    std::string sample;
    if (auto* own = qobject_cast<HglLexer*>(lexer))
        sample = own->Definition().sample;
    if (sample.empty()) {
        const std::string patterns(FilterPatterns(filters_[builtIn].filter));
        std::size_t at = 0;
        // For "*.cpp;*.h" the first pass tries "samples/sample.cpp"; if that cannot be read, the
        // search goes on from 6 and tries "samples/sample.h". The last piece sets the position
        // past the end, which stops the loop. A file that is empty does not end the search.
        while (at <= patterns.size() && sample.empty()) {
            auto end = patterns.find(';', at);
            if (end == std::string::npos)
                end = patterns.size();
            std::string pattern = patterns.substr(at, end - at);
            std::erase(pattern, '*');
            if (auto text = ReadWholeFile(highlighting.Options().ProgramFolder() +
                                          "samples/sample" + pattern))
                sample = text.value();
            at = end + 1;
        }
    }
    HighlightColorDialog dialog(
        *lexer, pack,
        QString::fromUtf8(BuiltInHighlighters()[builtIn].language.data(),
                          static_cast<int>(BuiltInHighlighters()[builtIn].language.size())),
        sample, this);
    if (links_.dialogs.Run(dialog)) {
        saved = pack.SaveColors(builtIn);
        if (!saved)
            ShowError(links_.ui, saved.error());
        highlighting.MarkChanged();
    } else {
        // The dialog works on the live lexer, so after Cancel the colors saved above are loaded
        // again.
        pack.LoadColors(builtIn);
    }
}

void FilesPage::EditCompletion() {
    int builtIn = -1;
    std::string listName;
    if (!SelectedRow(builtIn, listName))
        return;
    Highlighting& highlighting = links_.highlighting;
    std::string language;
    std::string stem;
    if (builtIn >= 0) {
        language = std::string(BuiltInHighlighters()[builtIn].language);
        stem = std::string(BuiltInHighlighters()[builtIn].component);
    } else {
        auto definition = LoadHgl(highlighting.Catalog().Folder() + listName + ".hgl");
        // The name declared in the definition serves as the language name; the list name stands in
        // when the file cannot be loaded. The proposal file is named after the list name in both
        // cases.
        language = definition ? definition.value().name : listName;
        stem = listName;
    }
    CodeCompletionDialog dialog(ProposalFile(highlighting.Options().ProgramFolder(), stem),
                                language, links_.ui, this);
    // What was saved reaches the current document after OK of the options window.
    if (links_.dialogs.Run(dialog))
        highlighting.MarkChanged();
}

void FilesPage::SetExecution() {
    const std::optional<std::string> chosen = SelectedSection();
    if (!chosen)
        return;
    const std::string& section = *chosen;
    Tfopts& options = links_.highlighting.Options();
    // The program set earlier is read just to open the file dialog in its folder.
    const std::string current = options.ReadSetting(section, config::kRunProgramKey, "");
    const auto program = links_.fileDialogs.OpenFileOf(
        {"Select Executable File", {"All Files (*)"}, QString()}, FolderOf(current));
    if (!program)
        return;
    // Cancelling this box does not cancel the command: the parameters are then stored as empty
    // text.
    const std::string parameters =
        links_.ui.InputBox("Execute Parameters", "Enter ParamString", "\"%1\"").value_or("");
    const bool console =
        links_.ui.ShowMessage("Is this program DOS based?", MessageType::Information,
                              MessageButtons::YesNo) == Answer::Yes;
    // Each write runs only if the one before succeeded, so a single error is shown. Values already
    // written stay.
    Status written = options.WriteSetting(section, config::kRunProgramKey, *program);
    if (written)
        written = options.WriteSetting(section, config::kRunParametersKey, parameters);
    if (written)
        written = options.WriteSettingBool(section, config::kRunInConsoleKey, console);
    if (!written)
        ShowError(links_.ui, written.error());
}

void FilesPage::SetHelpFile() {
    const std::optional<std::string> chosen = SelectedSection();
    if (!chosen)
        return;
    const std::string& section = *chosen;
    Tfopts& options = links_.highlighting.Options();
    const std::string current = options.ReadSetting(section, config::kHelpFileKey, "");
    const auto helpFile = links_.fileDialogs.OpenFileOf(
        {"Select Help File", {"Help Files (*.chm *.hlp)", "All Files (*)"}, QString()},
        FolderOf(current));
    if (!helpFile)
        return;
    std::string parameters;
    // A help viewer file is not asked about parameters, and the empty text stored for it replaces
    // any left from an earlier help file.
    if (!IsHelpViewerFile(*helpFile))
        parameters = links_.ui.InputBox("Execute Parameters", "Enter ParamString", "%currentword%")
                         .value_or("");
    Status written = options.WriteSetting(section, config::kHelpFileKey, *helpFile);
    if (written)
        written = options.WriteSetting(section, config::kHelpFileParametersKey, parameters);
    if (!written)
        ShowError(links_.ui, written.error());
}

void FilesPage::AssociateFiles() {
    const Answer answer = links_.ui.ShowMessage(kAssociateQuestion, MessageType::Confirmation,
                                                MessageButtons::OkCancelAll);
    std::string patterns;
    if (answer == Answer::All) {
        // The built-in filters are joined with semicolons: "*.c;*.h" and "*.pas" become
        // "*.c;*.h;*.pas". User highlighters are not part of this list.
        for (const auto& highlighter : filters_) {
            if (!patterns.empty())
                patterns += ';';
            patterns += FilterPatterns(highlighter.filter);
        }
    } else if (answer == Answer::Ok) {
        int builtIn = -1;
        std::string listName;
        if (!SelectedRow(builtIn, listName))
            return;
        if (builtIn >= 0) {
            patterns = std::string(FilterPatterns(filters_[builtIn].filter));
        } else {
            auto definition = LoadHgl(links_.highlighting.Catalog().Folder() + listName + ".hgl");
            if (definition)
                patterns = definition.value().Patterns();
        }
    } else {
        return;
    }
    if (!links_.associate(patterns, false))
        ShowError(links_.ui, kAssociationFailed);
    // Text files are asked about separately, even after the first association has failed, and the
    // second call is made only on Yes.
    if (ConfirmYesNo(links_.ui, kAssociateText) && !links_.associate("*.txt", true))
        ShowError(links_.ui, kAssociationFailed);
}

void FilesPage::EditExtensions(QTreeWidgetItem* item) {
    if (!item)
        return;
    // The text in the row is also the old pattern list that FilterWithPatterns is given, so it is
    // read before the row changes.
    const std::string shown = item->text(1).toStdString();
    const std::optional<std::string> answer =
        links_.ui.InputBox("Update Extensions", "Current Extensions", shown);
    if (!answer)
        return;
    const int row = list_->indexOfTopLevelItem(item);
    // The same two bounds as in FillOnce decide that the row is a built-in one; any other is taken
    // as a user highlighter and found by its name.
    if (row >= 0 && row < static_cast<int>(filters_.size()) &&
        row < static_cast<int>(BuiltInHighlighters().size())) {
        filters_[row].filter = FilterWithPatterns(filters_[row].filter, shown, *answer);
        item->setText(1, QString::fromStdString(PatternsShownAfterEdit(*answer)));
        return;
    }
    const std::string path =
        links_.highlighting.Catalog().Folder() + item->text(0).toStdString() + ".hgl";
    Status saved = SaveHglExtensions(path, ExtensionsFromPatterns(*answer));
    // The row keeps its old extensions when the file could not be saved, so the list goes on
    // showing what was there before the edit.
    if (!saved) {
        ShowError(links_.ui, saved.error());
        return;
    }
    item->setText(1, QString::fromStdString(*answer));
}

}  // namespace quodex::gui
