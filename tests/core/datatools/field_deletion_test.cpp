#include "datatools/field_deletion.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/clock.h"
#include "app/progress_throttle.h"
#include "datatools/split_fields.h"
#include "scripted_interaction.h"
#include "temp_dir.h"

namespace quodex {
namespace {

using testing::ReadFile;
using testing::ScriptedInteraction;
using testing::TempDir;
using testing::WriteFile;

// Every reading of the time is three seconds after the one before, so every progress update
// is shown and a scripted Cancel lands on a known line.
class SteppingClock : public Clock {
  public:
    TimePoint Now() const override {
        now_ += std::chrono::seconds(3);
        return now_;
    }

  private:
    mutable TimePoint now_{};
};

struct DeletionRun {
    Result<FieldDeletionOutcome> result;
    std::string output;
};

class FieldDeletionTest : public ::testing::Test {
  protected:
    DeletionRun Delete(const std::string& input, FieldDelimiter delimiter, int fieldIndex,
                       int expected, const Clock& clock = DefaultClock(), LineRule rule = {}) {
        WriteFile(dir_ / "in.dat", input);
        FieldDeletionRequest request;
        request.rule = rule;
        request.inputPath = dir_ / "in.dat";
        request.outputPath = dir_ / "out.txt";
        request.delimiter = delimiter;
        request.fieldIndex = fieldIndex;
        request.expectedFields = expected;
        ProgressThrottle progress(ui_, clock);
        auto result = DeleteField(request, ui_, progress);
        std::string output =
            testing::FileExists(request.outputPath) ? ReadFile(request.outputPath) : "<none>";
        return {std::move(result), std::move(output)};
    }

