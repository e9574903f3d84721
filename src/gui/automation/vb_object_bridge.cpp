/*
 * Lets VBScript reach a QObject through Qt's meta-object system. The script side asks FindMember
 * for an id and passes it to Invoke, which reads or writes a property or picks a method by
 * argument count. ToVariant turns the arguments into Qt values and FromVariant turns the answer
 * back, wrapping returned objects in bridges of their own. The member table is shared by all
 * objects of a class, while the bridge map and the raised error belong to one Run, which has to
 * outlive its bridges.
 */
#include "automation/vb_object_bridge.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <vector>

#include "vbscript/vb_convert.h"

namespace quodex::gui {
namespace {

// VBScript's own runtime error numbers, so a script that tests Err.Number meets the values it
// knows.
constexpr std::int32_t kAutomationError = 440;
constexpr std::int32_t kNoSuchMember = 438;
constexpr std::int32_t kWrongArguments = 450;
constexpr std::int32_t kTypeMismatch = 13;
constexpr std::int32_t kObjectRequired = 424;

// Marked as not returning, so the code after a failed check can rely on the condition checked.
[[noreturn]] void Fail(std::int32_t number) {
    vb::Throw(number);
}

}  // namespace

// The members of one class: each name (lower case) with its property and its methods.
struct VbObjectBridge::ClassMembers {
    struct Member {
        // Index into the class's meta-object; -1 when the name has no property.
        int property = -1;
        std::vector<int> methods;  // every overload, by parameter count
    };
    // The position in this list is the id FindMember hands out and Invoke takes, so entries are
    // only ever appended.
    std::vector<Member> members;
    QHash<QByteArray, int> byName;
};

// The hash holds pointers to tables that are never deleted, so the reference a bridge keeps stays
// valid when the hash grows.
const VbObjectBridge::ClassMembers& VbObjectBridge::MembersOf(const QMetaObject* meta) {
    static QHash<const QMetaObject*, ClassMembers*> classes;
    if (ClassMembers* known = classes.value(meta))
        return *known;
    auto* made = new ClassMembers;
    // Finds or makes the entry for a name. Names that differ only in case share one entry. The
    // reference holds only until the next new name, which may move the vector, so it is used at
    // once.
    auto slot = [made](const QByteArray& name) -> ClassMembers::Member& {
        const QByteArray key = name.toLower();
        auto it = made->byName.find(key);
        if (it == made->byName.end()) {
            it = made->byName.insert(key, static_cast<int>(made->members.size()));
            made->members.emplace_back();
        }
        return made->members[static_cast<std::size_t>(*it)];
    };
    // Only the class's own members, as the member tables publish them (not QObject's).
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        slot(meta->property(i).name()).property = i;
    // Signals and slots have other method types and stay hidden from scripts. Qt lists a method
    // with default arguments once for each shorter form too, so a call that leaves out trailing
    // arguments finds an entry with its count.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Method && method.access() == QMetaMethod::Public)
            slot(method.name()).methods.push_back(i);
    }
    classes.insert(meta, made);
    return *made;
}

VbObjectBridge::VbObjectBridge(QObject* object, Run& run)
    : object_(object),
      meta_(object->metaObject()),
      members_(MembersOf(object->metaObject())),
      run_(run) {}

// The map holds weak pointers, so it keeps no bridge alive. While the script still holds one, the
// same bridge is returned and Is sees one object; once it is gone, a new one takes over the entry.
vb::Value VbObjectBridge::Wrap(QObject* object, Run& run) {
    if (!object)
        return vb::Value::Nothing();
    if (std::shared_ptr<VbObjectBridge> known = run.bridges.value(object).lock())
        return vb::Value(std::static_pointer_cast<vb::VbObject>(known));
    auto bridge = std::make_shared<VbObjectBridge>(object, run);
    run.bridges.insert(object, bridge);
    return vb::Value(std::static_pointer_cast<vb::VbObject>(bridge));
}

