// quodex-cli delete-field.

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>

#include "app/clock.h"
#include "app/program_folder.h"
#include "app/progress_throttle.h"
#include "commands.h"
#include "console_interaction.h"
#include "datatools/field_deletion.h"

namespace quodex::cli {

namespace {

// The wall clock at the kernel's tick resolution: ample for a window redrawn every two seconds,
// and several times cheaper to read than the exact clock, which the pass reads once per line.
class CoarseClock final : public Clock {
  public:
    TimePoint Now() const override {
        timespec ts{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &ts);
        return TimePoint(std::chrono::duration_cast<TimePoint::duration>(
            std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec)));
    }
};

// No record has more fields than an int counts, so a larger number means the same as INT_MAX.
int AsInt(std::int64_t value) {
    return static_cast<int>(std::min<std::int64_t>(value, INT_MAX));
}

}  // namespace

int RunDeleteField(ArgumentList& args, const EngineDefaults& defaults) {
    static const char* kUsageLine =
        "usage: quodex-cli delete-field FILE --delimiter C --field N [--fields COUNT] "
        "[--output PATH] [--line-ends auto|crlf|lf]";
    const LineEndsChoice lineEnds = TakeLineEnds(args, defaults);
    std::optional<std::string> delimiter = args.TakeValue("--delimiter");
    std::optional<std::string> field = args.TakeValue("--field");
    std::optional<std::string> fields = args.TakeValue("--fields");
    std::optional<std::string> output = args.TakeValue("--output");
    std::vector<std::string> rest = args.Rest();
    if (rest.size() != 1 || !delimiter || !field)
        throw UsageError{kUsageLine};
    // One character: a single byte, or one UTF-8 character given with all its bytes.
    const std::optional<FieldDelimiter> oneCharacter = FieldDelimiter::FromText(*delimiter, true);
    if (!oneCharacter)
        throw UsageError{"the delimiter must be one character"};
    struct stat st {};
    if (::stat(rest[0].c_str(), &st) != 0)
        throw UsageError{"no such file: " + rest[0]};
    if (S_ISDIR(st.st_mode))
        throw UsageError{"not a file: " + rest[0]};

    FieldDeletionRequest request;
    request.inputPath = rest[0];
    request.delimiter = *oneCharacter;
    // Counted from 1 as in the dialog; 0 is accepted and lacking from every record, as there.
    request.fieldIndex = AsInt(ParseCount(*field, "the field number", 0)) - 1;
    request.expectedFields = fields ? AsInt(ParseCount(*fields, "the number of fields", 0)) : 0;
    request.outputPath = output ? *output : ProgramFolder() + kDefaultFieldOutputName;
    request.rule = LineRule{ChooseFileLineEnds(lineEnds, request.inputPath), defaults.crOnly};

    static char outBuffer[1 << 16];
    std::setvbuf(stdout, outBuffer, _IOLBF, sizeof outBuffer);
    StatusLineConsole ui(stdout, false);
    CoarseClock clock;
    ProgressThrottle progress(ui, clock);
    auto result = DeleteField(request, ui, progress);
    if (!result) {
        std::fprintf(stderr, "quodex-cli: %s\n", result.error().c_str());
        return 1;
    }
    return result.value().fieldMissing ? 1 : 0;
}

}  // namespace quodex::cli
