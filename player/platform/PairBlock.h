#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace platform {

// What one engine of a pair tells the other through the block both map. Each
// field is written by its own engine only.
struct PairSlot {
    std::atomic<int32_t> pid{0};         // 0: no engine has taken the slot
    std::atomic<uint32_t> aliveTick{0};  // when its display last looked
    std::atomic<uint32_t> flags{0};      // PairBlock::kHidden, kEnded
    // Its clock's epoch (high 32 bits) and the furthest position of that
    // epoch it can show now (low 32 bits, signed milliseconds), read and
    // written whole so that a position is never taken for another epoch's.
    std::atomic<uint64_t> reach{0};
    // Its epoch and the moment (ms) of the picture it chose last in that
    // epoch, or rules::kNoReach before the first (same packing).
    std::atomic<uint64_t> shown{0};
    // Its epoch and the moment of the next picture it has to show (same
    // packing): the partner may always let it show that one.
    std::atomic<uint64_t> next{0};
    // Its epoch and the position its clock went on from in it (same packing),
    // and the moment it went on from, before any hold.
    std::atomic<uint64_t> anchor{0};
    std::atomic<uint64_t> anchorTick{0};
};

// The block the two engines of one viewer share: a slot each and the pair's
// hold, the milliseconds the pair's clock has stood still in an epoch (epoch
// in the high 32 bits, the hold in the low 32), which both add to their clock.
struct PairShared {
    PairSlot slots[2];
    std::atomic<uint64_t> hold{0};
};

// Maps the block of the engines one process started (their parent): a small
// file in the user's private lock folder, named after that process. Lock-free
// atomics only, so an engine that dies leaves nothing held.
class PairBlock {
public:
    static constexpr uint32_t kHidden = 1;  // its window is hidden: nothing to wait for
    static constexpr uint32_t kEnded = 2;   // it has shown the end of its recording

    PairBlock() = default;
    ~PairBlock();
    PairBlock(const PairBlock&) = delete;
    PairBlock& operator=(const PairBlock&) = delete;

    // Maps the block of `key` and takes slot `slot` (0 front, 1 rear) for this
    // process. False when no block can be had: the engine then plays alone.
    bool open(uint32_t key, int slot);
    bool isOpen() const { return shared_ != nullptr; }
    PairSlot& mine() { return shared_->slots[slot_]; }
    PairSlot& partner() { return shared_->slots[1 - slot_]; }
    std::atomic<uint64_t>& hold() { return shared_->hold; }

    // Whether a process of that id lives (one of another user counts).
    static bool processAlive(int32_t pid);

private:
    PairShared* shared_ = nullptr;
    int slot_ = 0;
};

}  // namespace platform
