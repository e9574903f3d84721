#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace quodex::gui {

// "Delete Field": the delimiter, the expected number of fields, the field to delete and the
// output file. Leaving the delimiter box counts the fields of the sample line (the editor's
// first line); OK stays disabled while there is no delimiter, since the run needs one.
class TdlgDelField : public QDialog {
    Q_OBJECT
  public:
    TdlgDelField(QWidget* parent, std::string sampleLine, const std::string& defaultOutput);

    char Delimiter() const;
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
    QLineEdit* delimiter_;
    QLineEdit* fieldCount_;
    QLineEdit* fieldNumber_;
    QLineEdit* output_;
    QPushButton* ok_;
};

}  // namespace quodex::gui
