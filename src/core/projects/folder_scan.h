#pragma once

#include <string>

#include "common/result.h"

namespace quodex {

class THWProjectItem;
class UserInteraction;

// Adds the content of folder to target: each file with its full path, each subfolder as a
// folder item (its last name) scanned in turn, in the order the file system lists them. Hidden
// entries are left out and links to folders are not followed, so a link loop cannot run away.
// Shows progress with Cancel; a cancelled scan keeps what it added. Fails with the model's
// message when an addition is refused.
Status ScanFolderInto(THWProjectItem& target, const std::string& folder, UserInteraction& ui);

// The last name of a folder path ("/a/b/" and "/a/b" give "b").
std::string LastNameOf(std::string folder);

}  // namespace quodex
