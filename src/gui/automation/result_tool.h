#pragma once

#include <QStringList>
#include <QTimer>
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

    // Lines wait until Flush (or Text) puts them into the box at once, or until events run
    // (a script's RefreshDisplay): appending them one by one costs far more than the script
    // that writes them.
    void AddLine(const std::string& line);
    void Flush();
    void Clear();
    bool Empty() const;
    QString Text();
    QPlainTextEdit& Box() { return *box_; }

  private:
    QPlainTextEdit* box_;
    QStringList pending_;
    QTimer* flush_;
};

}  // namespace quodex::gui
