#pragma once

#include <cstddef>

#include "common/output_writer.h"
#include "engine/line_block.h"

namespace quodex {

// Destinations of OutputFormSink: lines read into a block, or written through to the output.
struct BlockDestination {
    LineBlock& block;
    void BeginLine(std::size_t pendingBytes) {
        block.MutableStarts().push_back(block.MutableText().size() + pendingBytes);
    }
    void Append(const char* p, std::size_t n) { block.MutableText().append(p, n); }
};

// Lines written through to the output. Bytes that are the input's own (the text of lines and
// their CR LF, as they lie in the reader's buffer) are appended as ranges of the input file,
// which the writer joins and has the kernel copy; line ends made up here are written.
template <typename Reader>
struct WriterDestination {
    OutputWriter& output;
    const Reader& reader;
    void BeginLine(std::size_t) {}
    void Append(const char* p, std::size_t n) {
        if (auto offset = reader.FileOffsetOf(p)) {
            output.WriteFileRange(reader.Descriptor(), *offset, n, &reader.Path());
        } else {
            output.Write(p, n);
        }
    }
};

}  // namespace quodex
