#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

class QWidget;

namespace quodex::gui {

// What a command's own dialog shows in place of the general "Open File" and "Save File" ones:
// its title, its filters ("Name (*.x)" each, in order) and the extension a bare name gets.
struct FileDialogKind {
    QString title;
    QStringList filters;
    QString extension;
};

// The open and save dialogs, an interface so that tests answer them from a script.
class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // One file chosen in a command's own dialog; by default the general dialogs answer.
    virtual std::optional<std::string> OpenFileOf(const FileDialogKind&,
                                                  const std::string& folder) {
        std::vector<std::string> files = OpenFiles(folder);
        return files.empty() ? std::nullopt : std::optional<std::string>(files.front());
    }
    virtual std::optional<std::string> SaveFileOf(const FileDialogKind&,
                                                  const std::string& folder) {
        return SaveFile(folder, std::string());
    }
    // A folder chosen in a folder browser titled title; nothing when cancelled.
    virtual std::optional<std::string> ChooseFolder(const QString& title,
                                                    const std::string& folder) {
        (void)title;
        (void)folder;
        return std::nullopt;
    }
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
    std::optional<std::string> OpenFileOf(const FileDialogKind& kind,
                                          const std::string& folder) override;
    std::optional<std::string> SaveFileOf(const FileDialogKind& kind,
                                          const std::string& folder) override;
    std::optional<std::string> ChooseFolder(const QString& title,
                                            const std::string& folder) override;

  private:
    QString Filters() const;
    QWidget* parent_;
};

}  // namespace quodex::gui
