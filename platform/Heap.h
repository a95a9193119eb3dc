#pragma once
// The process heap of the system services: blocks that the program allocates and frees itself.
//
// The layer remembers every live block, so that the sound player can tell how far it may read in a
// buffer it is handed (HeapBlockExtent). A block that this heap did not hand out is never freed.

#include "platform/WinTypes.h"

#include <cstddef>

#define HEAP_ZERO_MEMORY 0x00000008

// The one heap of the process; the same handle on every call.
HANDLE GetProcessHeap();

// A block of `bytes` bytes, zeroed when `flags` has HEAP_ZERO_MEMORY (other flags are ignored); NULL
// when the heap is not the process heap or the memory cannot be had.
LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);

// TRUE when the block was live and is now returned; NULL is accepted and changes nothing (TRUE).
// FALSE, and nothing freed, for a pointer that is not the start of a live block.
BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID block);

// For the layer: whether `p` lies in a live block (its end included), and how many bytes of the block
// remain from `p` on.
bool HeapBlockExtent(const void* p, std::size_t& bytesFromPToEnd);
