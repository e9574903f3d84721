#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace quodex::gui {

// Find and replace in the hex window: the text to find (searched as characters without regard
// to case, or, with "Hex bytes", as the bytes its hexadecimal digits name), and in replace mode
// the replacement. Closes with the button the user chose.
class HexFindDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Choice { FindNext, Replace, ReplaceAll };

    HexFindDialog(QWidget* parent, bool replaceMode, const QString& findText, bool hexBytes);

    Choice Chosen() const { return chosen_; }
    QString FindText() const;
    QString ReplaceText() const;
    bool HexBytes() const;
    QLineEdit& FindBox() { return *find_; }
    QLineEdit& ReplaceBox() { return *replace_; }
    QCheckBox& HexBytesBox() { return *hexBytes_; }
    void Choose(Choice choice);

  private:
    QLineEdit* find_;
    QLineEdit* replace_;
    QCheckBox* hexBytes_;
    Choice chosen_ = Choice::FindNext;
};

}  // namespace quodex::gui
