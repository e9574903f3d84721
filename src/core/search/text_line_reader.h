#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quodex {

// One line as TextLineReader hands it out. A line no longer than the reader's hold limit is held
// whole in head. A longer one is "cut": only its first bytes (head), its last bytes (tail) and
// whether it holds the reader's needle are kept, as it streams past; its bytes stay in the file
// at offset, from where a copy takes them. So a line of a gigabyte costs no more memory than a
// short one.
struct TextLine {
    std::string head;
    std::string tail;  // a cut line's last bytes; empty for a whole line
    bool cut = false;
    bool holdsNeedle = false;  // a cut line only: a whole one is searched in head
    std::int64_t offset = 0;   // where the line starts in the file
    std::int64_t length = 0;

    // At least headSize bytes of the line's start (all of it when shorter), and at least
    // tailSize of its end (see LongLineRule).
    std::string_view Head() const { return head; }
    std::string_view Tail() const { return cut ? std::string_view(tail) : std::string_view(head); }
};

// How a TextLineReader keeps lines longer than holdLimit.
struct LongLineRule {
    std::size_t holdLimit = SIZE_MAX;
    std::size_t headSize = 0;
    std::size_t tailSize = 0;
    std::string_view needle;  // looked for in each cut line (must outlive the reader's use)
};

// Reads an open file front to back as text lines: a line ends at CR LF, at a lone LF or at a
// lone CR, and the last line may lack its end (a file ending in a line end has no further empty
// line). Memory is the chunk plus the hold limit. Read failures throw FileError.
class TextLineReader {
  public:
    static constexpr std::size_t kDefaultChunk = std::size_t{256} << 10;

    // fd stays open and owned by the caller; path names it in error texts.
    TextLineReader(int fd, std::string path, std::size_t chunkSize = kDefaultChunk);

    // Lines are held whole until this rule is given.
    void SetLongLineRule(const LongLineRule& rule);

    // The next line without its end into line; false when no line is left.
    bool ReadLine(TextLine& line);

    int Descriptor() const { return fd_; }
    const std::string& Path() const { return path_; }

  private:
    bool Refill();
    void Append(TextLine& line, const char* p, std::size_t n);
    void Stream(TextLine& line, const char* p, std::size_t n);

    int fd_;
    std::string path_;
    // Left uninitialised: clearing it would cost more than reading a small file into it.
    std::unique_ptr<char[]> buffer_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::int64_t bufferOffset_ = 0;  // where buffer_[0] lies in the file
    // The last line ended at a CR that was the last byte read: an LF right after it belongs to
    // that line end.
    bool skipLf_ = false;
    LongLineRule rule_;
    std::string straddle_;  // scratch: the needle across two pieces of a cut line
};

// read() that retries after signals and throws FileError naming path on failure.
std::size_t ReadSome(int fd, char* data, std::size_t size, const std::string& path);

}  // namespace quodex
