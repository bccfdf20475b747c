/*
 * Turns an order into a print: a SQL statement per form yields the rows, the column switches pick
 * the report, and a preview window shows the rows through it. The statement's Iznos, RabatIz and
 * Stopa columns are the ones pdvStampe adds up, so the footer totals and the printed lines come
 * from the same rows. prikaziStampu ties the steps together and needs their order: totals first,
 * then loading the report, then the changes to the loaded report, then showing it.
 */
#include "commercial/editor/StampaPorudzbe.h"

#include "db/PdvDokumenta.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmOpc.h"

#include <QtWidgets/QCheckBox>

namespace vrk::commercial {

QString kupacStampe(const QString& brojPoste, const QString& opis)
{
    // Both expressions go in through one arg call, which fills the two places in a single pass.
    // The text ends in a space because upitStampe appends FROM straight after it.
    return QStringLiteral("h.Dokument, h.Datum, h.Partner, r.NazivFirme, r.Mesto, %1 AS BrojPoste, r.Ulica, r.PIB, "
                          "r.RegBroj, h.Objekat, %2 AS Opis ")
        .arg(brojPoste, opis);
}

// Quantity times price, the discount on it and the VAT of what is left,
// each to the cent, half to even.
QString iznosiStampe(const QString& kolicina, const QString& cena, const QString& rabat, const QString& stopa)
{
    // The texts nest: rabatIz holds the whole expression of iznos, so the discount is taken from
    // the amount already rounded. Quantity 3, price 1.15, discount 20 and rate 21 give Iznos 3.45,
    // RabatIz 0.69 and IznosPoreza 2.76 * 21 / 100 = 0.58. An argument with a sum in it must bring
    // its own parentheses, as it is pasted into products.
    const QString iznos = QStringLiteral("round_he(%1 * %2, 2)").arg(kolicina, cena);
    const QString rabatIz = QStringLiteral("round_he(%1 * %2 / 100, 2)").arg(iznos, rabat);
    return QStringLiteral("%1 AS Iznos, %2 AS Rabat, %3 AS RabatIz, %4 AS Stopa, round_he((%1 - %3) * %4 / 100, 2) AS "
                          "IznosPoreza")
        .arg(iznos, rabat, rabatIz, stopa);
}

QString upitStampe(Vrsta v)
{
    // Each statement has one ? for the order's key. The inner join on the lines means an order
    // without lines gives no rows, while the left joins keep a line whose article or partner is
    // not found.
    switch (v) {
    case Vrsta::K:
        return QStringLiteral("SELECT h.Id AS Broj, a.Artikal, a.Sifra, a.Barkod, a.NazivArtikla, a.JM AS JmA, l.Jm, "
                              "l.Kolicina, l.Poruceno, l.Cena, NULL AS OpisArtikla, ")
               + iznosiStampe(QStringLiteral("l.Kolicina"), QStringLiteral("l.Cena"), QStringLiteral("COALESCE(l.Rabat, 0)"),
                        QStringLiteral("COALESCE(l.Stopa, 21)"))
               + QStringLiteral(", ") + kupacStampe(QStringLiteral("r.BrojPoste"), QStringLiteral("h.Opis"))
               + QStringLiteral("FROM PorudzbeKupca h LEFT JOIN Partneri r ON h.Partner = r.Partner "
                                "INNER JOIN PorudzbeKupcaStavke l ON h.Id = l.PorudzbeKupcaId "
                                "LEFT JOIN Artikli a ON l.Sifra = a.Sifra WHERE h.Id = ? ORDER BY l.Id");
    case Vrsta::W:
        // W prints the ordered quantity: Poruceno goes out under the name Kolicina and the amounts
        // are worked out from it. Its two discounts are added inside parentheses, since without
        // them only one would be multiplied by the amount.
        return QStringLiteral("SELECT l.OrderID AS Broj, h.Dokument AS DokumentZ, h.Datum AS DatumZ, h.Valuta, h.Putnik, "
                              "a.Sifra AS Artikal, a.Sifra, a.Barkod, a.NazivArtikla, a.JM, l.Poruceno AS Kolicina, "
                              "l.Cijena AS Cena, NULL AS OpisArtikla, ")
               + iznosiStampe(QStringLiteral("l.Poruceno"), QStringLiteral("l.Cijena"),
                        QStringLiteral("(COALESCE(l.Rabat, 0) + COALESCE(l.RabatEx, 0))"), QStringLiteral("COALESCE(l.Stopa, 0)"))
               + QStringLiteral(", ") + kupacStampe(QStringLiteral("0"), QStringLiteral("NULL"))
               + QStringLiteral("FROM Porudzbe0 h LEFT JOIN Partneri r ON h.Partner = r.Partner "
                                "INNER JOIN Porudzbe l ON h.OrderID = l.OrderID "
                                "LEFT JOIN Artikli a ON l.Sifra = a.Sifra WHERE h.OrderID = ? ORDER BY l.Id");
    case Vrsta::P:
        // The delivery note of the barcode box numbers its lines by RedBroj.
        return QStringLiteral("SELECT l.OrderID AS Broj, a.Artikal, a.Sifra, a.Barkod, a.NazivArtikla, a.JM, "
                              "l.Kolicina, l.Cijena AS Cena, NULL AS OpisArtikla, "
                              "ROW_NUMBER() OVER (ORDER BY l.Id) AS RedBroj, ")
               + iznosiStampe(QStringLiteral("l.Kolicina"), QStringLiteral("l.Cijena"), QStringLiteral("COALESCE(l.Rabat, 0)"),
                        QStringLiteral("COALESCE(l.Stopa, 17)"))
               + QStringLiteral(", ") + kupacStampe(QStringLiteral("r.BrojPoste"), QStringLiteral("h.Napomena"))
               + QStringLiteral("FROM Porudzbe0 h LEFT JOIN Partneri r ON h.Partner = r.Partner "
                                "INNER JOIN Porudzbe l ON h.OrderID = l.OrderID "
                                "LEFT JOIN Artikli a ON l.Sifra = a.Sifra WHERE h.OrderID = ? ORDER BY l.Id");
    }
    return {};
}

QString izvestajStampe(Vrsta v, const QString& prekidaci)
{
    // Just the last character counts, and only 0 picks the first report: 100000 gives izvestaj0,
    // while 100002, a half-ticked last box, gives izvestaj1.
    const StampaOblik s = stampa(v);
    return prekidaci.endsWith(u'0') ? s.izvestaj0 : s.izvestaj1;
}

std::optional<QString> izaberiKolone(QWidget* parent)
{
    reports::frmOpc opcije(parent);
    opcije.Prikaz();
    if (!opcije.bModalResult)
        return std::nullopt;
    QString prekidaci;
    // The place in the text is the index of the box, so the result has six characters: box 0
    // ticked, box 5 half and the rest empty read as 100002.
    for (int i = 0; i < 6; ++i) {
        const Qt::CheckState s = opcije.chk(i)->checkState();
        prekidaci += s == Qt::Checked ? u'1' : s == Qt::PartiallyChecked ? u'2' : u'0';
    }
    return prekidaci;
}

db::PdvDokumenta pdvStampe(const ado::Recordset& podaci)
{
    db::PdvDokumenta pdv;
    // Walks a clone so that the current row of the caller's recordset stays where it is. Without a
    // clone the totals stay those of an empty document.
    std::unique_ptr<ado::Recordset> k = podaci.clone();
    if (!k)
        return pdv;
    // The print's rows carry no tariff column, so the tariff is passed empty and the rate alone
    // goes with the amounts.
    for (k->moveFirst(); !k->eof(); k->moveNext())
        pdv.dodaj(QString(), MojModul::NzIznos(k->value(QStringLiteral("Stopa"))),
                  MojModul::NzIznos(k->value(QStringLiteral("Iznos"))),
                  MojModul::NzIznos(k->value(QStringLiteral("RabatIz"))));
    return pdv;
}

void zbiroviUIzvestaj(reports::frmIzvestaji& w, const db::PdvDokumenta& pdv)
{
    reports::Report* r = w.bUcitan ? w.vsr() : nullptr;
    if (!r)
        return;
    // The footer's totals are the document's VAT rule, as its invoice's are.
    const Money zbirovi[] = {pdv.iznos(), pdv.rabat(), pdv.porez(), pdv.ukupno()};
    // The four amounts are captured by value because the signal can come after this function, and
    // the caller's pdv, are gone. A layout that lacks one of the fields simply goes without that
    // total. The order of imena must match that of zbirovi.
    QObject::connect(r, &reports::Report::reportStart, &w, [r, zbirovi] {
        const char* const imena[] = {"FUkupno", "FRabat", "FPorez", "FSvega"};
        for (int i = 0; i < 4; ++i)
            if (reports::ReportField* f = r->field(QString::fromLatin1(imena[i])))
                f->setText(QLatin1Char('=') + zbirovi[i].toString(2));
    });
}

void bezPodizvestajaFakture(reports::Report& r)
{
    // A layout may have one, both or neither of these fields; those not found are passed over.
    for (const char* ime : {"Subreport", "SubreportAmbal"})
        if (reports::ReportField* f = r.field(QString::fromLatin1(ime))) {
            f->setSubreport(nullptr);
            f->visible = false;
        }
}

reports::frmIzvestaji* prikaziStampu(std::unique_ptr<ado::Recordset> podaci, const QString& izvestaj,
                                     const QString& naslov, const QString& lblKD, const QString& prekidaci,
                                     bool bezPodizvestaja)
{
    const db::PdvDokumenta pdv = pdvStampe(*podaci);
    auto* w = new reports::frmIzvestaji();
    w->NaslovDokumenta = naslov;
    if (!lblKD.isEmpty())
        w->ParametarDodaj(QStringLiteral("lblKD"), lblKD);
    w->ParametarDodaj(QStringLiteral("LPrikaz"), prekidaci);
    const QString xml = QStringLiteral("Fakture.xml");
    w->Ucitaj(izvestaj, podaci.get(), QString(), xml, false);
    // Works on the report that Ucitaj has just loaded, so it cannot come earlier, and it is
    // skipped when the loading failed.
    if (bezPodizvestaja && w->bUcitan && w->vsr())
        bezPodizvestajaFakture(*w->vsr());
    zbiroviUIzvestaj(*w, pdv);
    w->Prikaz(izvestaj, podaci.get(), QString(), xml, false, false, 0);
    // The preview keeps reading the data while it lives.
    reports::frmIzvestaji* prikazan = w->isVisible() ? w : nullptr;
    // Ownership passes to the window, which deletes the rows together with itself. When nothing is
    // shown, podaci keeps them and frees them on return.
    if (prikazan)
        podaci.release()->setParent(w);
    // Called whether or not the preview is showing; visibility is read before it, and w is not
    // touched after it.
    w->otpusti();
    return prikazan;
}

} // namespace vrk::commercial
