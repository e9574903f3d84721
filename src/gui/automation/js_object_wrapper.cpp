/*
 * Generates JavaScript source from a class's Qt meta-object, evaluates it once per class, and
 * makes each script object an empty object over the resulting prototype, with the real object in
 * its $o property. Wrap calls the script function made in the constructor, which calls back into
 * Prototype for the class of the object it gets. Prototype in turn passes that same function to
 * the generated source, so object results come out wrapped without passing through Wrap. The
 * function and the cached prototypes are values of the one engine given at construction.
 */
#include "automation/js_object_wrapper.h"

#include <QJSEngine>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <map>
#include <set>

namespace quodex::gui {

namespace {

// True for a pointer to QObject or to any class derived from it, such as TQuodexFile*.
bool IsObject(QMetaType type) {
    return type.flags().testFlag(QMetaType::PointerToQObject);
}

// "a0, a1" for count 2.
QString Arguments(int count) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QString("a%1").arg(i));
    return names.join(", ");
}

// Qt lists a method with default arguments once per argument count, so the entries are gathered
// here under one name: LineText(index, value = QVariant()) gives the arities 2 and 1.
struct MethodForms {
    std::set<int, std::greater<>> arities;  // longest first
    bool returnsObject = false;
};

// Calls the longest form whose last argument the script gave; a call with fewer arguments than
// the shortest form reaches the engine's own "insufficient arguments" error.
QString MethodSource(const QString& name, const MethodForms& forms) {
    const int longest = *forms.arities.begin();
    const int shortest = *forms.arities.rbegin();
    const auto call = [&](int count) {
        const QString result = QString("m(%1)").arg(Arguments(count));
        return forms.returnsObject ? QString("wrap(%1)").arg(result) : result;
    };
    QString forward;
    for (int arity : forms.arities) {
        if (arity > 0)
            forward +=
                QString("if (a%1 !== undefined) return %2; ").arg(arity - 1).arg(call(arity));
    }
    // Reached when no form's last argument was given. For arities 2 and 1 the body reads: a1
    // given, call m(a0, a1); a0 given, call m(a0); otherwise m(), one argument short on purpose.
    // With a form of no arguments, m() is a proper call.
    forward += QString("return %1;").arg(call(shortest > 0 ? shortest - 1 : 0));
    // A getter hands out one forwarding function per object, made on first use, so the
    // method may also be kept in a variable and called alone.
    return QString(
               "Object.defineProperty(p, '%1', { get: function () { var f = this.$%1; "
               "if (f === undefined) { var m = this.$o.%1; f = function (%2) { %3 }; "
               "Object.defineProperty(this, '$%1', { value: f }); } return f; }, "
               "enumerable: true });\n")
        .arg(name, Arguments(longest), forward);
}

// The value is read from the real object each time, never cached. A read-only property gets a
// setter that throws, because an accessor without one ignores assignments silently outside strict
// mode.
QString PropertySource(const QMetaProperty& property) {
    const QString name = QString::fromLatin1(property.name());
    const QString read = IsObject(property.metaType()) ? QString("wrap(this.$o.%1)").arg(name)
                                                       : QString("this.$o.%1").arg(name);
    const QString write =
        property.isWritable()
            ? QString("this.$o.%1 = v;").arg(name)
            : QString("throw new TypeError('Cannot assign to read-only property \"%1\"');")
                  .arg(name);
    return QString(
               "Object.defineProperty(p, '%1', { get: function () { return %2; }, "
               "set: function (v) { %3 }, enumerable: true });\n")
        .arg(name, read, write);
}

}  // namespace

JsObjectWrapper::JsObjectWrapper(QJSEngine& engine) : engine_(engine) {
    // Must come before newQObject below: an object with no parent and no ownership set would go to
    // the garbage collector, which could delete it under its C++ owner.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    const QJSValue makeWrap = engine_.evaluate(
        "(function (prototypeOf) {"
        "  return function (o) {"
        "    if (o === null || o === undefined) return o;"
        "    var w = Object.create(prototypeOf(o));"
        "    Object.defineProperty(w, '$o', { value: o });"
        "    return w;"
        "  };"
        "})");
    // The prototype lookup is read once here, not on every wrap.
    wrap_ = makeWrap.call({engine_.newQObject(this).property("Prototype")});
}

QJSValue JsObjectWrapper::Wrap(QObject* object) {
    if (!object)
        return QJSValue(QJSValue::NullValue);
    return wrap_.call({engine_.newQObject(object)});
}

// Objects of one class share a meta-object and so one prototype. object is not null here, as the
// wrap function returns null and undefined before asking.
QJSValue JsObjectWrapper::Prototype(QObject* object) {
    const QMetaObject* meta = object->metaObject();
    auto found = prototypes_.find(meta);
    if (found != prototypes_.end())
        return *found;
    const QJSValue maker = engine_.evaluate(PrototypeSource(*meta));
    const QJSValue prototype = maker.call({wrap_});
    prototypes_.insert(meta, prototype);
    return prototype;
}

QString JsObjectWrapper::PrototypeSource(const QMetaObject& meta) {
    std::map<QString, MethodForms> methods;
    // Starting at the class's own offset leaves out what QObject brings, such as deleteLater; the
    // check below drops signals and slots.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() != QMetaMethod::Method || method.access() != QMetaMethod::Public)
            continue;
        MethodForms& forms = methods[QString::fromLatin1(method.name())];
        forms.arities.insert(method.parameterCount());
        forms.returnsObject = forms.returnsObject || IsObject(method.returnMetaType());
    }
    QString source = "(function (wrap) {\nvar p = {};\n";
    for (const auto& [name, forms] : methods)
        source += MethodSource(name, forms);
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        source += PropertySource(meta.property(i));
    QStringList names;
    for (const auto& entry : methods)
        names.append("'" + entry.first + "'");
    // defineProperty makes $methods non-enumerable, so a for-in over the prototype passes it by;
    // JsScriptEngine::AddObject reads it to tell methods from properties.
    source +=
        QString("Object.defineProperty(p, '$methods', { value: [%1] });\n").arg(names.join(", "));
    return source + "return p;\n})";
}

}  // namespace quodex::gui
