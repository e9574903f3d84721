#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <ostream>

namespace quodex {

// Line numbers, line counts and byte positions of a file are 64-bit (files with more than 2^31
// lines work) and of three distinct types: a count passed where a line number is asked for, or
// an offset where a count is, does not compile. Arithmetic is what the quantities mean: a line
// number plus a count is a line number, two line numbers differ by a count.

// A number of lines; never negative where it counts lines of a file.
class LinesCount {
  public:
    constexpr LinesCount() = default;
    constexpr explicit LinesCount(std::int64_t value) : value_(value) {}
    static constexpr LinesCount Max() {
        return LinesCount(std::numeric_limits<std::int64_t>::max());
    }

    constexpr std::int64_t get() const { return value_; }
    constexpr bool IsZero() const { return value_ == 0; }

    friend constexpr auto operator<=>(LinesCount, LinesCount) = default;
    friend constexpr LinesCount operator+(LinesCount a, LinesCount b) {
        return LinesCount(a.value_ + b.value_);
    }
    friend constexpr LinesCount operator-(LinesCount a, LinesCount b) {
        return LinesCount(a.value_ - b.value_);
    }
    constexpr LinesCount& operator+=(LinesCount n) {
        value_ += n.value_;
        return *this;
    }
    constexpr LinesCount& operator-=(LinesCount n) {
        value_ -= n.value_;
        return *this;
    }

  private:
    std::int64_t value_ = 0;
};

// The number of a line of a file, counted from 1.
class LineNumber {
  public:
    constexpr explicit LineNumber(std::int64_t value) : value_(value) {}
    // The line that follows `before` lines.
    static constexpr LineNumber After(LinesCount before) { return LineNumber(before.get() + 1); }

    constexpr std::int64_t get() const { return value_; }
    // How many lines stand before this one.
    constexpr LinesCount LinesBefore() const { return LinesCount(value_ - 1); }
    // How many lines there are up to this one, this one included.
    constexpr LinesCount LinesThrough() const { return LinesCount(value_); }

    friend constexpr auto operator<=>(LineNumber, LineNumber) = default;
    friend constexpr LineNumber operator+(LineNumber line, LinesCount n) {
        return LineNumber(line.value_ + n.get());
    }
    friend constexpr LineNumber operator-(LineNumber line, LinesCount n) {
        return LineNumber(line.value_ - n.get());
    }
    friend constexpr LinesCount operator-(LineNumber a, LineNumber b) {
        return LinesCount(a.value_ - b.value_);
    }

  private:
    std::int64_t value_;
};

// A byte position in a file.
class OffsetInFile {
  public:
    constexpr OffsetInFile() = default;
    constexpr explicit OffsetInFile(std::int64_t value) : value_(value) {}

    constexpr std::int64_t get() const { return value_; }

    friend constexpr auto operator<=>(OffsetInFile, OffsetInFile) = default;
    friend constexpr OffsetInFile operator+(OffsetInFile at, std::int64_t bytes) {
        return OffsetInFile(at.value_ + bytes);
    }
    friend constexpr std::int64_t operator-(OffsetInFile a, OffsetInFile b) {
        return a.value_ - b.value_;
    }

  private:
    std::int64_t value_ = 0;
};

// For test failure messages.
inline std::ostream& operator<<(std::ostream& out, LinesCount n) {
    return out << n.get() << " lines";
}
inline std::ostream& operator<<(std::ostream& out, LineNumber line) {
    return out << "line " << line.get();
}
inline std::ostream& operator<<(std::ostream& out, OffsetInFile at) {
    return out << "offset " << at.get();
}

// Plain 64-bit line arithmetic inside an algorithm, where the three types would only add noise.
using LineCount = std::int64_t;
using FileOffset = std::int64_t;

// a + b for a non-negative b, held at the largest line number instead of wrapping round: a
// range that runs past every possible line still runs past the end of any file.
inline LineCount SaturatingAdd(LineCount a, LineCount b) {
    return a > std::numeric_limits<LineCount>::max() - b ? std::numeric_limits<LineCount>::max()
                                                         : a + b;
}
inline LineNumber SaturatingAdd(LineNumber line, LinesCount n) {
    return LineNumber(SaturatingAdd(line.get(), n.get()));
}

}  // namespace quodex
