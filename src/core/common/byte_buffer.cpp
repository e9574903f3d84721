/*
 * Grows and edits a byte buffer whose memory comes either from the heap or from its own mapping.
 * Grow picks the kind by size and moves the contents from heap to mapping once; the mapped_ flag
 * records which kind is held, so that Release gives it back the right way.
 */
#include "common/byte_buffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace quodex {

namespace {

constexpr std::size_t kHugePage = 2 * 1024 * 1024;
// Below this a buffer is plain heap memory.
constexpr std::size_t kMapThreshold = 1024 * 1024;

std::size_t RoundUp(std::size_t n, std::size_t unit) {
    // Whole units, rounded up: 3 MiB with a 2 MiB unit becomes 4 MiB, and 4 MiB stays as it is.
    return (n + unit - 1) / unit * unit;
}

// A fresh mapping of size bytes (a multiple of kHugePage) starting on a huge-page boundary.
char* MapAligned(std::size_t size) {
    // One huge page more than asked ensures an aligned stretch of size bytes inside. For 2 MiB
    // starting 1 MiB past a boundary, 4 MiB are mapped, then 1 MiB is cut off at each end.
    std::size_t span = size + kHugePage;
    void* raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    auto start = reinterpret_cast<std::uintptr_t>(raw);
    std::uintptr_t aligned = RoundUp(start, kHugePage);
    if (aligned > start)
        ::munmap(raw, aligned - start);
    std::size_t tail = (start + span) - (aligned + size);
    if (tail)
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<char*>(aligned);
}

}  // namespace

ByteBuffer::~ByteBuffer() {
    Release();
}

void ByteBuffer::Release() {
    if (!data_)
        return;
    if (mapped_) {
        ::munmap(data_, capacity_);
    } else {
        std::free(data_);
    }
    data_ = nullptr;
    size_ = capacity_ = 0;
    mapped_ = false;
}

void ByteBuffer::swap(ByteBuffer& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    // The flag must travel with its pointer, or the memory would be released by the wrong call.
    std::swap(mapped_, other.mapped_);
}

void ByteBuffer::Grow(std::size_t needed) {
    // Doubling keeps repeated appends cheap. A mapped buffer holds at least 2 MiB, so its target
    // never falls under the threshold and realloc never sees a mapped address.
    std::size_t target = std::max({needed, capacity_ * 2, std::size_t{4096}});
    if (target < kMapThreshold) {
        void* p = std::realloc(data_, target);
        if (!p)
            throw std::bad_alloc();
        data_ = static_cast<char*>(p);
        capacity_ = target;
        return;
    }
    target = RoundUp(target, kHugePage);
    if (mapped_) {
        void* p = ::mremap(data_, capacity_, target, MREMAP_MAYMOVE);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        ::madvise(p, target, MADV_HUGEPAGE);
        data_ = static_cast<char*>(p);
        capacity_ = target;
        return;
    }
    char* p = MapAligned(target);
    if (size_)
        std::memcpy(p, data_, size_);
    std::free(data_);
    data_ = p;
    capacity_ = target;
    mapped_ = true;
}

void ByteBuffer::replace(std::size_t pos, std::size_t len, std::string_view s) {
    std::size_t newSize = size_ - len + s.size();
    if (newSize > capacity_)
        Grow(newSize);
    // The tail moves before s is written, since a longer s would overwrite it; memmove because the
    // two ranges may overlap. pos + len must not exceed size_.
    std::memmove(data_ + pos + s.size(), data_ + pos + len, size_ - pos - len);
    if (!s.empty())
        std::memcpy(data_ + pos, s.data(), s.size());
    size_ = newSize;
}

}  // namespace quodex
