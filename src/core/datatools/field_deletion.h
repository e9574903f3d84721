#pragma once

#include <string>

#include "app/progress_throttle.h"
#include "app/user_interaction.h"
#include "common/result.h"
#include "datatools/field_delimiter.h"
#include "engine/line_types.h"
#include "lines/line_ends.h"

namespace quodex {

// What one run of "Delete Field" is asked to do.
struct FieldDeletionRequest {
    std::string inputPath;     // the document's file, read twice from its first line
    std::string outputPath;    // created or overwritten without a question
    FieldDelimiter delimiter;  // one byte, or one UTF-8 character's bytes
    int fieldIndex = 0;        // 0-based; a negative index is lacking from every record
    int expectedFields = 0;    // a shorter record is joined with the following lines; 0: never
    LineRule rule;             // the document's line ends and its rule for a lone CR
};

// How a run ended. lines counts the physical lines read by the processing pass, continuation
// lines included: it is the number the summary reports.
struct FieldDeletionOutcome {
    LinesCount lines;
    bool cancelled = false;
    bool fieldMissing = false;
};

inline constexpr const char* kFieldDeletionTitle = "Processing Field Delete";
inline constexpr const char* kCountingRecordsText = "Calculating number of records to process.";
inline constexpr const char* kFieldMissingText = "Error Deleting Field from record, Line:";
inline constexpr const char* kRecordsProcessedText = " Records processed successfully";
inline constexpr const char* kOpenOutputQuestion = "Would you like to open the output file?";
inline constexpr const char* kDefaultFieldOutputName = "output.txt";

// Counts the lines of the input, then writes every record without the field at fieldIndex to
// the output: the remaining fields each followed by the delimiter, then the document's line
// end. A record lacking
// the field is reported with its line count and ends the pass; Cancel in progress ends it too.
// Whatever ended the pass, the lines written so far are put in place and the summary is shown
// (a plain message). A record is held in memory only while it is joined; without joining,
// lines stream through and only the fields before the removed one are held, until the field
// is known to be there.
// A file-system failure answers a Failure with the system's text; no summary is shown then.
Result<FieldDeletionOutcome> DeleteField(const FieldDeletionRequest& request, UserInteraction& ui,
                                         ProgressThrottle& progress);

// The question after the summary; true when the user wants the output opened.
bool AskToOpenFieldOutput(UserInteraction& ui);

}  // namespace quodex
