/*
 * Keeps items by key in insertion order, with a hash table, slots_, of positions in entries_. A
 * lookup turns its key into a Probe, which settles what counts as equal; FindSlot then walks the
 * table and Matches confirms a hit. Scripts come in through FindMember, which gives a member's id,
 * and Invoke, which checks the arguments and calls the method. Code that changes entries_ must
 * keep slots_, live_ and removedSlots_ in step, and slot positions do not survive a rebuild.
 */
#include "vbscript/vb_dictionary.h"

#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#include "vbscript/vb_convert.h"

namespace quodex::vb {

namespace {

struct MemberName {
    std::string_view name;
    int id;
};

constexpr MemberName kMembers[] = {
    {"add", VbDictionary::kAdd},
    {"item", VbDictionary::kItem},
    {"exists", VbDictionary::kExists},
    {"remove", VbDictionary::kRemove},
    {"removeall", VbDictionary::kRemoveAll},
    {"keys", VbDictionary::kKeys},
    {"items", VbDictionary::kItems},
    {"count", VbDictionary::kCount},
    {"comparemode", VbDictionary::kCompareMode},
    {"key", VbDictionary::kKey},
};

// Folds only the first argument and only A to Z, so the second must be lower case already.
bool EqualsLower(std::string_view name, std::string_view lower) {
    if (name.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
        if (c != lower[i]) {
            return false;
        }
    }
    return true;
}

void ExpectArgs(std::span<Value> args, std::size_t count) {
    if (args.size() != count) {
        Throw(450);
    }
}

}  // namespace

int VbDictionary::FindMember(std::string_view name) const {
    for (const MemberName& member : kMembers) {
        if (EqualsLower(name, member.name)) {
            return member.id;
        }
    }
    return -1;
}

// The address serves as the key: it is the same for every dictionary, and no other object can
// share it.
const void* VbDictionary::ClassKey() const {
    static const char key = 0;
    return &key;
}

namespace {

// Marks a deleted slot. Insert limits the number of entries so that index + 1 never reaches this
// value.
constexpr std::uint32_t kRemoved = 0xFFFFFFFFu;

// Spreads the hash over all bits, because FindSlot uses only the low ones. Small whole numbers as
// doubles have nothing but zeros there and would otherwise pile up in one slot.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Equal keys need equal bits, so callers turn -0 into 0 first: the two compare equal but differ in
// the sign bit.
std::uint64_t DoubleBits(double d) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// Numbers of any type are one kind of key.
double KeyNumber(const Value& key) {
    double d = ToDouble(key);
    return d == 0 ? 0.0 : d;  // -0 and 0 are one key
}

}  // namespace

// The probe's text is a view of the key's own string or, in text mode, of folding_. It is good
// only while the key lives and until the next text key is folded, so finish with one probe before
// making another.
VbDictionary::Probe VbDictionary::MakeProbe(const Value& key) const {
    Probe probe;
    const Value::Data& data = key.data();
    switch (data.index()) {
        case 0:
            probe.kind = KeyKind::Empty;
            break;
        case 1:
            probe.kind = KeyKind::Null;
            break;
        case 7: {
            probe.kind = KeyKind::Date;
            double days = std::get<VbDate>(data).days;
            probe.number = days == 0 ? 0.0 : days;
            probe.hash = DoubleBits(probe.number);
            break;
        }
        case 8: {
            probe.kind = KeyKind::Text;
            const std::string& text = std::get<std::string>(data);
            if (compareMode_ == 0) {
                probe.text = text;
            } else if (IsAscii(text)) {
                folding_.assign(text);
                for (char& c : folding_) {
                    if (c >= 'A' && c <= 'Z') {
                        c = static_cast<char>(c + ('a' - 'A'));
                    }
                }
                probe.text = folding_;
            } else {
                folding_ = LowerText(text);
                probe.text = folding_;
            }
            probe.hash = std::hash<std::string_view>()(probe.text);
            break;
        }
        case 9:
            probe.kind = KeyKind::Object;
            probe.object = std::get<Value::Object>(data).get();
            probe.hash = reinterpret_cast<std::uintptr_t>(probe.object);
            break;
        case 10:
            Throw(13);
        default:
            probe.kind = KeyKind::Number;
            probe.number = KeyNumber(key);
            probe.hash = DoubleBits(probe.number);
            break;
    }
    // The kind goes into the hash, so the number 2 and the date with day number 2 start from
    // different values. They are separate keys, as Matches also checks.
    probe.hash = Mix(probe.hash ^ (static_cast<std::uint64_t>(probe.kind) << 56));
    return probe;
}

// Comparing hashes first rules out nearly all other keys cheaply, but equal hashes prove nothing,
// so the key itself is still compared.
bool VbDictionary::Matches(const Entry& entry, const Probe& probe) const {
    if (entry.hash != probe.hash) {
        return false;
    }
    const Value::Data& data = entry.key.data();
    switch (probe.kind) {
        case KeyKind::Empty:
            return data.index() == 0;
        case KeyKind::Null:
            return data.index() == 1;
        case KeyKind::Date:
            return data.index() == 7 && std::get<VbDate>(data).days == probe.number;
        case KeyKind::Text: {
            if (data.index() != 8) {
                return false;
            }
            const std::string& text = std::get<std::string>(data);
            if (compareMode_ == 0) {
                return text == probe.text;
            }
            // The hashes matched, so this is nearly always the key: folding it here costs
            // less than keeping a folded copy of every key.
            if (!IsAscii(text)) {
                return LowerText(text) == probe.text;
            }
            return text.size() == probe.text.size() && EqualsLower(text, probe.text);
        }
        case KeyKind::Object:
            return data.index() == 9 && std::get<Value::Object>(data).get() == probe.object;
        case KeyKind::Number:
            return (data.index() >= 2 && data.index() <= 6) && KeyNumber(entry.key) == probe.number;
    }
    return false;
}

// Linear probing: the mask works only because the table size is a power of two, and the loop ends
// only because NeedsRoom keeps free slots in the table.
VbDictionary::Slot VbDictionary::FindSlot(const Probe& probe) const {
    if (slots_.empty()) {
        return {0, false};
    }
    std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>(probe.hash) & mask;
    std::size_t firstRemoved = slots_.size();
    for (;;) {
        std::uint32_t slot = slots_[i];
        if (slot == 0) {
            return {firstRemoved < slots_.size() ? firstRemoved : i, false};
        }
        // The search goes on past a deleted slot, since the key may have been filed beyond it. The
        // first one seen is remembered as the place for a new key.
        if (slot == kRemoved) {
            if (firstRemoved == slots_.size()) {
                firstRemoved = i;
            }
        } else if (Matches(entries_[slot - 1], probe)) {
            return {i, true};
        }
        i = (i + 1) & mask;
    }
}

// Closes the holes in entries_ without changing the order, then files every entry again by its
// stored hash. The capacity must be a power of two larger than the number of live entries. No keys
// are compared, as they are known to differ.
void VbDictionary::Rebuild(std::size_t capacity) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].live) {
            if (out != i) {
                entries_[out] = std::move(entries_[i]);
            }
            ++out;
        }
    }
    entries_.resize(out);
    slots_.assign(capacity, 0);
    removedSlots_ = 0;
    std::size_t mask = capacity - 1;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        std::size_t i = static_cast<std::size_t>(entries_[k].hash) & mask;
        while (slots_[i] != 0) {
            i = (i + 1) & mask;
        }
        slots_[i] = static_cast<std::uint32_t>(k + 1);
    }
}

