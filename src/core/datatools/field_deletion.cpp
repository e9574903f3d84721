#include "datatools/field_deletion.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/file_error.h"
#include "common/file_replacer.h"
#include "datatools/split_fields.h"
#include "engine/line_reader.h"

namespace quodex {

namespace {

// Collects one reader line into the record being built. A lone LF is a character of the line
// in the document's line model, so it stays in the record; the line end itself is dropped,
// which is what joins a continuation line to its record without a separator.
struct RecordSink {
    std::string* record;
    void Content(const char* p, std::size_t n) { record->append(p, n); }
    void InnerLf() { record->push_back('\n'); }
    void LineEnd(const char*, std::size_t) {}
    void Flush() {}
};

// "Processing record <count> of <total>." kept in one string: the pass reports every line, so
// nothing may be allocated per line, and while the count keeps its number of digits only the
// digits are overwritten in place.
class ProcessingText {
  public:
    explicit ProcessingText(long long total) {
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof digits, total).ptr;
        suffix_.assign(" of ").append(digits, end).push_back('.');
        text_.reserve(64);
    }

    const std::string& For(long long count) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
        const std::size_t n = static_cast<std::size_t>(end - digits);
        if (n != digitCount_) {
            text_.assign(kPrefix).append(n, '0').append(suffix_);
            digitCount_ = n;
        }
        std::memcpy(text_.data() + kPrefixLength, digits, n);
        return text_;
    }

  private:
    static constexpr const char* kPrefix = "Processing record ";
    static constexpr std::size_t kPrefixLength = 18;
    std::string suffix_;
    std::string text_;
    std::size_t digitCount_ = 0;
};

// The fields of record that the pass needs: how many there are when that matters (joining), and
// where the one to remove and the one after it begin. Without joining only the delimiters up to
// the field after the removed one are looked for, which is the same cut as a full split.
class FieldLocator {
  public:
    FieldLocator(char delimiter, std::size_t expected, int fieldIndex)
        : delimiter_(delimiter), expected_(expected), fieldIndex_(fieldIndex) {}

    // The number of fields, capped at fieldIndex + 2 when nothing is joined.
    std::size_t Locate(std::string_view record) {
        if (expected_ > 0) {
            SplitFields(record, delimiter_, fields_);
            return fields_.size();
        }
        fields_.clear();
        if (record.empty() || fieldIndex_ < 0)
            return 0;
        const std::size_t wanted = static_cast<std::size_t>(fieldIndex_) + 2;
        const char* start = record.data();
        const char* const end = start + record.size();
        fields_.emplace_back(start, 0);
        while (fields_.size() < wanted) {
            const void* hit = std::memchr(start, delimiter_, static_cast<std::size_t>(end - start));
            if (!hit)
                break;
            start = static_cast<const char*>(hit) + 1;
            fields_.emplace_back(start, 0);
        }
        return fields_.size();
    }

    // Where field i begins; i below the count answered by Locate.
    const char* Start(std::size_t i) const { return fields_[i].data(); }

  private:
    const char delimiter_;
    const std::size_t expected_;
    const int fieldIndex_;
    std::vector<std::string_view> fields_;
};

// The processing pass over an opened reader into out; answers how it ended.
class ProcessingPass {
  public:
    ProcessingPass(const FieldDeletionRequest& request, UserInteraction& ui,
                   ProgressThrottle& progress, LineReader& reader, long long total)
        : request_(request),
          ui_(ui),
          progress_(progress),
          reader_(reader),
          total_(total),
          progressText_(total),
          fields_(request.delimiter,
                  request.expectedFields > 0 ? static_cast<std::size_t>(request.expectedFields) : 0,
                  request.fieldIndex) {
        record_.reserve(1 << 16);
    }

    void Run(OutputWriter& out, FieldDeletionOutcome& outcome) {
        const char delimiter = request_.delimiter;
        const char tail[3] = {delimiter, '\r', '\n'};
        const std::size_t expected =
            request_.expectedFields > 0 ? static_cast<std::size_t>(request_.expectedFields) : 0;
        for (;;) {
            record_.clear();
            if (!ReadLine(outcome))
                return;
            std::size_t fieldCount = fields_.Locate(record_);
            // At the end of the file a short record stays as it is: the joining stops and
            // the record is handled like any other.
            while (fieldCount < expected) {
                if (!ReadLine(outcome)) {
                    if (outcome.cancelled)
                        return;
                    break;
                }
                fieldCount = fields_.Locate(record_);
            }
            if (request_.fieldIndex < 0 ||
                static_cast<std::size_t>(request_.fieldIndex) >= fieldCount) {
                outcome.fieldMissing = true;
                ShowError(ui_, kFieldMissingText + std::to_string(outcome.lines));
                return;
            }
            // The fields lie in the record one after the other with a delimiter between them,
            // so the output is two stretches of the record: the fields before the removed one
            // with their delimiters, then those after it, closed by one more delimiter.
            const std::size_t removed = static_cast<std::size_t>(request_.fieldIndex);
            const char* const begin = record_.data();
            out.Write(begin, static_cast<std::size_t>(fields_.Start(removed) - begin));
            if (removed + 1 < fieldCount) {
                const char* const next = fields_.Start(removed + 1);
                out.Write(next, static_cast<std::size_t>(begin + record_.size() - next));
                out.Write(tail, 3);
            } else {
                out.Write(tail + 1, 2);
            }
        }
    }

  private:
    // Appends the next line to the record; false at the end of the file or when cancelled.
    bool ReadLine(FieldDeletionOutcome& outcome) {
        RecordSink sink{&record_};
        if (reader_.Scan(1, sink) == 0)
            return false;
        ++outcome.lines;
        if (!progress_.UpdateProgress(progressText_.For(outcome.lines), outcome.lines, false,
                                      total_)) {
            outcome.cancelled = true;
            return false;
        }
        return true;
    }

    const FieldDeletionRequest& request_;
    UserInteraction& ui_;
    ProgressThrottle& progress_;
    LineReader& reader_;
    const long long total_;
    std::string record_;
    ProcessingText progressText_;
    FieldLocator fields_;
};

// Hides the progress window however the run ends.
struct ProgressGuard {
    ProgressThrottle& progress;
    ~ProgressGuard() { progress.Hide(); }
};

}  // namespace

Result<FieldDeletionOutcome> DeleteField(const FieldDeletionRequest& request, UserInteraction& ui,
                                         ProgressThrottle& progress) {
    FieldDeletionOutcome outcome;
    try {
        {
            progress.SetTitle(kFieldDeletionTitle);
            progress.Show();
            ProgressGuard guard{progress};
            progress.UpdateProgress(kCountingRecordsText, 0, false, 100);

            LineReader reader;
            if (auto error = reader.Open(request.inputPath, request.crOnly))
                return Failure{*error};
            const long long total = reader.SkipLines(LLONG_MAX);
            reader.Close();
            if (auto error = reader.Open(request.inputPath, request.crOnly))
                return Failure{*error};

            ProcessingPass pass(request, ui, progress, reader, total);
            FileReplacer::Replace(request.outputPath,
                                  [&](OutputWriter& out) { pass.Run(out, outcome); });
        }
    } catch (const FileError& e) {
        return Failure{e.what()};
    }
    ui.ShowMessage(std::to_string(outcome.lines) + kRecordsProcessedText, MessageType::Plain,
                   MessageButtons::Ok);
    return outcome;
}

bool AskToOpenFieldOutput(UserInteraction& ui) {
    return ConfirmYesNo(ui, kOpenOutputQuestion);
}

}  // namespace quodex
