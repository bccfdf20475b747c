/*
 * Builds a sales database once per dialect and shares it among the tests of a class. zaDijalekt()
 * creates the fixture on first use through pripremiProdaju(), which writes the master rows and
 * then the goods ledger, invoices and till receipts, and on each successful call it points the
 * global run state back at that database. The sources are filled separately, and they include rows
 * outside the period or not posted, so a test can see what an analysis counts. Because the
 * database is shared, a test that changes rows changes them for the tests after it.
 */
#pragma once
// A working database of sales for the sales analysis: two warehouses and
// a long-coded one, a shop, two customers and two suppliers, one salesman,
// a group with a category, and March 2025's sales in every source: goods
// ledger outputs (one internal delivery into the shop), a goods invoice of
// 2 × 100.00 less 10 % at 21 %, a service invoice and till receipts.  The
// period of the examples is 1 to 10 March.

#include "master/tests/MasterFixture.h"

#include "db/Money.h"
#include "platform/dialogs/MessageService.h"
#include "db/Vrednosti.h"

#include <functional>

namespace vrk::test {

class ProdajaFixture : public MasterFixture
{
public:
    static QDate od() { return QDate(2025, 3, 1); }
    static QDate doDana() { return QDate(2025, 3, 10); }

    // The run state and the message boxes on this database again (another
    // fixture may have taken them).
    void aktiviraj(int dialect)
    {
        // The run state keeps the address of this fixture's connection, so the fixture must
        // outlive whatever uses it.
        db::runState().conBaza = &database->connection();
        db::runState().KonekcijaBaze = database->spec();
        db::runState().TipBaze = dialect;
        MessageService::install(&messages);
        // Messages left by an earlier test are dropped, so a test sees those raised since its own
        // activation.
        messages.clear();
    }

    // One book per dialect for a whole test class, made on first use with
    // the class's own additions; nullptr (a visible skip) without the
    // dialect, a failure when the rows could not be written.
    using Baze = std::unique_ptr<ProdajaFixture>[2];
    static ProdajaFixture* zaDijalekt(Baze& baze, int dialect, const std::function<bool(ProdajaFixture&)>& dopuna = {})
    {
        // This is a reference into the caller's array, so filling it below keeps the fixture for
        // the next call. Dialect 1 takes the first slot and any other value the second.
        auto& baza = baze[dialect == 1 ? 0 : 1];
        if (!baza) {
            // The fixture is built aside and moved into the slot once all rows are in, so a
            // half-filled one is never kept and a skipped dialect is tried again on the next call.
            auto nova = std::make_unique<ProdajaFixture>();
            if (!nova->pripremiProdaju(dialect) || (dopuna && !dopuna(*nova))) {
                // An existing database means that the writing failed, which ends the whole test
                // program with the last error. Without one the dialect is unavailable, and the
                // caller must handle the null.
                if (nova->database)
                    qFatal("the sales fixture could not be written: %s", qPrintable(nova->con().lastErrorText()));
                return nullptr;
            }
            baza = std::move(nova);
        }
        // Done for a reused fixture as well, since the globals may point elsewhere by now.
        baza->aktiviraj(dialect);
        // The array still owns the fixture; callers must not delete the pointer.
        return baza.get();
    }

    // Amounts are bound as Money, while quantities, discounts and rates stay plain doubles.
    static QVariant m(double x) { return QVariant::fromValue(Money::fromDouble(x)); }

