/*
 * Lets the user edit a set of spelling options and hands back a new set without touching the one
 * passed in. One table drives both directions: the constructor makes a check box per row and sets
 * it, and Options() finds each box again by its object name and reads it. Saving the result and
 * opening web pages are left to the caller, the latter through the openUrl callback.
 */
#include "spelling/spell_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace quodex::gui {
namespace {

// key is the check box's object name and has to be unique; field is the member the box shows. A
// further bool option needs only another row in kBoxes.
struct OptionBox {
    const char* key;
    const char* caption;
    bool SpellOptions::*field;
};
constexpr OptionBox kBoxes[] = {
    {"cbAuto", "Auto Spell Check", &SpellOptions::autoCheck},
    {"cbIgnoreChar", "Ignore single charactors", &SpellOptions::ignoreSingleChars},
    {"cbIgnoreNums", "Ignore words with numbers", &SpellOptions::ignoreWithNumbers},
    {"cbKeepCase", "Maintain case", &SpellOptions::keepCase},
    {"cbSelWord", "Select incorrect word", &SpellOptions::selectWord},
    {"cbCursor", "Start from Cursor", &SpellOptions::startFromCursor},
    {"cbSuggest", "Suggest words", &SpellOptions::suggest},
};
constexpr char kDictionariesPage[] = "https://quodex.example/dictionaries/";

}  // namespace

SpellOptionsDialog::SpellOptionsDialog(const SpellOptions& options,
                                       const std::vector<std::string>& languages,
                                       std::function<void(const QUrl&)> openUrl, QWidget* parent)
    : QDialog(parent), language_(new QComboBox(this)) {
    setWindowTitle("Spelling Options");
    auto* page = new QWidget(this);
    auto* general = new QGroupBox(" General Options ", page);
    auto* boxes = new QVBoxLayout(general);
    for (const OptionBox& box : kBoxes) {
        auto* check = new QCheckBox(box.caption, general);
        check->setObjectName(box.key);
        check->setChecked(options.*box.field);
        boxes->addWidget(check);
    }
    auto* dictionary = new QGroupBox(" Dictionary Options ", page);
    auto* form = new QFormLayout(dictionary);
    language_->setObjectName("cbDictionary");
    language_->setEditable(true);
    for (const std::string& language : languages)
        language_->addItem(QString::fromStdString(language));
    // A language not in the list is shown as typed.
    language_->setCurrentText(QString::fromStdString(options.dictionary));
    form->addRow("Select Dictionary:", language_);
    auto* link = new QLabel(dictionary);
    link->setObjectName("lblDownload");
    // Rebuilds the link, underlined only while hovered. It captures link by value, since the hover
    // handler goes on using its copy after the constructor has ended.
    const auto show = [link](bool hovered) {
        link->setText(QString("<a href=\"%1\" style=\"text-decoration:%2\">Download more "
                              "dictionaries</a>")
                          .arg(kDictionariesPage, hovered ? "underline" : "none"));
    };
    show(false);
    // linkHovered passes an empty string when the pointer leaves the link.
    connect(link, &QLabel::linkHovered, link, [show](const QString& to) { show(!to.isEmpty()); });
    // The label doesn't open links by itself, so a click goes to openUrl, copied into the handler.
    connect(link, &QLabel::linkActivated, this,
            [openUrl](const QString& to) { openUrl(QUrl(to)); });
    form->addRow(link);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(general);
    pageLayout->addWidget(dictionary);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(page, "Spelling");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

// The key must be one from kBoxes, because the result is dereferenced.
QCheckBox& SpellOptionsDialog::Box(const char* key) const {
    return *findChild<QCheckBox*>(key);
}

SpellOptions SpellOptionsDialog::Options() const {
    // Starts from the type's defaults; the table's fields and the language are then overwritten
    // from the controls.
    SpellOptions options;
    for (const auto& box : kBoxes)
        options.*box.field = Box(box.key).isChecked();
    options.dictionary = language_->currentText().toStdString();
    return options;
}

}  // namespace quodex::gui
