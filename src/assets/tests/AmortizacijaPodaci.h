#pragma once
// The books of the depreciation tests: five assets of two accounts at
// location 01, bought over five years; the two older ones and one written
// off carry the depreciation already posted for them in 2023.

#include "AssetsFixture.h"
#include "core/schema/Konta.h"

#include <QtCore/QDate>

#include <map>

namespace vrk::test {

inline bool upisiKnjigeAmortizacije(AssetsFixture& f)
{
    if (!f.izvrsi({QStringLiteral("DELETE FROM Promet"), QStringLiteral("DELETE FROM PrometBr"),
                   QStringLiteral("DELETE FROM tPromet"), QStringLiteral("DELETE FROM tPrometBr"),
                   QStringLiteral("DELETE FROM OSPromet"), QStringLiteral("DELETE FROM OsDok"),
                   QStringLiteral("DELETE FROM OsObrAm"), QStringLiteral("DELETE FROM Osn")}))
        return false;
    const struct { const char* inv; const char* vr; int god; const char* akt; const char* konto; const char* otpis; } s[] = {
        {"000001", "1000.00", 3, "2024-01-01", "1440", "1449"},
        {"000002", "600.75", 5, "2024-03-01", "1450", "1459"},
        {"000003", "1000.00", 3, "2022-01-01", "1440", "1449"},
        {"000004", "600.75", 5, "2020-01-01", "1450", "1459"},
        {"000005", "500.00", 2, "2020-01-01", "1440", "1449"}};
    for (const auto& a : s) {
        const QDate akt = QDate::fromString(QLatin1String(a.akt), Qt::ISODate);
        if (!f.con().execute(QStringLiteral("INSERT INTO Osn (InvBroj, Naziv, Datum, Kolicina, NabCena, NabavnaVr, "
                                            "VijekGodina, VijekMjeseci, DatumAktiviranja, Konto, KontoOtpis, Objekat) "
                                            "VALUES (?, ?, ?, 1, ?, ?, ?, 0, ?, ?, ?, '01')"),
                             {QLatin1String(a.inv), QStringLiteral("Sredstvo ") + QLatin1String(a.inv), akt,
                              QLatin1String(a.vr), QLatin1String(a.vr), a.god, akt, QLatin1String(a.konto),
                              QLatin1String(a.otpis)})) {
            qWarning("%s", qPrintable(f.con().lastErrorText()));
            return false;
        }
    }
    const QDate kraj2023(2023, 12, 31);
    if (!f.con().execute(QStringLiteral("INSERT INTO OsDok (Broj, Dokument, Datum, Promena) VALUES (1, 'AMG20231231', ?, 100)"),
                         {kraj2023}))
        return false;
    const struct { const char* inv; const char* iznos; } p[] = {{"000003", "666.68"}, {"000004", "480.56"}, {"000005", "500"}};
    int red = 0;
    for (const auto& x : p)
        if (!f.con().execute(QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum, Iznos, OtpisanaVr, "
                                            "OtpisanaVr1) VALUES (1, ?, ?, 100, ?, 0, ?, 0)"),
                             {++red, QLatin1String(x.inv), kraj2023, QLatin1String(x.iznos)})
            || !f.con().execute(QStringLiteral("UPDATE Osn SET OtpisanaVr = ? WHERE InvBroj = ?"),
                                {QLatin1String(x.iznos), QLatin1String(x.inv)}))
            return false;
    return true;
}

// One firm-year per database kind for a whole test class, with the
// standard new chart; each test puts the books above back and the fixture
// of its row in place.
class BazePoVrsti
{
public:
    // nullptr when the row's database is not there (PostgreSQL without
    // VRK_TEST_PG): the caller skips.  A firm-year that cannot be made
    // ends the run.
    AssetsFixture* pripremi(int dialect)
    {
        if (dialect == 3 && qEnvironmentVariableIsEmpty("VRK_TEST_PG"))
            return nullptr;
        std::unique_ptr<AssetsFixture>& x = m_baze[dialect];
        if (!x) {
            x = std::make_unique<AssetsFixture>();
            if (!x->open(dialect) || !db::upisiStandardnoKnjigovodstvo(x->con(), true))
                qFatal("cannot make the firm-year of the depreciation tests");
        }
        x->aktiviraj();
        app::konta().KontoAmortizacija = QStringLiteral("5400");
        if (!upisiKnjigeAmortizacije(*x))
            qFatal("cannot write the books of the depreciation tests");
        return x.get();
    }
    void clear() { m_baze.clear(); }

private:
    std::map<int, std::unique_ptr<AssetsFixture>> m_baze;
};

} // namespace vrk::test
