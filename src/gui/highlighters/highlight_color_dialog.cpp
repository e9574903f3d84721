/*
 * Edits a working copy of a lexer's attribute colours and pushes each change straight to the
 * lexer. A click on a colour or a check box alters the current entry of colors_, Apply hands that
 * entry to the pack, and ShowAttribute redraws the marks from it. The preview borrows the lexer
 * from the editor that had it, so the destructor has to give it back.
 */
#include "highlighters/highlight_color_dialog.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "highlighters/highlighter_pack.h"

namespace quodex::gui {

namespace {

// A grid cell or the none button: the right button counts as a click of its own.
class TwoButtonPush : public QPushButton {
  public:
    using QPushButton::QPushButton;
    // Called for right clicks alone, always with true; left clicks still arrive through the
    // ordinary clicked signal. It must be set before the button can be used, as an empty function
    // would throw.
    std::function<void(bool right)> clicked2;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton && rect().contains(event->position().toPoint())) {
            clicked2(true);
            return;
        }
        QPushButton::mouseReleaseEvent(event);
    }
};

// The two arrays run in parallel, and a row number in the styles list is the index into both, so
// their order must be changed together.
constexpr const char* kStyleNames[] = {"Bold", "Italic", "Underline", "Strikeout"};
constexpr int kStyleBits[] = {kStyleBold, kStyleItalic, kStyleUnderline, kStyleStrikeout};

}  // namespace

// Index i is also the grid position, row i / 4 and column i % 4: index 6, teal, sits in row 1,
// column 2.
const std::array<QColor, 16>& HighlightColorDialog::Palette() {
    static const std::array<QColor, 16> palette = {
        QColor(0, 0, 0),       QColor(128, 0, 0),   QColor(0, 128, 0),   QColor(128, 128, 0),
        QColor(0, 0, 128),     QColor(128, 0, 128), QColor(0, 128, 128), QColor(128, 128, 128),
        QColor(192, 192, 192), QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(255, 255, 0),
        QColor(0, 0, 255),     QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 255, 255)};
    return palette;
}

