/*
 * Fills an opened test database with a small, balanced set of books through one call of knjige().
 * It sets the global options first, lets the base fixture prepare the tables, and then writes
 * accounts, partners, locations, order headers and lines. The results are chained, so the first
 * insert that fails stops the rest and the call answers false. The report tests compare against
 * totals of these amounts, so a changed figure here changes what they must expect.
 */
#pragma once
// The ledger the report windows are tested on: cash, customers (kept by
// partner), suppliers, sales and result accounts; two customers; three
// locations under a profit centre; an opening order, two sales, a payment
// and a closing order of 2024, each with its header.
//
//   2020/0001: 100 opening (1 Jan), 250 sale (10 Mar, unit 01), 150 paid (5 Apr)
//   2020/0002: 80 sale (20 Mar, unit 02)

#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "ledger/tests/LedgerFixture.h"

namespace vrk::test {

// Adds to the base fixture the account and line writers that knjige() is built from.
struct IzvestajiFixture : LedgerFixture
{
    // Writes one line of table Promet. Partner, unit and due date go into the map only when given,
    // so stavka can tell an absent value from an empty one.
    bool red(const QString& nalog, int rb, const QString& k, const QString& dug, const QString& pot,
             const QDate& datum, int promena, const QString& partner = {}, const QString& rj = {},
             const QDate& valuta = {})
    {
        // The journal time is half past two in the afternoon, so a selection by journal day finds
        // the line only if it covers the whole day and not just midnight.
        QVariantMap o{{QStringLiteral("Datum"), datum}, {QStringLiteral("Promena"), promena},
                      {QStringLiteral("DatumDnevnika"), QDateTime(datum, QTime(14, 30))}};
        if (!partner.isEmpty())
            o.insert(QStringLiteral("Partner"), partner);
        if (!rj.isEmpty())
            o.insert(QStringLiteral("RJ"), rj);
        if (valuta.isValid())
            o.insert(QStringLiteral("Valuta"), valuta);
        return stavka(QStringLiteral("Promet"), nalog, rb, k, dug, pot, o);
    }
    // Writes an active account; the three flags are bound as the integers 0 or 1.
    bool kontoKD(const QString& k, const QString& opis, bool analitika, bool kupci, bool dobavljaci)
    {
        return con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Dobavljaci, "
                                            "Aktivan) VALUES (?, ?, ?, ?, ?, 1)"),
                             {k, opis, int(analitika), int(kupci), int(dobavljaci)});
    }
    // Needs an open database. The options it sets live in global objects and outlast the fixture.
    bool knjige()
    {
        // The partner codes below, 0001 and 0002, have this length of four.
        app::konfiguracija().DuzinaPartner = 4;
        app::konfiguracija().DajNulePartner = true;
        app::konta().KontoKupci = QStringLiteral("2020");
        app::konta().KontoDobavljaci = QStringLiteral("4330");
        app::appState().Godina = QStringLiteral("2024");
        // Nothing is inserted when the preparation fails.
        if (!pripremiKnjige())
            return false;
        bool ok = kontoKD(QStringLiteral("1000"), QStringLiteral("Gotovina"), false, false, false)
                  && kontoKD(QStringLiteral("2020"), QStringLiteral("Kupci u zemlji"), true, true, false)
                  && kontoKD(QStringLiteral("4330"), QStringLiteral("Dobavljaci u zemlji"), true, false, true)
                  && kontoKD(QStringLiteral("6010"), QStringLiteral("Prihodi od prodaje"), false, false, false)
                  && kontoKD(QStringLiteral("6990"), QStringLiteral("Rezultat"), false, false, false)
                  && partner({{QStringLiteral("Partner"), QStringLiteral("0001")},
                              {QStringLiteral("NazivFirme"), QStringLiteral("Alfa d.o.o.")},
                              {QStringLiteral("ZiroRacun"), QStringLiteral("510-1-11")}})
                  && partner({{QStringLiteral("Partner"), QStringLiteral("0002")},
                              {QStringLiteral("NazivFirme"), QStringLiteral("Beta a.d.")}});
        // Units 01 and 02 name PC as their centre, and PC itself has none. Once ok is false, the
        // remaining rounds insert nothing.
        for (const auto& [o, naziv, tip, pc] :
             {std::tuple{"01", "Magacin", 1, "PC"}, std::tuple{"02", "Prodavnica", 2, "PC"},
              std::tuple{"PC", "Profitni centar", 11, ""}})
            ok = ok && con().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, PrCentar) VALUES (?, ?, ?, ?)"),
                                     {QString::fromLatin1(o), QString::fromLatin1(naziv), tip, QString::fromLatin1(pc)});
        const QDate jan1(2024, 1, 1), mar10(2024, 3, 10), mar20(2024, 3, 20), apr5(2024, 4, 5), dec31(2024, 12, 31);
        // The first two digits repeat the code given to zaglavlje and red: 100001 goes with 10,
        // 200001 with 20 and 950000 with 95. As text the numbers sort in date order.
        const QString n0 = QStringLiteral("000000"), n1 = QStringLiteral("100001"), n2 = QStringLiteral("100002"),
                      n3 = QStringLiteral("200001"), n4 = QStringLiteral("950000");
        // Headers come before lines, and each order balances: 100, 250, 80, 150 and 330 on both
        // sides. The closing order debits 6010 with 330, exactly the 250 and 80 credited by the
        // two sales, so that account ends at zero.
        return ok && zaglavlje(QStringLiteral("Promet"), n0, 0, jan1) && zaglavlje(QStringLiteral("Promet"), n1, 10, mar10)
               && zaglavlje(QStringLiteral("Promet"), n2, 10, mar20) && zaglavlje(QStringLiteral("Promet"), n3, 20, apr5)
               && zaglavlje(QStringLiteral("Promet"), n4, 95, dec31)
               && red(n0, 1, QStringLiteral("2020"), QStringLiteral("100"), QStringLiteral("0"), jan1, 0, QStringLiteral("0001"))
               && red(n0, 2, QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("100"), jan1, 0)
               && red(n1, 1, QStringLiteral("2020"), QStringLiteral("250"), QStringLiteral("0"), mar10, 10,
                      QStringLiteral("0001"), QStringLiteral("01"), QDate(2024, 4, 10))
               && red(n1, 2, QStringLiteral("6010"), QStringLiteral("0"), QStringLiteral("250"), mar10, 10, {}, QStringLiteral("01"))
               && red(n2, 1, QStringLiteral("2020"), QStringLiteral("80"), QStringLiteral("0"), mar20, 10,
                      QStringLiteral("0002"), QStringLiteral("02"))
               && red(n2, 2, QStringLiteral("6010"), QStringLiteral("0"), QStringLiteral("80"), mar20, 10, {}, QStringLiteral("02"))
               && red(n3, 1, QStringLiteral("1000"), QStringLiteral("150"), QStringLiteral("0"), apr5, 20)
               && red(n3, 2, QStringLiteral("2020"), QStringLiteral("0"), QStringLiteral("150"), apr5, 20, QStringLiteral("0001"))
               && red(n4, 1, QStringLiteral("6010"), QStringLiteral("330"), QStringLiteral("0"), dec31, 95)
               && red(n4, 2, QStringLiteral("6990"), QStringLiteral("0"), QStringLiteral("330"), dec31, 95);
    }
};

} // namespace vrk::test
