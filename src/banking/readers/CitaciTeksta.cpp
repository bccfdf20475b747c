/*
 * Turns the raw bytes of four banks' text statements into headers and items in a ProcitaniIzvod.
 * The readers share one path: the code page is checked, the content is split into records or
 * lines, a CitacZapisa picks out fields by offset and width, and procitan compares the result with
 * the header's figures. A refusal ends the reading and goes back through odbij, or with losFormat
 * set when the header has no amount where one belongs. The two Halkom path functions only work out
 * names and touch no file.
 */
#include "banking/readers/CitaciTeksta.h"

#include "banking/readers/SlaganjeIzvoda.h"
#include "banking/readers/ZapisFiksneDuzine.h"
#include "db/ZiroRacun.h"
#include "platform/core/TextLines.h"

#include <QtCore/QFileInfo>

#include <functional>

namespace vrk::banking {

namespace {

// Only the tail is stripped; blanks at the front stay. Text that is all blanks comes back empty.
QString bezRepa(QString t)
{
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

// Gives back a fresh object that holds nothing but the reason. The readers return it in place of
// their own p, so headers and items read before the failure are dropped and ok is not set.
ProcitaniIzvod odbij(const QString& zasto)
{
    ProcitaniIzvod p;
    p.greska = zasto;
    return p;
}

// The trimmed account has to be stored first, because the shortened form is worked out from
// z.racun and not from the raw parameter.
void racunZaglavlja(ZaglavljeCitaca& z, const QString& racun)
{
    z.racun = racun.trimmed();
    z.ziroRacun = MojModul::SkratiZiroRacun(z.racun);
}

// A statement read to its end: taken when its lines give its header.
ProcitaniIzvod procitan(ProcitaniIzvod& p, const QString& fajl)
{
    // ok is set before the check because ProvjeriSlaganje reports a mismatch through p; setting it
    // afterwards would cover up a refusal.
    p.ok = true;
    ProvjeriSlaganje(p, fajl);
    return p;
}

// The lines of a statement of a header line, item lines and a closing
// line.  The closing line is always written, so a file whose last line is
// an item (or that holds the header alone) was cut short; the closing
// line lacking only its line end is whole.  Empty with the refusal in
// *greska otherwise.
QList<QByteArray> linijeIzvoda(const QByteArray& sadrzaj, const QString& fajl, int duzinaStavke,
                               const std::function<bool(const QByteArray&)>& jeStavka, QString* greska)
{
    const ByteLines l = splitTextLines(sadrzaj);
    if (l.lines.isEmpty()) {
        *greska = PorukaOGresci(fajl, QStringLiteral("linija 1"), QStringLiteral("zaglavlje"),
                                QStringLiteral("fajl je prazan"));
        return {};
    }
    const int n = int(l.lines.size());
    const QByteArray& zadnja = l.lines.constLast();
    // Stays empty while no sign of a cut is found. The order is a lone header, an item in last
    // place, then a last line both short and unended. With duzinaStavke 220, a last line of 180
    // characters without a line end is refused as 180 of 220; with its line end it passes here.
    QString zasto;
    if (n == 1)
        zasto = QStringLiteral("iza zaglavlja nema ni stavki ni zaključne linije");
    else if (jeStavka(zadnja))
        zasto = QStringLiteral("posljednja linija je stavka, a zaključne linije nema");
    else if (!l.lastEnded && duzinaStavke > 0 && zadnja.size() < duzinaStavke)
        zasto = QStringLiteral("posljednja linija ima %1 od %2 znakova i nema kraja reda")
                    .arg(zadnja.size())
                    .arg(duzinaStavke);
    if (!zasto.isEmpty()) {
        *greska = PorukaOGresci(fajl, QStringLiteral("linija %1").arg(n), QStringLiteral("kraj fajla"),
                                QStringLiteral("fajl je presječen: ") + zasto);
        return {};
    }
    // At least two lines are certain here, the header first and the closing line last. The
    // callers' loops up to size() - 1 count on that.
    return l.lines;
}

} // namespace

QString PorukaLosFormat()
{
    return QStringLiteral("Format tekstualnog fajla izvoda nije dobar. Provjerite da li ste izabrali ispravan fajl "
                          "izvoda.");
}

// Takes off the eight characters of "_COV.TXT" and puts on a lower-case extension: "IZV01_COV.TXT"
// gives "IZV01.txt". A path without that ending is taken for the main file and returned as it is.
QString HalkomGlavniFajl(const QString& izabran)
{
    if (izabran.endsWith(QLatin1String("_COV.TXT"), Qt::CaseInsensitive))
        return izabran.left(izabran.size() - 8) + QStringLiteral(".txt");
    return izabran;
}

// "IZV01.txt" gives "IZV01_cov.txt"; a path without .txt gets the whole ending added. The
// parameter must already be the main file's path, since "IZV01_COV.TXT" would become
// "IZV01_COV_cov.txt".
QString HalkomNaslovniFajl(const QString& glavni)
{
    if (glavni.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        return glavni.left(glavni.size() - 4) + QStringLiteral("_cov.txt");
    return glavni + QStringLiteral("_cov.txt");
}

// The cover gives one header per record; the main file gives the items and also the owner's name,
// which is not read from the cover.
ProcitaniIzvod CitajHalkom(const QByteArray& glavni, const QByteArray& naslovna, const QString& fajlGlavni,
                           const QString& fajlNaslovne)
{
    ProcitaniIzvod p;
    // The pairs hold pointers, so neither file's content is copied. The cover is checked first,
    // and when both fail its message is the one returned.
    for (const auto& [sadrzaj, fajl] : {std::pair{&naslovna, &fajlNaslovne}, std::pair{&glavni, &fajlGlavni}})
        if (const QString g = ProvjeriKodnuStranu(*sadrzaj, *fajl); !g.isEmpty())
            return odbij(g);
    const ZapisiFajla naslovni = ZapisiFiksneDuzine(naslovna, kHalkomNaslovna, fajlNaslovne);
    if (!naslovni.greska.isEmpty())
        return odbij(naslovni.greska);
    const ZapisiFajla stavke = ZapisiFiksneDuzine(glavni, kHalkomZapis, fajlGlavni);
    if (!stavke.greska.isEmpty())
        return odbij(stavke.greska);
    CitacZapisa c(fajlNaslovne, QStringLiteral("zapis"));
    // Records count from 1 in messages and in s.zapis, so n is raised before each use and goes
    // back to 0 for the main file.
    int n = 0;
    for (const QByteArray& z : naslovni.zapisi) {
        c.zapis(z, ++n);
        ZaglavljeCitaca h;
        racunZaglavlja(h, c.tekst(2, 18));
        h.datum = c.datum(20, 8, "datum izvoda");
        h.prStanje = c.iznos(36, 18, "prethodno stanje");
        // The file's debit figures go to the Uplata fields and its credit figures to the Isplata
        // fields. All four readers cross them this way, and the comparison with the items depends
        // on it.
        h.brUplata = c.broj(54, 6, "broj zaduženja");
        h.prometUplata = c.iznos(60, 18, "zaduženja");
        h.brIsplata = c.broj(78, 6, "broj odobrenja");
        h.prometIsplata = c.iznos(84, 18, "odobrenja");
        h.stanje = c.iznos(102, 18, "novo stanje");
        // The same three characters are kept twice, as written and as a number: 007 keeps its
        // zeros only in izvodTekst.
        h.izvodTekst = c.tekst(144, 3);
        h.izvod = c.broj(144, 3, "broj izvoda");
        h.imaBrojeve = true;
        if (!c.ok())
            return odbij(c.greska());
        p.zaglavlja << h;
    }
    if (p.zaglavlja.isEmpty())
        return odbij(PorukaOGresci(fajlNaslovne, QStringLiteral("zapis 1"), QStringLiteral("naslovni zapis"),
                                   QStringLiteral("nema nijednog zapisa")));

    CitacZapisa g(fajlGlavni, QStringLiteral("zapis"));
    n = 0;
    for (const QByteArray& z : stavke.zapisi) {
        g.zapis(z, ++n);
        const QString vlasnik = g.tekstBez(30, 35, "naziv vlasnika");
        // The first owner's name that is not empty goes to all headers at once. From then on the
        // condition is false and later items leave the names alone.
        if (p.zaglavlja.last().naziv.isEmpty())
            for (ZaglavljeCitaca& h : p.zaglavlja)
                h.naziv = vlasnik;
        StavkaCitaca s;
        s.zapis = n;
        s.racun = g.tekst(0, 18);
        const Money iznos = g.iznos(90, 15, "iznos");
        // Code 10 marks money going out. The amount then lands in isplata, with any other code in
        // uplata, and the opposite side is left untouched.
        s.odliv = g.tekst(18, 2) == QLatin1String("10");
        (s.odliv ? s.isplata : s.uplata) = iznos;
        s.datum = g.datum(20, 8, "datum");
        s.sifPl = g.tekstBez(107, 2, "šifra plaćanja");
        s.pozivZ = g.tekstBez(113, 22, "poziv na broj");
        s.dokument = g.tekstBez(137, 22, "dokument");
        s.opis = g.tekstBez(159, 36, "svrha");
        s.naziv = g.tekstBez(205, 35, "naziv");
        if (!g.ok())
            return odbij(g.greska());
        p.stavke << s;
    }
    return procitan(p, fajlGlavni);
}

// Two passes are needed because headers are made only at closing records, while an item hands its
// owner's name to headers that must already exist.
ProcitaniIzvod CitajHipotekarnu(const QByteArray& sadrzaj, const QString& fajl)
{
    ProcitaniIzvod p;
    if (const QString g = ProvjeriKodnuStranu(sadrzaj, fajl); !g.isEmpty())
        return odbij(g);
    const ZapisiFajla svi = ZapisiFiksneDuzine(sadrzaj, kHipotekarnaZapis, fajl);
    if (!svi.greska.isEmpty())
        return odbij(svi.greska);
    CitacZapisa c(fajl, QStringLiteral("zapis"));
    const QList<QByteArray>& zapisi = svi.zapisi;
    // First pass: the opening record gives account, number and date, the
    // closing record the figures; a header row per closing record.
    ZaglavljeCitaca otvaranje;
    bool imaOtvaranje = false;
    for (int i = 0; i < zapisi.size(); ++i) {
        c.zapis(zapisi[i], i + 1);
        // The kind is the 250th character of the record, offset 249. Two more characters for the
        // line end make up the 252 of kHipotekarnaZapis.
        const QString vrsta = c.tekst(249, 1);
        if (vrsta == QLatin1String("3")) {
            // Reset first, so that nothing from an earlier opening record is left in the copies
            // the closing records take.
            otvaranje = ZaglavljeCitaca{};
            racunZaglavlja(otvaranje, c.tekst(0, 18));
            otvaranje.izvodTekst = c.tekst(53, 3);
            otvaranje.izvod = c.broj(53, 3, "broj izvoda");
            otvaranje.datum = c.datum(56, 6, "datum izvoda");
            imaOtvaranje = true;
        } else if (vrsta == QLatin1String("7")) {
            if (!imaOtvaranje) {
                c.greska(QStringLiteral("vrsta zapisa"), QStringLiteral("zaključni zapis bez početnog (vrste 3)"));
                break;
            }
            // A copy, so that each closing record adds its own figures to the same opening data.
            ZaglavljeCitaca h = otvaranje;
            h.prStanje = c.iznos(62, 15, "prethodno stanje");
            h.prometIsplata = c.iznos(77, 15, "odobrenja");
            h.prometUplata = c.iznos(92, 15, "zaduženja");
            h.stanje = c.iznos(107, 15, "novo stanje");
            h.brIsplata = c.broj(122, 4, "broj odobrenja");
            h.brUplata = c.broj(126, 6, "broj zaduženja");
            h.imaBrojeve = true;
            p.zaglavlja << h;
        }
        if (!c.ok())
            return odbij(c.greska());
    }
    if (!imaOtvaranje)
        return odbij(PorukaOGresci(fajl, QStringLiteral("zapis 1"), QStringLiteral("vrsta zapisa"),
                                   QStringLiteral("nema početnog zapisa (vrste 3)")));
    if (p.zaglavlja.isEmpty())
        return odbij(PorukaOGresci(fajl, QStringLiteral("zapis %1").arg(zapisi.size()), QStringLiteral("vrsta zapisa"),
                                   QStringLiteral("nema zaključnog zapisa (vrste 7)")));
    // Second pass: the lines, dated by the opening record.
    for (int i = 1; i < zapisi.size(); ++i) {
        // i + 1 keeps the numbering of the first pass, where zapisi[0] is record 1. The first
        // record is not looked at as an item.
        c.zapis(zapisi[i], i + 1);
        if (c.tekst(249, 1) != QLatin1String("5"))
            continue;
        StavkaCitaca s;
        s.zapis = i + 1;
        s.racun = c.tekst(2, 18);
        s.naziv = c.tekstBez(20, 35, "naziv");
        if (p.zaglavlja.first().naziv.isEmpty())
            for (ZaglavljeCitaca& h : p.zaglavlja)
                h.naziv = s.naziv;
        const Money iznos = c.iznos(65, 13, "iznos");
        // Here the code stands before the account, at offset 0, while a Halkom record has it
        // behind the account, at 18.
        s.odliv = c.tekst(0, 2) == QLatin1String("10");
        (s.odliv ? s.isplata : s.uplata) = iznos;
        s.pozivZ = c.tekstBez(80, 22, "poziv na broj");
        s.dokument = c.tekstBez(104, 22, "dokument");
        s.sifPl = c.tekstBez(126, 2, "šifra plaćanja");
        s.opis = c.tekstBez(128, 36, "svrha");
        s.datum = otvaranje.datum;
        if (!c.ok())
            return odbij(c.greska());
        p.stavke << s;
    }
    return procitan(p, fajl);
}

ProcitaniIzvod CitajCkb(const QByteArray& sadrzaj, const QString& fajl)
{
    if (const QString g = ProvjeriKodnuStranu(sadrzaj, fajl); !g.isEmpty())
        return odbij(g);
    ProcitaniIzvod p;
    CitacZapisa c(fajl, QStringLiteral("linija"));
    // Positions below count from 1, as the bank describes its format.
    const auto t = [&](int od, int sirina) { return c.tekst(od - 1, sirina); };
    c.zapis(sadrzaj.left(250), 1);
    // Position 205 is offset 204, the credit turnover read again below. The test runs before the
    // lines are split, so a file of another kind gets the bank's own message and not one about a
    // cut file. An empty file passes by it and is refused in linijeIzvoda.
    if (!sadrzaj.isEmpty() && !Stotinke(t(205, 18))) {
        p.greska = PorukaLosFormat();
        p.losFormat = true;
        return p;
    }
    QString presjecen;
    // An item begins with 2 in this format. The 0 says there is no fixed line length, which
    // switches off the test for a short last line.
    const QList<QByteArray> linije = linijeIzvoda(
        sadrzaj, fajl, 0, [](const QByteArray& l) { return l.startsWith('2'); }, &presjecen);
    if (linije.isEmpty())
        return odbij(presjecen);
    // Loaded again from the split line, because the first 250 bytes of the raw content could run
    // past a short header into the next line.
    c.zapis(linije[0].left(250), 1);
    ZaglavljeCitaca h;
    h.datum = c.datum(4, 8, "datum izvoda");
    // t counts from 1 and the calls on c count from 0, so t(13, 3) and c.broj(12, 3) read the same
    // three characters. Mixing up the two shifts a field by one.
    h.izvodTekst = t(13, 3);
    h.izvod = c.broj(12, 3, "broj izvoda");
    racunZaglavlja(h, t(16, 18));
    h.naziv = c.tekstBez(33, 90, "naziv vlasnika");
    h.prStanje = c.iznos(168, 18, "prethodno stanje");
    h.prometUplata = c.iznos(186, 18, "zaduženja");
    h.prometIsplata = c.iznos(204, 18, "odobrenja");
    h.stanje = c.iznos(222, 18, "novo stanje");
    h.brUplata = c.broj(240, 5, "broj zaduženja");
    h.brIsplata = c.broj(245, 5, "broj odobrenja");
    h.imaBrojeve = true;
    if (!c.ok())
        return odbij(c.greska());
    p.zaglavlja << h;
    // The last line closes the statement and is never an item.
    for (int i = 1; i < linije.size() - 1; ++i) {
        if (!linije[i].startsWith('2'))
            continue;
        c.zapis(linije[i], i + 1);
        StavkaCitaca s;
        s.zapis = i + 1;
        s.pozivZ = c.tekstBez(20, 20, "poziv na broj");
        s.racun = t(41, 18);
        // Of a field 90 wide only 50 characters are kept. The cut can fall just behind a word, so
        // the end is stripped once more.
        s.naziv = bezRepa(c.tekstBez(61, 90, "naziv").left(50));
        s.dokument = c.tekstBez(153, 20, "dokument");
        s.opis = bezRepa(c.tekstBez(173, 90, "svrha").left(50));
        // Covers offsets 263 to 265; the amount follows directly at 266.
        s.sifPl = t(264, 3);
        const Money iznos = c.iznos(266, 17, "iznos");
        // A 2 at position 332 marks money going out. It has nothing to do with the 2 that opens
        // each item line.
        s.odliv = t(332, 1) == QLatin1String("2");
        (s.odliv ? s.isplata : s.uplata) = iznos;
        s.datum = c.datum(314, 8, "datum");
        if (!c.ok())
            return odbij(c.greska());
        p.stavke << s;
    }
    return procitan(p, fajl);
}

// Works like CitajCkb, except that the item mark stands at the end of the line and the fixed
// record length lets linijeIzvoda notice a last line cut short.
ProcitaniIzvod CitajEmonTekst(const QByteArray& sadrzaj, const QString& fajl)
{
    if (const QString g = ProvjeriKodnuStranu(sadrzaj, fajl); !g.isEmpty())
        return odbij(g);
    ProcitaniIzvod p;
    CitacZapisa c(fajl, QStringLiteral("linija"));
    const auto t = [&](int od, int sirina) { return c.tekst(od - 1, sirina); };
    c.zapis(sadrzaj.left(220), 1);
    // Position 88 is offset 87, the closing balance read again below. With no amount there the
    // file counts as another format and not as a damaged statement.
    if (!Stotinke(t(88, 18))) {
        p.greska = PorukaLosFormat();
        p.losFormat = true;
        return p;
    }
    // Every record is 220 characters; an item ends in "2".
    QString presjecen;
    // The length belongs to the item test: a line cut off just behind some other 2 is not taken
    // for an item and is left to the length test.
    const QList<QByteArray> linije = linijeIzvoda(
        sadrzaj, fajl, kEmonZapis, [](const QByteArray& l) { return l.size() >= kEmonZapis && l.endsWith('2'); },
        &presjecen);
    if (linije.isEmpty())
        return odbij(presjecen);
    c.zapis(linije[0].left(220), 1);
    ZaglavljeCitaca h;
    h.datum = c.datum(0, 8, "datum izvoda");
    racunZaglavlja(h, t(13, 18));
    h.prStanje = c.iznos(33, 18, "prethodno stanje");
    h.prometUplata = c.iznos(51, 18, "zaduženja");
    h.prometIsplata = c.iznos(69, 18, "odobrenja");
    h.stanje = c.iznos(87, 18, "novo stanje");
    h.izvodTekst = t(148, 3);
    h.izvod = c.broj(147, 3, "broj izvoda");
    h.naziv = c.tekstBez(150, 35, "naziv vlasnika");
    if (!c.ok())
        return odbij(c.greska());
    p.zaglavlja << h;
    for (int i = 1; i < linije.size() - 1; ++i) {
        if (!linije[i].endsWith('2'))
            continue;
        c.zapis(linije[i], i + 1);
        StavkaCitaca s;
        s.zapis = i + 1;
        s.racun = t(1, 18);
        s.naziv = c.tekstBez(18, 35, "naziv");
        s.pozivZ = c.tekstBez(76, 20, "poziv na broj");
        // Covers offsets 96 to 98, between the reference, which ends at 95, and the purpose, which
        // starts at 99.
        s.sifPl = t(97, 3);
        s.opis = c.tekstBez(99, 35, "svrha");
        const Money iznos = c.iznos(134, 13, "iznos");
        // The letter P, in either case, marks money going out; any other character makes the item
        // an incoming one.
        s.odliv = t(148, 1).compare(QLatin1String("P"), Qt::CaseInsensitive) == 0;
        (s.odliv ? s.isplata : s.uplata) = iznos;
        s.dokument = c.tekstBez(168, 20, "dokument");
        s.datum = c.datum(188, 8, "datum valute");
        if (!c.ok())
            return odbij(c.greska());
        p.stavke << s;
    }
    return procitan(p, fajl);
}

} // namespace vrk::banking