std::string VbObjectBridge::ClassName() const {
    // The classes are TQuodexor and TQuodexFile; scripts know them as the type library names.
    const std::string name = meta_->className();
    // Drops the namespace and then one leading T: "quodex::gui::TQuodexor" becomes "TQuodexor" and
    // then "Quodexor".
    const std::size_t colon = name.rfind(':');
    std::string plain = colon == std::string::npos ? name : name.substr(colon + 1);
    if (!plain.empty() && plain.front() == 'T')
        plain.erase(0, 1);
    return plain;
}

int VbObjectBridge::FindMember(std::string_view name) const {
    return members_.byName.value(
        QByteArray(name.data(), static_cast<qsizetype>(name.size())).toLower(), -1);
}

// Objects with the same key share one member table, so an id found on one of them fits the others.
const void* VbObjectBridge::ClassKey() const {
    return meta_;
}

QVariant VbObjectBridge::ToVariant(const vb::Value& value) {
    const vb::Value::Data& data = value.data();
    // Empty is no value at all (a member's optional argument left out); Null is a value.
    if (value.IsEmpty())
        return QVariant();
    if (value.IsNull())
        return QVariant::fromValue(nullptr);
    if (const bool* b = std::get_if<bool>(&data))
        return QVariant(*b);
    if (const std::string* s = value.String())
        return QVariant(QString::fromUtf8(s->data(), static_cast<qsizetype>(s->size())));
    if (const vb::Value::Object* object = value.ObjectRef()) {
        // An object that is not one of these bridges has no QObject behind it and is passed on as
        // a null pointer.
        auto* bridge = dynamic_cast<VbObjectBridge*>(object->get());
        return QVariant::fromValue<QObject*>(bridge ? bridge->Target() : nullptr);
    }
    if (const vb::Value::Array* array = value.ArrayRef()) {
        QVariantList list;
        for (const vb::Value& item : (*array)->items)
            list.append(ToVariant(item));
        return list;
    }
    // A date goes over as its plain number. What is left after this test goes through ToLong and
    // becomes an int.
    if (std::holds_alternative<double>(data) || std::holds_alternative<vb::VbDate>(data))
        return QVariant(vb::ToDouble(value));
    return QVariant(static_cast<int>(vb::ToLong(value)));
}

vb::Value VbObjectBridge::FromVariant(const QVariant& variant, Run& run) {
    // A null object pointer becomes Nothing, so the script can test it with Is Nothing; other null
    // or invalid values become Empty.
    if (!variant.isValid() || variant.isNull())
        return variant.typeId() == QMetaType::QObjectStar ? vb::Value::Nothing() : vb::Value();
    switch (variant.typeId()) {
        case QMetaType::Bool:
            return vb::Value(variant.toBool());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            const qlonglong n = variant.toLongLong();
            // VBScript's Long has 32 bits: 2147483647 still fits, while 2147483648 is handed over
            // as a Double.
            if (n >= INT32_MIN && n <= INT32_MAX)
                return vb::Value(static_cast<std::int32_t>(n));
            return vb::Value(static_cast<double>(n));
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return vb::Value(variant.toDouble());
        case QMetaType::QObjectStar:
            return Wrap(variant.value<QObject*>(), run);
        case QMetaType::QVariantList: {
            auto array = std::make_shared<vb::VbArray>();
            const QVariantList list = variant.toList();
            // VBScript counts from 0 and keeps the highest index: three items give 2, an empty
            // list gives -1.
            array->upper = {static_cast<std::int64_t>(list.size()) - 1};
            for (const QVariant& item : list)
                array->items.push_back(FromVariant(item, run));
            return vb::Value(array);
        }
        default:
            break;
    }
    // A pointer to a class derived from QObject has a type id of its own, so it misses the
    // QObjectStar case and is caught here.
    if (variant.canConvert<QObject*>())
        return Wrap(variant.value<QObject*>(), run);
    return vb::Value(variant.toString().toStdString());
}

