#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "vbscript/vb_value.h"

namespace quodex::gui {

// Hands VBScript an automation object: its properties and invokable methods by name without
// regard to case, as the member tables publish them. An indexed property is an invokable whose
// put takes the value last (Session("A") = 5 calls Session("A", 5)). Objects a member returns
// are bridged in turn, one bridge per object, so Is compares them as the script expects.
// A member that raised an automation error (raise answers its text) fails with 440 and that
// description.
class VbObjectBridge : public vb::VbObject {
  public:
    // Bridges for the objects of one run, and the run's raised error.
    struct Run {
        QHash<QObject*, std::weak_ptr<VbObjectBridge>> bridges;
        std::function<std::optional<std::string>()> takeRaised;
    };

    VbObjectBridge(QObject* object, Run& run);

    // The bridge of object for this run (Nothing for null).
    static vb::Value Wrap(QObject* object, Run& run);

    std::string ClassName() const override;
    int FindMember(std::string_view name) const override;
    vb::Value Invoke(int id, vb::InvokeKind kind, std::span<vb::Value> args) override;
    const void* ClassKey() const override;

    QObject* Target() const { return object_; }

    static QVariant ToVariant(const vb::Value& value);
    static vb::Value FromVariant(const QVariant& variant, Run& run);

  private:
    struct ClassMembers;
    // The members of a class, made once per class and kept.
    static const ClassMembers& MembersOf(const QMetaObject* meta);

    QPointer<QObject> object_;
    const QMetaObject* meta_;
    const ClassMembers& members_;  // looked up once, not on every call
    Run& run_;
};

}  // namespace quodex::gui
