#pragma once

#include <QDialog>
#include <functional>

class QUrl;

namespace quodex::gui {

// "About": the program's title, maker and version, links to the web site and the support
// address, and its picture ("QX.bmp" in the program folder, else the program's icon).
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    AboutDialog(const QString& programFolder, std::function<void(const QUrl&)> openUrl,
                QWidget* parent = nullptr);
};

}  // namespace quodex::gui
