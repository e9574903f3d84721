/*
 * Drives the spell check from the menu command to the last word. SpellCheck loads the checker if
 * needed, takes the text and opens a session; AskNext shows the session's next question, and the
 * answer comes back through the dialog's signal to OnAnswer, which applies it and asks again until
 * no question is left or the user stops. Finish then saves the added words and ends the session.
 * Control returns to the event loop between questions, so session_, checker_ and base_ carry the
 * state from one to the next.
 */
#include "spelling/spell_commands.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/dialog_runner.h"
#include "app/path_names.h"
#include "app/user_interaction.h"
#include "editor/text_editor.h"
#include "options/options_holder.h"
#include "spelling/spell_checker.h"
#include "spelling/spell_dictionaries.h"
#include "spelling/spell_options_dialog.h"
#include "spelling/spell_session.h"

namespace quodex::gui {

SpellCommands::SpellCommands(const CommandContext& context)
    : QObject(&context.window),
      context_(context),
      openUrl_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {}

// Defined here, where SpellChecker and SpellSession are complete types, as the unique_ptr members
// need to delete them.
SpellCommands::~SpellCommands() = default;

void SpellCommands::Install() {
    context_.commands.Register(
        {cmd::kSpellCheck, "&Spell Check", QKeySequence(Qt::Key_F7), "Spell Check", "&Tools"},
        [this] { SpellCheck(); });
}

// Joined without a separator, so ProgramFolder() has to end with one.
std::string SpellCommands::SpellIni() const {
    return context_.options.ProgramFolder() + "spell.ini";
}

std::string SpellCommands::UserWords() const {
    return JoinPath(JoinPath(context_.options.ProgramFolder(), "Dictionary"), "user.dic");
}

// checker_ is set only after the dictionary has opened, so a success is not repeated, while after
// a failure the next check tries again.
bool SpellCommands::Prepare() {
    if (checker_)
        return true;
    options_ = ReadSpellOptions(SpellIni());
    const std::vector<DictionaryFile> dictionaries =
        FindDictionaries(DictionaryFolders(context_.options.ProgramFolder()));
    const std::optional<DictionaryFile> dictionary =
        DictionaryFor(options_.dictionary, dictionaries);
    if (!dictionary) {
        // Without a dictionary every word would be wrong, or none: the user is told why.
        Inform(context_.ui, "No dictionary for " + options_.dictionary +
                                " was found: put its .dic and .aff files in the folder " +
                                JoinPath(context_.options.ProgramFolder(), "Dictionary") + ".");
        return false;
    }
    Result<std::unique_ptr<SpellChecker>> opened = SpellChecker::Open(*dictionary);
    if (!opened) {
        ShowError(context_.ui, opened.error());
        return false;
    }
    checker_ = std::move(opened.value());
    LoadUserWords(UserWords(), *checker_);
    dialog_ = new SpellCheckDialog(&context_.window);
    connect(dialog_, &SpellCheckDialog::answered, this,
            [this](SpellCheckDialog::Choice choice) { OnAnswer(choice); });
    return true;
}

void SpellCommands::SpellCheck() {
    // A second F7 during a check does nothing.
    if (session_ || !Prepare())
        return;
    TextEditor& editor = context_.editor;
    const long from = editor.SelectionStart();
    const long to = editor.SelectionEnd();
    const bool selection = to > from;
    // Session offsets count from the start of the text handed over. With 40 to 60 selected base_
    // is 40, so a word at 5 with length 4 is 45 to 49 in the editor.
    base_ = selection ? from : 0;
    const std::string text =
        std::string(selection ? editor.Range(from, to)
                              : editor.Range(0, editor.SendScintilla(TextEditor::SCI_GETLENGTH)));
    // The cursor counts only for a whole block, where base_ is 0 and the editor position is also
    // the offset in text.
    const std::size_t start =
        !selection && options_.startFromCursor ? static_cast<std::size_t>(from) : 0;
    session_ = std::make_unique<SpellSession>(*checker_, options_, text, start);
    AskNext();
}

void SpellCommands::AskNext() {
    const std::optional<SpellQuestion> question = session_->Next();
    if (!question) {
        Finish();
        return;
    }
    if (options_.selectWord) {
        const long start = base_ + static_cast<long>(question->start);
        context_.editor.SelectRange(start, start + static_cast<long>(question->length));
    }
    dialog_->Ask(question->word, question->suggestions);
}

void SpellCommands::OnAnswer(SpellCheckDialog::Choice choice) {
    if (!session_)
        return;
    using Choice = SpellCheckDialog::Choice;
    // Leaves the question open: the user still has to answer it after the options dialog.
    if (choice == Choice::Options) {
        ShowOptions();
        return;
    }
    // Fetched before Answer(), so that the range replaced below is that of the word the user was
    // shown.
    const std::optional<SpellQuestion> asked = session_->Asked();
    const SpellAnswer answer = choice == Choice::Ignore      ? SpellAnswer::Ignore
                               : choice == Choice::IgnoreAll ? SpellAnswer::IgnoreAll
                               : choice == Choice::Change    ? SpellAnswer::Change
                               : choice == Choice::Add       ? SpellAnswer::Add
                                                             : SpellAnswer::Stop;
    const std::string put = session_->Answer(answer, dialog_->ChangeTo());
    if (answer == SpellAnswer::Change && asked) {
        const long start = base_ + static_cast<long>(asked->start);
        context_.editor.ReplaceRange(start, start + static_cast<long>(asked->length), put);
    }
    if (answer == SpellAnswer::Stop) {
        Finish();
        return;
    }
    AskNext();
}

void SpellCommands::Finish() {
    if (session_ && !session_->Added().empty()) {
        if (Status saved = AppendUserWords(UserWords(), session_->Added()); !saved)
            ShowError(context_.ui, saved.error());
    }
    // Without a session OnAnswer ignores further signals. The reset has to follow the reading of
    // Added(), and it happens after a failed save too.
    session_.reset();
    if (dialog_)
        dialog_->hide();
}

void SpellCommands::ShowOptions() {
    // Read from the file again, so the dialog shows the saved choices; options_ stays as it was
    // when the checker was opened.
    const SpellOptions current = ReadSpellOptions(SpellIni());
    std::vector<std::string> languages;
    for (const DictionaryFile& dictionary :
         FindDictionaries(DictionaryFolders(context_.options.ProgramFolder())))
        if (std::find(languages.begin(), languages.end(), dictionary.language) == languages.end())
            languages.push_back(dictionary.language);
    SpellOptionsDialog dialog(current, languages, openUrl_,
                              dialog_ ? static_cast<QWidget*>(dialog_.data()) : &context_.window);
    if (!context_.dialogs.Run(dialog))
        return;
    const SpellOptions chosen = dialog.Options();
    if (Status written = WriteSpellOptions(SpellIni(), chosen); !written) {
        ShowError(context_.ui, written.error());
        return;
    }
    // With a checker loaded, what counts is the language it uses, not the file's. If it runs on
    // "en", the file says "de" and the user picks "en" again, no message appears.
    const std::string running = checker_ ? options_.dictionary : current.dictionary;
    if (chosen.dictionary != running)
        Inform(context_.ui,
               "You have changed the language, the application must be restarted "
               "before the change takes effect.");
}

}  // namespace quodex::gui
