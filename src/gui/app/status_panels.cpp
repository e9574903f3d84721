/*
 * Lays out a row of sunken labels in the status bar and writes the document's state into them. The
 * labels are the only store: setters put text in, and getters read it back from the same label.
 * The two position panels widen for long numbers, and the notice at the end takes the room that is
 * left.
 */
#include "app/status_panels.h"

#include <QLabel>
#include <QStatusBar>
#include <algorithm>

namespace quodex::gui {
namespace {

// The bar owns the label as its parent, and addWidget appends it, so the order of calls is the
// order from left to right.
QLabel* Panel(QStatusBar* bar, int width, Qt::Alignment alignment, const QString& text) {
    auto* label = new QLabel(text, bar);
    label->setFixedWidth(width);
    label->setAlignment(alignment);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    bar->addWidget(label);
    return label;
}

}  // namespace

// Members are initialised in the order the class declares them, which sets the order of the
// panels: moving a field in the header moves its panel.
StatusPanels::StatusPanels(QStatusBar* bar)
    : position_(Panel(bar, 80, Qt::AlignCenter, "Position")),
      modified_(Panel(bar, 80, Qt::AlignCenter, QString())),
      highlighter_(Panel(bar, 300, Qt::AlignLeft | Qt::AlignVCenter, QString())),
      lineEnds_(Panel(bar, 60, Qt::AlignCenter, QString())),
      encoding_(Panel(bar, 70, Qt::AlignCenter, QString())),
      filePosition_(Panel(bar, 200, Qt::AlignCenter, QString())),
      notice_(new QLabel(bar)) {
    // The notice takes the room the panels leave and is cut there (whole in its tooltip), so a
    // long one never pushes the status bar's panels over each other in a narrow window.
    notice_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(notice_, 1);
}

void StatusPanels::SetPosition(std::int64_t line, int column) {
    position_->setText(QString::asprintf("%lld : %d", static_cast<long long>(line), column));
    // Far into a large file the numbers outgrow the panel's usual width.
    position_->setFixedWidth(std::max(80, position_->sizeHint().width()));
}

void StatusPanels::SetModified(bool modified) {
    modified_->setText(modified ? "Modified" : QString());
}

void StatusPanels::SetNotice(const QString& text) {
    notice_->setText(text);
    notice_->setToolTip(text);
}

QString StatusPanels::NoticeText() const {
    return notice_->text();
}

void StatusPanels::SetHighlighterName(const QString& name) {
    highlighter_->setText(name);
}

void StatusPanels::SetLineEnds(const QString& caption) {
    lineEnds_->setText(caption);
}

void StatusPanels::SetEncoding(const QString& caption) {
    encoding_->setText(caption);
}

void StatusPanels::SetFilePosition(const QString& text) {
    // The same text again returns before the width is set, sparing the status bar a new layout.
    if (filePosition_->text() == text)
        return;
    filePosition_->setText(text);
    // The width follows the text both ways but stays at 200 or more: a hint of 260 gives 260, and
    // a short text later brings it back to 200.
    filePosition_->setFixedWidth(std::max(200, filePosition_->sizeHint().width()));
}

QString StatusPanels::FilePositionText() const {
    return filePosition_->text();
}

QString StatusPanels::LineEndsText() const {
    return lineEnds_->text();
}
QString StatusPanels::EncodingText() const {
    return encoding_->text();
}

QString StatusPanels::PositionText() const {
    return position_->text();
}
QString StatusPanels::ModifiedText() const {
    return modified_->text();
}
QString StatusPanels::HighlighterText() const {
    return highlighter_->text();
}

}  // namespace quodex::gui
