#pragma once

#include <QWidget>
#include <string>

class QPlainTextEdit;

namespace quodex::gui {

// "Results": the lines scripts write with ResultLog, docked in the tools panel, with "&Clear",
// "Copy" and "Copy All" on its context menu.
class TdResultTool : public QWidget {
    Q_OBJECT
  public:
    explicit TdResultTool(QWidget* parent = nullptr);

    void AddLine(const std::string& line);
    void Clear();
    bool Empty() const;
    QString Text() const;
    QPlainTextEdit& Box() { return *box_; }

  private:
    QPlainTextEdit* box_;
};

}  // namespace quodex::gui
