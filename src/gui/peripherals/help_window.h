#pragma once

#include <QMainWindow>
#include <functional>

class QTextBrowser;
class QUrl;

namespace quodex::gui {

// The manual: HTML pages of the program folder's "help" in a browser with Back, Forward and
// Contents. Links between pages are followed here; web and mail links go to the desktop. No
// scripts, no network: a page is read from the disk only.
class HelpWindow : public QMainWindow {
    Q_OBJECT
  public:
    // styleSheet: the manual's one look ("help.css"), applied to every page.
    HelpWindow(std::function<void(const QUrl&)> openUrl, const QString& styleSheet,
               QWidget* parent = nullptr);

    // Shows the page at path (a topic file); a page that does not exist says so in the window.
    void ShowTopic(const QString& path);
    QTextBrowser& Browser() { return *browser_; }

  private:
    void Follow(const QUrl& link);

    std::function<void(const QUrl&)> openUrl_;
    QTextBrowser* browser_;
    QString home_;
};

}  // namespace quodex::gui
