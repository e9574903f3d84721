#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quodex::gui {

// "Spell Check": the word not in the dictionary, what to change it to, and the suggestions.
// It stays on top and is not modal: the editor stays usable, and each button tells the
// check's owner what the user chose (answered).
class SpellCheckDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Choice { Ignore, IgnoreAll, Change, Add, Stop, Options };

    explicit SpellCheckDialog(QWidget* parent = nullptr);

    void Ask(const std::string& word, const std::vector<std::string>& suggestions);
    std::string ChangeTo() const;

    QLineEdit& WordEdit() { return *word_; }
    QLineEdit& ChangeToEdit() { return *changeTo_; }
    QListWidget& Suggestions() { return *suggestions_; }
    QPushButton& Button(const QString& name) const;

  signals:
    void answered(quodex::gui::SpellCheckDialog::Choice choice);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    QLineEdit* word_;
    QLineEdit* changeTo_;
    QListWidget* suggestions_;
};

}  // namespace quodex::gui
