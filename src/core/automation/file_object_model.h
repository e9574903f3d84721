#pragma once

#include <memory>
#include <string>

#include "common/result.h"

namespace quodex {

class TQXFile;

// What a QuodexFile object does for a script, without the binding to a script language: every
// read goes to the document record at the moment of the call, so an object shows later changes.
// The object shares the record, so one kept after its document closed still reads the closed
// document's last state and can never reach freed memory; a block move on it fails with the
// engine's message. Line numbers and counts are answered as doubles, exact far past 2^31.
class FileObjectModel {
  public:
    explicit FileObjectModel(std::shared_ptr<TQXFile> document);

    const std::shared_ptr<TQXFile>& Document() const { return document_; }

    std::string Filename() const;
    bool IsSaved() const;
    bool IsNewFile() const;
    bool IsChanged() const;
    bool IsSmall() const;
    bool EndOfFile() const;
    bool IsRemoteFileOpen() const;
    bool IsTempOpen() const;
    std::string TempFilename() const;
    bool EditMode() const;
    double StartLine() const;
    double TotalLine() const;

    // The next block (after steps back, a step forward through the kept blocks); true when a
    // new block was made current. In edit mode the block left is written through first.
    Result<bool> Next();
    // The kept block before the one shown; false when none is held.
    bool Last();

    // Line index (from 0) of the text in memory; empty outside 0 .. LineCount - 1.
    std::string Line(double index) const;
    double LineCount() const;
    // The text in memory, each line followed by the document's line end.
    std::string Text() const;
    // Replaces the text in memory with text's lines and marks the document changed.
    void SetText(const std::string& text);

  private:
    std::shared_ptr<TQXFile> document_;
};

}  // namespace quodex
