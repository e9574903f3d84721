#include "datatools/field_deletion.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "common/file_error.h"
#include "common/file_replacer.h"
#include "datatools/bulk_field_cut.h"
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

// The fields of a joined record: how many there are, and where each begins.
class FieldLocator {
  public:
    explicit FieldLocator(const FieldDelimiter& delimiter) : delimiter_(delimiter) {}

    std::size_t Locate(std::string_view record) {
        SplitFields(record, delimiter_, fields_);
        return fields_.size();
    }

    // Where field i begins; i below the count answered by Locate.
    const char* Start(std::size_t i) const { return fields_[i].data(); }

  private:
    const FieldDelimiter delimiter_;
    std::vector<std::string_view> fields_;
};

// The plain pass writes here: lines cut in bulk gather and go to the writer more than a megabyte
// at a time, which it writes to the file as they are instead of copying them into its own
// buffer first; the few lines written the streaming way join them in order.
class StagedOutput {
  public:
    explicit StagedOutput(OutputWriter& out)
        : out_(out), buffer_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

    void Write(const char* p, std::size_t n) {
        if (used_ + n > capacity_) {
            Flush();
            if (n > capacity_ / 2) {
                out_.Write(p, n);
                return;
            }
        }
        std::memcpy(buffer_.get() + used_, p, n);
        used_ += n;
    }
    void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }

    // Cuts up to maxLines lines from the reader's buffer; answers how many it took.
    long long Cut(const BulkFieldCutter& cutter, LineReader& reader, long long maxLines) {
        const std::string_view text = reader.Buffered();
        const std::size_t room = text.size() + BulkFieldCutter::kOutputSlack;
        if (used_ + room > capacity_) {
            Flush();
            if (room > capacity_) {
                capacity_ = 2 * room;
                buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
            }
        }
        const BulkFieldCutter::Cut cut = cutter.Run(text, maxLines, buffer_.get() + used_);
        reader.TakeBuffered(cut.taken, cut.lines);
        used_ += cut.written;
        return cut.lines;
    }

    void Flush() {
        if (used_ > 0)
            out_.Write(buffer_.get(), used_);
        used_ = 0;
    }

  private:
    static constexpr std::size_t kCapacity = std::size_t{2} << 20;
    OutputWriter& out_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = kCapacity;
    std::size_t used_ = 0;
};

// A plain pass (no joining) writes each line without the field as the line streams past, so a
// line of any length costs no memory of its own. The bytes before the field are held only
// until the field is known to be there, since a line lacking it must leave nothing in the
// output; the field and what follows it are never held. The cut is the one FieldLocator makes:
// a lone LF is a byte of the line, and an empty line has no field at all. A delimiter of
// several bytes may be split between two pieces of the line.
class StreamingFieldSink {
  public:
    StreamingFieldSink(StagedOutput& out, const FieldDelimiter& delimiter, int fieldIndex,
                       LineEnds ends)
        : out_(out),
          delimiter_(delimiter),
          lineEnd_(LineEndBytes(ends)),
          tail_(std::string(delimiter.Bytes()) + std::string(lineEnd_)),
          fieldIndex_(fieldIndex) {}

    void Begin() {
        state_ = fieldIndex_ < 0 ? State::Lacking : State::Before;
        delimiters_ = 0;
        partial_ = 0;
        held_.clear();
    }
    void Content(const char* p, std::size_t n) { Take(p, p + n); }
    void InnerLf() {
        static const char lf = '\n';
        Take(&lf, &lf + 1);
    }
    void LineEnd(const char*, std::size_t) {}
    void Flush() {}

    // Ends the line; false when it lacks the field (nothing of it was written then).
    bool Finish() {
        if (state_ == State::InField)
            out_.Write(lineEnd_);
        else if (state_ == State::After)
            out_.Write(tail_);
        return state_ == State::InField || state_ == State::After;
    }

  private:
    enum class State { Lacking, Before, InField, After };

    void Take(const char* p, const char* const end) {
        if (p == end)
            return;
        if (state_ == State::Before) {
            const char* const start = p;
            // The field exists once a byte of the line is seen and fieldIndex delimiters passed.
            while (delimiters_ < fieldIndex_) {
                const char* after = DelimiterEnd(p, end);
                if (!after) {
                    held_.append(start, end);
                    return;
                }
                p = after;
                ++delimiters_;
            }
            out_.Write(held_);
            held_.clear();
            out_.Write(start, static_cast<std::size_t>(p - start));
            state_ = State::InField;
        }
        if (state_ == State::InField) {
            const char* after = DelimiterEnd(p, end);
            if (!after)
                return;
            p = after;
            state_ = State::After;
        }
        if (state_ == State::After)
            out_.Write(p, static_cast<std::size_t>(end - p));
    }

    // Just past the next delimiter in [p, end), going on with one whose first bytes ended the
    // piece before; nullptr when none ends in this piece (partial_ then counts the bytes of
    // one begun at its end). A delimiter's first byte occurs in it once, so after a mismatch
    // the byte that failed is the only place where the next one can begin.
    const char* DelimiterEnd(const char* p, const char* const end) {
        const std::string_view d = delimiter_.Bytes();
        if (partial_ > 0) {
            while (p < end && partial_ < d.size() && *p == d[partial_]) {
                ++p;
                ++partial_;
            }
            if (partial_ == d.size()) {
                partial_ = 0;
                return p;
            }
            if (p == end)
                return nullptr;
            partial_ = 0;
        }
        const char* at = delimiter_.Find(p, end);
        if (at != end)
            return at + d.size();
        for (std::size_t k = std::min(d.size() - 1, static_cast<std::size_t>(end - p)); k > 0;
             --k) {
            if (std::memcmp(end - k, d.data(), k) == 0) {
                partial_ = k;
                break;
            }
        }
        return nullptr;
    }

