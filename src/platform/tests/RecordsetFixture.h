#pragma once
// A small table of lines shared by the recordset tests, the same on SQLite
// and PostgreSQL: codes 10, 12, 15, 20, 25 with names, money, dates, a
// partner, a yes/no flag, an optional note, a quantity and a time stamp.

#include "platform/ado/Connection.h"
#include "platform/core/Money.h"

#include <QtCore/QDateTime>

namespace vrk::test {

// Yes/no columns are declared YESNO: on PostgreSQL a domain over smallint.
inline bool createYesNoType(ado::Connection& c)
{
    if (c.dialect() != ado::Dialect::Postgres) return true;
    return c.execute(QStringLiteral("DO $$ BEGIN CREATE DOMAIN yesno AS SMALLINT; "
                                    "EXCEPTION WHEN duplicate_object THEN NULL; END $$"));
}

inline bool createStavke(ado::Connection& c)
{
    if (!createYesNoType(c)) return false;
    if (!c.execute(QStringLiteral("CREATE TABLE Stavke (Sifra INTEGER PRIMARY KEY, Naziv VARCHAR(40), "
                                  "Iznos NUMERIC(19,4), Datum DATE, Partner VARCHAR(10), Aktivan YESNO, "
                                  "Napomena VARCHAR(50), Kolicina DOUBLE PRECISION, Vreme TIMESTAMP)")))
        return false;
    const QVariant null(QMetaType(QMetaType::QString));
    const auto money = [](const char* t) { return QVariant::fromValue(*vrk::Money::parse(QString::fromLatin1(t))); };
    const auto at = [](int m, int d, int h, int min) { return QVariant(QDateTime(QDate(2024, m, d), QTime(h, min))); };
    const QList<QVariantList> rows = {
        {10, "abc", money("1.5"), QDate(2024, 3, 1), "0001", true, null, 2.0, at(3, 1, 8, 30)},
        {12, "ABx", money("2"), QDate(2024, 3, 5), "0002", false, "n", 3.5, at(3, 5, 13, 0)},
        {15, "O'Brien", money("0.5"), QDate(2024, 3, 6), "0003", true, null, 1.0, at(3, 5, 9, 0)},
        {20, "ab", money("1.4999"), QDate(2024, 2, 28), "0001", false, "x", 0.0, QVariant(QMetaType(QMetaType::QDateTime))},
        {25, "xab", money("10"), QDate(2024, 4, 1), "0002", true, null, 7.0, at(4, 1, 0, 0)},
    };
    for (const auto& r : rows)
        if (!c.execute(QStringLiteral("INSERT INTO Stavke VALUES (?,?,?,?,?,?,?,?,?)"), r)) return false;
    return true;
}

} // namespace vrk::test
