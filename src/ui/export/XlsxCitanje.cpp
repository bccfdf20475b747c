/*
 * Reads the first sheet of an .xlsx package into an XlsxSadrzaj: values by row and column, merges,
 * defined names and the sheet's XML. procitajXlsx leads: it unpacks the workbook, its
 * relationships and the shared texts, follows the sheet's relationship id to the sheet's part and
 * hands that XML to procitajList. Each part is unpacked by procitajDeo, which charges it to one
 * shared Granica. The caller's structure is assigned only at the very end, so a failed read leaves
 * it as it was.
 */
#include "ui/export/XlsxCitanje.h"
#include "core/util/ModZipUnzip.h"
#include "ui/export/XlsxRadniList.h"

#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>
#include <zip.h>

#include <algorithm>

namespace vrk::izvoz {

namespace {

// What is read of a workbook is bounded as an unpacked archive is ([Arhiva]
// "NajviseMBFajla" a part, "NajviseMB" all of them): a small file may
// unpack to gigabytes.  Checked from the directory before reading, and
// again while reading, since a directory may lie.
struct Granica
{
    // deo stays fixed while ostalo shrinks with each part read. prevelik, once set, is never
    // cleared and makes later reads fail too.
    qint64 deo = ModZipUnzip::NajviseBajtovaFajla();
    qint64 ostalo = ModZipUnzip::NajviseBajtova();
    QString prevelik;  // the part found too big, if any
};

// False covers a missing part, a read error and a part over the limit; only the last sets
// g.prevelik, so callers look there to tell them apart. The tighter limit wins: with 50 MB allowed
// for a part but 20 MB left in total, the part may take 20 MB.
bool procitajDeo(zip_t* z, const QString& ime, QByteArray* out, Granica& g)
{
    const QByteArray naziv = ime.toUtf8();
    const qint64 najvise = std::min(g.deo, g.ostalo);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, naziv.constData(), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(najvise)) {
        g.prevelik = ime;
        return false;
    }
    zip_file_t* f = zip_fopen(z, naziv.constData(), 0);
    if (!f)
        return false;
    char buf[8192];
    zip_int64_t n;
    while ((n = zip_fread(f, buf, sizeof buf)) > 0) {
        // Tested before appending, so the buffer never grows past the limit.
        if (out->size() + n > najvise) {
            g.prevelik = ime;
            break;
        }
        out->append(buf, int(n));
    }
    zip_fclose(f);
    g.ostalo -= out->size();
    // zip_fread ends with 0 at the end of the part and with -1 on an error, so a part cut short
    // does not count as read.
    return n == 0 && g.prevelik.isEmpty();
}

// Cells refer to these texts by position, so every si element must add exactly one entry, even an
// empty one. Text split into formatted runs is joined: runs "Ab" and "c" give "Abc".
QStringList deljeniTekstovi(const QByteArray& xml)
{
    QStringList out;
    QXmlStreamReader r(xml);
    QString tekuci;
    bool uSi = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si") {
            uSi = true;
            tekuci.clear();
        } else if (r.isEndElement() && r.name() == u"si") {
            uSi = false;
            out << tekuci;
        } else if (uSi && r.isStartElement() && r.name() == u"t") {
            tekuci += r.readElementText();
        } else if (uSi && r.isStartElement() && r.name() == u"rPh") {
            r.skipCurrentElement();   // phonetic hints are no part of the text
        }
    }
    return out;
}

// Walks the whole sheet even when doReda is set: merges are collected from all rows, and only cell
// values are held to the limit. A doReda of 0 means no limit.
void procitajList(const QByteArray& xml, const QStringList& deljeni, int doReda, XlsxSadrzaj* s)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == u"mergeCell") {
            s->spojeno << r.attributes().value(QStringLiteral("ref")).toString();
            continue;
        }
        if (r.name() != u"c")
            continue;
        int red = 0, kol = 0;
        if (!celijaIzAdrese(r.attributes().value(QStringLiteral("r")).toString(), &red, &kol)) {
            r.skipCurrentElement();
            continue;
        }
        const QString tip = r.attributes().value(QStringLiteral("t")).toString();
        QString v;
        bool ima = false;
        // readNextStartElement stops at the end of the cell only if each child has been consumed,
        // so every branch must read its element or skip it. A child left open would end the loop
        // early, at its own end tag.
        while (r.readNextStartElement()) {
            if (r.name() == u"v") {
                v = r.readElementText();
                ima = true;
            } else if (r.name() == u"is") {
                // Inline text stands either directly in t or in formatted runs, each with its own
                // t; both are appended in document order.
                while (r.readNextStartElement()) {
                    if (r.name() == u"t")
                        v += r.readElementText();
                    else if (r.name() == u"r") {
                        while (r.readNextStartElement())
                            r.name() == u"t" ? void(v += r.readElementText()) : r.skipCurrentElement();
                    } else
                        r.skipCurrentElement();
                }
                ima = true;
            } else {
                r.skipCurrentElement();
            }
        }
        // Placed after the loop so that the reader has already left the cell. A cell with
        // formatting but no value is not stored.
        if (!ima || (doReda > 0 && red > doReda))
            continue;
        QVariant vrednost;
        // For type s the value is an index: "2" picks the third shared text, and an index past the
        // end gives an empty one. Cells without a listed type are numbers; styles are not read, so
        // a cell shown as a date arrives as its bare serial number.
        if (tip == u"s")
            vrednost = deljeni.value(v.toInt());
        else if (tip == u"inlineStr" || tip == u"str" || tip == u"e")
            vrednost = v;
        else if (tip == u"b")
            vrednost = v == u"1";
        else
            vrednost = v.toDouble();
        s->celije.insert(qMakePair(red, kol), vrednost);
    }
}

} // namespace

