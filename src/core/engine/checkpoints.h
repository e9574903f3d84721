#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/line_ends.h"
#include "engine/line_types.h"

namespace quodex {

// What identifies one version of a file: when any of it changes, byte offsets learnt from an
// earlier reading no longer hold.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

// Sparse positions of line starts learnt while reading, so a line behind the read position is
// reached by a seek instead of a read from the start. Entry k is the byte offset at which the
// line after line (k + 1) * kInterval begins.
class Checkpoints {
  public:
    static constexpr LineCount kInterval = 65536;

    struct Point {
        LineCount linesBefore;
        FileOffset offset;
    };

    // Keeps the points when the file and the rule its lines are read by are the same, drops
    // them otherwise.
    void Validate(const FileIdentity& identity, const LineRule& rule) {
        if (!(identity == identity_) || rule.ends != rule_.ends || rule.crOnly != rule_.crOnly) {
            points_.clear();
            identity_ = identity;
            rule_ = rule;
        }
    }
    void Clear() { points_.clear(); }

    // Called by the reader after every line; cheap when linesBefore is not on the grid.
    void Note(LineCount linesBefore, FileOffset offset) {
        if (linesBefore % kInterval != 0)
            return;
        std::size_t index = static_cast<std::size_t>(linesBefore / kInterval) - 1;
        if (index == points_.size())
            points_.push_back({linesBefore, offset});
    }

    // The furthest point with after < linesBefore <= atMost.
    std::optional<Point> Best(LineCount after, LineCount atMost) const {
        if (atMost < kInterval || points_.empty())
            return std::nullopt;
        std::size_t index = static_cast<std::size_t>(atMost / kInterval) - 1;
        if (index >= points_.size())
            index = points_.size() - 1;
        if (points_[index].linesBefore <= after)
            return std::nullopt;
        return points_[index];
    }

    std::size_t Size() const { return points_.size(); }

  private:
    FileIdentity identity_;
    LineRule rule_;
    std::vector<Point> points_;
};

}  // namespace quodex
