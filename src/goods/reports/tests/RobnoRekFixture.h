/*
 * Fills a posting database with documents computed from their running number and keeps a copy of
 * each inserted line in memory. pripremiRekap() builds on the base fixture's setup, adds master
 * data, writes headers and lines, then derives the books and, if asked, the view the reports read.
 * A test calls it once, then sums the kept lines with the value methods of Linija and compares the
 * totals with a report through naCent(). Because the data follows from formulas and not from
 * chance, the expected figures are the same in each run.
 */
#pragma once
// A goods ledger for the recapitulations: warehouses 01 and 03 (03 keeps
// purchase prices), shop 02, profit centre PC1 with its shop PC1A, a
// supplier and two customers, groups 5 and 6 with a category each, ten
// items and twelve posted documents written straight into the ledger, with
// the stock and the shop's trade book made from them.
// Each line is also kept here, so a test sums what a report should show.

#include "../../tests/PostingFixture.h"

#include "goods/reports/RobnoSve.h"

#include <QtCore/QDate>
#include <cmath>

namespace vrk::test {

class RobnoRekFixture : public PostingFixture
{
public:
    // One ledger line together with the header fields of its document, so a test can filter and
    // group without a join.
    struct Linija
    {
        // The kind decides the direction: below 200 is an input, above 200 an output. This fixture
        // uses 125 and 225, and the value methods return 0 for the opposite direction.
        int protokol, promena;
        QString objekat, uObjekat, partner, dokument;
        QDate datum;
        int placanje;
        int sifra;
        double ulaz, izlaz, cena, prodCena, nabCena, iznosUlaz, iznosIzlaz, rabat, stopa;
        // Odd items belong to group 5 and even ones to 6, giving categories 501 and 601. It must
        // agree with the UPDATE statements in pripremiRekap().
        int grupa() const { return sifra % 2 ? 5 : 6; }
        int kategorija() const { return grupa() * 100 + 1; }
        QString artikal() const { return QString::number(sifra); }
        // The view's value columns of the line.
        double nabVrUlaz() const { return promena < 200 ? ulaz * nabCena : 0; }
        double prodVrUlaz() const { return promena < 200 ? ulaz * prodCena : 0; }
        double nabVrIzlaz() const { return promena > 200 ? izlaz * nabCena : 0; }
        double prodVrIzlaz() const { return promena > 200 ? izlaz * prodCena : 0; }
        // The discount is taken on purchase value for inputs and on selling value for outputs: 2
        // pieces sold at 18.50 with 10 % give 3.70.
        double rabatIzn() const { return (promena < 200 ? ulaz * nabCena : izlaz * prodCena) * rabat / 100; }
        double porezIzn() const
        {
            // Tax is charged on the value left after the discount: 37.00 less 10 % is 33.30, and
            // 21 % of that is 6.993. Nothing is rounded here.
            return (promena < 200 ? ulaz * nabCena : izlaz * prodCena) * (1 - rabat / 100) * stopa / 100;
        }
    };
    // Filled in insertion order and not cleared by pripremiRekap(), so a second call on the same
    // object would append to it.
    QList<Linija> linije;

