#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/line_types.h"
#include "lines/line_ends.h"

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

// The identity of what st describes.
inline FileIdentity FileIdentityOf(const struct stat& st) {
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino), st.st_size, st.st_mtim.tv_sec,
                        st.st_mtim.tv_nsec};
}

// Sparse positions of line starts learnt while reading, so a line behind the read position is
// reached by a seek instead of a read from the start: the reader notes one every kInterval lines,
// and a count of the whole file on every core notes one per range it counted.
class Checkpoints {
  public:
    static constexpr LineCount kInterval = 65536;

    struct Point {
        LinesCount linesBefore;  // the line at offset is the one after these
        OffsetInFile offset;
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
    // The file grew: the points learnt still hold for the part it had.
    void Grew(const FileIdentity& now) { identity_ = now; }

    // Called by the reader after every line; cheap when linesBefore is not on the grid.
    void Note(LinesCount linesBefore, OffsetInFile offset) {
        if (linesBefore.get() % kInterval == 0 && linesBefore.get() > 0)
            Add(linesBefore, offset);
    }
    // Any line start learnt.
    void Add(LinesCount linesBefore, OffsetInFile offset) {
        if (!points_.empty() && points_.back().linesBefore < linesBefore) {
            points_.push_back({linesBefore, offset});
            return;
        }
        auto at = std::lower_bound(points_.begin(), points_.end(), linesBefore,
                                   [](const Point& p, LinesCount n) { return p.linesBefore < n; });
        if (at == points_.end() || at->linesBefore != linesBefore)
            points_.insert(at, {linesBefore, offset});
    }

    // The furthest point with after < linesBefore <= atMost.
    std::optional<Point> Best(LinesCount after, LinesCount atMost) const {
        auto past =
            std::upper_bound(points_.begin(), points_.end(), atMost,
                             [](LinesCount n, const Point& p) { return n < p.linesBefore; });
        if (past == points_.begin())
            return std::nullopt;
        const Point& best = *(past - 1);
        if (best.linesBefore <= after)
            return std::nullopt;
        return best;
    }

    // Takes the points of other when they were learnt of the same file read by the same rule.
    void Merge(const Checkpoints& other) {
        if (!(other.identity_ == identity_) || other.rule_.ends != rule_.ends ||
            other.rule_.crOnly != rule_.crOnly)
            return;
        for (const Point& point : other.points_)
            Add(point.linesBefore, point.offset);
    }

    std::size_t Size() const { return points_.size(); }

  private:
    FileIdentity identity_;
    LineRule rule_;
    std::vector<Point> points_;
};

}  // namespace quodex
