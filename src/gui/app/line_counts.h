#pragma once

#include <QObject>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/document_record.h"
#include "engine/line_types.h"

namespace quodex {
class BackgroundLineCount;
}  // namespace quodex

namespace quodex::gui {

// The counts of the lines of the documents opened in blocks, each on a thread of its own: one
// starts when a document is shown with its file open for reading, is polled while it runs,
// hands the line starts it learnt to the document when it ends (so Goto Line anywhere is a
// seek), and goes when the document closes, its file is opened anew, or the window ends.
class LineCounts : public QObject {
    Q_OBJECT
  public:
    explicit LineCounts(QObject* parent = nullptr);
    ~LineCounts() override;

    // Starts a count of doc's file unless one of the file as it is open now runs or ran.
    void Watch(const std::shared_ptr<TQXFile>& doc);
    void Forget(const TQXFile* doc);
    // "Line X of Y (P%)" for file line `line` of doc, from its count; empty without one.
    std::string PositionText(const TQXFile& doc, LineCount line) const;
    // The total of doc's file once counted.
    std::optional<LineCount> Total(const TQXFile& doc) const;

  signals:
    // A count moved on or ended.
    void progressed();

  private:
    void Poll();
    void StartWaiting();

    struct Entry {
        std::weak_ptr<TQXFile> doc;
        TQXFile::InputSource input;
        std::unique_ptr<BackgroundLineCount> count;  // null until started
        std::unique_ptr<Checkpoints> known;          // where a count of a grown file goes on
        bool learnt = false;
    };
    std::map<const TQXFile*, Entry> entries_;
    QTimer poll_;
    QTimer start_;
};

}  // namespace quodex::gui
