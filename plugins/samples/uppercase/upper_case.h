/*
 * An action in two steps: Init stores the editor object and OnClick works through it, so Init has
 * to come first.
 */
#pragma once

#include <quodex/plugin_interfaces.h>
#include <QObject>

// The selection in upper case, through the editor object's SelectedText.
class UpperCase : public QObject, public IQXAction {
    Q_OBJECT
    Q_INTERFACES(IQXAction)
  public:
    void Init(QObject* qxedit) override { qxedit_ = qxedit; }
    void OnClick(const QString& menuname) override;

  private:
    // Borrowed: the editor owns this object, so it is not deleted here.
    QObject* qxedit_ = nullptr;
};

class UpperCaseFactory : public QObject, public IQXPluginFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IQXPluginFactory_iid)
    Q_INTERFACES(IQXPluginFactory)
  public:
    QObject* Create(const QString& object, QWidget* parent) override;
};
