/*
 * A log widget that is viewer and event listener in one: the factory creates it, and each event
 * handler passes its own label with the file object to Add, which writes the row.
 */
#pragma once

#include <quodex/plugin_interfaces.h>
#include <QListWidget>

// One row per document event: its kind and the file it is about ("Open: /data/a.csv").
class EventLog : public QListWidget, public IQXViewer, public IQXEvents {
    Q_OBJECT
    Q_INTERFACES(IQXViewer IQXEvents)
  public:
    explicit EventLog(QWidget* parent) : QListWidget(parent) { setObjectName("eventLog"); }

    QWidget* Widget() override { return this; }
    // Nothing is kept from the editor object, because what a row shows comes from the file object
    // of its event.
    void Init(QObject*) override {}

    void OnOpen(QObject* qxfile) override { Add("Open", qxfile); }
    void OnSave(QObject* qxfile) override { Add("Save", qxfile); }
    void OnChange(QObject* qxfile) override { Add("Change", qxfile); }
    void OnClose(QObject* qxfile) override { Add("Close", qxfile); }
    void OnTabChange(QObject* qxfile) override { Add("Tab Change", qxfile); }

  private:
    void Add(const QString& kind, QObject* qxfile);
};

class EventLogFactory : public QObject, public IQXPluginFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IQXPluginFactory_iid)
    Q_INTERFACES(IQXPluginFactory)
  public:
    QObject* Create(const QString& object, QWidget* parent) override;
};