    TempDir dir_;
    ScriptedInteraction ui_;
};

struct Case {
    const char* name;
    const char* input;
    FieldDelimiter delimiter;
    int fieldIndex;
    int expected;
    const char* output;
    std::vector<std::string> messages;
};

TEST_F(FieldDeletionTest, WritesRecordsWithoutTheField) {
    const Case cases[] = {
        {"the delimiter follows the last field too",
         "a,b,c\r\n",
         ',',
         1,
         0,
         "a,c,\r\n",
         {"1 Records processed successfully"}},
        {"every line is a record when nothing is expected",
         "a,b\r\nc,d\r\n",
         ',',
         0,
         0,
         "b,\r\nd,\r\n",
         {"2 Records processed successfully"}},
        {"a short line is joined with the next without a separator",
         "a,b\r\nc,d\r\ne,f,g\r\n",
         ',',
         1,
         3,
         "a,d,\r\ne,g,\r\n",
         {"3 Records processed successfully"}},
        {"joining goes on until the count is reached",
         "a\r\nb\r\n,c,d\r\n",
         ',',
         2,
         3,
         "ab,c,\r\n",
         {"3 Records processed successfully"}},
        {"a line without the delimiter is one field",
         "abc\r\n",
         ',',
         0,
         0,
         "\r\n",
         {"1 Records processed successfully"}},
        {"empty fields and a trailing delimiter are fields",
         ",,x,\r\n",
         ',',
         2,
         0,
         ",,,\r\n",
         {"1 Records processed successfully"}},
        {"a last line without a line end is a record",
         "1;2\r\n3;4",
         ';',
         1,
         0,
         "1;\r\n3;\r\n",
         {"2 Records processed successfully"}},
        {"LF-only line ends are characters, a lone CR is dropped",
         "a,b\nc,d\r\ne\r,f\r\n",
         ',',
         0,
         0,
         "b\nc,d,\r\nf,\r\n",
         {"2 Records processed successfully"}},
        {"a lone LF can be the delimiter",
         "a\nb\r\nc\r\n",
         '\n',
         0,
         0,
         "b\n\r\n\r\n",
         {"2 Records processed successfully"}},
        {"a record still short at the end of the file is written as it is",
         "a,b,c\r\nd,e",
         ',',
         0,
         3,
         "b,c,\r\ne,\r\n",
         {"2 Records processed successfully"}},
        {"an empty file writes an empty output",
         "",
         ',',
         0,
         0,
         "",
         {"0 Records processed successfully"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_.messages.clear();
        DeletionRun run = Delete(c.input, c.delimiter, c.fieldIndex, c.expected);
        ASSERT_TRUE(run.result.ok()) << run.result.error();
        EXPECT_EQ(run.output, c.output);
        EXPECT_EQ(ui_.Texts(), c.messages);
        EXPECT_EQ(ui_.messages.back().type, MessageType::Plain);
        EXPECT_EQ(ui_.messages.back().buttons, MessageButtons::Ok);
    }
}

TEST_F(FieldDeletionTest, ARecordLackingTheFieldStopsThePassAndKeepsWhatWasWritten) {
    const Case cases[] = {
        {"field beyond the record",
         "a,b,c\r\nd,e,f\r\ng,h\r\ni,j,k\r\n",
         ',',
         2,
         0,
         "a,b,\r\nd,e,\r\n",
         {"Error Deleting Field from record, Line:3", "3 Records processed successfully"}},
        {"an empty line has no fields",
         "a\r\n\r\nb\r\n",
         ',',
         0,
         0,
         "\r\n",
         {"Error Deleting Field from record, Line:2", "2 Records processed successfully"}},
        {"field number 0 in the dialog",
         "a,b\r\n",
         ',',
         -1,
         0,
         "",
         {"Error Deleting Field from record, Line:1", "1 Records processed successfully"}},
        {"the line count includes joined lines",
         "a\r\nb\r\nc,d\r\ne\r\n",
         ',',
         1,
         2,
         "abc,\r\n",
         {"Error Deleting Field from record, Line:4", "4 Records processed successfully"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_.messages.clear();
        DeletionRun run = Delete(c.input, c.delimiter, c.fieldIndex, c.expected);
        ASSERT_TRUE(run.result.ok()) << run.result.error();
        EXPECT_TRUE(run.result.value().fieldMissing);
        EXPECT_EQ(run.output, c.output);
        EXPECT_EQ(ui_.Texts(), c.messages);
        EXPECT_EQ(ui_.messages.front().type, MessageType::Error);
    }
}

TEST_F(FieldDeletionTest, ProgressCountsFirstThenReportsEveryLine) {
    SteppingClock clock;
    DeletionRun run = Delete("a,b\r\nc,d\r\n", ',', 0, 0, clock);
    ASSERT_TRUE(run.result.ok());
    EXPECT_EQ(ui_.progressTitles, std::vector<std::string>{"Processing Field Delete"});
    ASSERT_EQ(ui_.progress.size(), 3u);
    EXPECT_EQ(ui_.progress[0].status, "Calculating number of records to process.");
    EXPECT_EQ(ui_.progress[0].maximum, 100);
    EXPECT_EQ(ui_.progress[1].status, "Processing record 1 of 2.");
    EXPECT_EQ(ui_.progress[2].status, "Processing record 2 of 2.");
    EXPECT_EQ(ui_.progress[2].position, 2);
    EXPECT_EQ(ui_.progress[2].maximum, 2);
    EXPECT_FALSE(ui_.progressOpen);
}

TEST_F(FieldDeletionTest, CancelStopsThePassAndStillShowsTheSummary) {
    SteppingClock clock;
    // The first shown update is the counting one; Cancel is clicked during the second, that of
    // the first line, and the update of the second line answers that the run was cancelled.
    ui_.CancelAtProgress(2);
    DeletionRun run = Delete("a,b\r\nc,d\r\ne,f\r\n", ',', 1, 0, clock);
    ASSERT_TRUE(run.result.ok());
    EXPECT_TRUE(run.result.value().cancelled);
    EXPECT_EQ(run.result.value().lines, LinesCount(2));
    EXPECT_EQ(run.output, "a,\r\n");
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"2 Records processed successfully"});
    EXPECT_FALSE(ui_.progressOpen);
}

TEST_F(FieldDeletionTest, CancelWhileJoiningDropsTheUnfinishedRecord) {
    SteppingClock clock;
    ui_.CancelAtProgress(2);
    DeletionRun run = Delete("a\r\nb,c\r\n", ',', 0, 2, clock);
    ASSERT_TRUE(run.result.ok());
    EXPECT_TRUE(run.result.value().cancelled);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"2 Records processed successfully"});
}

TEST_F(FieldDeletionTest, LongRecordsCrossingReadBuffersAreKeptWhole) {
    // Records far longer than one read, so joins and splits happen across buffer refills.
    std::string field(300000, 'x');
    std::string input;
    std::string expected;
    for (int i = 0; i < 20; ++i) {
        input += field + "," + std::to_string(i) + "\r\n" + "," + field + "\r\n";
        expected += field + "," + field + ",\r\n";
    }
    DeletionRun run = Delete(input, ',', 1, 3);
    ASSERT_TRUE(run.result.ok());
    EXPECT_EQ(run.output, expected);
    EXPECT_EQ(run.result.value().lines, LinesCount(40));
}

// Without joining, lines stream through: the cut must be the same wherever the read buffers
// end, before, inside or after the field, and a line lacking the field leaves nothing behind.
TEST_F(FieldDeletionTest, LongLinesOfAPlainPassAreCutTheSameAcrossReadBuffers) {
    const std::string big(300000, 'x');
    struct LongCase {
        const char* what;
        std::string line;
        int fieldIndex;
        std::string written;  // for each line
    };
    const std::vector<LongCase> cases = {
        {"long fields before the removed one", big + "," + big + ",r," + big, 2,
         big + "," + big + "," + big + ","},
        {"a long removed field", "a," + big + ",b", 1, "a,b,"},
        {"a long last field removed", "a," + big, 1, "a,"},
        {"long fields after the removed one", "r," + big + "," + big, 0, big + "," + big + ","},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.what);
        ui_.messages.clear();
        std::string input;
        std::string expected;
        for (int i = 0; i < 8; ++i) {
            input += c.line + "\r\n";
            expected += c.written + "\r\n";
        }
        DeletionRun run = Delete(input, ',', c.fieldIndex, 0);
        ASSERT_TRUE(run.result.ok()) << run.result.error();
        EXPECT_EQ(run.output, expected);
        EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"8 Records processed successfully"});
    }

    ui_.messages.clear();
    DeletionRun lacking = Delete("a,b,c\r\n" + big + "," + big + "\r\nc,d,e\r\n", ',', 2, 0);
    ASSERT_TRUE(lacking.result.ok());
    EXPECT_EQ(lacking.output, "a,b,\r\n");
    EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{"Error Deleting Field from record, Line:2",
                                                     "2 Records processed successfully"}));
}

