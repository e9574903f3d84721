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

struct WriterDestination {
    OutputWriter& output;
    void BeginLine(std::size_t) {}
    void Append(const char* p, std::size_t n) { output.Write(p, n); }
};

}  // namespace quodex
