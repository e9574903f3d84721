/*
 * Finds entries by walking the list from the front, with the same case-blind comparison for
 * reading and writing.
 */
#include "automation/session_store.h"

#include "app/ascii_case.h"

namespace quodex {

ScriptValue SessionStore::Get(std::string_view name) const {
    for (const auto& [key, value] : entries_) {
        if (EqualsIgnoreCase(key, name))
            return value;
    }
    return {};
}

void SessionStore::Put(std::string_view name, ScriptValue value) {
    for (auto& [key, stored] : entries_) {
        if (EqualsIgnoreCase(key, name)) {
            // Only the value changes; the name keeps the spelling it was first stored with.
            stored = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::string(name), std::move(value));
}

}  // namespace quodex
