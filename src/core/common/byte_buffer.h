#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace quodex {

// A growable byte buffer for blocks of text. Large buffers live in their own memory mapping,
// which grows without copying (mremap) and asks for huge pages: first touching fresh memory
// costs far more per 4 KiB page than copying it, and a block of 50000 lines is megabytes.
// Memory is kept when the buffer is cleared, so a buffer refilled block after block allocates
// nothing once it has grown.
class ByteBuffer {
  public:
    ByteBuffer() = default;
    ~ByteBuffer();
    ByteBuffer(const ByteBuffer& other) { append(other.data_, other.size_); }
    ByteBuffer& operator=(const ByteBuffer& other) {
        if (this != &other)
            assign(other.data_, other.size_);
        return *this;
    }
    ByteBuffer(ByteBuffer&& other) noexcept { swap(other); }
    ByteBuffer& operator=(ByteBuffer&& other) noexcept {
        swap(other);
        return *this;
    }

    const char* data() const { return data_; }
    char* data() { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    std::string_view view() const { return {data_, size_}; }

    void clear() { size_ = 0; }
    // Keeps the first n bytes (n at most size()).
    void truncate(std::size_t n) { size_ = n < size_ ? n : size_; }
    void reserve(std::size_t n) {
        if (n > capacity_)
            Grow(n);
    }
    void append(const char* p, std::size_t n) {
        if (size_ + n > capacity_)
            Grow(size_ + n);
        if (n)
            std::memcpy(data_ + size_, p, n);
        size_ += n;
    }
    void append(std::string_view s) { append(s.data(), s.size()); }
    void assign(const char* p, std::size_t n) {
        clear();
        append(p, n);
    }
    // Replaces len bytes at pos with s.
    void replace(std::size_t pos, std::size_t len, std::string_view s);
    void swap(ByteBuffer& other) noexcept;

  private:
    void Grow(std::size_t needed);
    void Release();

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool mapped_ = false;
};

}  // namespace quodex
