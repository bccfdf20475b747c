#pragma once
// Freed memory stays with the process instead of going back to the system
// after every statement.  The embedded database builds and drops small
// work tables for each grouped statement of a posting; with the allocator's
// defaults each drop shrinks the heap, and the next statement grows it
// again, and on a machine with many processors every shrink makes the
// kernel flush the address translations of all of them, which costs more
// than the posting itself.  Called once at start, before any other work.
#include <cstdlib>  // the C library's own macros, __GLIBC__ among them
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vrk {

// Whether the program asked to keep freed memory; work that widens the
// limits for a while (a PDF being written) sets them back to these then.
inline bool& freedHeapMemoryKept()
{
    static bool kept = false;
    return kept;
}

inline void keepFreedHeapMemory()
{
    freedHeapMemoryKept() = true;
#if defined(__GLIBC__)
    // Up to 128 MB of free memory at the top of the heap is kept, the heap
    // grows 16 MB at a time, and blocks below 16 MB come from the heap, not
    // from mappings of their own that are unmapped again on release.
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
#endif
}

} // namespace vrk