    bool pripremiProdaju(int dialect)
    {
        if (!openWorking(dialect))
            return false;
        // The table is widened before any partner row is written.
        for (const db::ColumnDef& k : db::templates::partneriUpgradeColumns())
            if (!db::addColumnIfMissing(con(), QStringLiteral("Partneri"), k))
                return false;
        QStringList sql;
        for (const char* o : {"('01', 'Magacin', 2)", "('02', 'Prodavnica', 3)", "('03', 'Magacin dva', 2)",
                              "('1001', 'Veliki magacin', 2)"})
            sql << QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ") + QLatin1String(o);
        // Group 10 is inserted before category 101, which refers to it through Grupa. Both items
        // below carry the two codes, so they fall into the same group and category and differ by
        // supplier.
        sql << QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, 10, 'Pica')")
            << QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Grupa) VALUES (4, 101, 'Sokovi', 10)")
            << QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('P1', 'Ana')");
        for (const char* p : {"('K100', 'Kupac sto', 'Bar', 1, 'A1', 2)", "('K200', 'Kupac dvesta', 'Budva', 2, 'B2', 0)",
                              "('D1', 'Dobavljac jedan', 'Kotor', 3, NULL, 0)", "('D2', 'Dobavljac dva', 'Kotor', 3, NULL, 0)"})
            sql << QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, Tip, Kategorija, Bonitet) VALUES ")
                       + QLatin1String(p);
        // Each text holds the first nine columns. chopped(1) removes its closing bracket so the
        // five shared values can follow: "(2, ..., NULL)" becomes "(2, ..., NULL, 0, 'P1', 0, 0,
        // 0)".
        for (const char* a : {"(1, 'A1', 'Sok', 'kom', '111', 10, 101, 'D1', 'PR9')",
                              "(2, 'A2', 'Voda', 'l', '222', 10, 101, 'D2', NULL)"})
            sql << QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, JM, Barkod, Grupa, Kategorija, "
                                  "Dobavljac, Proizvodjac, Tip, Tarifa, Cena, NabCena, FakCena) VALUES ")
                       + QString::fromLatin1(a).chopped(1) + QStringLiteral(", 0, 'P1', 0, 0, 0)");
        if (!izvrsi(sql))
            return false;
        // The movements come last because they use the codes of the locations, partners, items and
        // salesman written above.
        return kartice() && fakture() && kasa();
    }

    // A salesman or receiving location that is not given is bound as null. Document 3 is the one
    // that names a receiving location, and it has no partner.
    bool robno(int protokol, int promena, const QString& objekat, const QDate& datum, const QVariant& partner,
               int placanje, const QVariant& putnik = {}, const QVariant& uObjekat = {})
    {
        return con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, U_Objekat, Datum, Partner, "
                                            "Placanje, Putnik) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                             {protokol, promena, objekat, uObjekat, datum, partner, placanje, putnik});
    }
    // Fields are filled by position and have no defaults, so their order matters. prodCena is the
    // price without tax and cena the price with it: 100 and 121, or 50 and 60.5, at 21 %.
    struct Linija
    {
        int sifra;
        double izlaz, prodCena, cena, rabat, stopa, nabCena;
    };
    bool stavka(int protokol, int rb, const Linija& l)
    {
        return con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Sifra, Izlaz, ProdCena, Cena, "
                                            "Rabat, RabatEx, Stopa, NabCena) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                             {protokol, rb, l.sifra, l.izlaz, m(l.prodCena), m(l.cena), l.rabat, l.stopa, m(l.nabCena)});
    }

    bool kartice()
    {
        // Document 1 nets 2 × 100 less 10 % = 180 against a cost of 120. The March outputs net 180
        // + 50 + 300 + 100 + 10 = 640, or 340 without the internal delivery, document 3. Document
        // 6 has no output, and document 7 falls on the 10th of April, so a filter that looked at
        // the day alone would let it in.
        const QDate d5(2025, 3, 5), d6(2025, 3, 6), d7(2025, 3, 7);
        return robno(1, 221, QStringLiteral("01"), d5, QStringLiteral("K100"), 2, QStringLiteral("P1"))
               && stavka(1, 1, {1, 2, 100, 121, 10, 21, 60})
               && robno(2, 221, QStringLiteral("03"), d6, QStringLiteral("K200"), 1) && stavka(2, 1, {2, 1, 50, 60.5, 0, 21, 30})
               && robno(3, 207, QStringLiteral("01"), d5, {}, 1, {}, QStringLiteral("02"))
               && stavka(3, 1, {1, 3, 100, 121, 0, 21, 60})
               && robno(4, 250, QStringLiteral("02"), d6, QStringLiteral("K100"), 2) && stavka(4, 1, {2, 1, 100, 121, 0, 21, 50})
               && robno(5, 221, QStringLiteral("1001"), d6, QStringLiteral("K200"), 1) && stavka(5, 1, {1, 1, 10, 12.1, 0, 21, 5})
               && robno(6, 100, QStringLiteral("01"), d7, QStringLiteral("D1"), 1) && stavka(6, 1, {1, 0, 0, 0, 0, 21, 60})
               && robno(7, 221, QStringLiteral("01"), QDate(2025, 4, 10), QStringLiteral("K100"), 2)
               && stavka(7, 1, {1, 5, 100, 121, 0, 21, 60});
    }

    bool fakture()
    {
        // Iznos holds quantity times price before the discount, so the first invoice stores 200
        // and nets 180. The unposted one is worth 700, large enough to stand out if it were
        // counted. Service invoices have their own tables, which is why their number 1 does not
        // clash with the goods invoice.
        return con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, Putnik, "
                                            "Placanje, Knjizeno) VALUES (1, 'F-1', 231, ?, '01', 'K100', 'P1', 2, 1)"),
                             {QDate(2025, 3, 5)})
               && con().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Stopa, "
                                               "NabCena) VALUES (1, 1, 1, 2, ?, 10, ?, 21, ?)"),
                                {m(100), m(200), m(60)})
               // Not posted: never counted.
               && con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, "
                                               "Placanje, Knjizeno) VALUES (2, 'F-2', 231, ?, '01', 'K200', 1, 0)"),
                                {QDate(2025, 3, 5)})
               && con().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Stopa, "
                                               "NabCena) VALUES (2, 1, 1, 7, ?, 0, ?, 21, 0)"),
                                {m(100), m(700)})
               && con().execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Objekat, Partner, "
                                               "Placanje, Knjizeno) VALUES (1, 'U-1', 240, ?, '01', 'K200', 1, 1)"),
                                {QDate(2025, 3, 6)})
               && con().execute(QStringLiteral("INSERT INTO RacunU (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Stopa, "
                                               "NabCena) VALUES (1, 1, 2, 1, ?, 0, ?, 21, 0)"),
                                {m(50), m(50)});
    }

    bool kasa()
    {
        // Both receipts sell item 2 on 6 March in shop '02', with the tax included in the price
        // and a cost of 50 a piece.
        const auto racun = [this](int broj, int promena, int knjizeno, double kolicina, double cena) {
            return con().execute(QStringLiteral("INSERT INTO Izlaz0 (Broj, Promena, Dokument, Datum, Objekat, Partner, "
                                                "Placanje, Knjizeno) VALUES (?, ?, ?, ?, '02', 'K100', 2, ?)"),
                                 {broj, promena, QStringLiteral("B%1").arg(broj), QDate(2025, 3, 6), knjizeno})
                   && con().execute(QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, "
                                                   "Stopa, NabCena) VALUES (?, 1, 2, ?, ?, 0, ?, 21, ?)"),
                                    {broj, kolicina, m(cena), m(kolicina * cena), m(50)});
        };
        // The posted receipt is worth 121 and the unposted one 4 × 121 = 484, so a total of 605
        // shows that both were taken.
        return racun(1, 212, 1, 1, 121) && racun(2, 204, 0, 4, 121);
    }
};

} // namespace vrk::test
