/*
 * Prints a finished document through one QPainter on the given printer. The page range and the
 * copies are folded into a single loop, and each page is scaled from twips to device dots before
 * PagePainter's code draws it. The paper size has to be set before the painter begins or a new
 * page starts, since it applies to the page that follows.
 */
#include "reports/engine/ReportPrinting.h"
#include "reports/engine/Document.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/PdfHeap.h"
#include "reports/engine/Units.h"

#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

namespace vrk::reports {

bool hasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool printDocument(const Document& doc, QPrinter& printer, QString* error)
{
    if (!doc.complete || doc.pageCount() == 0) {
        if (error)
            *error = QStringLiteral("Izveštaj nije u celosti napravljen");
        return false;
    }
    int first = 1, last = doc.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // Page numbers count from 1. In a document of ten pages, 4 to 2 prints page 4 alone and 8
        // to 99 prints 8 to 10.
        first = std::max(1, printer.fromPage());
        last = std::min(doc.pageCount(), std::max(first, printer.toPage()));
    }
    auto layoutFor = [&](const Page& p) {
        // Width and height already express the orientation, so it stays portrait; landscape would
        // swap the sides.
        printer.setPageSize(QPageSize(QSizeF(p.width / TwipsPerInch, p.height / TwipsPerInch), QPageSize::Inch));
        printer.setPageOrientation(QPageLayout::Portrait);
    };
    // Puts the origin at the paper's corner instead of the printable area's.
    printer.setFullPage(true);
    layoutFor(doc.pages[size_t(first - 1)]);
    const PdfHeap heap;
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("Štampač ne može da počne štampu");
        return false;
    }
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // A printer that cannot make copies itself (a PDF file) gets the pages again.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    TextLayoutCache layouts;
    for (int k = 0; k < copies * (last - first + 1); ++k) {
        // Copies come out collated: pages 2 to 4 twice give 2, 3, 4, 2, 3, 4.
        const int n = first + k % (last - first + 1);
        if (k > 0) {
            layoutFor(doc.pages[size_t(n - 1)]);
            if (!printer.newPage()) {
                painter.end();
                if (error)
                    *error = QStringLiteral("Štampa je prekinuta na strani %1").arg(n);
                return false;
            }
        }
        // Save and restore keep the scale from multiplying from page to page.
        painter.save();
        painter.scale(printer.resolution() / TwipsPerInch, printer.resolution() / TwipsPerInch);
        paintPage(painter, doc, n - 1, &layouts);
        painter.restore();
    }
    return painter.end();
}

} // namespace vrk::reports
