#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "automation/file_object_model.h"

namespace quodex::gui {

class Documents;
class ScriptEngine;

// QuodexFile in scripts: one open document. Properties are the plain gets and puts, invokables
// the methods and the indexed properties (JavaScript cannot assign to a call, so an indexed put
// takes the value as its last argument: f.LineText(3, "x")). Reads of the document the editor
// shows take the editor's text first, so a script sees what the user sees.
class TQuodexFile : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Filename READ Filename)
    Q_PROPERTY(bool IsSaved READ IsSaved)
    Q_PROPERTY(bool IsNewFile READ IsNewFile)
    Q_PROPERTY(bool IsChanged READ IsChanged)
    Q_PROPERTY(bool IsSmall READ IsSmall)
    Q_PROPERTY(bool EndOfFile READ EndOfFile)
    Q_PROPERTY(double StartLine READ StartLine)
    Q_PROPERTY(double TotalLine READ TotalLine)
    Q_PROPERTY(bool IsRemoteFileOpen READ IsRemoteFileOpen)
    Q_PROPERTY(bool IsTempOpen READ IsTempOpen)
    Q_PROPERTY(QString TempFilename READ TempFilename)
    Q_PROPERTY(bool EditMode READ EditMode)
    Q_PROPERTY(double LineCount READ LineCount)
    Q_PROPERTY(QString Text READ Text WRITE SetText)

  public:
    TQuodexFile(std::shared_ptr<TQXFile> document, Documents& documents, ScriptEngine& engine);

    QString Filename() const;
    bool IsSaved() const { return model_.IsSaved(); }
    bool IsNewFile() const { return model_.IsNewFile(); }
    bool IsChanged() const;
    bool IsSmall() const { return model_.IsSmall(); }
    bool EndOfFile() const { return model_.EndOfFile(); }
    double StartLine() const { return model_.StartLine(); }
    double TotalLine() const { return model_.TotalLine(); }
    bool IsRemoteFileOpen() const { return model_.IsRemoteFileOpen(); }
    bool IsTempOpen() const { return model_.IsTempOpen(); }
    QString TempFilename() const;
    bool EditMode() const { return model_.EditMode(); }
    double LineCount() const;
    QString Text() const;
    void SetText(const QString& text);

    Q_INVOKABLE bool Next();
    Q_INVOKABLE bool Last();
    Q_INVOKABLE QString Line(double index) const;
    // Kept for scripts written against them; they change nothing.
    Q_INVOKABLE void AddLine(const QString&) {}
    Q_INVOKABLE void DeleteLine(double) {}
    Q_INVOKABLE QString LineText(double index, const QVariant& value = QVariant()) const;

  private:
    // The editor's text goes to the record first when this is the document shown.
    void Sync() const;
    bool IsCurrent() const;

    FileObjectModel model_;
    Documents& documents_;
    ScriptEngine& engine_;
};

}  // namespace quodex::gui
