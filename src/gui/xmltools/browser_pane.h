#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <functional>

class QAction;

namespace quodex {
class UserInteraction;
}

namespace quodex::gui {

class DialogRunner;

// The page view: local files only. A QTextBrowser runs no scripts and fetches nothing from
// the network; a resource that is not a local file (an image on a web server) is not loaded.
class LocalPageView : public QTextBrowser {
    Q_OBJECT
  public:
    explicit LocalPageView(QWidget* parent);
    QVariant loadResource(int type, const QUrl& name) override;
};

// The web preview beside the editor: a local page shown as HTML (or text), with "Back",
// "Forward", "Stop", "Refresh", "Navigate", "Print" and "Close". Web addresses, typed or
// clicked, open in the desktop's browser through the link opener.
class BrowserPane : public QWidget {
    Q_OBJECT
  public:
    using LinkOpener = std::function<void(const QUrl&)>;

    BrowserPane(UserInteraction& ui, DialogRunner& dialogs, QWidget* parent);

    // Shows a local file, or hands any other address to the link opener. A file that cannot
    // be read shows nothing, without a message.
    void Navigate(const QUrl& address);
    // Tests record the addresses here; by default the desktop opens them.
    void SetLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }
    LocalPageView& View() { return *view_; }
    QAction* Action(const char* name) const;

  signals:
    void closeRequested();

  private:
    void AskAddress();
    void Print();

    UserInteraction& ui_;
    DialogRunner& dialogs_;
    LocalPageView* view_;
    LinkOpener opener_;
};

}  // namespace quodex::gui
