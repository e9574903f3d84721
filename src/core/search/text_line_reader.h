#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quodex {

// Reads an open file front to back as text lines: a line ends at CR LF, at a lone LF or at a
// lone CR, and the last line may lack its end (a file ending in a line end has no further empty
// line). Memory is the chunk plus the longest line. Read failures throw FileError.
class TextLineReader {
  public:
    static constexpr std::size_t kDefaultChunk = std::size_t{256} << 10;

    // fd stays open and owned by the caller; path names it in error texts.
    TextLineReader(int fd, std::string path, std::size_t chunkSize = kDefaultChunk);

    // The next line without its end into line; false when no line is left.
    bool ReadLine(std::string& line);

  private:
    bool Refill();

    int fd_;
    std::string path_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    // The last line ended at a CR: an LF right after it belongs to that line end.
    bool skipLf_ = false;
};

// read() that retries after signals and throws FileError naming path on failure.
std::size_t ReadSome(int fd, char* data, std::size_t size, const std::string& path);

}  // namespace quodex
