/*
 * Saves a finished document to a binary file and reads it back for viewing. The file holds a raw
 * signature, then a QDataStream with the version, titles, fonts, images and pages, in that order.
 * Fonts and images come before pages because readItem() checks each item's indexes against them.
 * Loading fills a separate document and hands it over only when the whole file has proved
 * readable.
 */
#include "reports/engine/PreviewFile.h"
#include "reports/engine/Document.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>

namespace vrk::reports::PreviewFile {

namespace {

const QByteArray kMagic("VRK-PREGLED\n", 12);

// Limits that no real report reaches; a count beyond them is damage.
constexpr quint32 kMaxFonts = 100000;
constexpr quint32 kMaxImages = 1000000;
constexpr quint32 kMaxPages = 10000000;
// Counted for each page, not for the whole document.
constexpr quint32 kMaxItems = 10000000;

// The order and widths of these fields are the file format: readItem() must match them exactly,
// and a change here needs a new version number. The casts fix the width whatever type the model
// uses.
void writeItem(QDataStream& out, const PageItem& i)
{
    out << quint8(i.kind) << i.rect << i.text << qint32(i.font) << qint32(i.flags) << quint32(i.color) << quint32(i.fill)
        << i.penWidth << qint32(i.image) << i.bars << qint32(i.barColumns);
}

// Expects the fonts and images of `doc` to be loaded already. On false the item may be half filled
// and is to be dropped.
bool readItem(QDataStream& in, PageItem& i, const Document& doc)
{
    quint8 kind;
    quint32 color, fill;
    qint32 font, flags, image, columns;
    in >> kind >> i.rect >> i.text >> font >> flags >> color >> fill >> i.penWidth >> image >> i.bars >> columns;
    if (in.status() != QDataStream::Ok || kind > PageItem::Mark)
        return false;
    i.kind = PageItem::Kind(kind);
    i.font = font;
    i.flags = flags;
    i.color = color;
    i.fill = fill;
    i.image = image;
    i.barColumns = columns;
    // Font -1 is allowed: paintPage() then leaves the painter's font as it is.
    if (i.kind == PageItem::Text && (font < -1 || font >= int(doc.fonts.size())))
        return false;
    if (i.kind == PageItem::Image && (image < 0 || image >= int(doc.images.size())))
        return false;
    // Bars hold one byte per cell in whole rows: with 95 columns, 190 bytes are two rows, while
    // 200 are refused. Testing columns first keeps the remainder from dividing by zero.
    if (i.kind == PageItem::Bars && (columns <= 0 || i.bars.size() % columns != 0))
        return false;
    return true;
}

// Returns false so that callers can report and leave in one statement.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool save(const Document& doc, const QString& path, QString* error)
{
    if (!doc.complete || doc.pageCount() == 0)
        return fail(error, QStringLiteral("Izveštaj nije u celosti napravljen"));
    // QSaveFile writes beside the target and replaces it only on commit(), so a failed save leaves
    // an earlier file intact.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return fail(error, f.errorString());
    // Written straight to the file, since the stream would put a length in front of it; load()
    // reads it the same way.
    f.write(kMagic);
    QDataStream out(&f);
    // Pins the encoding of rectangles, strings and the like, so that files do not depend on the Qt
    // the program runs with. load() must set the same version.
    out.setVersion(QDataStream::Qt_6_4);
    out << quint32(CurrentVersion) << doc.title << doc.author << doc.creator;
    out << quint32(doc.fonts.size());
    for (const PageFont& font : doc.fonts)
        out << font.family << font.size << font.bold << font.italic << font.underline << font.strikeout;
    out << quint32(doc.images.size());
    for (const QImage& img : doc.images) {
        // PNG keeps the pixels without loss, and the byte array carries its own length, so each
        // image can be read back separately.
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        out << png;
    }
    out << quint32(doc.pages.size());
    for (const Page& p : doc.pages) {
        out << p.width << p.height << quint32(p.items.size());
        for (const PageItem& i : p.items)
            writeItem(out, i);
    }
    // After a stream error commit() is not reached and the target stays as it was.
    if (out.status() != QDataStream::Ok || !f.commit())
        return fail(error, QStringLiteral("Fajl %1 nije napisan: %2").arg(path, f.errorString()));
    return true;
}

// `doc` is emptied at once, so after any failure it holds no pages of an earlier report.
bool load(Document& doc, const QString& path, QString* error)
{
    doc.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("Fajl %1 ne može da se otvori: %2").arg(path, f.errorString()));
    if (f.read(kMagic.size()) != kMagic)
        return fail(error, QStringLiteral("Fajl %1 nije sačuvan izveštaj").arg(path));
    QDataStream in(&f);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 version = 0;
    in >> version;
    if (in.status() != QDataStream::Ok)
        return fail(error, QStringLiteral("Fajl %1 je oštećen").arg(path));
    if (version > quint32(CurrentVersion) || version == 0)
        return fail(error, QStringLiteral("Fajl %1 je sačuvan u obliku %2, koji ovaj program ne poznaje").arg(path).arg(version));
    Document d;
    // The one way out for every refusal after the version check.
    auto damaged = [&] {
        doc.clear();
        return fail(error, QStringLiteral("Fajl %1 je oštećen").arg(path));
    };
    quint32 count = 0;
    in >> d.title >> d.author >> d.creator >> count;
    if (in.status() != QDataStream::Ok || count > kMaxFonts)
        return damaged();
    for (quint32 i = 0; i < count; ++i) {
        PageFont font;
        in >> font.family >> font.size >> font.bold >> font.italic >> font.underline >> font.strikeout;
        if (in.status() != QDataStream::Ok)
            return damaged();
        d.fonts.push_back(font);
    }
    in >> count;
    if (in.status() != QDataStream::Ok || count > kMaxImages)
        return damaged();
    for (quint32 i = 0; i < count; ++i) {
        QByteArray png;
        in >> png;
        QImage img;
        if (in.status() != QDataStream::Ok || !img.loadFromData(png, "PNG"))
            return damaged();
        d.images.push_back(img);
    }
    in >> count;
    // save() refuses a document without pages, so a count of zero is damage too.
    if (in.status() != QDataStream::Ok || count > kMaxPages || count == 0)
        return damaged();
    for (quint32 p = 0; p < count; ++p) {
        Page page;
        quint32 items = 0;
        in >> page.width >> page.height >> items;
        // Written as !(x > 0) so that a NaN is refused as well; x <= 0 would let it through.
        if (in.status() != QDataStream::Ok || items > kMaxItems || !(page.width > 0) || !(page.height > 0))
            return damaged();
        // The count is not yet backed by data: a damaged 9000000 passes the limit but reserves
        // room for only 100000 items, and the list grows if more really follow.
        page.items.reserve(std::min<quint32>(items, 100000));
        for (quint32 i = 0; i < items; ++i) {
            PageItem item;
            if (!readItem(in, item, d))
                return damaged();
            page.items.push_back(std::move(item));
        }
        d.pages.push_back(std::move(page));
    }
    // Bytes left over mean that the counts and the contents disagree.
    if (!in.atEnd())
        return damaged();
    // The flag is not stored in the file; save() accepts only complete documents, so it can be set
    // here.
    doc = std::move(d);
    doc.complete = true;
    return true;
}

} // namespace vrk::reports::PreviewFile
