/*
 * Shows one misspelled word at a time and reports what the user does about it through the answered
 * signal. The owner calls Ask for each word, waits for the signal and reads the replacement with
 * ChangeTo. The dialog applies nothing itself and does not hide on a button press: closing it, or
 * pressing Escape, is reported as Stop, like the OK and Cancel buttons.
 */
#include "spelling/spell_check_dialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quodex::gui {

SpellCheckDialog::SpellCheckDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      word_(new QLineEdit(this)),
      changeTo_(new QLineEdit(this)),
      suggestions_(new QListWidget(this)) {
    setObjectName("spellCheck");
    setWindowTitle("Spell Check");
    setModal(false);
    word_->setObjectName("edtWord");
    word_->setReadOnly(true);
    changeTo_->setObjectName("edtChangeTo");
    suggestions_->setObjectName("lbSuggestions");
    auto* grid = new QGridLayout;
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* shown = new QLabel(text, this);
        shown->setBuddy(buddy);
        return shown;
    };
    grid->addWidget(label("Not in Dictionary:", word_), 0, 0);
    grid->addWidget(word_, 1, 0);
    grid->addWidget(label("Change &to:", changeTo_), 2, 0);
    grid->addWidget(changeTo_, 3, 0);
    grid->addWidget(label("Suggestio&ns:", suggestions_), 4, 0);
    // Rows 5 to 8, so the list ends level with the button column, which spans rows 0 to 8.
    grid->addWidget(suggestions_, 5, 0, 4, 1);
    const std::pair<const char*, Choice> buttons[] = {
        {"&Ignore", Choice::Ignore},     {"I&gnore All", Choice::IgnoreAll},
        {"&Change", Choice::Change},     {"&Add", Choice::Add},
        {"Change A&ll", Choice::Change}, {"&Suggest", Choice::Change},
        {"Options...", Choice::Options}, {"&OK", Choice::Stop},
        {"&Cancel", Choice::Stop},
    };
    auto* side = new QVBoxLayout;
    for (const auto& [caption, choice] : buttons) {
        auto* button = new QPushButton(caption, this);
        // The caption without its marks is the name Button() looks up: "I&gnore All" gives
        // "IgnoreAll".
        button->setObjectName(QString(caption).remove('&').remove(' ').remove('.'));
        // Keeps Enter in the edit fields from pressing a button.
        button->setAutoDefault(false);
        side->addWidget(button);
        const QString text(caption);
        // Changing every occurrence and asking again for suggestions are not offered: the
        // buttons are there, greyed.
        if (text == "Change A&ll" || text == "&Suggest") {
            button->setEnabled(false);
            continue;
        }
        connect(button, &QPushButton::clicked, this,
                [this, choice = choice] { emit answered(choice); });
    }
    side->addStretch();
    grid->addLayout(side, 0, 1, 9, 1);
    setLayout(grid);
    connect(suggestions_, &QListWidget::currentTextChanged, changeTo_, &QLineEdit::setText);
}

void SpellCheckDialog::Ask(const std::string& word, const std::vector<std::string>& suggestions) {
    word_->setText(QString::fromStdString(word));
    suggestions_->clear();
    for (const std::string& suggestion : suggestions)
        suggestions_->addItem(QString::fromStdString(suggestion));
    // Set after the list is refilled, since clearing it can write to this field through
    // currentTextChanged.
    changeTo_->setText(suggestions.empty() ? QString() : QString::fromStdString(suggestions[0]));
    if (!isVisible())
        show();
    raise();
}

std::string SpellCheckDialog::ChangeTo() const {
    return changeTo_->text().toStdString();
}

// The name must belong to a button made in the constructor, because the result is dereferenced.
QPushButton& SpellCheckDialog::Button(const QString& name) const {
    return *findChild<QPushButton*>(name);
}

void SpellCheckDialog::closeEvent(QCloseEvent* event) {
    // Sent before the base handler, which calls reject() if the window is still visible. An owner
    // that hides the window on Stop thus gets it once.
    if (isVisible())
        emit answered(Choice::Stop);
    QDialog::closeEvent(event);
}

// Doesn't call QDialog::reject(), so the window stays until the owner hides it.
void SpellCheckDialog::reject() {
    emit answered(Choice::Stop);
}

}  // namespace quodex::gui
