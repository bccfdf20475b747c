// The invoice on screen written into a new workbook: the letterhead (the
// user's template "Faktura.xlsx" or a built one), the customer, one row per
// invoice line, the totals and the place and date of issue.  The workbook
// is either opened for the user or kept under a fixed name.
#include "invoicing/engine/Faktura.h"

#include "core/session/AppState.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Formatiranje.h"
#include "db/NextNumbers.h"
#include "db/PoglediUsluga.h"
#include "db/UserFolders.h"
#include "db/Vrednosti.h"
#include "invoicing/engine/FakturaForma.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/export/PredlozakZaglavlja.h"
#include "ui/export/XlsxRadniList.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

namespace vrk::invoicing {

namespace {

using namespace vrk::izvoz;

// Passed along with the template, the opening of the workbook and the error report, so all three
// name the same source.
const QString kIzvor = QStringLiteral("cFaktura::ExportUExcel");
// Columns count from 1, so these are A, C, J and K. The column titles, the cells of each line and
// the totals block all rely on the same numbering.
constexpr int kA = 1, kC = 3, kJ = 10, kK = 11;
// The letterhead stays above this row and the invoice lines start right below it, in row 11.
constexpr int kRedZaglavlja = 10;

// Filled once per export and read by both letterhead routes, the template and the built one.
// Without a current head row or a partner the matching members stay empty, and both routes test
// for empty texts.
struct Zaglavlje
{
    QString vrstaDokumenta;   // the form's document-type caption
    QString kupac, adresaKupca;
    QString naslov, opis, dokument;
    QVariant datum, valuta;
};

QVariant iznos(Money m, int decimala)
{
    // Rounding happens in Money, before the conversion to double, and a half goes to the even
    // digit: with two decimals 0.125 gives 0.12 and 0.135 gives 0.14. The cell receives a number,
    // not text.
    return m.rounded(decimala, Rounding::HalfEven).toDouble();
}

void izgradiZaglavlje(XlsxRadniList& l, const Zaglavlje& z)
{
    const app::AppState& s = app::appState();
    NacrtanoZaglavlje n;
    n.poslednjaKolona = kK;
    n.firma = s.NazivFirme;
    n.adresaFirme = s.MestoFirme + u',' + s.AdresaFirme + QStringLiteral(" Pib: ") + s.PibFirme
                    + QStringLiteral(" PDV: ") + s.RegBrojFirme;
    n.kupac = z.kupac;
    n.adresaKupca = z.adresaKupca;
    // The document number appears only behind a type caption; with no caption the title is left
    // unset rather than starting with " Br: ".
    if (!z.vrstaDokumenta.isEmpty())
        n.naslov = z.vrstaDokumenta + QStringLiteral(" Br: ") + z.dokument;
    n.red7 = QStringLiteral("Datum:") + MojModul::FormatDatum(z.datum) + QStringLiteral(" Valuta:")
             + MojModul::FormatDatum(z.valuta);
    n.opis = z.opis;
    nacrtajZaglavlje(l, n);
    l.sirinaKolone(kC, 40);
}

// The template's names get the document's texts: its kind, the customer
// and the address only for an invoice with a title.
QList<PoljePredloska> poljaPredloska(const Zaglavlje& z)
{
    QList<PoljePredloska> polja;
    if (!z.naslov.isEmpty())
        polja << PoljePredloska{QStringLiteral("naslov"), z.vrstaDokumenta}
              << PoljePredloska{QStringLiteral("firma"), z.kupac}
              << PoljePredloska{QStringLiteral("adresa"), z.adresaKupca};
    if (!z.opis.isEmpty())
        polja << PoljePredloska{QStringLiteral("opis"), z.opis};
    return polja;
}

} // namespace

// The extra discount the totals do not carry: where the lines hold an extra
// discount percent, it is taken of the lines' amount as the discount is.
std::optional<Money> Faktura::rabatExIznos(qint32 broj)
{
    ado::Connection* c = veza();
    if (!c)
        return std::nullopt;
    // A table name cannot be bound as a parameter and has to be put into the SQL text, so it goes
    // through the check first, and an empty answer stops here. The invoice number is bound.
    const QString tabela = db::checkedTable(*c, m_tabela);
    if (tabela.isEmpty()
        || !db::catalogColumns(*c, m_tabela).contains(QStringLiteral("RabatEx"), Qt::CaseInsensitive))
        return std::nullopt;
    // The percent is taken of the full line amount, before the ordinary discount: 10 x 50 at 4
    // percent gives 20. Lines without a percent count as 0. The sum is rounded once, at the end,
    // not line by line.
    const QVariant v = c->scalar(
        QStringLiteral("SELECT SUM(Kolicina * Cena * COALESCE(RabatEx, 0) / 100) FROM %1 WHERE Broj = ?").arg(tabela),
        {broj});
    if (!v.isValid())
        return std::nullopt;
    return MojModul::NzIznos(v).rounded(2, Rounding::HalfEven);
}

void Faktura::ExportUExcel(bool bSnimi)
{
    // The form's lines recordset only tells whether there is something to export; the rows written
    // come from the view opened below, selected by m_racunBr.
    if (!m_rs1 || !m_rs1->isOpen() || m_rs1->recordCount() <= 0) {
        vrk::showMessage(QStringLiteral("Nema stavki za export"), vrk::MsgInformation);
        return;
    }
    ado::Connection* c = veza();
    QString pogled = QStringLiteral("RacuniSviVP");
    // A working year that is not a number converts to 0 and so takes the older form of the view.
    if (m_racunUsluge)
        pogled = db::pogledStavkiUsluga(app::appState().Godina.trimmed().toInt() >= 2013 ? db::OblikUsluga::Od2013
                                                                                         : db::OblikUsluga::Stari);
    auto stavke = std::make_unique<ado::Recordset>();
    // The views are not made here: an export before the print made them
    // has nothing it could show.
    if (!c || !c->ensureOpen() || !db::catalogHasRelation(*c, pogled, db::RelationKind::TableOrView)
        || !stavke->open(QStringLiteral("SELECT * FROM %1 AS RacuniSvi WHERE Broj = ? ORDER BY RedBroj").arg(pogled), *c,
                         ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {m_racunBr})) {
        vrk::showMessage(QStringLiteral("Nije ispravno otvoren račun za export"), vrk::MsgInformation);
        return;
    }

    // The destructor puts the cursor back on every way out of the function. Qt stacks override
    // cursors, so each one set needs exactly one restore; without a GUI application neither is
    // done.
    struct Kursor
    {
        Kursor() { if (qGuiApp) QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
        ~Kursor() { if (qGuiApp) QGuiApplication::restoreOverrideCursor(); }
    } kursor;

    Zaglavlje z;
    // Reading a head value needs a row under the recordset. Without one the texts stay empty and
    // the dates invalid, and the export still goes on.
    if (naRedu()) {
        z.naslov = MojModul::NzTekst(glava(QStringLiteral("Naslov")));
        z.opis = MojModul::NzTekst(glava(QStringLiteral("Opis")));
        z.dokument = MojModul::NzTekst(glava(QStringLiteral("Dokument")));
        z.datum = glava(QStringLiteral("Datum"));
        z.valuta = glava(QStringLiteral("Valuta"));
    }
    if (master::Partner* p = master::cPartner()) {
        z.vrstaDokumenta = m_forma ? m_forma->lblPromena() : QString();
        z.kupac = p->NazivPartnera();
        ado::Recordset* lista = p->Recordset();
        if (lista && lista->isOpen() && !lista->bof() && !lista->eof()) {
            QStringList delovi;
            // Blank parts are skipped before joining, so a partner with only a town gets no stray
            // comma.
            for (const char* polje : {"Ulica", "Mesto"}) {
                const QString d = MojModul::NzTekst(lista->value(QString::fromLatin1(polje))).trimmed();
                if (!d.isEmpty())
                    delovi << d;
            }
            z.adresaKupca = delovi.join(QStringLiteral(", "));
        }
    }

    XlsxRadniList l;
    l.margine(0.52, 0.52, 0.6, 0.6);
    l.uklopiNaStrane(1, 1);
    const QString predlozak = QDir(db::programFolder()).filePath(QStringLiteral("Faktura.xlsx"));
    // The built letterhead is the fallback for both cases: no template file, or one whose
    // letterhead could not be taken over.
    if (!QFileInfo::exists(predlozak) || !preuzmiZaglavlje(l, predlozak, poljaPredloska(z), kIzvor))
        izgradiZaglavlje(l, z);

    // The order is tied to the column numbers used in the line loop below; a title moved here
    // needs its cell moved there.
    const QStringList kolone{QStringLiteral("Sifra"), QStringLiteral("Barkod"), QStringLiteral("Naziv Artikla"),
                             QStringLiteral("Jm"), QStringLiteral("Kolicina"), QStringLiteral("Cijena"),
                             QStringLiteral("Rabat"), QStringLiteral("% Pdv"), QStringLiteral("Izn.Pdv"),
                             QStringLiteral("Cijena sa Pdv"), QStringLiteral("Iznos")};
    for (int k = 0; k < kolone.size(); ++k)
        l.upisi(kRedZaglavlja, k + 1, kolone.at(k));

    XlsxStil tekst;
    tekst.format = QStringLiteral("@");
    XlsxStil naziv = tekst;
    naziv.prelom = true;
    int red = kRedZaglavlja + 1;
    const QString kolonaNaziva = m_racunUsluge ? QStringLiteral("OpisArtikla") : QStringLiteral("NazivArtikla");
    // The recordset is forward-only, so the lines are read in one pass. The row number advances
    // with it and ends one below the last line written.
    for (; !stavke->eof(); stavke->moveNext(), ++red) {
        l.stil({red, 1, red, 2}, tekst);
        l.stil(Opseg::celija(red, kC), naziv);
        // Codes stay text, leading zeros and all.
        l.upisi(red, 1, MojModul::NzTekst(stavke->value(QStringLiteral("Artikal"))));
        l.upisi(red, 2, MojModul::NzTekst(stavke->value(QStringLiteral("Barkod"))));
        QString ime = MojModul::NzTekst(stavke->value(kolonaNaziva));
        // Only spaces at the end are cut; leading ones stay, which trimmed() would not allow.
        while (ime.endsWith(u' '))
            ime.chop(1);
        l.upisi(red, kC, ime);
        l.upisi(red, 4, stavke->value(QStringLiteral("Jm")));
        const QVariant kolicina = kaoBroj(stavke->value(QStringLiteral("Kolicina")));
        l.upisi(red, 5, kolicina);
        l.upisi(red, 6, kaoBroj(stavke->value(QStringLiteral("Cena"))));
        l.upisi(red, 7, kaoBroj(stavke->value(QStringLiteral("Rabat"))));
        l.upisi(red, 8, kaoBroj(stavke->value(QStringLiteral("Stopa"))));
        const QVariant vIznos = stavke->value(QStringLiteral("Iznos"));
        const QVariant vRabat = stavke->value(QStringLiteral("RabatIz"));
        const QVariant vPorez = stavke->value(QStringLiteral("IznosPoreza"));
        // A missing VAT amount leaves the cell empty instead of showing 0.
        if (!vPorez.isNull() && vPorez.isValid())
            l.upisi(red, 9, iznos(MojModul::NzIznos(vPorez), 2));
        const Money kol = MojModul::NzIznos(kolicina);
        // The unit price with VAT is worked back from the line's amounts, so it includes the
        // discount: 100 less 10 plus 18.90 is 108.90, and over a quantity of 3 gives 36.30. With a
        // zero quantity or no amount the cell stays empty.
        if (kol.units() != 0 && !vIznos.isNull() && vIznos.isValid()) {
            const Money saPdv = MojModul::NzIznos(vIznos) - MojModul::NzIznos(vRabat) + MojModul::NzIznos(vPorez);
            bool ok = false;
            const Money jedinicna = saPdv.dividedBy(kol, &ok);
            if (ok)
                l.upisi(red, kJ, iznos(jedinicna, 3));
        }
        if (!vIznos.isNull() && vIznos.isValid())
            l.upisi(red, kK, iznos(MojModul::NzIznos(vIznos), 2));
    }
    const int e = red;                  // the empty row closing the grid
    // Column K joins the frame only when at least one line was written. The view may return no row
    // although the form holds lines; e is then still 11 and the frame ends at J.
    const int poslednja = e > kRedZaglavlja + 1 ? kK : kJ;
    XlsxStil sitno;
    sitno.velicina = 7;
    l.stil({8, kA, e, kK}, sitno);
    l.mreza({kRedZaglavlja, kA, e, poslednja}, Linija::Tanka);
    l.linija({e, kA, e, poslednja}, Ivica::Gornja, Linija::Srednja);

    // With three lines in rows 11 to 13, e is 14, the totals take rows 15 to 18 and the place and
    // date go to row 20.
    const int t = e + 1;
    l.upisi(t, kJ, QStringLiteral("Ukupno:"));
    l.upisi(t + 1, kJ, QStringLiteral("- Rabat:"));
    l.upisi(t + 2, kJ, QStringLiteral("+ PDV:"));
    l.upisi(t + 3, kJ, QStringLiteral("SVEGA:"));
    // ZbirFakt takes the number by reference, so it gets a copy and m_racunBr cannot be changed
    // through it.
    qint32 broj = m_racunBr;
    // Without totals the four labels remain with empty amounts beside them; the export is not
    // stopped.
    if (const std::optional<ZbirFakture> zbir = ZbirFakt(broj)) {
        Money rabat = zbir->RabatIz;
        // The extra discount is added only when the flag is set and a figure exists. It goes into
        // the discount row and the grand total alike, so the column still adds up: 1000 + 189 -
        // (100 + 50) = 1039.
        if (m_rabatEx) {
            if (const std::optional<Money> ex = rabatExIznos(m_racunBr))
                rabat += *ex;
        }
        l.upisi(t, kK, iznos(zbir->Iznos, 4));
        l.upisi(t + 1, kK, iznos(rabat, 4));
        l.upisi(t + 2, kK, iznos(zbir->IznosPoreza, 4));
        l.upisi(t + 3, kK, iznos(zbir->Iznos + zbir->IznosPoreza - rabat, 4));
    }
    XlsxStil zbirovi;
    zbirovi.velicina = 8;
    zbirovi.bold = true;
    l.stil({t, kJ, t + 3, poslednja}, zbirovi);
    XlsxStil novac;
    // The amounts are written with up to four decimals; this format shows two and leaves the
    // stored value as it is.
    novac.format = QStringLiteral("#,##0.00");
    l.stil({t, kK, t + 3, kK}, novac);
    l.mreza({t, kJ, t + 3, poslednja}, Linija::Srednja);
    l.prilagodiSirine(kC, poslednja);
    l.upisi(t + 5, kA, app::appState().MestoFirme + u',' + MojModul::FormatDatum(z.datum));
    l.ponoviRedove(1, kRedZaglavlja);

    const QString ime = QStringLiteral("Faktura") + imeZaFajl(m_dokument);
    // Opening for the user ends here; the steps below serve only the copy kept under a fixed name.
    if (!bSnimi) {
        izveziIOtvori(l, ime, kIzvor);
        return;
    }
    const QString folder = QDir(db::programFolder()).filePath(QStringLiteral("vrkizv"));
    QString greska;
    // mkpath also succeeds when the folder already exists, so repeated exports pass.
    bool ok = QDir().mkpath(folder);
    if (ok) {
        const QString cilj = QDir(folder).filePath(ime + QStringLiteral(".xlsx"));
        // Written aside first: an old file is replaced only by a whole new one.
        const QString privremen = cilj + QStringLiteral(".novi");
        ok = l.zapisi(privremen, &greska);
        // QFile::rename does not overwrite, so an existing target has to go before the new file
        // can take its name. If it cannot be removed, the old file stays and the rename is
        // skipped.
        if (ok && QFileInfo::exists(cilj) && !QFile::remove(cilj)) {
            greska = QStringLiteral("%1 se ne može zameniti").arg(cilj);
            ok = false;
        }
        if (ok && !QFile::rename(privremen, cilj)) {
            greska = QStringLiteral("%1 se ne može snimiti").arg(cilj);
            ok = false;
        }
        // After any failed step the side file is removed, so no ".novi" file is meant to remain in
        // the folder. When the write created nothing, remove simply returns false.
        if (!ok)
            QFile::remove(privremen);
    } else {
        greska = QStringLiteral("Folder %1 se ne može napraviti").arg(folder);
    }
    if (!ok) {
        MojModul::PrijaviGresku(kIzvor, 0, greska, true, false);
        vrk::showMessage(QStringLiteral("Excel nije instaliran ili ga je sad nemoguce otvoriti"), vrk::MsgInformation);
        return;
    }
}

} // namespace vrk::invoicing
