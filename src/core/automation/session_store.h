#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "automation/script_value.h"

namespace quodex {

// The name/value store every editor object shares (Session in scripts): it lives as long as
// the window, so what one script run stores is seen by every later run, plug-in and toolbar
// button. Names compare without regard to ASCII case; new names go at the end; nothing is
// ever removed. Values are stored as copies.
class SessionStore {
  public:
    // The value stored under name; an empty value when there is none.
    ScriptValue Get(std::string_view name) const;
    // Replaces the value of that name, or appends the name with it.
    void Put(std::string_view name, ScriptValue value);
    std::size_t Count() const { return entries_.size(); }

  private:
    std::vector<std::pair<std::string, ScriptValue>> entries_;
};

}  // namespace quodex
