/*
 * Sets up the shared state that invoicing tests start from: the constructor writes global settings
 * for partner codes and the customers' account, and pripremiSve() then fills the tables through
 * the base fixture's helpers. Call pripremiSve() before the other helpers, since they insert into
 * tables it prepares. Discount rules and ledger rows are added per test on top of that data. The
 * inserts report failure through their return value, so a test has to check it.
 */
#pragma once
// A working database with partners, items, categories and the ledger: the
// customers of the discount and credit cases (0001 with its branch 000101,
// 0002 to 0004), the items 10 to 13 and 50, and helpers for discount rules
// and ledger rows.
#include "master/tests/PartnerFixture.h"

#include "core/settings/Konfiguracija.h"
#include "master/partners/Partner.h"

namespace vrk::test {

struct InvoicingFixture : PartnerFixture
{
    // The settings are process-wide and are not restored by the destructor, so a later test that
    // needs other values has to set them itself.
    InvoicingFixture()
    {
        app::konfiguracija().DuzinaPartner = 4;
        app::konfiguracija().DajNulePartner = true;
        // This is the same account promet() uses by default; change both together, or the default
        // rows land outside the customers' account.
        app::konta().KontoKupci = QStringLiteral("2020");
    }
    // Runs before the base fixture is torn down, so the shared partner object is released while
    // the base's members still exist.
    ~InvoicingFixture() { master::oslobodiCPartner(); }

    bool pripremiSve()
    {
        // The tables have to exist before the inserts below; a failure here ends the setup at
        // once.
        if (!pripremi({QStringLiteral("Partneri"), QStringLiteral("Artikli"), QStringLiteral("Kategorije"),
                       QStringLiteral("Promet")}))
            return false;
        using M = QVariantMap;
        // The chain stops at the first insert that fails. The branch 000101 points to 0001 through
        // Partner2 and has a discount of its own, 1 against 3, so a test can tell which of the two
        // was applied.
        return partner(M{{"Partner", "0001"}, {"NazivFirme", "abc prodaja"}, {"Mesto", "Bar"}, {"Kupac", 1},
                         {"Popust", 3}, {"Limit", 395}})
               && partner(M{{"Partner", "000101"}, {"NazivFirme", "abc filijala"}, {"Partner2", "0001"},
                            {"Poslovnica", 1}, {"Popust", 1}})
               && partner(M{{"Partner", "0002"}, {"NazivFirme", "Beta"}, {"Kupac", 1}, {"Popust", 2}})
               && partner(M{{"Partner", "0003"}, {"NazivFirme", "xabc Gama"}, {"Kupac", 1}})
               && partner(M{{"Partner", "0004"}, {"NazivFirme", "Delta"}, {"Kupac", 1}})
               && izvrsi({
                   QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 5, 'Pice')"),
                   QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 6, 'Slatkisi')"),
                   QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 12, 'Kafa')"),
                   QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (3, 5, 'Grupa')"),
                   QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Kategorija, Status) "
                                  "VALUES (10, 'A10', 'Sok', 5, 1)"),
                   QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Kategorija, Status) "
                                  "VALUES (11, 'A11', 'Voda', 5, 1)"),
                   QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Kategorija, Status) "
                                  "VALUES (12, 'A12', 'Cokolada', 6, 1)"),
                   QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Status) "
                                  "VALUES (13, 'A13', 'Kesa', 1)"),
                   QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Kategorija, Status) "
                                  "VALUES (50, 'A50', 'Pivo', 5, 1)"),
               });
    }

    // One rule; a null category or item as an invalid QVariant.
    bool pravilo(const QString& partner, const QVariant& kategorija, const QVariant& sifra, const QDate& od,
                 const QDate& doDana, double rabat)
    {
        // A missing category or item is bound as a Null of type int, so the database receives a
        // typed Null and not a value such as 0.
        const bool ok = con().execute(QStringLiteral("INSERT INTO Rabati (Partner, Kategorija, Sifra, Datum1, Datum2, "
                                                     "Rabat) VALUES (?, ?, ?, ?, ?, ?)"),
                                      {partner, kategorija.isValid() ? kategorija : QVariant(QMetaType::fromType<int>()),
                                       sifra.isValid() ? sifra : QVariant(QMetaType::fromType<int>()), od, doDana,
                                       QVariant::fromValue(Money::fromDouble(rabat))});
        // Prints the database's own message, since the caller sees just false.
        if (!ok)
            qWarning("%s", qPrintable(con().lastErrorText()));
        return ok;
    }

    // One ledger row on the customers' account, with its other side in the
    // same order (an invoice's revenue, a payment's bank account), without a
    // partner: the order stays in balance.
    bool promet(const QString& partner, const QDate& datum, const QDate& valuta, const char* duguje,
                const char* potrazuje, const QString& konto = QStringLiteral("2020"))
    {
        // Both texts must be amounts Money::parse accepts, for example "100.00" and "0".
        const Money d = *Money::parse(QLatin1String(duguje)), p = *Money::parse(QLatin1String(potrazuje));
        const QString sql = QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Partner, Datum, Valuta, Duguje, "
                                           "Potrazuje) VALUES ('N1', ?, ?, ?, ?, ?, ?, ?)");
        // A Null of type string, so the second row has no partner and does not count towards a
        // partner's balance.
        const QVariant bezPartnera(QMetaType::fromType<QString>());
        // The second row swaps the two sides. With 100 owed and 0 paid, the first row debits 100
        // to 2020 and the second credits 100 to 6120; with 0 and 40 the second debits 40 to 2410.
        // Equal amounts go to 6120. The second row is skipped when the first fails.
        const bool ok =
            con().execute(sql, {++redBroj, konto, partner, datum, valuta, QVariant::fromValue(d), QVariant::fromValue(p)})
            && con().execute(sql, {++redBroj, d < p ? QStringLiteral("2410") : QStringLiteral("6120"), bezPartnera, datum,
                                   valuta, QVariant::fromValue(p), QVariant::fromValue(d)});
        if (!ok)
            qWarning("%s", qPrintable(con().lastErrorText()));
        return ok;
    }
    // Runs on across all calls of promet(), because its rows share the order N1 and need distinct
    // line numbers.
    int redBroj = 0;
};

} // namespace vrk::test
