#include "datatools/field_deletion.h"

#include <charconv>
#include <climits>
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

// "Processing record <count> of <total>." built into a reused string: the pass reports every
// line, so nothing may be allocated per line.
void FormatProcessingText(std::string& text, long long count, long long total) {
    char digits[24];
    text.assign("Processing record ");
    auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    text.append(digits, end);
    text.append(" of ");
    end = std::to_chars(digits, digits + sizeof digits, total).ptr;
    text.append(digits, end);
    text.push_back('.');
}

// The processing pass over an opened reader into out; answers how it ended.
class ProcessingPass {
  public:
    ProcessingPass(const FieldDeletionRequest& request, UserInteraction& ui,
                   ProgressThrottle& progress, LineReader& reader, long long total)
        : request_(request), ui_(ui), progress_(progress), reader_(reader), total_(total) {
        record_.reserve(1 << 16);
        progressText_.reserve(64);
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
            SplitFields(record_, delimiter, fields_);
            // At the end of the file a short record stays as it is: the joining stops and
            // the record is handled like any other.
            while (fields_.size() < expected) {
                if (!ReadLine(outcome)) {
                    if (outcome.cancelled)
                        return;
                    break;
                }
                SplitFields(record_, delimiter, fields_);
            }
            if (request_.fieldIndex < 0 ||
                static_cast<std::size_t>(request_.fieldIndex) >= fields_.size()) {
                outcome.fieldMissing = true;
                ShowError(ui_, kFieldMissingText + std::to_string(outcome.lines));
                return;
            }
            // The fields lie in the record one after the other with a delimiter between them,
            // so the output is two stretches of the record: the fields before the removed one
            // with their delimiters, then those after it, closed by one more delimiter.
            const std::size_t removed = static_cast<std::size_t>(request_.fieldIndex);
            const char* const begin = record_.data();
            out.Write(begin, static_cast<std::size_t>(fields_[removed].data() - begin));
            if (removed + 1 < fields_.size()) {
                const char* const next = fields_[removed + 1].data();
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
        FormatProcessingText(progressText_, outcome.lines, total_);
        if (!progress_.UpdateProgress(progressText_, outcome.lines, false, total_)) {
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
    std::string progressText_;
    std::vector<std::string_view> fields_;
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