    // Returns false at the first step that fails. With pogled false the view is not created, for
    // tests that need the ledger without it.
    bool pripremiRekap(int dialect, bool pogled = true)
    {
        if (!pripremi(dialect))
            return false;
        QStringList sql{
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('03', 'Magacin NC', 2, 1, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('PC1', 'Centar', 11, 0, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('PC1A', 'Radnja', 3, 0, 0)"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('000001', 'Dobavljac A', 'Bar')"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('000002', 'Kupac B', 'Kotor')"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('120003', 'Kupac C', 'Budva')"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, 5, 'Grupa pet')"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, 6, 'Grupa sest')"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 501, 'Kat 501')"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 601, 'Kat 601')"),
        };
        // Starts at 4 because items 1 to 3 come from pripremi(); the updates below cover all ten.
        for (int s = 4; s <= 10; ++s)
            sql << QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                                  "VALUES (%1, '%1', 'Artikal %1', 0, 'P1', 0, 0, 0)")
                       .arg(s);
        // Odd items get supplier 000001, which is inserted above; even ones get 000009, for which
        // this method adds no partner.
        sql << QStringLiteral("UPDATE Artikli SET Grupa = 5, Kategorija = 501, Dobavljac = '000001' WHERE Sifra IN (1, 3, 5, 7, 9)")
            << QStringLiteral("UPDATE Artikli SET Grupa = 6, Kategorija = 601, Dobavljac = '000009' WHERE Sifra IN (2, 4, 6, 8, 10)");
        if (!izvrsi(sql))
            return false;
        // Documents 0 to 3 are inputs and 4 to 11 outputs, one a day from 1 March 2024. Those
        // divisible by three belong to location 02, the others to 01; 03 receives none.
        for (int d = 0; d < 12; ++d) {
            Linija z{};
            z.protokol = 1000 + d;
            z.promena = d < 4 ? 125 : 225;
            z.objekat = d % 3 == 0 ? QStringLiteral("02") : QStringLiteral("01");
            // Inputs have no receiving location, stored as NULL. Odd outputs go to PC1A and even
            // ones to 02, so document 6 has 02 on both sides.
            z.uObjekat = d < 4 ? QString() : d % 2 ? QStringLiteral("PC1A") : QStringLiteral("02");
            z.partner = d < 4 ? QStringLiteral("000001") : d % 2 ? QStringLiteral("000002") : QStringLiteral("120003");
            z.dokument = QStringLiteral("D-%1").arg(d, 2, 10, QLatin1Char('0'));
            z.datum = QDate(2024, 3, 1).addDays(d);
            z.placanje = 1 + d % 2;
            // The last document, of 12 March, carries a time of day. A period ending that day
            // finds it only if the whole day is included, not just midnight.
            const QString vreme = d == 11 ? QStringLiteral(" 15:30:00") : QStringLiteral(" 00:00:00");
            if (!con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, U_Objekat, Datum, Dokument, "
                                              "Partner, Placanje) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               {z.protokol, z.protokol, z.promena, z.objekat,
                                z.uObjekat.isEmpty() ? QVariant() : QVariant(z.uObjekat),
                                QVariant(z.datum.toString(Qt::ISODate) + vreme), z.dokument, z.partner, z.placanje})) {
                qWarning("%s", qPrintable(con().lastErrorText()));
                return false;
            }
            // Documents have one to four lines in turn, 30 in all.
            for (int k = 0; k <= d % 4; ++k) {
                Linija l = z;
                // Document 5, line k = 1: (15 + 1) % 10 + 1 = item 7. As k stays below 10, no item
                // repeats within a document.
                l.sifra = (d * 3 + k) % 10 + 1;
                const double q = 1 + (d + k) % 5;
                l.ulaz = z.promena < 200 ? q : 0;
                l.izlaz = z.promena > 200 ? q : 0;
                // The same line gets cost 16, selling price 18.50, purchase price 14.75, quantity
                // 2 and a 10 % discount.
                l.cena = 10 + k + d;
                l.prodCena = l.cena + 2.5;
                l.nabCena = l.cena - 1.25;
                l.rabat = (k % 2) * 10;
                l.stopa = 21;
                // One input line and one output line carry an extra amount, so a report that
                // leaves these columns out shows a different total.
                l.iznosUlaz = d == 1 && k == 0 ? 3 : 0;
                l.iznosIzlaz = d == 5 && k == 0 ? 4 : 0;
                if (!con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                                  "IznosUlaz, IznosIzlaz, Cena, ProdCena, NabCena, PlanCena, Rabat, Stopa, "
                                                  "Porez) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 1)"),
                                   {l.protokol, k + 1, l.objekat, l.sifra, l.ulaz, l.izlaz, l.iznosUlaz, l.iznosIzlaz,
                                    l.cena, l.prodCena, l.nabCena, l.rabat, l.stopa})) {
                    qWarning("%s", qPrintable(con().lastErrorText()));
                    return false;
                }
                // Kept only after the insert succeeded, so the list does not hold a line the
                // database lacks.
                linije << l;
            }
        }
        // Waits for all lines, since stock and trade book are derived from them.
        if (!knjigeIzStavki())
            return false;
        return !pogled || goods::RobnoSve::napravi(con());
    }

    // Two values agree to the cent.
    static bool naCent(double a, double b) { return std::fabs(a - b) < 0.005; }
};

} // namespace vrk::test
