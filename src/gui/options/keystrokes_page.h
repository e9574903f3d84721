#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace quodex {
class Tfopts;
class UserInteraction;
}  // namespace quodex

namespace quodex::gui {

// The options window's "Keystrokes" page over the configuration's keystroke map: a sorted list
// of the keystrokes, an action and a shortcut for the one chosen, and "Defaults" and "Save".
// Both buttons write "qxkeys.qks" at once, whatever the window's OK or Cancel; the editor takes
// the map with the other editor settings, after OK or at the next start.
class KeystrokesPage : public QWidget {
    Q_OBJECT
  public:
    KeystrokesPage(Tfopts& options, UserInteraction& ui, QWidget* parent = nullptr);

    // Rebuilds the list from the map; done the first time the page is shown.
    void FillList();
    // A list entry clicked: its command in the action box, its first shortcut in the shortcut
    // box.
    void ShowSelected();
    // "Save": the shortcut and action onto the chosen keystroke, then the map written.
    void Save();
    // "Defaults": the default map, written, after the user agrees.
    void RestoreDefaults();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Tfopts& options_;
    UserInteraction& ui_;
    QListWidget* list_;
    QComboBox* action_;
    QLineEdit* shortcut_;
    bool filled_ = false;
};

}  // namespace quodex::gui
