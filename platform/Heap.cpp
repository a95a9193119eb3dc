#include "platform/Heap.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <mutex>

namespace {

struct HeapState {
    std::mutex Lock;
    // Start address -> size of every live block.
    std::map<std::uintptr_t, std::size_t> Blocks;
};

HeapState& State() {
    // Never destroyed: blocks may still be freed by objects that outlive static destruction order.
    static HeapState* state = new HeapState;
    return *state;
}

char ProcessHeapTag;

} // namespace

HANDLE GetProcessHeap() {
    return &ProcessHeapTag;
}

LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes) {
    if (heap != GetProcessHeap())
        return NULL;
    // A zero-sized request still gets a distinct live block, as the system's heap gives one.
    const std::size_t taken = bytes ? bytes : 1;
    void* block = (flags & HEAP_ZERO_MEMORY) ? std::calloc(taken, 1) : std::malloc(taken);
    if (block == nullptr)
        return NULL;
    HeapState& state = State();
    std::lock_guard guard(state.Lock);
    state.Blocks[reinterpret_cast<std::uintptr_t>(block)] = bytes;
    return block;
}

BOOL HeapFree(HANDLE heap, DWORD, LPVOID block) {
    if (heap != GetProcessHeap())
        return FALSE;
    if (block == NULL)
        return TRUE;
    HeapState& state = State();
    {
        std::lock_guard guard(state.Lock);
        if (state.Blocks.erase(reinterpret_cast<std::uintptr_t>(block)) == 0)
            return FALSE;
    }
    std::free(block);
    return TRUE;
}

bool HeapBlockExtent(const void* p, std::size_t& bytesFromPToEnd) {
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    HeapState& state = State();
    std::lock_guard guard(state.Lock);
    auto after = state.Blocks.upper_bound(address);
    if (after == state.Blocks.begin())
        return false;
    const auto& [start, size] = *std::prev(after);
    if (address - start > size)
        return false;
    bytesFromPToEnd = size - (address - start);
    return true;
}
