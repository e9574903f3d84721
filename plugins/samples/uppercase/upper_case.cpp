/*
 * Replaces the editor's selection by its upper-case form; with nothing selected the property is
 * not written, so the document stays untouched.
 */
#include "upper_case.h"

#include <QVariant>

void UpperCase::OnClick(const QString&) {
    const QString selected = qxedit_->property("SelectedText").toString();
    if (!selected.isEmpty())
        qxedit_->setProperty("SelectedText", selected.toUpper());
}

QObject* UpperCaseFactory::Create(const QString& object, QWidget*) {
    if (object == "QuodexSamples.UpperCase")
        return new UpperCase;
    return nullptr;
}
