#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quodex {

// A buffered, append-only file writer. Large writes bypass the buffer. Every failure throws
// FileError with the system's text and the path.
class OutputWriter {
  public:
    OutputWriter() = default;
    ~OutputWriter();
    OutputWriter(const OutputWriter&) = delete;
    OutputWriter& operator=(const OutputWriter&) = delete;

    // Creates path as a new file, readable and writable by the owner. Every file the program
    // writes starts as such a file of its own: an existing file or link of that name is never
    // opened (FileError with EEXIST), so nothing the user owns is truncated or written through.
    void Create(const std::string& path);
    // Creates the first of nameFor(0), nameFor(1), ... that is free, as Create does; answers
    // the name taken. Only a name that is taken moves on to the next one.
    std::string CreateFirstFree(const std::function<std::string(long)>& nameFor);
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    void Write(const char* data, std::size_t size);
    void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
    // Appends size bytes of the open file fd from offset, copied inside the kernel when it can
    // (the bytes never pass through this process); consecutive ranges are joined. A failure to
    // read them names sourcePath (which must outlive the range's flush).
    void WriteFileRange(int fd, std::int64_t offset, std::size_t size,
                        const std::string* sourcePath = nullptr);
    // Writes the buffered bytes to the file.
    void Flush();
    // Flushes and closes; a failure to close is a failure to write.
    void Close();
    // Closes without reporting anything: used after a failure, when the file is being given up.
    void Abandon();

  private:
    void WriteAll(const char* data, std::size_t size);
    void FlushRange();
    void FlushBuffer();

    int fd_ = -1;
    std::string path_;
    // Not filled when made: a writer per file of a folder walk must not zero a megabyte each.
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
    // A range of another file still to be appended; it follows everything buffered before it.
    int rangeFd_ = -1;
    std::int64_t rangeOffset_ = 0;
    std::size_t rangeSize_ = 0;
    const std::string* rangePath_ = nullptr;
};

}  // namespace quodex
