#pragma once

#include <memory>
#include <string>

#include "common/result.h"
#include "engine/document_record.h"
#include "engine/line_block.h"
#include "search/search_engine.h"

namespace quodex {

// Tells whether a block of lines may hold a match of a search, so that a run through the blocks
// of a document passes the blocks without one unshown. It never answers false for a block in
// which the editor's search finds something; it may answer true for one where the editor finds
// nothing (whole words, a text that spans lines).
//
// Plain text is looked for in the block's bytes at once with the vectorised byte search (with
// ASCII letters in either case when case does not matter and the text is ASCII); anything else
// is looked for line by line with the editor's own engine.
class BlockFilter {
  public:
    BlockFilter();
    ~BlockFilter();
    BlockFilter(const BlockFilter&) = delete;
    BlockFilter& operator=(const BlockFilter&) = delete;

    // singleByte: the document is shown in a single-byte code page (else UTF-8), as the
    // editor's engines take it. A failure is the engine's message for a bad expression.
    Status Prepare(const std::string& pattern, bool matchCase, bool regex, bool singleByte);
    bool MayMatch(const LineBlock& block);

    // Whether the filter can also look at raw bytes (plain text), so that lines can be passed
    // without being made a block (see TQXFile::PassLinesUnread).
    bool WatchesBytes() const { return mode_ == Mode::Bytes || mode_ == Mode::FoldedBytes; }
    // The watcher of raw bytes: stretches in file order; a text across two stretches is seen.
    class Watcher : public TQXFile::BytesWatcher {
      public:
        explicit Watcher(const BlockFilter& filter) : filter_(filter) {}
        void Reset() override {
            carry_.clear();
            seen_ = false;
        }
        void See(const char* p, std::size_t n) override;
        bool Seen() const override { return seen_; }

      private:
        const BlockFilter& filter_;
        std::string carry_;  // the last bytes seen, one fewer than the text
        std::string joint_;
        bool seen_ = false;
    };

  private:
    bool Finds(const char* p, const char* end) const;

    enum class Mode { Everything, Bytes, FoldedBytes, Lines };
    Mode mode_ = Mode::Everything;
    std::string needle_;
    std::unique_ptr<SearchEngine> engine_;
};

}  // namespace quodex
