/*
 * Turns each document event into a row at the end of the list and scrolls there, so the newest
 * stays in view.
 */
#include "event_log.h"

void EventLog::Add(const QString& kind, QObject* qxfile) {
    QString name = qxfile->property("Filename").toString();
    if (name.isEmpty())
        name = "(new document)";
    addItem(kind + ": " + name);
    scrollToBottom();
}

QObject* EventLogFactory::Create(const QString& object, QWidget* parent) {
    if (object == "QuodexSamples.EventLog")
        return new EventLog(parent);
    return nullptr;
}
