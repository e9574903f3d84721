/*
 * Serves reads of a file from a few pages in memory. Read copies, page by page, what PageAt finds
 * or loads, while long reads go to ReadFully at once; both reach the file through pread on the one
 * descriptor. A failed read or length check goes through Break, which keeps it in broken_, and
 * Read and CheckLength answer with it from then on.
 */
#include "hex/page_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/file_error.h"
#include "common/input_file.h"

namespace quodex {

Result<std::unique_ptr<PageCache>> PageCache::Open(const std::string& path, std::size_t pages) {
    Result<int> fd = OpenInputFile(path);
    if (!fd)
        return fd.failure();
    struct stat st {};
    if (::fstat(fd.value(), &st) != 0) {
        // close may change errno, so it is kept first. No PageCache owns the descriptor yet, so it
        // must be closed here.
        const int err = errno;
        ::close(fd.value());
        return Failure{SystemErrorText(path, err)};
    }
    return std::unique_ptr<PageCache>(
        new PageCache(path, fd.value(), static_cast<std::uint64_t>(st.st_size), pages));
}

PageCache::PageCache(std::string path, int fd, std::uint64_t size, std::size_t pages)
    : path_(std::move(path)), fd_(fd), size_(size), pages_(std::max<std::size_t>(pages, 1)) {}

PageCache::~PageCache() {
    ::close(fd_);
}

Status PageCache::Read(std::uint64_t offset, std::span<std::uint8_t> out) {
    if (broken_)
        return *broken_;
    if (out.size() >= 2 * kPageSize)
        return ReadFully(offset, out.data(), out.size());
    while (!out.empty()) {
        Result<const std::uint8_t*> page = PageAt(offset / kPageSize);
        if (!page)
            return page.failure();
        // A read of 10 bytes at offset 65530 takes 6 from the end of page 0, then 4 from the start
        // of page 1.
        const std::size_t within = offset % kPageSize;
        const std::size_t n = std::min(out.size(), kPageSize - within);
        std::memcpy(out.data(), page.value() + within, n);
        out = out.subspan(n);
        offset += n;
    }
    return Succeeded();
}

Status PageCache::CheckLength() {
    if (broken_)
        return *broken_;
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return Break(SystemErrorText(path_, errno));
    if (static_cast<std::uint64_t>(st.st_size) < size_)
        return Break(path_ + kFileShrankText);
    return Succeeded();
}

// The pointer holds only until the next PageAt, which may load another page into the same buffer.
Result<const std::uint8_t*> PageCache::PageAt(std::uint64_t index) {
    // The lowest lastUse gives way. An empty page, at 0, goes before a filled one, since uses_ is
    // raised before it stamps a page.
    Page* victim = &pages_.front();
    for (Page& page : pages_) {
        if (page.lastUse != 0 && page.index == index) {
            page.lastUse = ++uses_;
            return page.bytes.get();
        }
        if (page.lastUse < victim->lastUse)
            victim = &page;
    }
    if (!victim->bytes)
        victim->bytes = std::make_unique_for_overwrite<std::uint8_t[]>(kPageSize);
    // Marked empty before the read: a failure partway would otherwise leave the old index on a
    // buffer of mixed bytes.
    victim->lastUse = 0;
    const std::uint64_t start = index * kPageSize;
    const std::size_t length =
        static_cast<std::size_t>(std::min<std::uint64_t>(kPageSize, size_ - start));
    if (Status read = ReadFully(start, victim->bytes.get(), length); !read)
        return read.failure();
    victim->index = index;
    victim->lastUse = ++uses_;
    return victim->bytes.get();
}

Status PageCache::ReadFully(std::uint64_t offset, std::uint8_t* out, std::size_t count) {
    while (count > 0) {
        const ssize_t n = ::pread(fd_, out, count, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Break(SystemErrorText(path_, errno));
        // pread may give fewer bytes than asked, hence the loop; 0 while bytes are still wanted
        // means the file now ends here.
        if (n == 0)
            return Break(path_ + kFileShrankText);
        out += n;
        offset += static_cast<std::uint64_t>(n);
        count -= static_cast<std::size_t>(n);
    }
    return Succeeded();
}

Status PageCache::Break(std::string text) {
    broken_ = Failure{std::move(text)};
    return *broken_;
}

}  // namespace quodex
