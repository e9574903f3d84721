#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;

namespace quodex::gui {

// The bar above the editor telling that the current document's file changed on disk, with
// "Reload" and "Ignore": a notice the user may act on later, never a modal box.
class ChangedOnDiskBar : public QFrame {
    Q_OBJECT
  public:
    explicit ChangedOnDiskBar(QWidget* parent = nullptr);

    // Shows text; "Reload" only when there is a file to load again.
    void ShowNotice(const QString& text, bool canReload);
    QString Text() const;
    QPushButton& ReloadButton() { return *reload_; }
    QPushButton& IgnoreButton() { return *ignore_; }

  signals:
    void reloadClicked();
    void ignoreClicked();

  private:
    QLabel* text_;
    QPushButton* reload_;
    QPushButton* ignore_;
};

}  // namespace quodex::gui
