#pragma once

#include <QDialog>
#include <string>

#include "common/result.h"
#include "datatools/field_delimiter.h"

class QLineEdit;
class QPushButton;

namespace quodex::gui {

// "Delete Field": the delimiter, the expected number of fields, the field to delete and the
// output file. Leaving the delimiter box counts the fields of the sample line (the editor's
// first line); OK stays disabled while there is no delimiter, since the run needs one.
class TdlgDelField : public QDialog {
    Q_OBJECT
  public:
    // singleByte: the document shows bytes as single-byte characters rather than UTF-8.
    TdlgDelField(QWidget* parent, std::string sampleLine, const std::string& defaultOutput,
                 bool singleByte = true);

    // The box's one character as the document's bytes; refused with the text to show when the
    // box holds more or less than one character.
    Result<FieldDelimiter> Delimiter() const;
    // The boxes read as integers; text that is not an integer counts as 0.
    int ExpectedFields() const;
    int FieldNumber() const;
    std::string OutputFile() const;

    QLineEdit* DelimiterBox() const { return delimiter_; }
    QLineEdit* FieldCountBox() const { return fieldCount_; }
    QLineEdit* FieldNumberBox() const { return fieldNumber_; }
    QLineEdit* OutputBox() const { return output_; }
    QPushButton* OkButton() const { return ok_; }

    // Counts the sample line's fields into "Number of Fields:" when there is a delimiter.
    void DelimiterLeft();

  private:
    void BrowseOutput();

    std::string sampleLine_;
    bool singleByte_;
    QLineEdit* delimiter_;
    QLineEdit* fieldCount_;
    QLineEdit* fieldNumber_;
    QLineEdit* output_;
    QPushButton* ok_;
};

}  // namespace quodex::gui