// The lexer's editor is noted in owner_ before the preview takes the lexer, because from then on
// lexer.editor() would name the preview. colors_ is filled once here and never resized.
HighlightColorDialog::HighlightColorDialog(QsciLexer& lexer, HighlighterPack& pack,
                                           const QString& language, const std::string& sample,
                                           QWidget* parent)
    : QDialog(parent),
      lexer_(lexer),
      pack_(pack),
      owner_(lexer.editor()),
      colors_(HighlighterPack::ColorsOf(lexer)),
      attributes_(new QListWidget(this)),
      styles_(new QListWidget(this)),
      preview_(new QsciScintilla(this)) {
    setWindowTitle("Highlight Editor - " + language);
    for (const auto& attribute : colors_)
        attributes_->addItem(QString::fromStdString(attribute.name));

    auto* grid = new QGridLayout;
    for (int i = 0; i < 16; ++i) {
        auto* cell = new TwoButtonPush(this);
        cell->setFixedSize(28, 22);
        cell->setStyleSheet(QString("background-color: %1").arg(Palette()[i].name()));
        cell->setObjectName(QString("color%1").arg(i));
        cell->clicked2 = [this, i](bool right) { PickColor(i, right); };
        connect(cell, &QPushButton::clicked, this, [this, i] { PickColor(i, false); });
        cells_[static_cast<std::size_t>(i)] = cell;
        grid->addWidget(cell, i / 4, i % 4);
    }
    auto* none = new TwoButtonPush(this);
    none->clicked2 = [this](bool right) { ClearColor(right); };
    connect(none, &QPushButton::clicked, this, [this] { ClearColor(false); });
    none_ = none;
    none_->setToolTip("Left click: no foreground colour; right click: no background colour");

    for (int i = 0; i < 4; ++i) {
        auto* item = new QListWidgetItem(kStyleNames[i], styles_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    connect(attributes_, &QListWidget::currentRowChanged, this, [this] { ShowAttribute(); });
    connect(styles_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        AttributeColors* current = Current();
        // itemChanged also fires when ShowAttribute sets the check marks, and showing_ keeps those
        // from being taken for edits. A real edit sets or masks out only the clicked row's bit, so
        // the other three styles stay as they were.
        if (showing_ || !current)
            return;
        const int bit = kStyleBits[styles_->row(item)];
        current->style =
            item->checkState() == Qt::Checked ? (current->style | bit) : (current->style & ~bit);
        Apply();
    });

    preview_->setText(QString::fromStdString(sample));
    preview_->setLexer(&lexer_);
    preview_->setReadOnly(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addLayout(grid);
    side->addWidget(none_);
    side->addWidget(styles_);
    auto* top = new QHBoxLayout;
    top->addWidget(attributes_);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(preview_, 1);
    layout->addWidget(buttons);
    resize(560, 480);
    // Selecting the first row comes last because it runs ShowAttribute at once, which needs the
    // cells, the none button and the style rows in place. With no attributes nothing is selected
    // and clicks have no effect.
    if (!colors_.empty())
        attributes_->setCurrentRow(0);
}

HighlightColorDialog::~HighlightColorDialog() {
    // The preview borrowed the lexer: the editor that used it takes it back.
    preview_->setLexer(nullptr);
    // The preview has to let go first: dropping its lexer detaches the lexer from whatever editor
    // it names, which would undo this call. The lexer is handed back only if the owner still uses
    // it, and not at all when no editor had it.
    if (owner_ && owner_->lexer() == &lexer_)
        owner_->setLexer(&lexer_);
}

// Null while no row is selected (row -1), which every caller checks. The pointer goes into
// colors_, so changes through it are kept when the user moves to another attribute and back.
AttributeColors* HighlightColorDialog::Current() {
    const int row = attributes_->currentRow();
    return row >= 0 && row < static_cast<int>(colors_.size())
               ? &colors_[static_cast<std::size_t>(row)]
               : nullptr;
}

void HighlightColorDialog::ShowAttribute() {
    AttributeColors* current = Current();
    if (!current)
        return;
    // Stays set until all four check marks are in place; otherwise the first one changed would be
    // applied as an edit while the rest still show the previous attribute.
    showing_ = true;
    for (int i = 0; i < 16; ++i) {
        // A colour outside the sixteen marks no cell. When foreground and background are the same
        // palette colour, its cell reads "FG/BG".
        const std::int32_t value = ColorValueOf(Palette()[i]);
        QStringList marks;
        if (current->foreground == value)
            marks << "FG";
        if (current->background == value)
            marks << "BG";
        cells_[static_cast<std::size_t>(i)]->setText(marks.join('/'));
    }
    none_->setText(current->foreground == kNoColor   ? "FG"
                   : current->background == kNoColor ? "BG"
                                                     : QString());
    for (int i = 0; i < 4; ++i)
        styles_->item(i)->setCheckState((current->style & kStyleBits[i]) ? Qt::Checked
                                                                         : Qt::Unchecked);
    showing_ = false;
}

void HighlightColorDialog::PickColor(int index, bool background) {
    AttributeColors* current = Current();
    if (!current || index < 0 || index >= 16)
        return;
    (background ? current->background : current->foreground) = ColorValueOf(Palette()[index]);
    Apply();
}

void HighlightColorDialog::ClearColor(bool background) {
    AttributeColors* current = Current();
    if (!current)
        return;
    (background ? current->background : current->foreground) = kNoColor;
    Apply();
}

void HighlightColorDialog::Apply() {
    AttributeColors* current = Current();
    if (!current)
        return;
    // Only the current attribute is passed on. The marks are then redrawn from the same entry,
    // which moves "FG" or "BG" off the cell that had it.
    pack_.ApplyColors(lexer_, {*current});
    ShowAttribute();
}

}  // namespace quodex::gui
