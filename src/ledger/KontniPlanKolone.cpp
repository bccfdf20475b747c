/*
 * Brings an older account chart up to date: it reads which of four optional columns KontniPlan
 * has, adds the absent ones and fills them with starting values. The column flags are read once,
 * before the transaction opens, and they alone decide which fill statements run, so a chart with
 * nothing to add is left without a write. One commit at the end covers the new columns and their
 * values.
 */
#include "ledger/KontniPlanKolone.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "platform/ado/Connection.h"

namespace vrk::ledger {

namespace {
const QString kPlan = QStringLiteral("KontniPlan");

bool izvrsi(ado::Connection& con, const QString& sql, QString* why)
{
    if (con.execute(sql))
        return true;
    if (why)
        *why = con.lastErrorText();
    return false;
}
} // namespace

KoloneKontnogPlana procitajKoloneKontnogPlana(ado::Connection& con)
{
    KoloneKontnogPlana k;
    for (const QString& c : db::catalogColumns(con, kPlan)) {
        // Compared in lower case because PostgreSQL folds unquoted names, so Aktivan can come back
        // as aktivan.
        const QString m = c.toLower();
        k.aktivan = k.aktivan || m == QLatin1String("aktivan");
        k.objekti = k.objekti || m == QLatin1String("objekti");
        k.iosAktivan = k.iosAktivan || m == QLatin1String("iosaktivan");
        k.dobavljaci = k.dobavljaci || m == QLatin1String("dobavljaci");
    }
    return k;
}

bool bazaSamoZaCitanje(ado::Connection& con)
{
    switch (con.dialect()) {
    case ado::Dialect::Postgres:
        // The server answers with the text on or off, while SQLite below gives a number; an empty
        // answer counts as writable in both.
        return con.scalar(QStringLiteral("SHOW transaction_read_only")).toString().compare(QLatin1String("on"),
                                                                                           Qt::CaseInsensitive) == 0;
    case ado::Dialect::Sqlite:
        return con.scalar(QStringLiteral("PRAGMA query_only")).toInt() != 0;
    default:
        return false;
    }
}

bool dopuniKontniPlan(ado::Connection& con, bool noviKP, QString* why)
{
    const KoloneKontnogPlana ima = procitajKoloneKontnogPlana(con);
    if (ima.sve())
        return true;
    ado::Transaction t(con);
    if (!t.isActive()) {
        if (why)
            *why = con.lastErrorText();
        return false;
    }
    auto dodaj = [&](db::ColumnDef c) {
        if (db::addColumnIfMissing(con, kPlan, c))
            return true;
        if (why)
            *why = con.lastErrorText();
        return false;
    };
    // The first three characters decide: with noviKP, account 4340 is flagged as a supplier and
    // 4350 is not; without it, 5110 is.
    const QString dobavljaciPoKontu =
        noviKP ? QStringLiteral("UPDATE KontniPlan SET Dobavljaci = 1 WHERE SUBSTR(Konto, 1, 3) IN ('433', '434')")
               : QStringLiteral("UPDATE KontniPlan SET Dobavljaci = 1 WHERE SUBSTR(Konto, 1, 3) = '511'");
    // The update overwrites every row, so it must run only when the column was absent; otherwise
    // accounts switched off by hand would become active again.
    if (!ima.aktivan
        && !(dodaj(db::ColumnDef::yesNo(QStringLiteral("Aktivan")).required().byDefault(1))
             && izvrsi(con, QStringLiteral("UPDATE KontniPlan SET Aktivan = 1"), why)))
        return false;
    if (!ima.objekti
        && !(dodaj(db::ColumnDef::yesNo(QStringLiteral("Objekti")).byDefault(0))
             && izvrsi(con, QStringLiteral("UPDATE KontniPlan SET Objekti = 0"), why)))
        return false;
    if (!ima.iosAktivan) {
        // Both come in together; a chart that had Dobavljaci without
        // IosAktivan gets its supplier flags set by prefix all the same.
        const QString iosPoKontu =
            noviKP ? QStringLiteral("UPDATE KontniPlan SET IosAktivan = 1 WHERE SUBSTR(Konto, 1, 3) IN ('202', '433')")
                   : QStringLiteral("UPDATE KontniPlan SET IosAktivan = 1 WHERE SUBSTR(Konto, 1, 3) IN ('221', '511')");
        // Zeroing comes before the prefix updates, which only set ones. With noviKP, 2020 ends
        // with IosAktivan alone, 4330 with both flags and 4340 with Dobavljaci alone.
        if (!(dodaj(db::ColumnDef::yesNo(QStringLiteral("IosAktivan")).byDefault(0))
              && dodaj(db::ColumnDef::yesNo(QStringLiteral("Dobavljaci")).byDefault(0))
              && izvrsi(con, QStringLiteral("UPDATE KontniPlan SET IosAktivan = 0, Dobavljaci = 0"), why)
              && izvrsi(con, iosPoKontu, why) && izvrsi(con, dobavljaciPoKontu, why)))
            return false;
    } else if (!ima.dobavljaci) {
        // IosAktivan already exists here, so its values are kept and only the supplier flags are
        // filled.
        if (!(dodaj(db::ColumnDef::yesNo(QStringLiteral("Dobavljaci")).byDefault(0))
              && izvrsi(con, QStringLiteral("UPDATE KontniPlan SET Dobavljaci = 0"), why)
              && izvrsi(con, dobavljaciPoKontu, why)))
            return false;
    }
    if (t.commit())
        return true;
    if (why)
        *why = con.lastErrorText();
    return false;
}

} // namespace vrk::ledger
