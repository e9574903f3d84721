#pragma once

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QString>

class QJSEngine;
struct QMetaObject;

namespace quodex::gui {

// Hands a script a plain JavaScript object in place of each automation object: its methods
// and properties live on a prototype made once per class, each method forwarding to the
// object's own, looked up on its first call and kept. Qt's engine makes a new function object
// every time a script reads a method of a QObject, which made a loop of f.Line(i) spend most
// of its time allocating. Only the class's own members are published, with their exact names;
// members that return an object return it wrapped in turn.
class JsObjectWrapper : public QObject {
    Q_OBJECT
  public:
    explicit JsObjectWrapper(QJSEngine& engine);

    // The script's object for object (null stays null).
    QJSValue Wrap(QObject* object);

    // The prototype of object's class; the scripts' wrap function calls it.
    Q_INVOKABLE QJSValue Prototype(QObject* object);

    // The source of the function that makes the prototype of meta's class, given the wrap
    // function for object results.
    static QString PrototypeSource(const QMetaObject& meta);

  private:
    QJSEngine& engine_;
    QJSValue wrap_;
    QHash<const QMetaObject*, QJSValue> prototypes_;
};

}  // namespace quodex::gui
