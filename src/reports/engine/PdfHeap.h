#pragma once
// While Qt's PDF engine writes a long document it compresses every page
// through buffers of several megabytes that it takes and frees again page
// by page.  With the C library's default limits each of them goes back to
// the system at once and comes back page-faulted on the next page, which
// costs more than the drawing itself.  This keeps freed memory in the heap
// for the time of one writing and gives it back afterwards.

namespace vrk::reports {

class PdfHeap
{
public:
    PdfHeap();
    ~PdfHeap();
    PdfHeap(const PdfHeap&) = delete;
    PdfHeap& operator=(const PdfHeap&) = delete;

private:
    bool m_outer = false;
};

} // namespace vrk::reports
