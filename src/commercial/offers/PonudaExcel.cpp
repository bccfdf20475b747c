/*
 * Lays a document out on a sheet from top to bottom and, as a separate step, puts a finished sheet
 * in its place on disk. ponudaNaList() draws the letterhead first, then the lines, and the row
 * returned by the line loop decides where the totals, borders and closing text go. The heading row
 * is fixed, so the letterhead has to fit above it. Offer and supplier order share the whole path
 * and differ in their columns, widths and totals. Reading the lines moves the caller's recordset
 * to its end.
 */
#include "commercial/offers/PonudaExcel.h"

#include "core/session/AppState.h"
#include "db/Formatiranje.h"
#include "db/UserFolders.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "ui/export/PredlozakZaglavlja.h"
#include "ui/export/XlsxRadniList.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace vrk::commercial::ponude {

namespace {

using namespace vrk::izvoz;

// Columns are counted from 1, so A is 1 and G is 7.
constexpr int kA = 1, kB = 2, kC = 3, kD = 4, kE = 5, kF = 6, kG = 7;
constexpr int kRedNaslova = 10;

// A field the recordset does not have reads as an empty value, so a query with fewer columns still
// fills the sheet.
QVariant polje(const ado::Recordset& rs, const char* ime)
{
    const QString i = QString::fromLatin1(ime);
    return rs.fields().contains(i) ? rs.value(i) : QVariant();
}

QString tekst(const ado::Recordset& rs, const char* ime)
{
    return MojModul::NzTekst(polje(rs, ime));
}

// Removes trailing spaces only; spaces at the start or inside the text stay.
QString bezRepa(QString s)
{
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

QString datum(const ado::Recordset& z)
{
    return MojModul::FormatDatum(polje(z, "Datum"));
}

void zaglavljeNaList(XlsxRadniList& l, Dokument d, const ado::Recordset& z, const QString& predlozak,
                     const QString& izvor)
{
    const QString naslov = tekst(z, "Naslov");
    QList<PoljePredloska> polja;
    // Each pair joins a field name of the template to a header column. Columns with empty text are
    // not passed on.
    const std::pair<const char*, const char*> imena[] = {
        {"naslov", "Naslov"}, {"firma", "Firma"}, {"adresa", "Adresa"}, {"opis", "Opis"}};
    for (const auto& [ime, kolona] : imena)
        if (!tekst(z, kolona).isEmpty())
            polja << PoljePredloska{QString::fromLatin1(ime), polje(z, kolona)};
    // A template that was taken over ends the work here. If it is missing or could not be taken
    // over, the letterhead is drawn below.
    if (QFileInfo::exists(predlozak) && preuzmiZaglavlje(l, predlozak, polja, izvor))
        return;
    const app::AppState& s = app::appState();
    const bool ponuda = d == Dokument::Ponuda;
    NacrtanoZaglavlje n;
    n.poslednjaKolona = kF;
    n.prvaKolonaOkvira = ponuda ? kB : kA;
    n.poslednjaKolonaAdrese = ponuda ? kF : kG;
    n.firma = s.NazivFirme;
    n.adresaFirme = s.MestoFirme + u',' + s.AdresaFirme;
    n.kupac = bezRepa(tekst(z, "Firma"));
    n.adresaKupca = bezRepa(tekst(z, "Adresa"));
    n.naslov = naslov;
    n.red7 = QStringLiteral("Broj: ") + tekst(z, "Dokument") + QStringLiteral(" datum:") + datum(z);
    n.opis = tekst(z, "Opis");
    nacrtajZaglavlje(l, n);
    // The widened column holds the article name: B in the offer, C in the supplier order, where
    // the barcode takes B.
    l.sirinaKolone(ponuda ? kB : kC, ponuda ? 45 : 50);
}

// The order of these headings must match the order in which stavkeNaList() writes its cells, since
// both simply count columns from A.
QStringList naslovi(Dokument d)
{
    if (d == Dokument::Ponuda)
        return {QStringLiteral("Sifra"),    QStringLiteral("Naziv Artikla"), QStringLiteral("Jm"),
                QStringLiteral("Kolicina"), QStringLiteral("Cijena"),        QStringLiteral("Rabat"),
                QStringLiteral("Iznos")};
    return {QStringLiteral("Sifra"),    QStringLiteral("Barkod"), QStringLiteral("Naziv Artikla"), QStringLiteral("Jm"),
            QStringLiteral("Kolicina"), QStringLiteral("#Pak"),   QStringLiteral("Šifra Dob.")};
}

// Both sums are kept unrounded while the lines are read; the discount is rounded when it is
// written.
struct Zbirovi
{
    Money iznos, rabat;
};

// The lines from row 11 on; the row below the last line back.
int stavkeNaList(XlsxRadniList& l, Dokument d, ado::Recordset* stavke, Zbirovi& z,
                 const std::function<QString(qint32)>& sifraDobavljaca)
{
    const QStringList n = naslovi(d);
    for (int k = 0; k < n.size(); ++k)
        l.upisi(kRedNaslova, k + 1, n.at(k));
    // With no lines the result is 11, the row right under the headings; three lines give 14.
    int red = kRedNaslova + 1;
    if (!stavke || !stavke->isOpen())
        return red;
    XlsxStil prelom;
    prelom.prelom = true;
    XlsxStil kodTekst;
    // The @ format marks the cell as text in Excel. It is set before the value is written.
    kodTekst.format = QStringLiteral("@");
    const bool ponuda = d == Dokument::Ponuda;
    for (stavke->moveFirst(); !stavke->eof(); stavke->moveNext(), ++red) {
        const auto v = [&](const char* ime) { return kaoBroj(polje(*stavke, ime)); };
        int k = kA;
        if (ponuda) {
            l.upisi(red, k++, v("Sifra"));
        } else {
            // Codes stay text, leading zeros and all.
            for (const char* ime : {"Sifra", "Barkod"}) {
                l.stil(Opseg::celija(red, k), kodTekst);
                l.upisi(red, k++, tekst(*stavke, ime));
            }
        }
        l.upisi(red, k, bezRepa(tekst(*stavke, "Naziv")));
        // The column advances here and not in the write above, because both calls concern the same
        // cell.
        l.stil(Opseg::celija(red, k++), prelom);
        l.upisi(red, k++, polje(*stavke, "Jm"));
        l.upisi(red, k++, v("Kolicina"));
        if (ponuda) {
            l.upisi(red, k++, v("Cena"));
            l.upisi(red, k++, v("Rabat"));
            l.upisi(red, k++, v("Iznos"));
            const QVariant iznos = polje(*stavke, "Iznos");
            // The total adds the stored Iznos of each line and does not work it out again. Empty
            // amounts are left out.
            if (!MojModul::JePrazno(iznos))
                z.iznos += MojModul::NzIznos(iznos);
            const QVariant kol = polje(*stavke, "Kolicina"), cena = polje(*stavke, "Cena"), rabat = polje(*stavke, "Rabat");
            // The discount in money is price times quantity times percent: 10 x 3 at 15 percent
            // adds 4.50. A line with any of the three empty adds nothing.
            if (!MojModul::JePrazno(kol) && !MojModul::JePrazno(cena) && !MojModul::JePrazno(rabat))
                z.rabat += MojModul::NzIznos(cena).multipliedBy(MojModul::NzIznos(kol)).multipliedBy(
                    MojModul::NzBroj(rabat) / 100.0);
        } else {
            l.upisi(red, k++, v("Paketa"));
            const qint32 sifra = MojModul::NzCeo(polje(*stavke, "Sifra"));
            // A given callback takes precedence over the supplier's code in the recordset; the
            // field is read only without one.
            l.upisi(red, k++, sifraDobavljaca ? sifraDobavljaca(sifra) : tekst(*stavke, "SifraKodDobavljaca"));
        }
    }
    return red;
}

} // namespace

QString predlozakDokumenta(Dokument d)
{
    return QDir(db::programFolder())
        .filePath(d == Dokument::Ponuda ? QStringLiteral("Ponuda.xlsx") : QStringLiteral("Porudzba.xlsx"));
}

QString fajlZaSlanje(Dokument d)
{
    return QDir(db::programFolder())
        .filePath(d == Dokument::Ponuda ? QStringLiteral("vrkizv/Ponuda.xlsx") : QStringLiteral("vrkizv/Porudzba.xlsx"));
}

void ponudaNaList(XlsxRadniList& l, Dokument d, const ado::Recordset& z, ado::Recordset* stavke,
                  const QString& predlozak, const QString& izvor, const std::function<QString(qint32)>& sifraDobavljaca)
{
    const bool ponuda = d == Dokument::Ponuda;
    zaglavljeNaList(l, d, z, predlozak, izvor);
    Zbirovi zbir;
    // r is the first free row, which becomes the totals row in the offer and closes the table in
    // both documents.
    const int r = stavkeNaList(l, d, stavke, zbir, sifraDobavljaca);
    XlsxStil sitno;
    sitno.velicina = ponuda ? 7 : 8;
    l.stil({8, kA, r, kG}, sitno);
    if (ponuda) {
        l.upisi(r, kE, QStringLiteral("Ukupno:"));
        // Half-even rounding sends a tie to the even digit: 2.345 becomes 2.34 and 2.355 becomes
        // 2.36.
        l.upisi(r, kF, QVariant::fromValue(zbir.rabat.rounded(2, Rounding::HalfEven)));
        l.upisi(r, kG, QVariant::fromValue(zbir.iznos));
        l.prilagodiSirine(kC, kC);
    } else {
        for (const int k : {kB, kC, kD, kF, kG})
            l.prilagodiSirine(k, k);
        // Rows 1 to 10, the letterhead and the headings, repeat on each printed page of the
        // supplier order.
        l.ponoviRedove(1, kRedNaslova);
    }
    l.mreza({kRedNaslova, kA, r, kG}, Linija::Tanka);
    // Drawn after the thin grid, which covers the same edge, so that the heavier line above the
    // last row remains.
    l.linija({r, kA, r, kG}, Ivica::Gornja, Linija::Srednja);
    l.upisi(r + 2, kA, app::appState().MestoFirme + (ponuda ? QStringLiteral(", ") : QStringLiteral(",")) + datum(z));
}

// greska must point to a string, since it is written on failure without a test. The new file gets
// the ending .novi and the old one .staro until the exchange is complete.
bool zapisiNaMesto(const XlsxRadniList& l, const QString& putanja, QString* greska)
{
    const QFileInfo cilj(putanja);
    if (!QDir().mkpath(cilj.absolutePath())) {
        *greska = QStringLiteral("Folder %1 se ne može napraviti").arg(cilj.absolutePath());
        return false;
    }
    const QString privremeni = putanja + QStringLiteral(".novi");
    QFile::remove(privremeni);
    if (!l.zapisi(privremeni, greska))
        return false;
    // QFile::rename does not overwrite, so a .staro left from an earlier run would block the next
    // step.
    QFile::remove(putanja + QStringLiteral(".staro"));
    // If the old file cannot be moved, it is still in its place; only the new copy is removed.
    if (QFile::exists(putanja) && !QFile::rename(putanja, putanja + QStringLiteral(".staro"))) {
        QFile::remove(privremeni);
        *greska = QStringLiteral("Fajl %1 je zauzet").arg(putanja);
        return false;
    }
    if (!QFile::rename(privremeni, putanja)) {
        // The old file goes back under its own name before the failure is reported.
        QFile::rename(putanja + QStringLiteral(".staro"), putanja);
        QFile::remove(privremeni);
        *greska = QStringLiteral("Fajl %1 se ne može zapisati").arg(putanja);
        return false;
    }
    // The old copy is deleted only once the new file stands in its place.
    QFile::remove(putanja + QStringLiteral(".staro"));
    return true;
}

} // namespace vrk::commercial::ponude