// "§" of a UTF-8 file is the two bytes C2 A7: the cut takes both, never leaving half of it in
// a field, also where a read of the file ends between its two bytes.
TEST_F(FieldDeletionTest, AUtf8DelimiterIsCutWholeWhereverReadsEnd) {
    const FieldDelimiter section = FieldDelimiter::FromText("§", true).value();
    struct Utf8Case {
        const char* what;
        std::string input;
        int fieldIndex;
        int expected;
        std::string output;
    };
    // "©" (C2 A9) begins with the same byte as "§" and is no delimiter.
    const std::vector<Utf8Case> cases = {
        {"a middle field", "a§©§c\r\n", 1, 0, "a§c§\r\n"},
        {"the first field", "a§b\r\n", 0, 0, "b§\r\n"},
        {"the last field", "a§b\r\n", 1, 0, "a§\r\n"},
        {"a joined record", "a§b\r\n§c\r\n", 1, 3, "a§c§\r\n"},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui_.messages.clear();
        DeletionRun run = Delete(c.input, section, c.fieldIndex, c.expected);
        ASSERT_TRUE(run.result.ok()) << run.result.error();
        EXPECT_EQ(run.output, c.output);
    }
    // Around the end of the first read, the delimiter's bytes fall on either side of it.
    const std::size_t read = std::size_t{512} << 10;
    for (std::size_t before = read - 3; before <= read + 1; ++before) {
        for (int fieldIndex : {0, 1}) {
            SCOPED_TRACE(std::to_string(before) + " bytes before it, field " +
                         std::to_string(fieldIndex));
            const std::string first(before, 'x');
            DeletionRun run = Delete(first + "§y§z\r\n", section, fieldIndex, 0);
            ASSERT_TRUE(run.result.ok()) << run.result.error();
            EXPECT_TRUE(run.output == (fieldIndex == 0 ? "y§z§\r\n" : first + "§z§\r\n"));
        }
    }
}