// Deleted slots count too, because they lengthen searches like live ones. With 16 slots and none
// deleted, the eighth entry still fits and the ninth does not; an empty table needs room at once.
bool VbDictionary::NeedsRoom() const {
    return (live_ + removedSlots_ + 1) * 2 > slots_.size();
}

void VbDictionary::MakeRoom() {
    // Rebuilt to a third full, so growing stays rare; removed slots go too.
    std::size_t capacity = 16;
    // With 8 live entries, 9 * 3 = 27 gives 32 slots. When deleted slots filled the table, the
    // size may stay the same.
    while (capacity < (live_ + 1) * 3) {
        capacity *= 2;
    }
    Rebuild(capacity);
}

// The caller must have found the key missing, since no duplicate is looked for here.
void VbDictionary::Insert(const Value& key, const Probe& probe, Value item) {
    if (entries_.size() >= kRemoved - 1) {
        Throw(7);
    }
    if (NeedsRoom()) {
        MakeRoom();
    }
    // Looked up only now, because MakeRoom may have moved every slot and shortened entries_.
    Slot slot = FindSlot(probe);
    if (slots_[slot.position] == kRemoved) {
        --removedSlots_;
    }
    slots_[slot.position] = static_cast<std::uint32_t>(entries_.size() + 1);
    // The key is stored as given, not folded, so Keys returns its original spelling.
    entries_.push_back(Entry{key, std::move(item), probe.hash, true});
    ++live_;
}

void VbDictionary::Add(const Value& key, Value item) {
    Probe probe = MakeProbe(key);
    if (FindSlot(probe).found) {
        Throw(457);
    }
    Insert(key, probe, std::move(item));
}

bool VbDictionary::Exists(const Value& key) const {
    return FindSlot(MakeProbe(key)).found;
}

Value& VbDictionary::Item(const Value& key) {
    Probe probe = MakeProbe(key);
    Slot slot = FindSlot(probe);
    if (slot.found) {
        return entries_[slots_[slot.position] - 1].item;
    }
    Insert(key, probe, Value());
    // Insert appends, so the new item is the last entry.
    return entries_.back().item;
}

