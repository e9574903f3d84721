#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QFrame;

namespace quodex {
class UserInteraction;
}

namespace quodex::gui {

// "Hex Colors": an HTML colour code and its red, green and blue numbers, each following the
// other. A number field reads as an integer (0 when it is not one) of which the lowest 8 bits
// count; a code that is not hexadecimal is refused with the conversion error, the fields kept.
class ColorPickerDialog : public QDialog {
    Q_OBJECT
  public:
    ColorPickerDialog(UserInteraction& ui, QWidget* parent = nullptr);

    QLineEdit& CodeEdit() { return *code_; }
    QLineEdit& RedEdit() { return *red_; }
    QLineEdit& GreenEdit() { return *green_; }
    QLineEdit& BlueEdit() { return *blue_; }
    QFrame& Sample() { return *sample_; }
    std::string Code() const;

    // From the three numbers to the code (Enter, leaving a field, an up or down click).
    void NumbersChanged();
    // From the code to the numbers (Enter, leaving the field, "...", the window shown).
    void CodeChanged();
    // "Color Chart": the desktop's colour dialog.
    void ColorChart();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* NumberField(QLineEdit* edit, const char* name);
    void ShowColor(int red, int green, int blue);

    UserInteraction& ui_;
    QLineEdit* code_;
    QLineEdit* red_;
    QLineEdit* green_;
    QLineEdit* blue_;
    QFrame* sample_;
};

}  // namespace quodex::gui
