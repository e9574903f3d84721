#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lines/line_ends.h"

namespace quodex::cli {

// A command-line mistake: printed on standard error, exit status 2.
struct UsageError {
    std::string text;
};

// Settings a command takes from the configuration unless given on the command line.
struct EngineDefaults {
    std::int64_t linesPerBlock = 50000;
    int backBuffers = 10;
    bool crOnly = false;
    LineEndsChoice lineEnds = LineEndsChoice::Auto;
};

// Splits arguments into flags (with their values) and positional words.
class ArgumentList {
  public:
    explicit ArgumentList(std::vector<std::string> args) : args_(std::move(args)) {}

    // Removes --name and answers whether it was present.
    bool TakeFlag(const std::string& name);
    // Removes --name VALUE (or --name=VALUE) and answers VALUE.
    std::optional<std::string> TakeValue(const std::string& name);
    // What is left; an argument that still starts with "--" is an unknown option.
    std::vector<std::string> Rest() const;

  private:
    std::vector<std::string> args_;
};

// The --line-ends value (auto, crlf or lf), or the default; a UsageError for anything else.
LineEndsChoice TakeLineEnds(ArgumentList& args, const EngineDefaults& defaults);

// A whole number at least `minimum`, or a UsageError naming what it was for.
std::int64_t ParseCount(const std::string& text, const std::string& what, std::int64_t minimum);

}  // namespace quodex::cli