void VbDictionary::Remove(const Value& key) {
    Slot slot = FindSlot(MakeProbe(key));
    if (!slot.found) {
        Throw(32811);
    }
    Entry& entry = entries_[slots_[slot.position] - 1];
    // Lets go of the key and item now, though the hole stays so that later indexes remain right.
    entry = Entry{};
    entry.live = false;
    slots_[slot.position] = kRemoved;
    ++removedSlots_;
    --live_;
    std::size_t holes = entries_.size() - live_;
    if (live_ == 0) {
        RemoveAll();
    } else if (holes > 32 && holes > live_) {
        Rebuild(slots_.size());
    }
}

void VbDictionary::RemoveAll() {
    entries_.clear();
    slots_.clear();
    live_ = 0;
    removedSlots_ = 0;
}

void VbDictionary::RenameKey(const Value& from, const Value& to) {
    Slot source = FindSlot(MakeProbe(from));
    if (!source.found) {
        Throw(32811);
    }
    Probe target = MakeProbe(to);
    // The old key is still filed at this point, so renaming a key to itself gives 457, as does
    // changing only its case in text mode.
    if (FindSlot(target).found) {
        Throw(457);
    }
    // Same place in the order, new key: free the old slot, then file the entry anew.
    std::uint32_t index = slots_[source.position];
    slots_[source.position] = kRemoved;
    ++removedSlots_;
    Entry& entry = entries_[index - 1];
    // The key and hash must be set before MakeRoom, which files entries by the stored hash.
    entry.key = to;
    entry.hash = target.hash;
    if (NeedsRoom()) {
        MakeRoom();  // files every entry anew, this one under its new key
        return;
    }
    // This may return the very slot freed above, hence the check for a deleted one.
    Slot slot = FindSlot(target);
    if (slots_[slot.position] == kRemoved) {
        --removedSlots_;
    }
    slots_[slot.position] = index;
}

Value VbDictionary::Keys() const {
    auto array = std::make_shared<VbArray>();
    array->items.reserve(live_);
    for (const Entry& entry : entries_) {
        if (entry.live) {
            array->items.push_back(entry.key);
        }
    }
    // The upper bound is the last index: 2 for three keys, -1 for none.
    array->upper.push_back(static_cast<std::int64_t>(array->items.size()) - 1);
    return Value(std::move(array));
}

// Walks the entries in the same order as Keys, so the two arrays match index by index.
Value VbDictionary::Items() const {
    auto array = std::make_shared<VbArray>();
    array->items.reserve(live_);
    for (const Entry& entry : entries_) {
        if (entry.live) {
            array->items.push_back(entry.item);
        }
    }
    array->upper.push_back(static_cast<std::int64_t>(array->items.size()) - 1);
    return Value(std::move(array));
}

void VbDictionary::SetCompareMode(std::int32_t mode) {
    // Stored hashes depend on the mode, so it cannot change while there are entries.
    if (mode < 0 || live_ != 0) {
        Throw(5);
    }
    compareMode_ = mode;
    RemoveAll();
}

Value VbDictionary::Invoke(int id, InvokeKind kind, std::span<Value> args) {
    // An id of -1 stands for the object used without a member name, so d("a") reads Item.
    if (id == -1) {
        // Item needs a key, so the dictionary has no value of its own.
        if (args.empty()) {
            Throw(438);
        }
        id = kItem;
    }
    switch (id) {
        case kAdd:
            ExpectArgs(args, 2);
            Add(args[0], std::move(args[1]));
            return Value();
        case kItem:
            // An assignment carries the key first and the new value last. The value is moved out
            // of args.
            if (kind == InvokeKind::Put) {
                ExpectArgs(args, 2);
                Item(args[0]) = std::move(args[1]);
                return Value();
            }
            ExpectArgs(args, 1);
            // Reading a missing key adds it, so this can change the count.
            return Item(args[0]);
        case kExists:
            ExpectArgs(args, 1);
            return Value(Exists(args[0]));
        case kRemove:
            ExpectArgs(args, 1);
            Remove(args[0]);
            return Value();
        case kRemoveAll:
            ExpectArgs(args, 0);
            RemoveAll();
            return Value();
        case kKeys:
            ExpectArgs(args, 0);
            return Keys();
        case kItems:
            ExpectArgs(args, 0);
            return Items();
        case kCount:
            ExpectArgs(args, 0);
            if (kind == InvokeKind::Put) {
                Throw(501);
            }
            return Value(Count());
        case kCompareMode:
            if (kind == InvokeKind::Put) {
                ExpectArgs(args, 1);
                SetCompareMode(ToLong(args[0]));
                return Value();
            }
            ExpectArgs(args, 0);
            return Value(CompareMode());
        case kKey:
            // Key can only be assigned, as in d.Key("old") = "new"; reading it is an error.
            if (kind != InvokeKind::Put) {
                Throw(438);
            }
            ExpectArgs(args, 2);
            RenameKey(args[0], args[1]);
            return Value();
        default:
            Throw(438);
    }
}

}  // namespace quodex::vb
