/*
 * Declares a dialog that takes spelling options and languages, then gives back the edited options
 * through Options(); Language() and Box() expose single controls.
 */
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "spelling/spell_settings.h"

class QCheckBox;
class QComboBox;
class QUrl;

namespace quodex::gui {

// "Spelling Options": the seven checker options and the dictionary's language.
class SpellOptionsDialog : public QDialog {
    Q_OBJECT
  public:
    SpellOptionsDialog(const SpellOptions& options, const std::vector<std::string>& languages,
                       std::function<void(const QUrl&)> openUrl, QWidget* parent = nullptr);

    SpellOptions Options() const;
    // key is one of the object names the constructor gives the check boxes.
    QCheckBox& Box(const char* key) const;
    QComboBox& Language() { return *language_; }

  private:
    QComboBox* language_;
};

}  // namespace quodex::gui
