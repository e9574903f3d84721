#include "fields_viewer.h"

#include <QMetaObject>

namespace {

QStringList Fields(const QString& line) {
    if (line.isEmpty())
        return {};
    return line.split(line.contains('\t') ? '\t' : ',');
}

}  // namespace

void FieldsViewer::Init(QObject* qxedit) {
    qxedit_ = qxedit;
    // The document current now; objects the editor hands out are ours to delete.
    QObject* current = qxedit_->property("CurrentFile").value<QObject*>();
    Refresh(current);
    delete current;
}

void FieldsViewer::Refresh(QObject* qxfile) {
    clear();
    if (!qxedit_ || !qxfile)
        return;
    // CaretY counts the lines of the block shown from 1; Line counts them from 0.
    const int caretLine = qxedit_->property("CaretY").toInt();
    QString line;
    QMetaObject::invokeMethod(qxfile, "Line", Q_RETURN_ARG(QString, line),
                              Q_ARG(double, caretLine - 1));
    addItems(Fields(line));
}

QObject* FieldsFactory::Create(const QString& object, QWidget* parent) {
    if (object == "QuodexSamples.FieldsViewer")
        return new FieldsViewer(parent);
    return nullptr;
}
