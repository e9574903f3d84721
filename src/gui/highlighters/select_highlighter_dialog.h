#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

namespace quodex::gui {

// "Select Highlighter": the highlighters by list name, one to choose.
class SelectHighlighterDialog : public QDialog {
    Q_OBJECT
  public:
    SelectHighlighterDialog(const std::vector<std::string>& names, QWidget* parent = nullptr);

    QListWidget& List() { return *list_; }
    // The chosen entry; empty when none is selected.
    std::string Selected() const;

  private:
    QListWidget* list_;
};

}  // namespace quodex::gui
