/*
 * Edits one code completion proposal: its settings, its list of items and the code that belongs to
 * each item. Changes to items and code go straight into proposal_ in memory, while the setting
 * fields are copied there by Ok, which is also the one place that saves. ItemList and InsertList
 * run in parallel, so both must grow and shrink at the same index. codeRow_ remembers whose code
 * is in the text box, and StoreCode writes the box back to that row. It therefore has to run
 * before another row is shown, or the typed text is lost.
 */
#include "highlighters/code_completion_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/user_interaction.h"

namespace quodex::gui {

namespace {

constexpr const char* kNoNameText = "You must enter an item name";

// fromStdString decodes UTF-8 and Bytes below encodes it, so valid text passes through the fields
// unchanged.
QString Shown(const std::string& text) {
    return QString::fromStdString(text);
}

std::string Bytes(const QString& text) {
    return text.toUtf8().toStdString();
}

QLineEdit* Field(const char* name, const std::string& text, QWidget* parent) {
    auto* field = new QLineEdit(Shown(text), parent);
    field->setObjectName(name);
    return field;
}

QCheckBox* Check(const char* name, const char* caption, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QLabel* Label(const char* caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

// A box that does not hold a number reads as fallback.
int NumberIn(const QLineEdit* box, int fallback) {
    // " 12 " reads as 12, while an empty box, "12a" or a number too large for int gives the
    // fallback.
    bool ok = false;
    const int value = box->text().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

}  // namespace

CodeCompletionDialog::CodeCompletionDialog(const std::string& cmpPath,
                                           const std::string& languageName, UserInteraction& ui,
                                           QWidget* parent)
    : QDialog(parent), ui_(ui), proposal_(cmpPath, languageName) {
    setWindowTitle("Edit Code Completion");
    resize(560, 420);

    auto* setting = new QGroupBox(" Setting ", this);
    title_ = Field("title", proposal_.Title, setting);
    triggers_ = Field("triggers", proposal_.Triggers, setting);
    tokens_ = Field("tokens", proposal_.Tokens, setting);
    interval_ = Field("interval", std::to_string(proposal_.Timer), setting);
    useTimer_ = Check("useTimer", "Use Timer", proposal_.UseTimer, setting);
    match_ = Check("match", "Limit to Match", proposal_.Match, setting);
    caseSensitive_ = Check("caseSensitive", "Case Sensitive", proposal_.CaseSen, setting);
    useTriggerLength_ =
        Check("useTriggerLength", "Trigger Length", proposal_.UseTriggerLength, setting);
    triggerLength_ = Field("triggerLength", std::to_string(proposal_.TriggerLength), setting);
    // Set by hand because toggled reports only later changes; the connection then keeps the field
    // in step with its check box.
    triggerLength_->setEnabled(proposal_.UseTriggerLength);
    connect(useTriggerLength_, &QCheckBox::toggled, triggerLength_, &QLineEdit::setEnabled);

    auto* grid = new QGridLayout(setting);
    grid->addWidget(Label("Title:", title_, setting), 0, 0);
    grid->addWidget(title_, 0, 1, 1, 3);
    grid->addWidget(Label("Trigger Characters:", triggers_, setting), 1, 0);
    grid->addWidget(triggers_, 1, 1);
    grid->addWidget(Label("Interval", interval_, setting), 1, 2);
    grid->addWidget(interval_, 1, 3);
    grid->addWidget(Label("End Tokens:", tokens_, setting), 2, 0);
    grid->addWidget(tokens_, 2, 1);
    grid->addWidget(useTimer_, 2, 2, 1, 2);
    auto* checks = new QHBoxLayout;
    checks->addWidget(match_);
    checks->addWidget(caseSensitive_);
    checks->addWidget(useTriggerLength_);
    checks->addWidget(triggerLength_);
    checks->addStretch();
    grid->addLayout(checks, 3, 0, 1, 4);

    auto* itemsBox = new QGroupBox(" Complete Items ", this);
    items_ = new QListWidget(itemsBox);
    items_->setObjectName("items");
    (new QVBoxLayout(itemsBox))->addWidget(items_);
    auto* codeBox = new QGroupBox(" Complete Code ", this);
    code_ = new QPlainTextEdit(codeBox);
    code_->setObjectName("code");
    // Lets eventFilter see the box lose focus, so typed code is stored when the user moves
    // elsewhere in the dialog.
    code_->installEventFilter(this);
    (new QVBoxLayout(codeBox))->addWidget(code_);
    auto* lists = new QHBoxLayout;
    lists->addWidget(itemsBox);
    lists->addWidget(codeBox);

    QPushButton* add = Button("add", "Add", this);
    QPushButton* remove = Button("remove", "Remove", this);
    QPushButton* clear = Button("clear", "Clear", this);
    QPushButton* ok = Button("ok", "&OK", this);
    ok->setDefault(true);
    connect(add, &QPushButton::clicked, this, &CodeCompletionDialog::AddItem);
    connect(remove, &QPushButton::clicked, this, &CodeCompletionDialog::RemoveItem);
    connect(clear, &QPushButton::clicked, this, &CodeCompletionDialog::ClearItems);
    connect(ok, &QPushButton::clicked, this, &CodeCompletionDialog::Ok);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(clear);
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(setting);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    // The order matters: StoreCode still uses the old codeRow_, which ShowCode then replaces.
    // Going from row 0 to row 2, the text is saved to InsertList[0] before InsertList[2] is
    // loaded.
    connect(items_, &QListWidget::currentRowChanged, this, [this](int row) {
        StoreCode();
        ShowCode(row);
    });
    connect(items_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { RenameItem(items_->row(item)); });
    // Starts with no item selected, so the code box is empty and disabled until the user picks
    // one.
    ShowItems(-1);

    for (const std::string& refusal : proposal_.Refusals())
        ui_.ShowMessage(refusal, MessageType::Warning, MessageButtons::Ok);
}

// Rebuilds the list from proposal_ with its signals blocked. Otherwise clear() and setCurrentRow()
// would run the row handler, and StoreCode would use the old codeRow_ on lists that have already
// changed: after removing row 0, its text would overwrite the item that moved up. With the signal
// silent, ShowCode is called directly. Callers that want to keep the text in the box must call
// StoreCode first.
void CodeCompletionDialog::ShowItems(int selected) {
    const QSignalBlocker quiet(items_);
    items_->clear();
    for (const std::string& item : proposal_.ItemList)
        items_->addItem(Shown(item));
    items_->setCurrentRow(selected);
    ShowCode(selected);
}

// A row outside the list, such as -1, empties and disables the box. codeRow_ is set first because
// disabling a focused box makes it lose focus, which calls StoreCode; by then the row is -1 and
// nothing is written.
void CodeCompletionDialog::ShowCode(int row) {
    codeRow_ = row;
    const bool shown = row >= 0 && row < static_cast<int>(proposal_.InsertList.size());
    code_->setPlainText(shown ? Shown(proposal_.InsertList[static_cast<std::size_t>(row)])
                              : QString());
    code_->setEnabled(shown);
}

void CodeCompletionDialog::StoreCode() {
    if (codeRow_ < 0 || codeRow_ >= static_cast<int>(proposal_.InsertList.size()))
        return;
    QString text = code_->toPlainText();
    // Code is kept as a single line: "a" and "b" on two lines are stored as "a b".
    text.replace('\n', ' ');
    proposal_.InsertList[static_cast<std::size_t>(codeRow_)] = Bytes(text);
}

bool CodeCompletionDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == code_ && event->type() == QEvent::FocusOut)
        StoreCode();
    // The event is passed on and not consumed here, so the box still handles its own loss of
    // focus.
    return QDialog::eventFilter(watched, event);
}

void CodeCompletionDialog::AddItem() {
    const std::optional<std::string> name =
        ui_.InputBox("Add Completion Item", "Enter Item Name", "");
    if (!name)
        return;
    // Cancelling ends quietly above, while confirming an empty name brings up a message. Duplicate
    // names are accepted.
    if (name->empty()) {
        Inform(ui_, kNoNameText);
        return;
    }
    // Saves the code of the item shown so far, since ShowItems is about to replace the box's text.
    StoreCode();
    proposal_.ItemList.push_back(*name);
    // A new item's code starts out as its name. With three items before, the new one lands at row
    // 3 in both lists and is selected.
    proposal_.InsertList.push_back(*name);
    ShowItems(static_cast<int>(proposal_.ItemList.size()) - 1);
}

void CodeCompletionDialog::RemoveItem() {
    const int row = items_->currentRow();
    if (row < 0) {
        Inform(ui_, "Select item first");
        return;
    }
    // The same index goes from both lists to keep them paired. The box holds the removed item's
    // code, so there is nothing to store first.
    proposal_.ItemList.erase(proposal_.ItemList.begin() + row);
    proposal_.InsertList.erase(proposal_.InsertList.begin() + row);
    ShowItems(-1);
}

void CodeCompletionDialog::ClearItems() {
    if (!ConfirmYesNo(ui_, "Are you sure you want you remove add items?"))
        return;
    // This empties only the lists in memory; the saved proposal changes when Ok succeeds.
    proposal_.ItemList.clear();
    proposal_.InsertList.clear();
    ShowItems(-1);
}

void CodeCompletionDialog::RenameItem(int row) {
    if (row < 0 || row >= static_cast<int>(proposal_.ItemList.size()))
        return;
    // This reference stays valid through the StoreCode call below, which writes to InsertList and
    // leaves ItemList alone.
    auto& item = proposal_.ItemList[static_cast<std::size_t>(row)];
    const std::optional<std::string> name =
        ui_.InputBox("Edit Completion Item", "Change Item Name", item);
    if (!name)
        return;
    if (name->empty()) {
        Inform(ui_, kNoNameText);
        return;
    }
    StoreCode();
    // Only the name changes; the item keeps its code, even if that code was made from the old
    // name.
    item = *name;
    ShowItems(row);
}

void CodeCompletionDialog::Ok() {
    // Takes in code still being typed, whether or not the box has lost focus.
    StoreCode();
    proposal_.Title = Bytes(title_->text());
    proposal_.Triggers = Bytes(triggers_->text());
    proposal_.Tokens = Bytes(tokens_->text());
    // kDefaultProposalTimer is also the lower limit: an empty or unreadable interval reads as 0
    // and is raised to it, as is any smaller number.
    proposal_.Timer = std::max(NumberIn(interval_, 0), kDefaultProposalTimer);
    proposal_.UseTimer = useTimer_->isChecked();
    proposal_.Match = match_->isChecked();
    proposal_.CaseSen = caseSensitive_->isChecked();
    proposal_.UseTriggerLength = useTriggerLength_->isChecked();
    // Stored even when Trigger Length is unticked, so the number is not lost by switching the
    // option off.
    proposal_.TriggerLength = NumberIn(triggerLength_, kDefaultTriggerLength);
    // If saving fails, the dialog stays open with all entries in place, so the user can try again.
    // It closes as accepted only after a successful save.
    if (Status saved = proposal_.SaveProposal(); !saved.ok()) {
        ShowError(ui_, saved.error());
        return;
    }
    accept();
}

}  // namespace quodex::gui
