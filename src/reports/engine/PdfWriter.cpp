/*
 * Writes a finished document as a PDF in two passes. Qt's writer first paints each page through
 * paintPage(), in twips scaled to the writer's dots. Once that file is closed, appendInfo()
 * reopens it and adds a second information dictionary at its end, leaving the bytes already
 * written untouched.
 */
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/PdfHeap.h"
#include "reports/engine/Units.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

namespace vrk::reports {

namespace {

constexpr int kResolution = 1200;

// Four digits for each UTF-16 unit, so "Aš" becomes <FEFF00410161>. A letter outside the basic
// plane is two units and comes out as its surrogate pair. Hex also spares escaping brackets and
// backslashes.
QByteArray pdfText(const QString& s)
{
    // UTF-16 with a byte-order mark, written as hex: any letter survives.
    QByteArray out = "<FEFF";
    for (QChar c : s)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

// The page writer leaves out the author; an incremental update appends a
// complete information dictionary, which readers take in place of the first.
bool appendInfo(const QString& path, const Document& doc, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // Reading to the end also leaves the file position there, so the later write appends.
    const QByteArray pdf = f.readAll();
    // The last occurrences count: the trailer in force is the one nearest the end of the file.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startAt < 0) {
        if (error)
            *error = QStringLiteral("PDF bez završnog rečnika");
        return false;
    }
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startAt - trailerAt));
    const auto size = QRegularExpression(QStringLiteral("/Size (\\d+)")).match(trailer);
    const auto root = QRegularExpression(QStringLiteral("/Root (\\d+) 0 R")).match(trailer);
    const auto prev = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(QString::fromLatin1(pdf.mid(startAt)));
    if (!size.hasMatch() || !root.hasMatch() || !prev.hasMatch()) {
        if (error)
            *error = QStringLiteral("PDF bez završnog rečnika");
        return false;
    }
    // /Size is one above the highest object number, hence the first free one. With /Size 57 the
    // dictionary becomes object 57 and the new trailer says 58.
    const int object = size.captured(1).toInt();
    QByteArray tail;
    if (!pdf.endsWith('\n'))
        tail += '\n';
    // Offsets count from the start of the file and must include the line break that may have been
    // added, or readers will not find the object.
    const qint64 objectAt = pdf.size() + tail.size();
    tail += QByteArray::number(object) + " 0 obj\n<<\n/Title " + pdfText(doc.title) + "\n/Author " + pdfText(doc.author)
            + "\n/Creator " + pdfText(doc.creator) + "\n/Producer " + pdfText(QStringLiteral("VRK"))
            + "\n/CreationDate (D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1()
            + "Z)\n>>\nendobj\n";
    const qint64 xrefAt = pdf.size() + tail.size();
    // A cross-reference entry is exactly 20 bytes: ten digits of offset, five of generation, the
    // letter, and a two-byte line end made of the space and the newline. Offset 51234 is written
    // as 0000051234.
    tail += "xref\n" + QByteArray::number(object) + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0')
            + " 00000 n \n";
    // /Prev leads readers to the earlier table for all the other objects; /Root is repeated
    // because this trailer is now read first.
    tail += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " + root.captured(1).toLatin1()
            + " 0 R\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " + prev.captured(1).toLatin1() + "\n>>\n";
    tail += "startxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    if (f.write(tail) != tail.size()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace

bool writePdf(const Document& doc, const QString& path, QString* error)
{
    // Also guarantees that pages[0] exists below.
    if (!doc.complete || doc.pageCount() == 0) {
        if (error)
            *error = QStringLiteral("Izveštaj nije u celosti napravljen");
        return false;
    }
    {
        // Declared first so that it is destroyed last, after the painter and writer have released
        // their buffers. The enclosing block ends before appendInfo(), which needs the file
        // closed.
        const PdfHeap heap;
        QPdfWriter writer(path);
        writer.setTitle(doc.title);
        writer.setCreator(doc.creator);
        writer.setResolution(kResolution);
        auto pageSize = [](const Page& p) { return QPageSize(QSizeF(p.width / TwipsPerInch, p.height / TwipsPerInch), QPageSize::Inch); };
        // Set before begin(), which opens the first page; later sizes are likewise set before
        // newPage().
        writer.setPageSize(pageSize(doc.pages[0]));
        // Item positions count from the corner of the sheet and already include the report's
        // margins.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (error)
                *error = QStringLiteral("Fajl %1 ne može da se napiše").arg(path);
            return false;
        }
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        const double scale = kResolution / TwipsPerInch;
        // One cache serves all pages. Its keys hold font indexes of this document, so it must not
        // be shared with another.
        TextLayoutCache layouts;
        for (int i = 0; i < doc.pageCount(); ++i) {
            if (i > 0) {
                writer.setPageSize(pageSize(doc.pages[size_t(i)]));
                writer.newPage();
            }
            // Without the restore the scale would multiply from page to page.
            painter.save();
            painter.scale(scale, scale);
            paintPage(painter, doc, i, &layouts);
            painter.restore();
        }
        painter.end();
    }
    return appendInfo(path, doc, error);
}

} // namespace vrk::reports