// Names are stored in lower case by procitajXlsx, so the lookup ignores case. For 'Moj
// list'!$B$3:$D$3 the sheet must match imeLista, and $B$3, the range's first cell, gives the
// position.
bool XlsxSadrzaj::celijaImena(const QString& ime, int* red, int* kol) const
{
    const QString ref = imena.value(ime.toLower());
    if (ref.isEmpty())
        return false;
    // The last exclamation mark is the separator, since a quoted sheet name may contain one
    // itself.
    const int uzvik = ref.lastIndexOf(u'!');
    if (uzvik >= 0) {
        QString list = ref.left(uzvik);
        if (list.startsWith(u'\'') && list.endsWith(u'\''))
            list = list.mid(1, list.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        // Only one sheet is read, so a name that points into another one counts as not found.
        if (list.compare(imeLista, Qt::CaseInsensitive) != 0)
            return false;
    }
    return celijaIzAdrese(ref.mid(uzvik + 1).section(u':', 0, 0), red, kol);
}

bool procitajXlsx(const QString& putanja, XlsxSadrzaj* sadrzaj, QString* greska, int doReda)
{
    auto neuspeh = [&](const QString& zasto) {
        if (greska)
            *greska = zasto;
        return false;
    };
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(putanja).constData(), ZIP_RDONLY, &err);
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        const QString zasto = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return neuspeh(QStringLiteral("%1: %2").arg(putanja, zasto));
    }
    Granica g;
    // Closes the archive itself, unlike neuspeh; the other failures past this point must call
    // zip_close first.
    const auto prevelik = [&] {
        zip_close(z);
        return neuspeh(QStringLiteral("Fajl %1 u arhivi %2 je veći nego što je dozvoljeno (najviše %3 MB).")
                           .arg(g.prevelik, putanja)
                           .arg(std::min(ModZipUnzip::NajviseBajtovaFajla(), ModZipUnzip::NajviseBajtova()) / (1024 * 1024)));
    };
    QByteArray knjiga, veze, deljeni;
    const bool ok = procitajDeo(z, QStringLiteral("xl/workbook.xml"), &knjiga, g)
                    && procitajDeo(z, QStringLiteral("xl/_rels/workbook.xml.rels"), &veze, g);
    // Asked before ok, because an oversized part also makes ok false and would be reported as a
    // file of the wrong kind.
    if (!g.prevelik.isEmpty())
        return prevelik();
    if (!ok) {
        zip_close(z);
        return neuspeh(QStringLiteral("%1: nije Excel radna sveska (xlsx)").arg(putanja));
    }
    // The result is ignored on purpose: a workbook without shared texts may lack this part, and
    // only going over the limit ends the read.
    procitajDeo(z, QStringLiteral("xl/sharedStrings.xml"), &deljeni, g);
    if (!g.prevelik.isEmpty())
        return prevelik();

    XlsxSadrzaj s;
    QString vezaLista;
    QXmlStreamReader r(knjiga);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == u"sheet" && vezaLista.isEmpty()) {
            s.imeLista = r.attributes().value(QStringLiteral("name")).toString();
            // Matched by local name, as the attribute carries a namespace prefix (usually r:id);
            // sheetId is a different attribute and does not match.
            for (const QXmlStreamAttribute& a : r.attributes())
                if (a.name() == u"id")
                    vezaLista = a.value().toString();
        } else if (r.name() == u"definedName") {
            const QString ime = r.attributes().value(QStringLiteral("name")).toString().toLower();
            s.imena.insert(ime, r.readElementText().trimmed());
        }
    }
    QString cilj;
    QXmlStreamReader rv(veze);
    while (!rv.atEnd()) {
        rv.readNext();
        if (rv.isStartElement() && rv.name() == u"Relationship"
            && rv.attributes().value(QStringLiteral("Id")) == vezaLista)
            cilj = rv.attributes().value(QStringLiteral("Target")).toString();
    }
    // Zip entries have no leading slash, so "/xl/worksheets/sheet1.xml" loses it. A relative
    // target such as "worksheets/sheet1.xml" is counted from the workbook's folder and gets "xl/"
    // in front.
    if (cilj.startsWith(u'/'))
        cilj = cilj.mid(1);
    else if (!cilj.isEmpty())
        cilj = QStringLiteral("xl/") + cilj;
    const bool imaList = !cilj.isEmpty() && procitajDeo(z, cilj, &s.xmlLista, g);
    if (!g.prevelik.isEmpty())
        return prevelik();
    if (!imaList) {
        zip_close(z);
        return neuspeh(QStringLiteral("%1: radna sveska nema nijedan list").arg(putanja));
    }
    zip_close(z);
    // procitajList reads s.xmlLista by reference while it fills the same s, so it must not touch
    // that field.
    procitajList(s.xmlLista, deljeniTekstovi(deljeni), doReda, &s);
    *sadrzaj = std::move(s);
    return true;
}

} // namespace vrk::izvoz
