/*
 * Prepares a database for cash desk tests and fills it with journals and voucher lines.
 * pripremiBlagajnu has to succeed first, since dnevnik and stavkaBl insert into the tables it
 * creates. Each helper returns false at the first failure, and the two inserting ones also log the
 * database's error text.
 */
#pragma once
// A working database of a new firm-year with the cash desk's tables, the
// chart and partners, and helpers to add journals and vouchers.

#include "ledger/tests/LedgerFixture.h"

#include "db/template/WorkingTemplate.h"

namespace vrk::test {

struct BlagajnaFixture : LedgerFixture
{
    // Opens the dialect; false when it is not available here.
    bool pripremiBlagajnu(int dialect, bool saTabelama = true)
    {
        if (!open(dialect))
            return false;
        if (!pripremiKnjige())
            return false;
        // Set in the shared application settings, also when the tables are left out.
        app::konta().KontoBlagajna = QStringLiteral("2430");
        app::konfiguracija().DuzinaPartner = 6;
        if (!saTabelama)
            return true;
        // The tables come before the rows, which are inserted into them.
        for (const db::TableDef& t : db::templates::cashDeskTables())
            if (!db::createTableIfMissing(con(), t))
                return false;
        for (const db::TemplateRow& r : db::templates::cashDeskRows())
            if (!con().execute(r.sql, r.params))
                return false;
        return true;
    }
    // The journal covers one day, as od fills both its first and last date. Both amounts must be
    // texts that Money::parse accepts, because the result is dereferenced at once.
    bool dnevnik(int broj, const QString& blagajna, int dnevnik, const QString& uplate = QStringLiteral("0"),
                 const QString& isplate = QStringLiteral("0"), const QDate& od = QDate(2024, 3, 1))
    {
        if (!con().execute(QStringLiteral("INSERT INTO Blagajne0 (Broj, Blagajna, Dnevnik, OdDatuma, DoDatuma, "
                                          "PrometUplata, PrometIsplata) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {broj, blagajna, dnevnik, od, od, QVariant::fromValue(*Money::parse(uplate)),
                            QVariant::fromValue(*Money::parse(isplate))})) {
            qWarning("%s", qPrintable(con().lastErrorText()));
            return false;
        }
        return true;
    }
    // A voucher line: kind 1 receipt, 2 payment, with its amount.
    bool stavkaBl(int broj, int redBroj, int promena, int brojPromene, const QString& iznos,
                  const QVariantMap& ostalo = {})
    {
        const Money m = *Money::parse(iznos);
        QStringList imena{QStringLiteral("Broj"),        QStringLiteral("RedBroj"), QStringLiteral("Promena"),
                          QStringLiteral("BrojPromene"), QStringLiteral("Datum"),   QStringLiteral("Uplata"),
                          QStringLiteral("Isplata")};
        QVariantList v{broj, redBroj, promena, brojPromene, QDate(2024, 3, 1),
                       QVariant::fromValue(promena == 1 ? m : Money()), QVariant::fromValue(promena == 2 ? m : Money())};
        // Name and value are added in the same pass, so they stay paired. The map may hold only
        // further columns: Datum, for one, would be named twice in the INSERT.
        for (auto it = ostalo.begin(); it != ostalo.end(); ++it) {
            imena << it.key();
            v << it.value();
        }
        QStringList z;
        // One placeholder per column: the seven fixed ones and one extra give eight.
        for (int i = 0; i < imena.size(); ++i)
            z << QStringLiteral("?");
        if (!con().execute(QStringLiteral("INSERT INTO Blagajne (%1) VALUES (%2)")
                               .arg(imena.join(QStringLiteral(", ")), z.join(QStringLiteral(", "))),
                           v)) {
            qWarning("%s", qPrintable(con().lastErrorText()));
            return false;
        }
        return true;
    }
};

} // namespace vrk::test
