/*
 * Builds the whole window in its constructor and keeps no pointers to the widgets afterwards,
 * since Qt's parent ownership frees them with the dialog. The two link labels carry their address
 * in their own HTML, and a click hands it to the caller's openUrl, so the dialog opens no page or
 * mail program itself. The OK button closes the window as accepted.
 */
#include "peripherals/about_dialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QUrl>
#include <QVBoxLayout>

#include "app/icon_theme.h"
#include "peripherals/help_topics.h"

namespace quodex::gui {
namespace {

// A link underlined only while the mouse is over it.
QLabel* Link(const QString& text, const QString& address, QWidget* parent,
             const std::function<void(const QUrl&)>& openUrl) {
    auto* label = new QLabel(parent);
    // Captures by value: the label's handlers keep copies of this lambda and run long after Link's
    // reference parameters are gone.
    const auto show = [label, text, address](bool hovered) {
        label->setText(QString("<a href=\"%1\" style=\"text-decoration:%2\">%3</a>")
                           .arg(address.toHtmlEscaped(), hovered ? "underline" : "none",
                                text.toHtmlEscaped()));
    };
    // Sets the first, plain text; without it the label would stay empty, with nothing to hover
    // over.
    show(false);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // linkHovered passes the address when the mouse enters the link and an empty string when it
    // leaves.
    QObject::connect(label, &QLabel::linkHovered, label,
                     [show](const QString& link) { show(!link.isEmpty()); });
    QObject::connect(label, &QLabel::linkActivated, label,
                     [openUrl](const QString& link) { openUrl(QUrl(link)); });
    return label;
}

}  // namespace

AboutDialog::AboutDialog(const QString& programFolder, std::function<void(const QUrl&)> openUrl,
                         QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("About");
    auto* picture = new QLabel(this);
    picture->setObjectName("imgProgram");
    // The name is appended directly, so programFolder must end with a separator: "/opt/app/" gives
    // "/opt/app/QX.bmp".
    const QString bitmap = programFolder + "QX.bmp";
    const QPixmap own(bitmap);
    // A missing file or one that cannot be decoded leaves the pixmap null, and the icon at 64
    // pixels takes its place.
    picture->setPixmap(QFileInfo(bitmap).isFile() && !own.isNull() ? own
                                                                   : ProgramIcon().pixmap(64));
    auto* title = new QLabel("Quodex", this);
    title->setObjectName("lblTitle");
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    auto* maker = new QLabel("Harlowe Works", this);
    auto* copyright = new QLabel("Harlowe Works", this);
    auto* version = new QLabel(QString("Version %1 (Build %2)")
                                   .arg(QStringLiteral(QUODEX_VERSION_TEXT))
                                   .arg(QUODEX_VERSION_BUILD),
                               this);
    version->setObjectName("lblVersion");
    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(maker);
    text->addWidget(version);
    text->addWidget(copyright);
    text->addWidget(Link("Web site", kHomePageAddress, this, openUrl));
    text->addWidget(Link("Support", kSupportMailAddress, this, openUrl));
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

}  // namespace quodex::gui
