#pragma once

#include <string>
#include <string_view>

#include "common/result.h"

namespace quodex {

// Keeps a transform's output as the first free "new<N>.qtf" (N from 0) in folder, which ends
// with the separator; answers the file's path. The file is always a new one: an existing file
// or link of a name is passed over, never written through.
Result<std::string> KeepTransformOutput(const std::string& folder, std::string_view output);

}  // namespace quodex
