#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "vbscript/vb_tree.h"
#include "vbscript/vb_value.h"

namespace quodex::vb {

struct GlobalInfo {
    std::string name;
    bool isConst = false;
    bool fixedArray = false;
};

// What the loaded code shares: its globals, procedures and published objects. Names are
// looked up here (lower case) only while code is loaded; running code uses the indexes.
struct Symbols {
    std::vector<Value> values;
    std::vector<GlobalInfo> info;
    std::unordered_map<std::string, int> globalByName;
    std::vector<const Procedure*> procedures;
    std::unordered_map<std::string, int> procedureByName;
    std::vector<std::shared_ptr<VbObject>> memberSources;  // published with their members global

    // The global of that name, made Empty when new.
    int Global(const std::string& name);
};

// Registers program's globals and procedures (a procedure replaces one of the same name) and
// binds every name in it: a procedure's own names first, then globals, procedures, Err,
// built-ins, vb constants, CreateObject, the published objects' members; any other name is an
// implicit variable (global at the top level, local in a procedure), or under Option Explicit
// Undefined. The top level is bound before the procedures, so its implicit globals are seen.
void Resolve(Program& program, Symbols& symbols);

}  // namespace quodex::vb
