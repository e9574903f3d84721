/*
 * A piece of text is edited in a plain box and handed back as bytes in the encoding and line ends
 * it came with. The constructor works out both from the given text, and Text applies them again.
 */
#include "repository/text_entry_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

#include "repository/replacement_tags.h"

namespace quodex::gui {

TextEntryDialog::TextEntryDialog(QWidget* parent, const QString& caption, const std::string& text)
    : QDialog(parent), box_(new QPlainTextEdit(this)) {
    setWindowTitle(caption);
    resize(480, 320);
    box_->setObjectName("text");
    box_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    box_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A new piece's lines end as every text file the program writes; an edited one keeps the
    // line ends it had.
    crLf_ = text.empty() || text.find("\r\n") != std::string::npos;
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString shown = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    // Latin-1 has a character for every byte, so text that is not UTF-8 can be shown and turned
    // back into the same bytes.
    if (utf8.hasError()) {
        latin1_ = true;
        shown = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    }
    box_->setPlainText(shown);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setObjectName("ok");
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box_);
    layout->addWidget(buttons);
}

// The box gives its lines back with "\n" alone, so the line ends come from crLf_. One "\r\n" in
// the original is enough to choose CrLf for the whole text.
std::string TextEntryDialog::Text() const {
    const QString text = box_->toPlainText();
    const QByteArray bytes = latin1_ ? text.toLatin1() : text.toUtf8();
    return WithLineEnds(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                        crLf_ ? LineEnds::CrLf : LineEnds::Lf);
}

}  // namespace quodex::gui
