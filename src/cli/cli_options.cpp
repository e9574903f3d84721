/*
 * Takes a command line apart by removal: each Take call erases what it recognises, and Rest treats
 * a remaining "--" word as a mistake. A command therefore takes its options first and calls Rest
 * last. Mistakes are thrown as UsageError.
 */
#include "cli_options.h"

#include "common/decimal.h"

namespace quodex::cli {

bool ArgumentList::TakeFlag(const std::string& name) {
    // Only the first occurrence is removed; a repeated "--" flag stays behind for Rest to reject.
    for (auto it = args_.begin(); it != args_.end(); ++it) {
        if (*it == name) {
            args_.erase(it);
            return true;
        }
    }
    return false;
}

std::optional<std::string> ArgumentList::TakeValue(const std::string& name) {
    for (auto it = args_.begin(); it != args_.end(); ++it) {
        if (*it == name) {
            // The next argument is taken as the value even when it starts with "--".
            if (it + 1 == args_.end())
                throw UsageError{name + " needs a value"};
            std::string value = *(it + 1);
            args_.erase(it, it + 2);
            return value;
        }
        // The "=" is part of the comparison, so "--fields=3" is not taken for "--field".
        // "--field=" gives an empty value.
        if (it->rfind(name + "=", 0) == 0) {
            std::string value = it->substr(name.size() + 1);
            args_.erase(it);
            return value;
        }
    }
    return std::nullopt;
}

std::vector<std::string> ArgumentList::Rest() const {
    for (const std::string& a : args_) {
        // A bare "--" and words with a single dash pass as positional.
        if (a.size() > 2 && a.rfind("--", 0) == 0)
            throw UsageError{"unknown option " + a};
    }
    return args_;
}

std::int64_t ParseCount(const std::string& text, const std::string& what, std::int64_t minimum) {
    std::optional<std::int64_t> value = ParseDecimal(text);
    if (!value)
        throw UsageError{"malformed number '" + text + "' for " + what};
    if (*value < minimum) {
        throw UsageError{what + " must be at least " + std::to_string(minimum) + ", not " + text};
    }
    return *value;
}

LineEndsChoice TakeLineEnds(ArgumentList& args, const EngineDefaults& defaults) {
    std::optional<std::string> value = args.TakeValue("--line-ends");
    if (!value)
        return defaults.lineEnds;
    std::optional<LineEndsChoice> choice = ParseLineEndsChoice(*value);
    if (!choice)
        throw UsageError{"--line-ends takes auto, crlf or lf, not " + *value};
    return *choice;
}

}  // namespace quodex::cli
