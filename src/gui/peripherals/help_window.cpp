/*
 * Shows local help pages in a text browser and decides where each clicked link goes. ShowTopic
 * opens the pages callers ask for and Follow handles clicks; both load through setSource, which
 * builds the history that Back and Forward walk. The window title follows the browser's
 * sourceChanged signal.
 */
#include "peripherals/help_window.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

#include "app/icon_theme.h"

namespace quodex::gui {

HelpWindow::HelpWindow(std::function<void(const QUrl&)> openUrl, const QString& styleSheet,
                       QWidget* parent)
    : QMainWindow(parent), openUrl_(std::move(openUrl)), browser_(new QTextBrowser(this)) {
    setObjectName("helpWindow");
    QFile css(styleSheet);
    // Must come before the first page, as a default style sheet affects only HTML loaded after it.
    // If the file cannot be opened, pages appear unstyled.
    if (css.open(QIODevice::ReadOnly))
        browser_->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));
    setWindowTitle("Quodex Help");
    // Stops the browser from following links itself, which leaves Follow in sole charge of them.
    browser_->setOpenLinks(false);
    setCentralWidget(browser_);
    auto* bar = addToolBar("Help");
    bar->setObjectName("helpToolbar");
    QAction* back =
        bar->addAction(ThemeIcon("go-previous"), "Back", browser_, &QTextBrowser::backward);
    QAction* forward =
        bar->addAction(ThemeIcon("go-next"), "Forward", browser_, &QTextBrowser::forward);
    bar->addAction(ThemeIcon("go-home"), "Contents", this, [this] {
        if (!home_.isEmpty())
            ShowTopic(home_);
    });
    // Both start disabled because the browser reports availability only once its history changes.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { Follow(link); });
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        const QString name = "Quodex Help";
        setWindowTitle(title.isEmpty() || title == name ? name : name + " - " + title);
    });
    resize(760, 620);
}

void HelpWindow::ShowTopic(const QString& path) {
    // The first page shown sets the Contents page to "index.html" in its own folder, and later
    // only a page of that name moves it. This happens before the existence check, so even a
    // missing page gives Contents a target.
    if (home_.isEmpty() || QFileInfo(path).fileName() == "index.html")
        home_ = QFileInfo(path).absolutePath() + "/index.html";
    if (!QFileInfo(path).isFile()) {
        browser_->setHtml(QString("<p>The help page %1 is missing.</p>").arg(path.toHtmlEscaped()));
        return;
    }
    browser_->setSource(QUrl::fromLocalFile(path));
}

void HelpWindow::Follow(const QUrl& link) {
    // Relative links count from the open page: "find.html" in "/a/help/index.html" becomes
    // "/a/help/find.html".
    const QUrl resolved = browser_->source().resolved(link);
    if (resolved.isLocalFile()) {
        // An anchor within the open page only scrolls; both addresses are compared without their
        // fragments.
        if (link.hasFragment() && resolved.adjusted(QUrl::RemoveFragment) ==
                                      browser_->source().adjusted(QUrl::RemoveFragment)) {
            browser_->scrollToAnchor(link.fragment());
            return;
        }
        browser_->setSource(resolved);
        return;
    }
    // Web pages and mail go to the desktop's programs; the help window reads only local pages.
    if (resolved.scheme() == "http" || resolved.scheme() == "https" ||
        resolved.scheme() == "mailto")
        openUrl_(resolved);
}

}  // namespace quodex::gui
