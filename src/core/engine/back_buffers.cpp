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
    if (RingSize < 1)
        return nullptr;
    WriteIndex = NextWriteSlot(WriteIndex, RingSize);
    // Slots are made as the ring fills, so a large ring costs only the blocks it holds.
    if (static_cast<std::size_t>(WriteIndex) >= BackBuffers.size())
        BackBuffers.resize(static_cast<std::size_t>(WriteIndex) + 1);
    if (FilledCount < RingSize)
        ++FilledCount;
    TBackBuffer& slot = BackBuffers[static_cast<std::size_t>(WriteIndex)];
    slot.StartLine = StartLine;
    slot.EndLine = static_cast<LineCount>(Lines.Count()) + StartLine;
    return &slot;
}

void TQXFile::PushBackBuffer() {
    if (TBackBuffer* slot = NextBackBufferSlot())
        slot->Lines.CopyFrom(Lines);
}

// PushBackBuffer for the moment a new block is about to replace Lines: the current block moves
// into the slot instead of being copied, and Lines is left holding the slot's old memory, which
// the new block replaces at once.
void TQXFile::KeepCurrentBlock() {
    if (Lines.Empty())
        return;
    if (TBackBuffer* slot = NextBackBufferSlot())
        slot->Lines.Swap(Lines);
}

bool TQXFile::Prior() {
    if (BackDepth >= FilledCount)
        return false;
    if (BackDepth == 0) {
        // Leaving the front block: keep it, with the user's edits, for the way back and for
        // OutputLines while a kept block is shown.
        FrontBuffer.Lines.Swap(Lines);
        FrontBuffer.StartLine = StartLine;
    }
    if (ReadIndex < 0) {
        ReadIndex = WriteIndex;
    } else if (--ReadIndex < 0) {
        ReadIndex = RingSize - 1;
    }
    const TBackBuffer& slot = BackBuffers[static_cast<std::size_t>(ReadIndex)];
    Lines.CopyFrom(slot.Lines);
    StartLine = slot.StartLine;
    ++BackDepth;
    return true;
}

void TQXFile::StepForward() {
    --BackDepth;
    if (BackDepth > 0) {
        if (++ReadIndex >= RingSize)
            ReadIndex = 0;
        const TBackBuffer& slot = BackBuffers[static_cast<std::size_t>(ReadIndex)];
        Lines.CopyFrom(slot.Lines);
        StartLine = slot.StartLine;
        return;
    }
    ReturnToFrontBlock();
}

void TQXFile::ReturnToFrontBlock() {
    Lines.Swap(FrontBuffer.Lines);
    FrontBuffer.Lines.Clear();
    StartLine = FrontBuffer.StartLine;
    BackDepth = 0;
    ReadIndex = -1;
}

}  // namespace quodex
