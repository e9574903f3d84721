#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/result.h"

namespace quodex {

// A file opened for reading in pages of 64 KiB, a few of them kept, the least recently used
// giving way. pread, not a mapping: a mapped file that another program truncates kills the
// reader with SIGBUS, where a read only comes back short.
// The file stays open (one descriptor) as long as the cache. Its bytes are those it had when
// opened: a file found shorter than that fails the read that reaches the cut, and, as every read
// failure, every read after it, so a lost end never passes for data.
class PageCache {
  public:
    static constexpr std::size_t kPageSize = 64 * 1024;

    // Opens path as every input is opened (a regular file only), keeping at most pages pages.
    static Result<std::unique_ptr<PageCache>> Open(const std::string& path, std::size_t pages);
    ~PageCache();
    PageCache(const PageCache&) = delete;
    PageCache& operator=(const PageCache&) = delete;

    const std::string& Path() const { return path_; }
    // The size when opened: the pieces over the file never reach past it.
    std::uint64_t Size() const { return size_; }
    int Descriptor() const { return fd_; }

    // Copies the bytes [offset, offset + out.size()), which lie within Size(). A read of two
    // pages or more goes straight into out: a search or a copy streaming through would only
    // push out the pages a window keeps coming back to.
    Status Read(std::uint64_t offset, std::span<std::uint8_t> out);
    // Fails, as a read reaching the cut would, when the file is now shorter than when opened.
    Status CheckLength();

  private:
    struct Page {
        std::uint64_t index = 0;
        std::uint64_t lastUse = 0;  // 0: holds nothing
        std::unique_ptr<std::uint8_t[]> bytes;
    };

    PageCache(std::string path, int fd, std::uint64_t size, std::size_t pages);
    Result<const std::uint8_t*> PageAt(std::uint64_t index);
    Status ReadFully(std::uint64_t offset, std::uint8_t* out, std::size_t count);
    Status Break(std::string text);

    std::string path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::vector<Page> pages_;
    std::uint64_t uses_ = 0;
    std::optional<Failure> broken_;
};

}  // namespace quodex