TEST_F(FieldDeletionTest, ProgressShowsEveryFewThousandLinesAndCancelStopsAtTheNextLine) {
    SteppingClock clock;
    std::string input;
    for (int i = 0; i < 10000; ++i)
        input += "a,b\r\n";
    DeletionRun run = Delete(input, ',', 1, 0, clock);
    ASSERT_TRUE(run.result.ok());
    std::vector<long long> positions;
    for (const auto& shown : ui_.progress)
        positions.push_back(shown.position);
    EXPECT_EQ(positions, (std::vector<long long>{0, 1, 4096, 8192, 10000}));
    EXPECT_EQ(ui_.progress.back().status, "Processing record 10000 of 10000.");

    // Cancel clicked during the update of line 4096: that line is still written, the next not.
    ui_.progress.clear();
    ui_.CancelAtProgress(3);
    DeletionRun cancelled = Delete(input, ',', 1, 0, clock);
    ASSERT_TRUE(cancelled.result.ok());
    EXPECT_TRUE(cancelled.result.value().cancelled);
    EXPECT_EQ(cancelled.result.value().lines, LinesCount(4097));
    std::string written;
    for (int i = 0; i < 4096; ++i)
        written += "a,\r\n";
    EXPECT_EQ(cancelled.output, written);
}

// The lines of bytes as the line model reads them: a line ends at CR LF, at LF under the LF
// rule and at a lone CR with crOnly; a lone LF under the CR LF rule is a character of its line;
// a lone CR without crOnly is dropped.
std::vector<std::string> ModelLines(const std::string& bytes, LineRule rule) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const bool crLf = c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if (crLf || (c == '\n' && rule.ends == LineEnds::Lf) || (c == '\r' && rule.crOnly)) {
            lines.push_back(line);
            line.clear();
            open = false;
            i += crLf ? 1 : 0;
            continue;
        }
        open = true;
        if (c != '\r')
            line += c;
    }
    if (open)
        lines.push_back(line);
    return lines;
}

