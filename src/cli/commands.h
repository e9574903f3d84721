#pragma once

#include "cli_options.h"

namespace quodex::cli {

// Each answers the process exit status; command-line mistakes throw UsageError.
int RunCount(ArgumentList& args, const EngineDefaults& defaults);
int RunLines(ArgumentList& args, const EngineDefaults& defaults);
int RunSession(ArgumentList& args, const EngineDefaults& defaults);
int RunDeleteField(ArgumentList& args, const EngineDefaults& defaults);
int RunFindInFiles(ArgumentList& args, const EngineDefaults& defaults);
int RunFtp(ArgumentList& args, const EngineDefaults& defaults);
// Hands the arguments after "script" to quodex-script beside this program; answers only when
// that cannot be started.
int RunScript(int argc, char** argv);

}  // namespace quodex::cli
