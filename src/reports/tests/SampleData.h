/*
 * Builds a small, fixed set of partners, sales and payments and can work out again what was
 * stored, so a printed total has a known value to be compared with. One constant table drives both
 * sides: it sets how many rows a partner gets when the tables are filled and how many amounts go
 * into its total. Both take their amounts from the same formula, so a change to it moves the
 * stored rows and the totals together.
 */
#pragma once
// Tables the sample report definitions read, filled with a few partners,
// sales and payments, on the test database of either dialect.

#include "platform/ado/Connection.h"
#include "platform/core/Money.h"

#include <QtCore/QStringList>

namespace sample {

struct Partner
{
    const char* code;
    const char* name;
    const char* place;
    int sales;     // rows in Prodaja
    int payments;  // rows in Uplate
};

inline const Partner kPartners[] = {
    {"P001", "Đorđević d.o.o.", "Čačak", 21, 2},
    {"P002", "Šumadija promet", "Kragujevac", 22, 1},
    {"P003", "Žitopromet", "Žabalj", 23, 0},
    {"P004", "Ćirić i sinovi", "Niš", 24, 3},
};

// Amount of sale i (from 1) of partner k (from 1): exact to the cent.
inline vrk::Money saleAmount(int k, int i)
{
    // A unit is a ten-thousandth, so the 2500 adds 0.25: sale 3 of partner 2 is 2032500 units, or
    // 203.25.
    return vrk::Money::fromUnits((k * 100 + i) * 10000 + 2500);
}

// k counts from 1 and must name a row of the table; partner 1 comes to 2336.25 over its 21 sales.
inline vrk::Money partnerTotal(int k)
{
    vrk::Money total;
    for (int i = 1; i <= kPartners[k - 1].sales; ++i)
        total += saleAmount(k, i);
    return total;
}

// After the first failed statement ok stays false and the && skips the later ones. The tables must
// not exist yet, or the CREATE TABLE fails.
inline bool create(vrk::ado::Connection& c)
{
    bool ok = c.execute(QStringLiteral("CREATE TABLE Partneri (Partner VARCHAR(6) PRIMARY KEY, Naziv VARCHAR(60), Mesto VARCHAR(40))"))
              && c.execute(QStringLiteral("CREATE TABLE Prodaja (Partner VARCHAR(6), Datum DATE, Artikal VARCHAR(60), "
                                          "Kolicina DOUBLE PRECISION, Iznos NUMERIC(19,4))"))
              && c.execute(QStringLiteral("CREATE TABLE Uplate (Partner VARCHAR(6), Datum DATE, Opis VARCHAR(60), Iznos NUMERIC(19,4))"));
    int k = 0;
    for (const Partner& p : kPartners) {
        ++k;
        ok = ok && c.execute(QStringLiteral("INSERT INTO Partneri VALUES (?, ?, ?)"),
                             {QString::fromUtf8(p.code), QString::fromUtf8(p.name), QString::fromUtf8(p.place)});
        for (int i = 1; i <= p.sales; ++i)
            ok = ok && c.execute(QStringLiteral("INSERT INTO Prodaja VALUES (?, ?, ?, ?, ?)"),
                                 {QString::fromUtf8(p.code), QDate(2024, 3, 1).addDays(i), QStringLiteral("Artikal č%1").arg(i, 2, 10, QLatin1Char('0')),
                                  double(i) / 2, QVariant::fromValue(saleAmount(k, i))});
        for (int i = 1; i <= p.payments; ++i)
            ok = ok && c.execute(QStringLiteral("INSERT INTO Uplate VALUES (?, ?, ?, ?)"),
                                 {QString::fromUtf8(p.code), QDate(2024, 4, i), QStringLiteral("Uplata %1 za %2").arg(i).arg(QString::fromUtf8(p.code)),
                                  QVariant::fromValue(vrk::Money::fromInt(1000 * i))});
    }
    return ok;
}

} // namespace sample
