#pragma once

#include <QObject>

class QMenu;

namespace quodex {
class Tfopts;
}

namespace quodex::gui {

// The "Additional Help" submenu: one item per entry of the options' help list, opening its
// file or URL with the desktop's handler.
class AdditionalHelpMenu : public QObject {
    Q_OBJECT
  public:
    AdditionalHelpMenu(QMenu* menu, const Tfopts& options);
    void Rebuild();
    QMenu* Menu() const { return menu_; }

  private:
    QMenu* menu_;
    const Tfopts& options_;
};

}  // namespace quodex::gui
