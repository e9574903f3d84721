#pragma once

#include "cli_options.h"

namespace quodex::cli {

// Each answers the process exit status; command-line mistakes throw UsageError.
int RunCount(ArgumentList& args, const EngineDefaults& defaults);
int RunLines(ArgumentList& args, const EngineDefaults& defaults);
int RunSession(ArgumentList& args, const EngineDefaults& defaults);
int RunDeleteField(ArgumentList& args, const EngineDefaults& defaults);
int RunFindInFiles(ArgumentList& args, const EngineDefaults& defaults);

}  // namespace quodex::cli
