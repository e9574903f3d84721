#pragma once

#include <QDialog>
#include <string>

class QPlainTextEdit;

namespace quodex::gui {

// "Enter XPath Expression": a multi-line box with OK and Cancel. XPath Search keeps it open
// beside the editor, each OK running the expression (expressionEntered); Transform XNODE runs
// it modally, where OK closes it.
class ExpressionWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ExpressionWindow(QWidget* parent);

    // Open for further expressions (OK runs and keeps the window), or closed by OK.
    void SetStaysOpen(bool staysOpen) { staysOpen_ = staysOpen; }
    std::string Expression() const;
    QPlainTextEdit& Box() { return *box_; }

  signals:
    void expressionEntered(const std::string& expression);

  private:
    void Ok();

    QPlainTextEdit* box_;
    bool staysOpen_ = false;
};

}  // namespace quodex::gui
