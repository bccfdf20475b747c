/*
 * Resolves the style of each cell in the first worksheet part of a workbook. izgled() first reads
 * the style part into lists whose positions are the indexes used by the format records, then walks
 * the cells and follows each one's style index to its border, font and number format. deoPaketa()
 * supplies both parts as bytes; a missing part leaves its tables empty instead of raising an
 * error.
 */
#pragma once
// What a written .xlsx says of each cell's look, read from the package
// itself: its lines ("left right top bottom", each thin/medium/-), its
// number format code (or id), its font's size, name and weight and its
// horizontal alignment, by the cell's address ("B3").

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QXmlStreamReader>

#include <zip.h>

namespace vrk::test {

// One part of the package ("xl/styles.xml"); empty when it is missing.
inline QByteArray deoPaketa(const QString& putanja, const char* ime)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(putanja).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    // zip_fread returns 0 at the end and a negative number on error. Both stop the loop, so a part
    // that fails midway yields the bytes read so far.
    QByteArray out;
    if (zip_file_t* f = zip_fopen(z, ime, 0)) {
        char buf[4096];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            out.append(buf, int(n));
        zip_fclose(f);
    }
    zip_close(z);
    return out;
}

// Only cells with an element in the sheet have entries; value() for another address gives an empty
// string, 0 or false.
struct Izgled
{
    QHash<QString, QString> ivice;
    QHash<QString, QString> format;
    QHash<QString, double> velicina;
    QHash<QString, QString> font;
    QHash<QString, bool> bold;
    QHash<QString, QString> poravnanje;   // "right", "" when general
};

inline Izgled izgled(const QString& putanja)
{
    // In Xf, `okvir` and `font` are positions in the lists below, while `broj` is a format id
    // looked up in `kodovi`.
    struct Font { double velicina = 0; QString ime; bool bold = false; };
    struct Xf { int okvir, font, broj; QString poravnanje; };
    QList<QString> okviri;
    QList<Font> fontovi;
    QHash<int, QString> kodovi;
    QList<Xf> xf;
    QXmlStreamReader r(deoPaketa(putanja, "xl/styles.xml"));
    // These flags tell apart elements that share names. xf records also occur under cellStyleXfs,
    // and counting those would shift the positions that cells refer to.
    bool uXf = false, uOkviru = false, uFontu = false;
    QStringList strane;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            if (r.name() == u"cellXfs")
                uXf = true;
            else if (r.name() == u"xf" && uXf)
                xf << Xf{a.value(QStringLiteral("borderId")).toInt(), a.value(QStringLiteral("fontId")).toInt(),
                         a.value(QStringLiteral("numFmtId")).toInt(), QString()};
            else if (r.name() == u"alignment" && uXf && !xf.isEmpty())
                xf.last().poravnanje = a.value(QStringLiteral("horizontal")).toString();
            else if (r.name() == u"numFmt")
                kodovi.insert(a.value(QStringLiteral("numFmtId")).toInt(), a.value(QStringLiteral("formatCode")).toString());
            else if (r.name() == u"border") {
                // Sides are added in document order, which the format fixes as left, right, top,
                // bottom. A border with only a thin top becomes "- - thin -".
                uOkviru = true;
                strane.clear();
            } else if (uOkviru && (r.name() == u"left" || r.name() == u"top" || r.name() == u"bottom" || r.name() == u"right"))
                strane << (a.hasAttribute(QStringLiteral("style")) ? a.value(QStringLiteral("style")).toString() : QStringLiteral("-"));
            else if (r.name() == u"font") {
                // The entry is added at the start tag, so its position equals the fontId. A bold
                // element without "val" counts as bold, because an empty value differs from "0".
                uFontu = true;
                fontovi << Font();
            } else if (uFontu && r.name() == u"sz")
                fontovi.last().velicina = a.value(QStringLiteral("val")).toDouble();
            else if (uFontu && r.name() == u"name")
                fontovi.last().ime = a.value(QStringLiteral("val")).toString();
            else if (uFontu && r.name() == u"b")
                fontovi.last().bold = a.value(QStringLiteral("val")) != u"0";
        } else if (r.isEndElement()) {
            if (r.name() == u"cellXfs")
                uXf = false;
            else if (r.name() == u"border") {
                uOkviru = false;
                okviri << strane.join(u' ');
            } else if (r.name() == u"font")
                uFontu = false;
        }
    }
    Izgled out;
    QXmlStreamReader l(deoPaketa(putanja, "xl/worksheets/sheet1.xml"));
    while (!l.atEnd()) {
        l.readNext();
        if (l.isStartElement() && l.name() == u"c") {
            const QString adr = l.attributes().value(QStringLiteral("r")).toString();
            // A cell without "s" converts to 0 and takes the first format record. An index past
            // the end gives a zeroed record.
            const Xf x = xf.value(l.attributes().value(QStringLiteral("s")).toInt());
            const Font fo = fontovi.value(x.font);
            out.ivice.insert(adr, okviri.value(x.okvir));
            // Built-in formats usually have no numFmt element, so the id itself is the answer: id
            // 4 without an entry gives "4", while id 164 gives its declared code.
            out.format.insert(adr, kodovi.value(x.broj, QString::number(x.broj)));
            out.velicina.insert(adr, fo.velicina);
            out.font.insert(adr, fo.ime);
            out.bold.insert(adr, fo.bold);
            out.poravnanje.insert(adr, x.poravnanje);
        }
    }
    return out;
}

} // namespace vrk::test
