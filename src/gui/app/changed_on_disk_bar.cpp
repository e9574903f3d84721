/*
 * Builds a one-row notice strip that starts hidden, and passes its button clicks on as signals of
 * its own. A click does not hide the bar; that is left to whoever handles the signal.
 */
#include "app/changed_on_disk_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace quodex::gui {

ChangedOnDiskBar::ChangedOnDiskBar(QWidget* parent)
    : QFrame(parent),
      text_(new QLabel(this)),
      reload_(new QPushButton("Reload", this)),
      ignore_(new QPushButton("Ignore", this)) {
    setObjectName("changedOnDiskBar");
    setFrameShape(QFrame::StyledPanel);
    // Without this a child widget does not paint the palette's Window colour.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 244, 206));
    // The text colour is fixed together with the pale background, so a dark theme cannot make the
    // notice unreadable.
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(text_, 1);
    layout->addWidget(reload_);
    layout->addWidget(ignore_);
    connect(reload_, &QPushButton::clicked, this, &ChangedOnDiskBar::reloadClicked);
    connect(ignore_, &QPushButton::clicked, this, &ChangedOnDiskBar::ignoreClicked);
    hide();
}

void ChangedOnDiskBar::ShowNotice(const QString& text, bool canReload) {
    text_->setText(text);
    reload_->setVisible(canReload);
    show();
}

QString ChangedOnDiskBar::Text() const {
    // The label keeps its last text after hiding, so a hidden bar answers with an empty string.
    // Asking relative to the parent also works while the window itself is not shown.
    return isVisibleTo(parentWidget()) ? text_->text() : QString();
}

}  // namespace quodex::gui
