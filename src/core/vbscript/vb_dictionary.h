#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vbscript/vb_value.h"

namespace quodex::vb {

// Scripting.Dictionary: items by key, in the order they were added. Keys are values: numbers
// compare by value whatever their type (1 and 1.0 are one key), text and numbers never match
// (1 and "1" are two keys), objects by identity; with text compare mode, text keys match
// without regard to case.
class VbDictionary : public VbObject {
  public:
    enum Member {
        kAdd,
        kItem,
        kExists,
        kRemove,
        kRemoveAll,
        kKeys,
        kItems,
        kCount,
        kCompareMode,
        kKey
    };

    std::string ClassName() const override { return "Dictionary"; }
    int FindMember(std::string_view name) const override;
    Value Invoke(int id, InvokeKind kind, std::span<Value> args) override;
    const void* ClassKey() const override;

    // 457 when the key is there already.
    void Add(const Value& key, Value item);
    bool Exists(const Value& key) const;
    // The item of key; a missing key is added with Empty, as reading Item does in VBScript.
    // The reference holds until the dictionary next changes.
    Value& Item(const Value& key);
    // 32811 when the key is not there.
    void Remove(const Value& key);
    void RemoveAll();
    // Renames a key; 32811 when from is not there, 457 when to is.
    void RenameKey(const Value& from, const Value& to);
    std::int32_t Count() const { return static_cast<std::int32_t>(live_); }
    Value Keys() const;
    Value Items() const;
    // 0 binary, 1 (or more) text; settable only while empty (else 5).
    std::int32_t CompareMode() const { return compareMode_; }
    void SetCompareMode(std::int32_t mode);

  private:
    enum class KeyKind : std::uint8_t { Empty, Null, Number, Date, Text, Object };
    // A key as lookups compare it: text folded in text mode, numbers as doubles (-0 as 0).
    struct Probe {
        KeyKind kind = KeyKind::Empty;
        double number = 0;
        std::string_view text;
        const void* object = nullptr;
        std::uint64_t hash = 0;
    };
    struct Entry {
        Value key;
        Value item;
        std::uint64_t hash = 0;
        bool live = true;
    };
    // Where a key is in slots_, or where it would go.
    struct Slot {
        std::size_t position;
        bool found;
    };

    Probe MakeProbe(const Value& key) const;
    bool Matches(const Entry& entry, const Probe& probe) const;
    Slot FindSlot(const Probe& probe) const;
    void Insert(const Value& key, const Probe& probe, Value item);
    // Whether one more slot would fill the table past half; then MakeRoom rebuilds it.
    bool NeedsRoom() const;
    void MakeRoom();
    void Rebuild(std::size_t capacity);

    // Entries in insertion order; removed ones stay as holes until the next rebuild.
    std::vector<Entry> entries_;
    // Open addressing over entries_: 0 is free, kRemoved a deleted slot, else index + 1.
    std::vector<std::uint32_t> slots_;
    std::size_t live_ = 0;
    std::size_t removedSlots_ = 0;
    std::int32_t compareMode_ = 0;
    mutable std::string folding_;  // reused by lookups of text keys in text mode
};

}  // namespace quodex::vb
