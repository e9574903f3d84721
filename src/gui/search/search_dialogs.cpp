/*
 * Builds the search and replace dialogs and moves their values to and from the search settings.
 * Callers use Fill, then show the dialog, then call Store after OK; the replace dialog overrides
 * both to handle its extra box after the shared part. Text crosses as bytes and is converted on
 * the way in and out with one encoding fixed at construction. Each text box carries a history
 * list, kept in the settings as one string with entries separated by CR LF.
 */
#include "search/search_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quodex::gui {

namespace {

// The most list entries StoreBox hands to PushHistory: of 12 items, the last two are dropped.
constexpr int kHistoryLength = 10;

// NoInsert stops Enter from adding the typed text to the list, so the list changes only through
// FillBox.
QComboBox* MakeBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(30);
    return box;
}

}  // namespace

TTextSearchDialog::TTextSearchDialog(QWidget* parent, bool singleByte)
    : TTextSearchDialog(parent, singleByte, false) {}

TTextSearchDialog::TTextSearchDialog(QWidget* parent, bool singleByte, bool withReplace)
    : QDialog(parent), singleByte_(singleByte) {
    setWindowTitle("Search Text");
    search_ = MakeBox(this, "searchBox");
    auto* form = new QFormLayout;
    form->addRow("&Search for:", search_);
    if (withReplace) {
        replace_ = MakeBox(this, "replaceBox");
        form->addRow("&Replace with:", replace_);
    }

    auto* options = new QGroupBox("Options", this);
    matchCase_ = new QCheckBox("C&ase sensitivity", options);
    wholeWords_ = new QCheckBox("&Whole words only", options);
    fromCaret_ = new QCheckBox("Search from &caret", options);
    selectedOnly_ = new QCheckBox("&Selected text only", options);
    selectedOnly_->setToolTip(
        "Limits the search to the selection of the block shown first; blocks the search "
        "moves on to are searched whole");
    regex_ = new QCheckBox("&Regular expression", options);
    auto* optionsLayout = new QVBoxLayout(options);
    for (QCheckBox* box : {matchCase_, wholeWords_, fromCaret_, selectedOnly_, regex_})
        optionsLayout->addWidget(box);

    auto* direction = new QGroupBox("Direction", this);
    forward_ = new QRadioButton("&Forward", direction);
    backward_ = new QRadioButton("&Backward", direction);
    // Radio buttons under one parent exclude each other, so one direction is set from the start
    // and Fill need only check the wanted one.
    forward_->setChecked(true);
    auto* directionLayout = new QVBoxLayout(direction);
    directionLayout->addWidget(forward_);
    directionLayout->addWidget(backward_);
    directionLayout->addStretch();

    auto* groups = new QHBoxLayout;
    groups->addWidget(options);
    groups->addWidget(direction);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(groups);
    layout->addWidget(buttons);
}

QString TTextSearchDialog::ToText(const std::string& bytes) const {
    const auto size = static_cast<qsizetype>(bytes.size());
    return singleByte_ ? QString::fromLatin1(bytes.data(), size)
                       : QString::fromUtf8(bytes.data(), size);
}

// The reverse of ToText. Latin-1 can't hold every character, so in single-byte mode what lies
// outside it is lost.
std::string TTextSearchDialog::ToBytes(const QString& text) const {
    return (singleByte_ ? text.toLatin1() : text.toUtf8()).toStdString();
}

void TTextSearchDialog::SetSearchText(const std::string& bytes) {
    search_->setEditText(ToText(bytes));
}

// Splits history at each CR LF. For "a\r\nb" the first pass adds "a" and moves the position from 0
// to 3; the second finds no separator, adds "b" and sets the position to npos, which ends the
// loop. An empty history adds no items.
void TTextSearchDialog::FillBox(QComboBox* box, const std::string& text,
                                const std::string& history) {
    box->clear();
    std::string rest = history;
    for (std::size_t at = 0; !rest.empty() && at != std::string::npos;) {
        const std::size_t end = rest.find("\r\n", at);
        box->addItem(ToText(rest.substr(at, end == std::string::npos ? end : end - at)));
        at = end == std::string::npos ? end : end + 2;
    }
    // Set last, because clearing the box and adding its first item both change the edit text.
    box->setEditText(ToText(text));
}

// Rebuilds the history from the items in the box, not from the old string, and returns the text as
// bytes. With items "b" and "a", joined is "b\r\na" before PushHistory gets the typed text.
std::string TTextSearchDialog::StoreBox(QComboBox* box, std::string& history) {
    const std::string text = ToBytes(box->currentText());
    std::string joined;
    for (int i = 0; i < box->count() && i < kHistoryLength; ++i) {
        if (i)
            joined += "\r\n";
        joined += ToBytes(box->itemText(i));
    }
    history = PushHistory(joined, text);
    // The box's list follows, as it would while the dialog is still open.
    FillBox(box, text, history);
    return text;
}

void TTextSearchDialog::Fill(const SearchSettings& s) {
    (s.backward ? backward_ : forward_)->setChecked(true);
    matchCase_->setChecked(s.matchCase);
    fromCaret_->setChecked(s.fromCaret);
    selectedOnly_->setChecked(s.selectedOnly);
    FillBox(search_, s.searchText, s.searchHistory);
    wholeWords_->setChecked(s.wholeWords);
    regex_->setChecked(false);
}

void TTextSearchDialog::Store(SearchSettings& s) {
    s.backward = backward_->isChecked();
    s.matchCase = matchCase_->isChecked();
    s.fromCaret = fromCaret_->isChecked();
    s.selectedOnly = selectedOnly_->isChecked();
    s.wholeWords = wholeWords_->isChecked();
    s.regularExpression = regex_->isChecked();
    s.searchText = StoreBox(search_, s.searchHistory);
}

// Passing true makes the base build the replacement row; without it ReplaceBox() would be null,
// and Fill and Store both use that box.
TTextReplaceDialog::TTextReplaceDialog(QWidget* parent, bool singleByte)
    : TTextSearchDialog(parent, singleByte, true) {
    setWindowTitle("Replace text");
}

void TTextReplaceDialog::Fill(const SearchSettings& s) {
    TTextSearchDialog::Fill(s);
    FillBox(ReplaceBox(), s.replaceText, s.replaceHistory);
}

void TTextReplaceDialog::Store(SearchSettings& s) {
    TTextSearchDialog::Store(s);
    s.replaceText = StoreBox(ReplaceBox(), s.replaceHistory);
}

}  // namespace quodex::gui