// Tries the property first and then the methods. The object is held by a QPointer, so one deleted
// during the run fails with 424 here and is not touched.
vb::Value VbObjectBridge::Invoke(int id, vb::InvokeKind kind, std::span<vb::Value> args) {
    QObject* object = object_.data();
    if (!object)
        Fail(kObjectRequired);
    if (id < 0 || static_cast<std::size_t>(id) >= members_.members.size())
        Fail(kNoSuchMember);
    const ClassMembers::Member& member = members_.members[static_cast<std::size_t>(id)];
    // Run after each access to the object: an error the member raised becomes a VBScript error
    // with its text, in place of a result.
    auto raised = [this] {
        if (run_.takeRaised)
            if (std::optional<std::string> text = run_.takeRaised())
                throw vb::VbError{kAutomationError, *text, "Quodex"};
    };

    // A plain read has no argument and a plain put just the value. Other counts go on to the
    // methods: Session("A") = 5 arrives with two arguments.
    if (member.property >= 0 && args.size() == (kind == vb::InvokeKind::Put ? 1u : 0u)) {
        const QMetaProperty property = meta_->property(member.property);
        if (kind == vb::InvokeKind::Put) {
            if (!property.isWritable())
                Fail(kWrongArguments);
            QVariant value = ToVariant(args[0]);
            if (!value.convert(property.metaType()))
                Fail(kTypeMismatch);
            property.write(object, value);
            raised();
            return vb::Value();
        }
        const QVariant value = property.read(object);
        raised();
        return FromVariant(value, run_);
    }

    // A method, or an indexed property as an invokable whose put takes the value last.
    const QMetaMethod* chosen = nullptr;
    QMetaMethod method;
    // The first entry with the right count is taken; parameter types are not compared, so
    // overloads have to differ in count.
    for (int index : member.methods) {
        method = meta_->method(index);
        if (method.parameterCount() == static_cast<int>(args.size())) {
            chosen = &method;
            break;
        }
    }
    // A name with no methods at all gives 438; one whose methods take other counts gives 450.
    if (!chosen)
        Fail(member.methods.empty() ? kNoSuchMember : kWrongArguments);
    std::vector<QVariant> values;
    values.reserve(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        QVariant value = ToVariant(args[i]);
        const QMetaType type = method.parameterMetaType(static_cast<int>(i));
        if (type.id() != QMetaType::QVariant) {
            // An Empty argument becomes the type's default, such as 0 for an int. A QVariant
            // parameter skips this and receives the invalid QVariant itself.
            if (!value.isValid())
                value = QVariant(type);
            else if (!value.convert(type))
                Fail(kTypeMismatch);
        }
        values.push_back(std::move(value));
    }
    // Qt's invoke takes at most ten arguments, and unused entries stay empty. The filled ones
    // point into values, which must not change until the call is over.
    QGenericArgument generic[10];
    for (std::size_t i = 0; i < values.size() && i < 10; ++i) {
        const bool isVariant =
            method.parameterMetaType(static_cast<int>(i)).id() == QMetaType::QVariant;
        generic[i] = isVariant ? QGenericArgument("QVariant", &values[i])
                               : QGenericArgument(values[i].typeName(), values[i].constData());
    }
    QVariant result;
    const QMetaType returnType = method.returnMetaType();
    bool invoked = false;
    if (returnType.id() == QMetaType::Void) {
        invoked = method.invoke(object, Qt::DirectConnection, generic[0], generic[1], generic[2],
                                generic[3], generic[4], generic[5], generic[6], generic[7],
                                generic[8], generic[9]);
    } else {
        // The result is first built as the return type, so that data() points to storage the
        // method can write its answer to.
        if (returnType.id() != QMetaType::QVariant)
            result = QVariant(returnType);
        void* data =
            returnType.id() == QMetaType::QVariant ? static_cast<void*>(&result) : result.data();
        invoked = method.invoke(object, Qt::DirectConnection,
                                QGenericReturnArgument(returnType.name(), data), generic[0],
                                generic[1], generic[2], generic[3], generic[4], generic[5],
                                generic[6], generic[7], generic[8], generic[9]);
    }
    // Comes before the test of invoked, so the member's own error text wins over a bare 450.
    raised();
    if (!invoked)
        Fail(kWrongArguments);
    if (kind == vb::InvokeKind::Put)
        return vb::Value();
    return FromVariant(result, run_);
}

}  // namespace quodex::gui
