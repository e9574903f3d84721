#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

class QWidget;

namespace quodex::gui {

// The open and save dialogs, an interface so that tests answer them from a script.
class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // The chosen files in the dialog's order; empty when cancelled.
    virtual std::vector<std::string> OpenFiles(const std::string& folder) = 0;
    virtual std::optional<std::string> SaveFile(const std::string& folder,
                                                const std::string& name) = 0;
    // Filters appended after the two built-in ones ("Name (*.x)" each).
    void AppendFilter(const std::string& filter) { extraFilters_.push_back(filter); }

  protected:
    std::vector<std::string> extraFilters_;
};

// The real dialogs: "Open File" and "Save File", default extension txt, starting with the
// filters "All Files (*.*)" and "Text Files (*.txt, *.dat, *.csv)".
class QtFileDialogs : public FileDialogs {
  public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    std::vector<std::string> OpenFiles(const std::string& folder) override;
    std::optional<std::string> SaveFile(const std::string& folder,
                                        const std::string& name) override;

  private:
    QString Filters() const;
    QWidget* parent_;
};

}  // namespace quodex::gui
