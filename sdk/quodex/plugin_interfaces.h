#pragma once

// The interfaces a Quodex plug-in implements. A plug-in is a Qt plug-in library (built with
// the same Qt 6 as the editor) whose root object implements IQXPluginFactory; its package
// folder under the program folder's "plugins" declares it in "plugins.xml".
//
// The editor object (qxedit) and the file objects (qxfile) a plug-in receives are the ones
// scripts use: call their members through Qt's meta-object system, so a plug-in never links
// against the editor:
//
//     const int line = qxedit->property("CaretY").toInt();
//     QString text;
//     QMetaObject::invokeMethod(qxfile, "Line", Q_RETURN_ARG(QString, text),
//                               Q_ARG(double, line - 1));
//     qxedit->setProperty("SelectedText", text.toUpper());
//
// Member names, arguments and meanings are those of the automation objects Quodex and
// QuodexFile. Objects a member hands out (CurrentFile, Files) belong to the caller, who
// deletes them; the qxedit and qxfile objects given to a plug-in belong to the editor. A
// qxfile lives for the call it is given to; keep the qxedit given to Init for later calls.
//
// Every call reaches the plug-in on the editor's user-interface thread, and the editor waits
// for it: OnChange comes after each edit, so it must be quick.

#include <QObject>
#include <QString>
#include <QtPlugin>

class QWidget;

// A visual component: the widget shown in the viewer pane beside the editor (type "viewer") or
// in a tool window that stays on top (type "tool").
class IQXViewer {
  public:
    virtual ~IQXViewer() = default;
    // The component's widget; the editor puts it in its window and owns it from then on.
    virtual QWidget* Widget() = 0;
    // Called once, right after the component was put in its window.
    virtual void Init(QObject* qxedit) = 0;
};

// A command: an object created for each click on its menu entry and deleted after it.
class IQXAction {
  public:
    virtual ~IQXAction() = default;
    virtual void Init(QObject* qxedit) = 0;
    // menuname: the entry's menu text.
    virtual void OnClick(const QString& menuname) = 0;
};

// Document events, for visual components whose entry says <events>true</events>; delivered
// once the component's window was opened. qxfile is the current document (for OnClose the one
// current after the close, or the closed one when it was the only one).
class IQXEvents {
  public:
    virtual ~IQXEvents() = default;
    virtual void OnOpen(QObject* qxfile) = 0;
    virtual void OnSave(QObject* qxfile) = 0;
    virtual void OnChange(QObject* qxfile) = 0;
    virtual void OnClose(QObject* qxfile) = 0;
    virtual void OnTabChange(QObject* qxfile) = 0;
};

// The library's root object: makes the component or action object that an entry's <object>
// names. A library may serve several entries.
class IQXPluginFactory {
  public:
    virtual ~IQXPluginFactory() = default;
    // A new object for object, or nullptr when the library has none of that name. For a
    // visual component the object implements IQXViewer (and IQXEvents when it wants events),
    // for an action IQXAction. parent is the window a visual component goes in, nullptr for an
    // action.
    virtual QObject* Create(const QString& object, QWidget* parent) = 0;
};

#define IQXViewer_iid "org.quodex.IQXViewer/1.0"
#define IQXAction_iid "org.quodex.IQXAction/1.0"
#define IQXEvents_iid "org.quodex.IQXEvents/1.0"
#define IQXPluginFactory_iid "org.quodex.IQXPluginFactory/1.0"

Q_DECLARE_INTERFACE(IQXViewer, IQXViewer_iid)
Q_DECLARE_INTERFACE(IQXAction, IQXAction_iid)
Q_DECLARE_INTERFACE(IQXEvents, IQXEvents_iid)
Q_DECLARE_INTERFACE(IQXPluginFactory, IQXPluginFactory_iid)
