// The worksheet layout: what the file says of merges, lines, formats, names
// and the page, read back from the package itself.
#include "testsupport/TestMain.h"
#include "testsupport/XlsxIzgled.h"
#include "ui/export/XlsxCitanje.h"
#include "ui/export/XlsxRadniList.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <array>

using namespace vrk::izvoz;

namespace tst_xlsxradnilist_detail {

// A deflate stream in fixed codes, enough to spell text and long runs of
// one character cheaply: the run is a literal followed by copies of 258
// characters at distance 1, so a gigabyte packs into a few megabytes and
// nothing of that size is ever held or written.
class Deflate
{
public:
    // The header bits go out here, so text can follow at once. Only zavrsi may end the stream, and
    // nothing may be added after it.
    Deflate() { bits(1, 1), bits(1, 2); }  // the only block, fixed codes
    void tekst(const QByteArray& t)
    {
        for (char c : t)
            literal(quint8(c));
    }
    // For n = 600 this writes one literal, two copies of 258 and then 83 literals. A full copy
    // costs 13 bits however long the run is.
    void niz(char c, qint64 n)
    {
        if (n <= 0)
            return;
        // The literal has to come first, because a copy at distance 1 repeats the byte just before
        // it.
        literal(quint8(c));
        --n;
        for (; n >= 258; n -= 258)
            kod(0xC5, 8), bits(0, 5);  // length 258 (code 285), distance 1
        while (n-- > 0)
            literal(quint8(c));
    }
    QByteArray zavrsi()
    {
        kod(0, 7);  // end of block
        // The last byte is usually only part full. Its unused high bits are zero because bits()
        // clears m_reg after each whole byte.
        if (m_broj > 0)
            m_out.append(char(m_reg));
        return m_out;
    }

private:
    // Values up to 143 take eight bits from 0x30, the rest nine bits from 0x190. The letter "a"
    // (97) becomes 0x91.
    void literal(quint8 v) { v < 144 ? kod(0x30 + v, 8) : kod(0x190 + v - 144, 9); }
    // Huffman codes go out from their highest bit.
    void kod(quint32 k, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            bits((k >> i) & 1, 1);
    }
    // Fills each byte from its lowest bit and keeps up to seven bits in m_reg for the next call.
    // Huffman codes need the opposite order, which is why kod passes its bits on one at a time.
    void bits(quint32 v, int n)
    {
        for (int i = 0; i < n; ++i) {
            m_reg |= ((v >> i) & 1) << m_broj;
            if (++m_broj == 8) {
                m_out.append(char(m_reg));
                m_reg = 0;
                m_broj = 0;
            }
        }
    }
    QByteArray m_out;
    quint32 m_reg = 0;
    int m_broj = 0;
};

// Calls can be chained: the inversion on entry undoes the one on exit, so the result for one piece
// is the crc argument for the next. The first piece starts with 0.
quint32 crc32(quint32 crc, const char* p, qint64 n)
{
    // Built once, at the first call. Each entry holds what eight single-bit steps make of one byte
    // value, so the loop below can go byte by byte.
    static const auto tabela = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (qint64 i = 0; i < n; ++i)
        crc = tabela[(crc ^ quint8(p[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// A workbook whose one sheet holds, in A1, the given number of "a".
bool radnaSveskaSaCelijom(const QString& putanja, qint64 duzina)
{
    // podaci holds the bytes as they lie in the package, while crc and raspakovano describe the
    // unpacked content. Method 0 is stored, 8 is deflate.
    struct Deo
    {
        QByteArray ime, podaci;
        quint16 metod = 0;
        quint32 crc = 0, raspakovano = 0;
    };
    // The sheet is pre, the run of "a" and posle. The same three pieces must go through the
    // deflater and the checksum in the same order, or the part would not match its CRC.
    const QByteArray pre = "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                           "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>";
    const QByteArray posle = "</t></is></c></row></sheetData></worksheet>";
    const auto obican = [](const char* ime, const QByteArray& t) {
        return Deo{ime, t, 0, crc32(0, t.constData(), t.size()), quint32(t.size())};
    };
    QList<Deo> delovi{
        obican("xl/workbook.xml",
               "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
               "<sheet name=\"List1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"),
        obican("xl/_rels/workbook.xml.rels",
               "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
               "worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>")};
    Deflate d;
    d.tekst(pre);
    d.niz('a', duzina);
    d.tekst(posle);
    quint32 crc = crc32(0, pre.constData(), pre.size());
    // One block of 1 MiB is used again for every stretch of the run, so the checksum of 1.2
    // billion characters needs no buffer of that size. The last stretch is cut to what is left;
    // for 5000 characters the loop runs once.
    const QByteArray blok(1 << 20, 'a');
    for (qint64 ostalo = duzina; ostalo > 0; ostalo -= blok.size())
        crc = crc32(crc, blok.constData(), std::min<qint64>(ostalo, blok.size()));
    crc = crc32(crc, posle.constData(), posle.size());
    // The unpacked size is a 32-bit field, so the whole sheet must stay below 4 GiB.
    delovi << Deo{"xl/worksheets/sheet1.xml", d.zavrsi(), 8, crc, quint32(pre.size() + duzina + posle.size())};

    // zip takes the local headers with their data, imenik the central directory, which can be
    // appended only when the offsets of all parts are known.
    QByteArray zip, imenik;
    // Zip fields are little-endian, so the bytes are written out one by one and do not depend on
    // the machine's byte order.
    const auto u16 = [](QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto u32 = [&](QByteArray& b, quint32 v) { u16(b, quint16(v & 0xFFFF)), u16(b, quint16(v >> 16)); };
    for (const Deo& x : delovi) {
        // Taken before the local header is appended, since the directory entry has to point at the
        // start of that header.
        const quint32 mesto = quint32(zip.size());
        // Both headers share their middle fields, so one pass writes them to either buffer. The
        // central one has an extra version field in front and, after the name and extra lengths,
        // the comment length, disk, attributes and offset.
        for (QByteArray* b : {&zip, &imenik}) {
            const bool centralni = b == &imenik;
            u32(*b, centralni ? 0x02014b50 : 0x04034b50);
            if (centralni)
                u16(*b, 20);
            u16(*b, 20), u16(*b, 0), u16(*b, x.metod), u16(*b, 0), u16(*b, 0x21);
            u32(*b, x.crc), u32(*b, quint32(x.podaci.size())), u32(*b, x.raspakovano);
            u16(*b, quint16(x.ime.size())), u16(*b, 0);
            if (centralni)
                u16(*b, 0), u16(*b, 0), u16(*b, 0), u32(*b, 0), u32(*b, mesto);
            b->append(x.ime);
        }
        // The data follows the local header directly; the directory gets none of it.
        zip.append(x.podaci);
    }
    const quint32 pocetak = quint32(zip.size());
    zip.append(imenik);
    // The end record gives the number of entries twice, for this disk and in total, which are
    // equal in a package of one piece.
    u32(zip, 0x06054b50), u16(zip, 0), u16(zip, 0), u16(zip, quint16(delovi.size())), u16(zip, quint16(delovi.size()));
    u32(zip, quint32(imenik.size())), u32(zip, pocetak), u16(zip, 0);
    QFile f(putanja);
    return f.open(QIODevice::WriteOnly) && f.write(zip) == zip.size();
}

} // namespace tst_xlsxradnilist_detail

using namespace tst_xlsxradnilist_detail;

using vrk::test::Izgled;
using vrk::test::izgled;

// Cases write into a temporary folder of their own and read the result back through izgled,
// procitajXlsx or the raw sheet part, so no case depends on another's file.
class TstXlsxRadniList : public QObject
{
    Q_OBJECT
private slots:
    void addresses_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("kol");
        QTest::newRow("A1") << QStringLiteral("A1") << 1 << 1;
        QTest::newRow("absolute") << QStringLiteral("$K$14") << 14 << 11;
        QTest::newRow("two letters") << QStringLiteral("aa3") << 3 << 27;
        // Row 0 in the expected columns marks an address that must be refused.
        QTest::newRow("no row") << QStringLiteral("AB") << 0 << 0;
        QTest::newRow("row 0") << QStringLiteral("A0") << 0 << 0;
    }
    void addresses()
    {
        QFETCH(QString, tekst);
        QFETCH(int, red);
        QFETCH(int, kol);
        int r = 0, k = 0;
        QCOMPARE(celijaIzAdrese(tekst, &r, &k), red > 0);
        if (red > 0) {
            QCOMPARE(r, red);
            QCOMPARE(k, kol);
            // Writing the address back gives the plain form: "$K$14" returns as "K14" and "aa3" as
            // "AA3".
            QCOMPARE(adresa(r, k), tekst.remove(u'$').toUpper());
        }
    }

    // A grid of thin lines with a medium line over its last row: every cell
    // keeps the lines of its own edges; later settings win on their cells.
    void linesFormatsAndMerges()
    {
        QTemporaryDir dir;
        const QString put = dir.filePath(QStringLiteral("l.xlsx"));
        XlsxRadniList l;
        l.upisi(1, 1, QStringLiteral("Naslov"));
        l.spoji({1, 1, 1, 3});
        l.linija({1, 1, 1, 3}, Ivica::Donja, Linija::Srednja);
        for (int r = 2; r <= 4; ++r)
            for (int k = 1; k <= 3; ++k)
                l.upisi(r, k, r * 10 + k);
        l.mreza({2, 1, 4, 3}, Linija::Tanka);
        // Has to follow the grid, whose thin line it replaces on the top edge of row 4. B3 is
        // still expected to report its own lower edge as thin.
        l.linija({4, 1, 4, 3}, Ivica::Gornja, Linija::Srednja);
        XlsxStil sedam;
        sedam.velicina = 7;
        l.stil({2, 1, 4, 3}, sedam);
        XlsxStil tekst;
        tekst.format = QStringLiteral("@");
        tekst.velicina = 9;
        // A2 lies in the block just set to size 7, so this must come after it to leave 9 there.
        l.stil(Opseg::celija(2, 1), tekst);
        // Replaces the number 21 written by the loop. The format "@" set before is expected to
        // stay, and the zeros in front to survive as text.
        l.upisi(2, 1, QStringLiteral("000123"));
        l.pejzaz();
        l.ponoviRedove(1, 2);
        l.imenuj(QStringLiteral("naslov"), {1, 1, 1, 3});
        QString greska;
        QVERIFY2(l.zapisi(put, &greska), qPrintable(greska));

        const Izgled iz = izgled(put);
        // left right top bottom
        QCOMPARE(iz.ivice.value(QStringLiteral("A2")), QStringLiteral("thin thin thin thin"));
        QCOMPARE(iz.ivice.value(QStringLiteral("B3")), QStringLiteral("thin thin thin thin"));
        QCOMPARE(iz.ivice.value(QStringLiteral("C4")), QStringLiteral("thin thin medium thin"));
        QCOMPARE(iz.ivice.value(QStringLiteral("B1")), QStringLiteral("- - - medium"));
        QCOMPARE(iz.format.value(QStringLiteral("A2")), QStringLiteral("@"));
        QCOMPARE(iz.velicina.value(QStringLiteral("A2")), 9.0);
        QCOMPARE(iz.velicina.value(QStringLiteral("B2")), 7.0);

        XlsxSadrzaj s;
        QVERIFY(procitajXlsx(put, &s, &greska));
        QCOMPARE(s.spojeno, QStringList{QStringLiteral("A1:C1")});
        QCOMPARE(s.vrednost(1, 1).toString(), QStringLiteral("Naslov"));
        QCOMPARE(s.vrednost(2, 1), QVariant(QStringLiteral("000123")));
        QCOMPARE(s.vrednost(4, 3).toDouble(), 43.0);
        QVERIFY(s.xmlLista.contains("orientation=\"landscape\""));
        // The repeated rows 1 to 2 are stored as a defined name, found here under its lower-case
        // key.
        QCOMPARE(s.imena.value(QStringLiteral("_xlnm.print_titles")), QStringLiteral("Sheet1!$1:$2"));
        int r = 0, k = 0;
        // The name was defined as "naslov" and covers A1:C1; the lookup ignores letter case and
        // answers with the first cell of the range.
        QVERIFY(s.celijaImena(QStringLiteral("NASLOV"), &r, &k));
        QCOMPARE(r, 1);
        QCOMPARE(k, 1);
        // Only the first rows when asked.
        QVERIFY(procitajXlsx(put, &s, &greska, 2));
        // A3 held 31 after the first reading into the same object, so this also requires a new
        // reading to drop the old cells.
        QVERIFY(!s.vrednost(3, 1).isValid());
    }

    // Widths follow the longest value outside merged cells.
    void fittedWidths()
    {
        QTemporaryDir dir;
        const QString put = dir.filePath(QStringLiteral("w.xlsx"));
        XlsxRadniList l;
        l.upisi(1, 1, QStringLiteral("Vrlo dugacak naslov preko tri kolone"));
        l.spoji({1, 1, 1, 3});
        l.upisi(2, 1, QStringLiteral("Kratko"));
        l.upisi(2, 2, QStringLiteral("Malo duze od toga"));
        // The title has 36 characters but lies in a merge, so column 1 must be fitted to "Kratko"
        // (6 characters) and column 2 to a text of 17.
        l.prilagodiSirine(1, 3);
        QVERIFY(l.zapisi(put));
        const QByteArray xml = vrk::test::deoPaketa(put, "xl/worksheets/sheet1.xml");
        // Takes the first column of a col element as the key, so a width shared by several columns
        // would be found only under the first.
        QRegularExpression re(QStringLiteral("<col min=\"(\\d+)\" max=\"\\d+\" width=\"([0-9.]+)\""));
        QHash<int, double> sirine;
        for (auto it = re.globalMatch(QString::fromUtf8(xml)); it.hasNext();) {
            const auto m = it.next();
            sirine.insert(m.captured(1).toInt(), m.captured(2).toDouble());
        }
        QVERIFY(sirine.value(1) > 6 && sirine.value(1) < 10);
        QVERIFY(sirine.value(2) > sirine.value(1));
        QVERIFY(!sirine.contains(3));   // nothing to fit: the default stays
    }

    // What a workbook unpacks to is bounded as an archive is: a small file
    // whose sheet is one cell of 1.2 GB is refused, naming the part, before
    // it is read; the same file with a short cell is read.
    void unpackedSizeBounded()
    {
        QTemporaryDir dir;
        const QString put = dir.filePath(QStringLiteral("zaglavlje.xlsx"));
        // The short cell goes first to show that the hand-built package is readable, so that the
        // later refusal can only come from the size.
        QVERIFY(radnaSveskaSaCelijom(put, 5000));
        XlsxSadrzaj s;
        QString greska;
        QVERIFY2(procitajXlsx(put, &s, &greska), qPrintable(greska));
        QCOMPARE(s.celije.value(qMakePair(1, 1)).toString(), QString(5000, u'a'));

        QVERIFY(radnaSveskaSaCelijom(put, 1200LL * 1000 * 1000));
        // About 4.65 million copies of 13 bits come to some 7.6 MB.
        QVERIFY(QFileInfo(put).size() < 10 * 1024 * 1024);
        XlsxSadrzaj veliki;
        QVERIFY(!procitajXlsx(put, &veliki, &greska));
        QCOMPARE(greska, QStringLiteral("Fajl xl/worksheets/sheet1.xml u arhivi %1 je veći nego što je dozvoljeno "
                                        "(najviše 256 MB).")
                             .arg(put));
        // A refused workbook must leave no cells behind, not even those read before the limit was
        // met.
        QVERIFY(veliki.celije.isEmpty());
    }

    // A file that is no workbook is refused with its name.
    void unreadable()
    {
        QTemporaryDir dir;
        const QString put = dir.filePath(QStringLiteral("x.xlsx"));
        QFile f(put);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        XlsxSadrzaj s;
        QString greska;
        QVERIFY(!procitajXlsx(put, &s, &greska));
        QVERIFY(greska.contains(put));
        XlsxRadniList l;
        // The folder "nema" does not exist, and saving is expected to fail rather than create it.
        QVERIFY(!l.zapisi(dir.filePath(QStringLiteral("nema/x.xlsx")), &greska));
        QVERIFY(!greska.isEmpty());
    }
};

// The class is declared in a .cpp file, so its moc output has to be included here, after the
// declaration.
VRK_TEST_MAIN(TstXlsxRadniList)
#include "tst_xlsxradnilist.moc"
