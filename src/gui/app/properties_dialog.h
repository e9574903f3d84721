#pragma once

#include <QDialog>

namespace quodex::gui {

// The file's path, size, dates and permissions, read-only.
class PropertiesDialog : public QDialog {
    Q_OBJECT
  public:
    PropertiesDialog(const QString& fileName, QWidget* parent = nullptr);
};

}  // namespace quodex::gui
