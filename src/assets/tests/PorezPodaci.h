/*
 * Fills a firm-year database with a small fixed set of assets, movements and archived balances,
 * and lends such databases to the tests. PoreskeBaze opens a database at the first request for its
 * kind and keeps it. Each later request makes it active again and has upisiKnjigePoreza rewrite
 * the books, so what one test did to those rows does not reach the next. The pointer handed out is
 * borrowed and ends with clear().
 */
#pragma once
// The books of the tax depreciation tests: a group I asset carried from
// the archive of 2023, one put into use in 2024, a group 2 asset of 2024,
// a group 3 asset with a year of movements, and the pooled balances of
// 2023 for groups 3, 4 and 10.

#include "AssetsFixture.h"

#include <map>

namespace vrk::test {

inline bool upisiKnjigePoreza(AssetsFixture& f)
{
    // The deletes come first so that the function can run again on the same database; of the
    // groups only number 10 is replaced, the others stay as the fixture made them.
    if (!f.izvrsi({QStringLiteral("DELETE FROM OSPromet"), QStringLiteral("DELETE FROM OsDok"),
                   QStringLiteral("DELETE FROM OSAmortPor"), QStringLiteral("DELETE FROM OSSAL"),
                   QStringLiteral("DELETE FROM Osn"), QStringLiteral("DELETE FROM OSPorGrupa WHERE Grupa = 10"),
                   QStringLiteral("INSERT INTO OSPorGrupa (Grupa, Naziv, Stopa) VALUES (10, 'X Grupa', 10)")}))
        return false;
    const struct { const char* inv; int grupa; const char* akt; const char* vr; } sredstva[] = {
        {"000010", 1, "2020-01-01", "1000"}, {"000011", 1, "2024-03-01", "100.50"},
        {"000020", 2, "2024-05-01", "400"},  {"000030", 3, "2022-06-01", "2000"}};
    for (const auto& a : sredstva)
        if (!f.con().execute(QStringLiteral("INSERT INTO Osn (InvBroj, Naziv, Grupa, DatumAktiviranja, Datum, NabCena, "
                                            "NabavnaVr, OtpisanaVr1, Konto, Objekat) VALUES (?, ?, ?, ?, ?, ?, ?, 0, "
                                            "'1440', '01')"),
                             {QLatin1String(a.inv), QStringLiteral("Sredstvo ") + QLatin1String(a.inv), a.grupa,
                              QDate::fromString(QLatin1String(a.akt), Qt::ISODate),
                              QDate::fromString(QLatin1String(a.akt), Qt::ISODate), QLatin1String(a.vr),
                              QLatin1String(a.vr)}))
            return false;
    // For 2024 the first three rows give purchases of 100.50 + 400 + 2000 = 2500.50, the fourth an
    // investment of 500 and the fifth a sale of 1200. The last row is dated one day before the
    // year, so its 777 must not show up in any 2024 total.
    const struct { int broj; const char* inv; int promena; const char* datum; const char* iznos; const char* otp1; } p[] = {
        {1, "000011", 1, "2024-03-01", "100.50", "0"}, {2, "000020", 1, "2024-05-01", "400", "0"},
        {3, "000030", 1, "2024-02-01", "2000", "0"},   {4, "000030", 2, "2024-04-01", "500", "0"},
        {5, "000030", 3, "2024-06-01", "0", "1200"},   {6, "000030", 5, "2024-07-01", "0", "300"},
        {7, "000030", 1, "2023-12-31", "777", "0"}};
    for (const auto& m : p)
        if (!f.con().execute(QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum, Iznos, "
                                            "OtpisanaVr, OtpisanaVr1) VALUES (?, 1, ?, ?, ?, ?, 0, ?)"),
                             {m.broj, QLatin1String(m.inv), m.promena,
                              QDateTime(QDate::fromString(QLatin1String(m.datum), Qt::ISODate), QTime(0, 0)),
                              QLatin1String(m.iznos), QLatin1String(m.otp1)}))
            return false;
    // Only group 1 is archived by asset; the pooled groups carry an empty inventory number. The
    // opening balances add up to 12333.33.
    const struct { int grupa; const char* inv; const char* neotpis; const char* stopa; const char* saldo; } arhiva[] = {
        {1, "000010", "1000", "5", "1000"}, {3, "", "10000", "15", "10000"}, {4, "", "333.33", "15", "333.33"},
        {10, "", "1000", "10", "1000"}};
    for (const auto& a : arhiva)
        if (!f.con().execute(QStringLiteral("INSERT INTO OSSAL (GODINA, GRUPA, INVBROJ, POC_SALDO, KUPOVINA, PRODAJA, "
                                            "NEOTPIS, STOPA, AMORTIZ, SALDO) VALUES (2023, ?, ?, ?, 0, 0, ?, ?, 0, ?)"),
                             {a.grupa, QLatin1String(a.inv), QLatin1String(a.saldo), QLatin1String(a.neotpis),
                              QLatin1String(a.stopa), QLatin1String(a.saldo)}))
            return false;
    return true;
}

// One firm-year per database kind for a whole class; each test puts the
// books above back.
class PoreskeBaze
{
public:
    AssetsFixture* pripremi(int dialect)
    {
        // Null tells the caller to skip; it is checked before the map is touched, so no empty
        // entry is made for a kind that is not tested.
        if (dialect == 3 && qEnvironmentVariableIsEmpty("VRK_TEST_PG"))
            return nullptr;
        std::unique_ptr<AssetsFixture>& x = m_baze[dialect];
        if (!x) {
            x = std::make_unique<AssetsFixture>();
            if (!x->open(dialect))
                qFatal("cannot make the firm-year of the tax depreciation tests");
        }
        // Done at every request and not only after opening, because fixtures of several kinds can
        // be alive together in the map.
        x->aktiviraj();
        if (!upisiKnjigePoreza(*x))
            qFatal("cannot write the books of the tax depreciation tests: %s", qPrintable(x->con().lastErrorText()));
        return x.get();
    }
    void clear() { m_baze.clear(); }

private:
    std::map<int, std::unique_ptr<AssetsFixture>> m_baze;
};

} // namespace vrk::test