    StagedOutput& out_;
    const FieldDelimiter delimiter_;
    const std::string_view lineEnd_;
    const std::string tail_;  // after the last field written: the delimiter and the line end
    const int fieldIndex_;
    State state_ = State::Before;
    int delimiters_ = 0;
    std::size_t partial_ = 0;
    std::string held_;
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
          fields_(request.delimiter) {}

    void Run(OutputWriter& out, FieldDeletionOutcome& outcome) {
        if (request_.expectedFields > 0)
            RunJoining(out, outcome);
        else
            RunPlain(out, outcome);
    }

  private:
    void RunPlain(OutputWriter& out, FieldDeletionOutcome& outcome) {
        StagedOutput staged(out);
        StreamingFieldSink sink(staged, request_.delimiter, request_.fieldIndex,
                                request_.rule.ends);
        BulkFieldCutter cutter(request_.delimiter, request_.fieldIndex, request_.rule.ends);
        for (;;) {
            // Cancel is answered before the line is taken, as it streams into the output.
            if (reader_.AtEnd() || !CountLine(outcome))
                break;
            // This line and those up to the next progress update, in bulk as far as they let.
            if (cutter.Usable()) {
                const long long more =
                    progress_.Cancelled() ? 0 : LinesBeforeUpdate(outcome.lines.get());
                const long long cut = staged.Cut(cutter, reader_, 1 + more);
                if (cut > 0) {
                    outcome.lines += LinesCount(cut - 1);
                    continue;
                }
            }
            sink.Begin();
            reader_.Scan(1, sink);
            if (!sink.Finish()) {
                outcome.fieldMissing = true;
                ShowError(ui_, kFieldMissingText + std::to_string(outcome.lines.get()));
                break;
            }
        }
        staged.Flush();
    }

    void RunJoining(OutputWriter& out, FieldDeletionOutcome& outcome) {
        const std::string_view lineEnd = LineEndBytes(request_.rule.ends);
        const std::string tail = std::string(request_.delimiter.Bytes()) + std::string(lineEnd);
        const std::size_t expected = static_cast<std::size_t>(request_.expectedFields);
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
                ShowError(ui_, kFieldMissingText + std::to_string(outcome.lines.get()));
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
                out.Write(tail);
            } else {
                out.Write(lineEnd);
            }
        }
    }

    // Appends the next line to the record; false at the end of the file or when cancelled.
    bool ReadLine(FieldDeletionOutcome& outcome) {
        RecordSink sink{&record_};
        if (reader_.Scan(1, sink) == 0)
            return false;
        return CountLine(outcome);
    }

    // Counts a line of the pass; false when cancelled. Only some lines update the progress
    // window (see IsUpdateLine); as a Cancel click is seen during an update, the line after it
    // is the first to stop, as it would be if every line updated the window.
    bool CountLine(FieldDeletionOutcome& outcome) {
        outcome.lines += LinesCount(1);
        const long long line = outcome.lines.get();
        const bool going = IsUpdateLine(line) ? progress_.UpdateProgress(progressText_.For(line),
                                                                         line, false, total_)
                                              : !progress_.Cancelled();
        if (!going)
            outcome.cancelled = true;
        return going;
    }

    // Reading the clock and making the text for every line costs more than cutting the line,
    // while the window redraws every two seconds: the first line, every kProgressStride-th and
    // the last one counted update it, so it still ends with the whole count.
    bool IsUpdateLine(long long line) const {
        return line == 1 || line % kProgressStride == 0 || line == total_;
    }
    // How many lines follow line before the next one that updates the progress window.
    long long LinesBeforeUpdate(long long line) const {
        long long next = (line / kProgressStride + 1) * kProgressStride;
        if (line < total_ && total_ < next)
            next = total_;
        return next - line - 1;
    }

    static constexpr long long kProgressStride = 4096;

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
            if (auto error = reader.Open(request.inputPath, request.rule))
                return Failure{*error};
            const long long total = reader.SkipLines(LinesCount::Max()).get();
            reader.Close();
            if (auto error = reader.Open(request.inputPath, request.rule))
                return Failure{*error};

            ProcessingPass pass(request, ui, progress, reader, total);
            Status replaced = FileReplacer::Replace(
                request.outputPath, [&](OutputWriter& out) { pass.Run(out, outcome); });
            if (!replaced)
                return replaced.failure();
        }
    } catch (const FileError& e) {
        return Failure{e.what()};
    }
    ui.ShowMessage(std::to_string(outcome.lines.get()) + kRecordsProcessedText, MessageType::Plain,
                   MessageButtons::Ok);
    return outcome;
}

bool AskToOpenFieldOutput(UserInteraction& ui) {
    return ConfirmYesNo(ui, kOpenOutputQuestion);
}

}  // namespace quodex
