#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace quodex::gui {

// "View Grid": the delimiter of the text and whether its first line holds the column names.
class TdViewGrid : public QDialog {
    Q_OBJECT
  public:
    explicit TdViewGrid(QWidget* parent = nullptr);

    char Delimiter() const;
    bool Header() const;

    QComboBox* DelimiterList() const { return delimiters_; }
    QLineEdit* CustomBox() const { return custom_; }
    QCheckBox* HeaderBox() const { return header_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

  private:
    QComboBox* delimiters_;
    QLineEdit* custom_;
    QCheckBox* header_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace quodex::gui
