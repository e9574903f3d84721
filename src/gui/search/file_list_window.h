#pragma once

#include <QTreeWidget>
#include <functional>
#include <string>

namespace quodex {
struct FileSearchResult;
}

namespace quodex::gui {

// "File List": the places find in files found, one row each with the file's name, its folder
// (with a trailing separator), the line number and the line's text. Lives for the whole session.
class TdFileList : public QTreeWidget {
    Q_OBJECT
  public:
    enum Column { kName, kPath, kLine, kText };
    // Opens Path+Name and goes to the line when a row is double-clicked.
    using Opener = std::function<void(const std::string& file, long long line)>;

    TdFileList(QWidget* parent, Opener opener);

    void AddResult(const FileSearchResult& result, bool singleByte);
    // Name, Path and Line as wide as their widest entry; Text takes the rest. The user may
    // still drag the column borders.
    void FitColumns();
    // "&Copy": the selected row's name; "Copy &All": every row's four columns.
    QString CopyText() const;
    QString CopyAllText() const;

  private:
    void OpenRow(QTreeWidgetItem* item);

    Opener opener_;
};

}  // namespace quodex::gui
