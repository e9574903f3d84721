// The ring of kept prior blocks: Prior steps back through it, the count form of Locate steps
// forward again until the front block is reached.

#include "engine/document_record.h"

namespace quodex {

namespace {

// The slot after the one written last, wrapping round.
int NextWriteSlot(int writeIndex, int ringSize) {
    int slot = writeIndex < 0 ? 0 : writeIndex + 1;
    return slot >= ringSize ? 0 : slot;
}

}  // namespace

// The slot the next kept block goes to, with the current block's place filled in; none for a
// ring of no slots, which keeps nothing.
TBackBuffer* TQXFile::NextBackBufferSlot() {
    if (ringSize_ < 1)
        return nullptr;
    writeIndex_ = NextWriteSlot(writeIndex_, ringSize_);
    // Slots are made as the ring fills, so a large ring costs only the blocks it holds.
    if (static_cast<std::size_t>(writeIndex_) >= backBuffers_.size())
        backBuffers_.resize(static_cast<std::size_t>(writeIndex_) + 1);
    if (filledCount_ < ringSize_)
        ++filledCount_;
    TBackBuffer& slot = backBuffers_[static_cast<std::size_t>(writeIndex_)];
    slot.StartLine = startLine_;
    slot.EndLine = static_cast<LineCount>(lines_.Count()) + startLine_;
    return &slot;
}

void TQXFile::PushBackBuffer() {
    if (TBackBuffer* slot = NextBackBufferSlot())
        slot->Lines.CopyFrom(lines_);
}

// PushBackBuffer for the moment a new block is about to replace Lines: the current block moves
// into the slot instead of being copied, and Lines is left holding the slot's old memory, which
// the new block replaces at once.
void TQXFile::KeepCurrentBlock() {
    if (lines_.Empty())
        return;
    if (TBackBuffer* slot = NextBackBufferSlot())
        slot->Lines.Swap(lines_);
}

bool TQXFile::Prior() {
    if (backDepth_ >= filledCount_)
        return false;
    if (backDepth_ == 0) {
        // Leaving the front block: keep it, with the user's edits, for the way back and for
        // OutputLines while a kept block is shown.
        frontBuffer_.Lines.Swap(lines_);
        frontBuffer_.StartLine = startLine_;
    }
    if (readIndex_ < 0) {
        readIndex_ = writeIndex_;
    } else if (--readIndex_ < 0) {
        readIndex_ = ringSize_ - 1;
    }
    const TBackBuffer& slot = backBuffers_[static_cast<std::size_t>(readIndex_)];
    lines_.CopyFrom(slot.Lines);
    startLine_ = slot.StartLine;
    ++backDepth_;
    return true;
}

void TQXFile::StepForward() {
    --backDepth_;
    if (backDepth_ > 0) {
        if (++readIndex_ >= ringSize_)
            readIndex_ = 0;
        const TBackBuffer& slot = backBuffers_[static_cast<std::size_t>(readIndex_)];
        lines_.CopyFrom(slot.Lines);
        startLine_ = slot.StartLine;
        return;
    }
    ReturnToFrontBlock();
}

void TQXFile::ReturnToFrontBlock() {
    lines_.Swap(frontBuffer_.Lines);
    frontBuffer_.Lines.Clear();
    startLine_ = frontBuffer_.StartLine;
    backDepth_ = 0;
    readIndex_ = -1;
}

}  // namespace quodex
