#include "reports/engine/PdfHeap.h"
#include "platform/core/ProcessHeap.h"

#include <atomic>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vrk::reports {

namespace {

// Writings may nest (a print started from a preview that writes a file).
std::atomic<int> g_depth{0};

} // namespace

PdfHeap::PdfHeap() : m_outer(g_depth++ == 0)
{
#if defined(__GLIBC__)
    if (m_outer) {
        // Buffers up to 32 MB come from the heap and stay there when freed.
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    }
#endif
}

PdfHeap::~PdfHeap()
{
    --g_depth;
#if defined(__GLIBC__)
    if (m_outer) {
        // Back to the limits the program keeps (or the library's own), and
        // the memory of the writing to the system.
        if (freedHeapMemoryKept()) {
            keepFreedHeapMemory();
        } else {
            mallopt(M_MMAP_THRESHOLD, 128 * 1024);
            mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        }
        malloc_trim(0);
    }
#endif
}

} // namespace vrk::reports
