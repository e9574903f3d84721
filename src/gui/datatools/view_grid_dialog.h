#pragma once

#include <QDialog>

#include "common/result.h"
#include "datatools/field_delimiter.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace quodex::gui {

// "View Grid": the delimiter of the text and whether its first line holds the column names.
class TdViewGrid : public QDialog {
    Q_OBJECT
  public:
    // singleByte: the document shows bytes as single-byte characters rather than UTF-8.
    explicit TdViewGrid(QWidget* parent = nullptr, bool singleByte = true);

    // The chosen delimiter as the document's bytes; a custom box holding more than one
    // character is refused with the text to show.
    Result<FieldDelimiter> Delimiter() const;
    bool Header() const;

    QComboBox* DelimiterList() const { return delimiters_; }
    QLineEdit* CustomBox() const { return custom_; }
    QCheckBox* HeaderBox() const { return header_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

  private:
    bool singleByte_;
    QComboBox* delimiters_;
    QLineEdit* custom_;
    QCheckBox* header_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace quodex::gui