// Mostly ordinary lines, which go through in bulk, with now and then one that is not: a lone CR
// or LF, another line end the rule takes, a line lacking the field, a line longer than a read.
// Each file spans a few reads, so lines also cross their ends.
TEST_F(FieldDeletionTest, RandomLinesAreCutAsTheLineModelReadsThem) {
    const FieldDelimiter section = FieldDelimiter::FromText("§", true).value();
    const FieldDelimiter euro = FieldDelimiter::FromText("€", true).value();
    std::mt19937 random(20240601);
    const auto chance = [&](unsigned oneIn) { return random() % oneIn == 0; };
    // Every line end and delimiter in every combination.
    for (int c = 0; c < 12; ++c) {
        const LineRule rule{c % 2 ? LineEnds::Lf : LineEnds::CrLf, c % 4 >= 2};
        const FieldDelimiter delimiter = c % 3 == 0   ? FieldDelimiter(',')
                                         : c % 3 == 1 ? section
                                                      : euro;
        const std::string d(delimiter.Bytes());
        const std::string lineEnd(LineEndBytes(rule.ends));
        // Other bytes that end a line under the rule, and a CR or LF that ends none.
        const std::string otherEnd = rule.crOnly                 ? "\r"
                                     : rule.ends == LineEnds::Lf ? "\r\n"
                                                                 : lineEnd;
        const std::string notAnEnd = rule.ends == LineEnds::CrLf ? "\n" : rule.crOnly ? "" : "\r";
        const int fields = 1 + static_cast<int>(random() % 6);
        const int fieldIndex = static_cast<int>(random() % fields);
        std::string input;
        const std::size_t size = (std::size_t{520} << 10) + random() % (std::size_t{300} << 10);
        while (input.size() < size) {
            // A line lacking the field, perhaps empty, ends the pass.
            const int count =
                chance(20000) ? static_cast<int>(random() % (fieldIndex + 1)) : fields;
            for (int f = 0; f < count; ++f) {
                if (f > 0)
                    input += d;
                // A record of one field is never empty by chance.
                const std::size_t length = chance(100000) ? 100000 : random() % 13 + (fields == 1);
                input.append(length, static_cast<char>('a' + random() % 26));
                if (chance(3000))
                    input += chance(2) ? notAnEnd : d.substr(0, 1);
            }
            input += chance(500) ? otherEnd : lineEnd;
        }
        if (chance(2))
            input.pop_back();

        std::string expected;
        std::vector<std::string> messages;
        long long lines = 0;
        for (const std::string& line : ModelLines(input, rule)) {
            ++lines;
            const std::vector<std::string> cut = SplitFields(line, delimiter);
            if (static_cast<std::size_t>(fieldIndex) >= cut.size()) {
                messages.push_back("Error Deleting Field from record, Line:" +
                                   std::to_string(lines));
                break;
            }
            for (std::size_t f = 0; f < cut.size(); ++f) {
                if (f != static_cast<std::size_t>(fieldIndex))
                    expected += cut[f] + d;
            }
            expected += LineEndBytes(rule.ends);
        }
        messages.push_back(std::to_string(lines) + " Records processed successfully");

        SCOPED_TRACE("case " + std::to_string(c));
        ui_.messages.clear();
        DeletionRun run = Delete(input, delimiter, fieldIndex, 0, DefaultClock(), rule);
        ASSERT_TRUE(run.result.ok()) << run.result.error();
        EXPECT_TRUE(run.output == expected);  // not printed: it is most of a megabyte
        EXPECT_EQ(ui_.Texts(), messages);
    }
}

TEST_F(FieldDeletionTest, FileFailuresAreValuesAndShowNoSummary) {
    FieldDeletionRequest request;
    request.inputPath = dir_ / "missing.dat";
    request.outputPath = dir_ / "out.txt";
    ProgressThrottle progress(ui_);
    auto missing = DeleteField(request, ui_, progress);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("missing.dat"), std::string::npos);

    WriteFile(dir_ / "in.dat", "a,b\r\n");
    request.inputPath = dir_ / "in.dat";
    request.outputPath = dir_ / "no-such-folder/out.txt";
    auto unwritable = DeleteField(request, ui_, progress);
    ASSERT_FALSE(unwritable.ok());
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_FALSE(ui_.progressOpen);
}

TEST_F(FieldDeletionTest, TheOpenQuestionIsAConfirmation) {
    ui_.QueueAnswer(Answer::No);
    EXPECT_FALSE(AskToOpenFieldOutput(ui_));
    EXPECT_TRUE(AskToOpenFieldOutput(ui_));
    ASSERT_EQ(ui_.messages.size(), 2u);
    EXPECT_EQ(ui_.messages[0].text, "Would you like to open the output file?");
    EXPECT_EQ(ui_.messages[0].type, MessageType::Confirmation);
    EXPECT_EQ(ui_.messages[0].buttons, MessageButtons::YesNo);
}

}  // namespace
}  // namespace quodex
