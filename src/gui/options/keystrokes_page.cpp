/*
 * Shows the configuration's keystroke map as a sorted list and writes changes to the chosen entry
 * straight into that map, with no copy in between. Each list item carries its entry's position in
 * the map, which ShowSelected and Save use to find the keystroke again, since sorting separates
 * the row from the position. Save and RestoreDefaults end by calling FillList, so the positions
 * match the map once more after a change.
 */
#include "options/keystrokes_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/user_interaction.h"
#include "options/options_holder.h"

namespace quodex::gui {
namespace {

constexpr const char* kSelectFirstText = "Select Keystroke first";
// The item data slot for the map position. A row number cannot stand in for it, because the rows
// are sorted by text.
constexpr int kMapIndexRole = Qt::UserRole;

}  // namespace

KeystrokesPage::KeystrokesPage(Tfopts& options, UserInteraction& ui, QWidget* parent)
    : QWidget(parent), options_(options), ui_(ui) {
    list_ = new QListWidget(this);
    list_->setObjectName("lbKeystrokes");
    action_ = new QComboBox(this);
    action_->setObjectName("cbAction");
    action_->setPlaceholderText("Select Action");
    // The actions are the commands of the map as it was loaded at start-up.
    for (const std::string& name : options_.KeystrokeActions())
        action_->addItem(QString::fromStdString(name));
    // Leaves the box with no action chosen, so the placeholder shows and Save changes no command
    // until one is picked.
    action_->setCurrentIndex(-1);
    shortcut_ = new QLineEdit(this);
    shortcut_->setObjectName("edtShortcut");
    shortcut_->setToolTip("Keys as Ctrl+Left, Shift+Ctrl+Home or F1");
    auto* defaults = new QPushButton("Defaults", this);
    defaults->setObjectName("btnKeyDefaults");
    auto* save = new QPushButton("Save", this);
    save->setObjectName("btnKeySave");

    connect(list_, &QListWidget::itemClicked, this, &KeystrokesPage::ShowSelected);
    // A click below the last entry is a click on the list too.
    list_->viewport()->installEventFilter(this);
    connect(save, &QPushButton::clicked, this, &KeystrokesPage::Save);
    connect(defaults, &QPushButton::clicked, this, &KeystrokesPage::RestoreDefaults);

    auto* fields = new QFormLayout;
    fields->addRow("Action:", action_);
    fields->addRow("ShortCut:", shortcut_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults);
    buttons->addWidget(save);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

// The constructor leaves the list empty. FillList sets filled_, so coming back to the tab keeps
// the rows and the selection.
void KeystrokesPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!filled_)
        FillList();
}

// itemClicked is not emitted for the empty area, so a release there is caught on the viewport,
// whose coordinates itemAt expects. The event is still passed on.
bool KeystrokesPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease &&
        !list_->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
        ShowSelected();
    return QWidget::eventFilter(watched, event);
}

void KeystrokesPage::FillList() {
    filled_ = true;
    const KeystrokeMap& map = options_.Keystrokes();
    std::vector<std::pair<QString, std::size_t>> entries;
    entries.reserve(map.Count());
    for (std::size_t i = 0; i < map.Count(); ++i)
        entries.emplace_back(QString::fromStdString(KeystrokeDisplayText(map[i]).substr(2)), i);
    // Upper and lower case count as equal, and a stable sort keeps entries with equal texts in map
    // order.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    list_->clear();
    for (const auto& [text, index] : entries) {
        auto* item = new QListWidgetItem(text, list_);
        item->setData(kMapIndexRole, QVariant::fromValue(static_cast<qulonglong>(index)));
    }
}

void KeystrokesPage::ShowSelected() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) {
        Inform(ui_, kSelectFirstText);
        return;
    }
    const Keystroke& keystroke =
        options_.Keystrokes()[selected.front()->data(kMapIndexRole).toULongLong()];
    // Dropping the first two characters matches the "ec" that Save puts back. A name missing from
    // the box gives -1, which clears the choice.
    action_->setCurrentIndex(
        action_->findText(QString::fromStdString(CommandIdentifier(keystroke.Command).substr(2))));
    shortcut_->setText(QString::fromStdString(ShortcutText(keystroke.Key, keystroke.Shift)));
}

// With nothing selected the user is told, yet the map is still written and the list refilled. A
// refused shortcut returns early: no command is set, nothing is written, and the typed text stays
// for correction.
void KeystrokesPage::Save() {
    KeystrokeMap& map = options_.Keystrokes();
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) {
        Inform(ui_, kSelectFirstText);
    } else {
        const std::size_t index = selected.front()->data(kMapIndexRole).toULongLong();
        const Status set = map.SetShortcut(index, ParseShortcut(shortcut_->text().toStdString()));
        if (!set) {
            ShowError(ui_, set.error());
            return;
        }
        // With no action chosen the keystroke keeps its command.
        if (auto command = CommandOfIdentifier("ec" + action_->currentText().toStdString()))
            map.SetCommand(index, *command);
    }
    if (const Status saved = map.SaveKeystrokes(options_.KeystrokePath()); !saved)
        ShowError(ui_, saved.error());
    // Refilling drops the selection, so another change needs a new click in the list.
    FillList();
}

// The list is refilled after a "No" or an error as well. The action and shortcut boxes keep what
// they showed.
void KeystrokesPage::RestoreDefaults() {
    if (ConfirmYesNo(ui_, "Are you sure you want to restore defaults?")) {
        if (const Status reset =
                options_.Keystrokes().ResetKeystrokes(options_.KeystrokePath(), true);
            !reset)
            ShowError(ui_, reset.error());
    }
    FillList();
}

}  // namespace quodex::gui
