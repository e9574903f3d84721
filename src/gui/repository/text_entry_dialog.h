#pragma once

#include <QDialog>
#include <string>

class QPlainTextEdit;

namespace quodex::gui {

// The repository's text entry window: a piece's text in a multi-line box, OK and Cancel.
// Text is bytes: a text that is not UTF-8 is shown and given back byte for byte as Latin-1, and
// a text with CR LF line ends gets them back, so opening and closing with OK changes nothing.
class TextEntryDialog : public QDialog {
    Q_OBJECT
  public:
    TextEntryDialog(QWidget* parent, const QString& caption, const std::string& text = {});
    std::string Text() const;
    QPlainTextEdit& Box() { return *box_; }

  private:
    QPlainTextEdit* box_;
    bool latin1_ = false;
    bool crLf_ = true;
};

}  // namespace quodex::gui
