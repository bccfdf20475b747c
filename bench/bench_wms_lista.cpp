// The WMS presale form's list over 100,000 seeded orders (three centres,
// two firms, fifty salesmen, the states of the workflow):
//   wms_lista_ms           the opening with the centre, firm and salesman
//                          filters up to its first rows shown (goal: within
//                          2x of the bare filtered query);
//   wms_lista_baseline_ms  the bare filtered query of the same orders.
// Each with its processor time and ratio (see BenchFigures.h).  SQLite
// always, PostgreSQL too when VRK_TEST_PG names a server (suffix _pg).
#include "BenchFigures.h"
#include "commercial/tests/PorudzbeFixture.h"
#include "commercial/wms/frmPorudzbaPrsWMS.h"
#include "core/session/modPrs.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace vrk;
using commercial::wms::frmPorudzbaPrsWMS;

namespace {

constexpr int Porudzbi = 100000;
// The first five rounds are dropped below, which leaves twenty for the medians.
constexpr int Ponavljanja = 25;

// A number table from 1 up to the value put in for %1. It stands between the INSERT's column list
// and its SELECT, so one statement makes all the rows.
const QString kBrojac = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");

// Seeded through the numbers themselves: every run makes the same books.
bool napuni(test::PorudzbeFixture& f)
{
    ado::Connection& c = f.con();
    ado::Transaction tx(c);
    // Codes are cut from a padded number: 1000 + 3 gives '003'. The order's fields follow from
    // remainders of i: order 102 gets salesman '003', centre 1, firm 10 and state 3. Salesman
    // '003' falls on even numbers only, so his orders are all of firm 10. With centre 1 and a
    // state below 9, 476 of the seeded orders pass the filters.
    const bool ok =
        c.execute(QStringLiteral("INSERT INTO Magacini (Sifra, Naziv, FirmaId, CentarId, Wms) VALUES ('1001', 'A', 10, 1, "
                                 "1), ('1002', 'B', 10, 1, 0), ('1031', 'C', 40, 1, 1), ('2001', 'D', 10, 2, 1)"))
        && c.execute(QStringLiteral("INSERT INTO Putnici (Putnik, Ime) ") + kBrojac.arg(50)
                     + QStringLiteral("SELECT SUBSTR(CAST(1000 + i AS VARCHAR(10)), 2, 3), 'Putnik ' || i FROM n WHERE i <> 7"))
        && c.execute(QStringLiteral("INSERT INTO Porudzbe0 (OrderID, Dokument, Datum, Partner, Putnik, Objekat, Status, "
                                    "Centar, FirmaId, TipWms, Dana) ")
                     + kBrojac.arg(Porudzbi)
                     + QStringLiteral("SELECT i, CAST(i AS VARCHAR(10)), '2024-03-01', '0001', "
                                      "SUBSTR(CAST(1000 + i % 50 + 1 AS VARCHAR(10)), 2, 3), "
                                      "CASE WHEN i % 2 = 0 THEN '1001' ELSE '1031' END, "
                                      "CASE i % 7 WHEN 0 THEN 9 WHEN 1 THEN 99 WHEN 2 THEN 1 WHEN 3 THEN 2 ELSE 3 END, "
                                      "i % 3 + 1, CASE WHEN i % 2 = 0 THEN 10 ELSE 40 END, 'D', 0 FROM n"));
    return ok && tx.commit();
}

// Returns false only for a real failure. A database that can't be opened is reported and counts as
// success, so a machine without a PostgreSQL server still ends with exit code 0.
bool meri(int dialect, const std::string& sufiks)
{
    test::PorudzbeFixture f;
    if (!f.open(dialect)) {
        std::printf("%s: not available here\n", dialect == 3 ? "PostgreSQL" : "SQLite");
        return true;
    }
    if (!f.pripremiKnjige() || !napuni(f)) {
        std::fprintf(stderr, "books failed: %s\n", qPrintable(f.con().lastErrorText()));
        return false;
    }
    // The settings and the firm are put in place before Prikaz makes the form. Centre 1, firm 10
    // and salesman 003 are repeated as the baseline's parameters, so a change here must be made
    // there too.
    MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), MojModul::DajPrefiksSekcije() + QStringLiteral("Presale"),
                                 QStringLiteral("Centar"), QStringLiteral("1"));
    MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Presale"), QStringLiteral("BazaPrs"), f.database->spec());
    app::appState().SifraFirme = QStringLiteral("10");
    frmPorudzbaPrsWMS* forma = frmPorudzbaPrsWMS::Prikaz();
    if (!forma) {
        std::fprintf(stderr, "form failed: %s\n", qPrintable(f.messages.texts().join(QStringLiteral(" / "))));
        return false;
    }
    forma->txtPrs->setText(QStringLiteral("003"));
    const QString osnova = QStringLiteral(
        "SELECT Porudzbe0.*, Partneri.NazivFirme FROM Porudzbe0 LEFT JOIN Partneri ON Porudzbe0.Partner = "
        "Partneri.Partner WHERE Porudzbe0.Status < 9 AND Porudzbe0.Putnik = ? AND Porudzbe0.Centar = ? AND "
        "Porudzbe0.FirmaId = ? ORDER BY Porudzbe0.OrderID");
    bench::Stopwatch t;
    bench::Runs vremena, osnove;
    qint64 redova = 0;
    for (int k = 0; k < Ponavljanja; ++k) {
        t.restart();
        // The result is tested only after the lap, so the time holds nothing but the opening.
        const bool ok = forma->OtvoriDB();
        const bench::Lap l = t.lap();
        if (!ok) {
            std::fprintf(stderr, "list failed\n");
            return false;
        }
        redova = forma->rs0->recordCount();
        t.restart();
        {
            // The inner block destroys the recordset before the lap is taken, so its closing is
            // part of the baseline's time. It uses the form's own connection, so both sides are
            // measured against the same database session.
            ado::Recordset rs;
            rs.open(osnova, *forma->konekcija, ado::CursorType::Static, ado::LockType::ReadOnly,
                    {QStringLiteral("003"), 1, 10});
            rs.moveFirst();
        }
        const bench::Lap o = t.lap();
        // The first openings warm the caches.
        if (k >= 5) {
            // Both laps of a round are kept or dropped together, so the two medians rest on the
            // same rounds.
            vremena.add(l);
            osnove.add(o);
        }
    }
    // The form is deleted while the fixture, which holds the database, is still alive.
    delete forma;
    std::printf("%s: %lld orders listed\n", sufiks.empty() ? "SQLite" : "PostgreSQL", static_cast<long long>(redova));
    bench::medianAgainstBaseline("wms_lista", sufiks, vremena, osnove);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!meri(1, ""))
        return 1;
    if (!meri(3, "_pg"))
        return 1;
    return 0;
}
