/*
 * Adds the later columns of AOP and Bilans in two steps, taking their definitions from the table
 * templates. One column of AOP, Znak and then Racuni, tells whether its step has been done, so a
 * second run changes nothing.
 */
#include "ledger/balance/NadogradnjaAOP.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/template/BalanceTables.h"
#include "platform/ado/Connection.h"

namespace vrk::ledger {

namespace {

// The name must be one the template declares, as the found column is dereferenced directly.
db::ColumnDef kolona(const db::TableDef& t, const char* ime)
{
    return *t.findColumn(QLatin1String(ime));
}

bool imaKolonu(ado::Connection& con, const QString& tabela, const char* kolona)
{
    return db::catalogColumns(con, tabela).contains(QLatin1String(kolona), Qt::CaseInsensitive);
}

} // namespace

bool nadogradiAOP(ado::Connection& con)
{
    const db::TableDef aop = db::templates::aopTable();
    const db::TableDef bilans = db::templates::bilansTable();
    const QString tAop = aop.name();
    const QString tBilans = bilans.name();
    // The UPDATE shares the transaction with the new columns: if Znak were kept unfilled, the next
    // run would skip this step and existing positions would stay without a sign.
    if (!imaKolonu(con, tAop, "Znak")) {
        ado::Transaction t(con);
        if (!t.isActive() || !db::addColumnIfMissing(con, tAop, kolona(aop, "Znak"))
            || !db::addColumnIfMissing(con, tAop, kolona(aop, "ZN"))
            || !db::addColumnIfMissing(con, tBilans, kolona(bilans, "Znak"))
            || !con.execute(QStringLiteral("UPDATE AOP SET Znak = '+', ZN = 0")) || !t.commit())
            return false;
    }
    if (!imaKolonu(con, tAop, "Racuni")) {
        ado::Transaction t(con);
        if (!t.isActive() || !db::addColumnIfMissing(con, tAop, kolona(aop, "Racuni"))
            || !db::addColumnIfMissing(con, tBilans, kolona(bilans, "Racuni")) || !t.commit())
            return false;
    }
    return true;
}

} // namespace vrk::ledger
