#include "xmltools/browser_pane.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/dialog_runner.h"
#include "app/user_interaction.h"

namespace quodex::gui {

namespace {

bool IsLocal(const QUrl& address) {
    return address.isLocalFile() || address.scheme().isEmpty();
}

enum class PageKind { Html, Markdown, Text };

// How a file is shown: web pages as HTML, Markdown as such, a transform's output by what it
// holds, anything else (XML among it) as the text it is.
PageKind KindOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "html" || suffix == "htm" || suffix == "xhtml" || suffix == "shtml")
        return PageKind::Html;
    if (suffix == "md" || suffix == "markdown")
        return PageKind::Markdown;
    if (suffix == "qtf") {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) &&
            Qt::mightBeRichText(QString::fromUtf8(file.read(4096))))
            return PageKind::Html;
    }
    return PageKind::Text;
}

}  // namespace

LocalPageView::LocalPageView(QWidget* parent) : QTextBrowser(parent) {
    setObjectName("browser");
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant LocalPageView::loadResource(int type, const QUrl& name) {
    if (!IsLocal(name))
        return {};
    // A text file is a page of its own text, kept as it is (the view has no plain-text pages
    // in its history, only HTML and Markdown ones).
    if (type == QTextDocument::HtmlResource && name.isLocalFile() &&
        KindOf(name.toLocalFile()) == PageKind::Text) {
        QFile file(name.toLocalFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString("<pre>%1</pre>").arg(QString::fromUtf8(file.readAll()).toHtmlEscaped());
    }
    return QTextBrowser::loadResource(type, name);
}

BrowserPane::BrowserPane(UserInteraction& ui, DialogRunner& dialogs, QWidget* parent)
    : QWidget(parent),
      ui_(ui),
      dialogs_(dialogs),
      view_(new LocalPageView(this)),
      opener_([](const QUrl& address) { QDesktopServices::openUrl(address); }) {
    setObjectName("webPreview");
    auto* bar = new QToolBar(this);
    auto add = [this, bar](const char* name, const QString& caption, const char* icon,
                           auto handler) {
        QAction* action = bar->addAction(QIcon::fromTheme(icon), caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add("back", "Back", "go-previous", [this] { view_->backward(); });
    add("forward", "Forward", "go-next", [this] { view_->forward(); });
    // Pages load whole before they are shown: nothing is ever left loading to stop.
    add("stop", "Stop", "process-stop", [] {});
    add("refresh", "Refresh", "view-refresh", [this] { view_->reload(); });
    add("navigate", "Navigate", "go-jump", [this] { AskAddress(); });
    add("print", "Print", "document-print", [this] { Print(); });
    add("close", "Close", "window-close", [this] { emit closeRequested(); });
    Action("back")->setEnabled(false);
    Action("forward")->setEnabled(false);
    connect(view_, &QTextBrowser::backwardAvailable, Action("back"), &QAction::setEnabled);
    connect(view_, &QTextBrowser::forwardAvailable, Action("forward"), &QAction::setEnabled);
    connect(view_, &QTextBrowser::anchorClicked, this, &BrowserPane::Navigate);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(view_);
}

QAction* BrowserPane::Action(const char* name) const {
    return findChild<QAction*>(name);
}

void BrowserPane::Navigate(const QUrl& address) {
    if (!IsLocal(address)) {
        opener_(address);
        return;
    }
    const QString path = address.isLocalFile() ? address.toLocalFile() : address.path();
    view_->setSource(address.isLocalFile() ? address : QUrl::fromLocalFile(path),
                     KindOf(path) == PageKind::Markdown ? QTextDocument::MarkdownResource
                                                        : QTextDocument::HtmlResource);
}

void BrowserPane::AskAddress() {
    // The web scheme is typed already, as a browser's address box has it.
    const std::optional<std::string> address = ui_.InputBox("Navigate", "Enter Address", "http://");
    if (!address || address->empty())
        return;
    Navigate(QUrl::fromUserInput(QString::fromStdString(*address)));
}

void BrowserPane::Print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (!dialogs_.Run(dialog))
        return;
    view_->print(&printer);
}

}  // namespace quodex::gui
