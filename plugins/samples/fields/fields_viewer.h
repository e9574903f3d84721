#pragma once

#include <quodex/plugin_interfaces.h>
#include <QListWidget>

// The fields of the caret line, one row each: the line is cut at tabs when it has any, else at
// commas. Refreshed when a document opens, changes or becomes current.
class FieldsViewer : public QListWidget, public IQXViewer, public IQXEvents {
    Q_OBJECT
    Q_INTERFACES(IQXViewer IQXEvents)
  public:
    explicit FieldsViewer(QWidget* parent) : QListWidget(parent) { setObjectName("fieldsViewer"); }

    QWidget* Widget() override { return this; }
    void Init(QObject* qxedit) override;

    void OnOpen(QObject* qxfile) override { Refresh(qxfile); }
    void OnSave(QObject*) override {}
    void OnChange(QObject* qxfile) override { Refresh(qxfile); }
    void OnClose(QObject*) override {}
    void OnTabChange(QObject* qxfile) override { Refresh(qxfile); }

  private:
    void Refresh(QObject* qxfile);

    QObject* qxedit_ = nullptr;
};

class FieldsFactory : public QObject, public IQXPluginFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IQXPluginFactory_iid)
    Q_INTERFACES(IQXPluginFactory)
  public:
    QObject* Create(const QString& object, QWidget* parent) override;
};
