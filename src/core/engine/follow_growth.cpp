// Following a file that grows (a log being written) from its last block, in read mode.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "engine/document_record.h"
#include "engine/file_change.h"

namespace quodex {

Result<TQXFile::Growth> TQXFile::FollowGrowth() {
    return Guarded([&] {
        if (editMode_ || isNewFile_ || !inputOpen_ || backDepth_ > 0 || !endOfFile_)
            return Growth::None;
        const int fd = reader_.Descriptor();
        struct stat open {};
        struct stat named {};
        if (::fstat(fd, &open) != 0)
            return Growth::None;
        // The name leads to another file now (rotated, replaced): not the file being followed.
        if (::stat(filename_.c_str(), &named) != 0 || named.st_ino != open.st_ino ||
            named.st_dev != open.st_dev)
            return Growth::Changed;
        const FileIdentity was = reader_.Identity();
        const FileIdentity now = FileIdentityOf(open);
        if (now == was)
            return Growth::None;
        if (now.size <= was.size)
            return Growth::Changed;

        // Where the last line read begins, and whether a line end closed it: a line the file
        // ended without, or with a CR that an LF may now complete, is read again whole.
        std::string last2(static_cast<std::size_t>(std::min<FileOffset>(2, was.size)), '\0');
        if (!ReadBytesAt(fd, was.size - static_cast<FileOffset>(last2.size()), last2))
            return Growth::Changed;
        const char lastByte = last2.empty() ? '\0' : last2.back();
        struct Ending {
            std::size_t bytes;
            bool readAgain;
        };
        std::vector<Ending> endings;
        if (last2 == "\r\n")
            endings = {{2, false}};
        else if (lastByte == '\n')
            endings = {{lineEnd_ == LineEnds::Lf ? 1u : 0u, lineEnd_ != LineEnds::Lf}};
        else if (lastByte == '\r')
            endings = {{1, true}, {0, true}};  // a CR at the end may or may not have ended it
        else
            endings = {{0, true}};
        LinesCount linesBefore = reader_.LinesRead();
        FileOffset from = was.size;
        if (!lines_.Empty()) {
            // The end read must still be there: the last line's bytes, checked in the file.
            const std::string_view lastLine = lines_.Line(lines_.Count() - 1);
            std::optional<FileOffset> lineStart;
            bool readAgain = false;
            for (const Ending& ending : endings) {
                const FileOffset start = was.size - static_cast<FileOffset>(ending.bytes) -
                                         static_cast<FileOffset>(lastLine.size());
                std::string bytes(lastLine.size(), '\0');
                if (start >= 0 && ReadBytesAt(fd, start, bytes) && bytes == lastLine) {
                    lineStart = start;
                    readAgain = ending.readAgain;
                    break;
                }
            }
            if (!lineStart)
                return Growth::Changed;
            if (readAgain) {
                lines_.DropLast();
                --totalLine_;
                linesBefore = LinesCount(linesBefore.get() - 1);
                from = *lineStart;
            }
        } else if (was.size > 0) {
            return Growth::None;  // a block of nothing at the end of a file with lines
        }
        checkpoints_.Grew(now);
        reader_.ContinueGrown(now, linesBefore, OffsetInFile(from));
        endOfFile_ = false;
        const LineCount room = linesPerBlock_ - static_cast<LineCount>(lines_.Count());
        if (room <= 0)
            return Growth::Grew;  // the lines appended are read by Next
        incoming_.Clear();
        incoming_.SetLineEnds(lines_.Ends());
        std::size_t longest = 0;
        const LineCount got = reader_.ReadInto(LinesCount(room), incoming_, &longest).get();
        for (std::size_t i = 0; i < incoming_.Count(); ++i)
            lines_.Append(incoming_.Line(i));
        incoming_.Clear();
        totalLine_ += got;
        if (got < room || reader_.AtEnd())
            endOfFile_ = true;
        NoteWidth(longest);
        return Growth::Grew;
    });
}

}  // namespace quodex
