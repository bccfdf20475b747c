/*
 * Turns the customers' ledger rows into the table KupciBlokada and copies that table to the
 * presale database. A rebuild gathers credit limits and ledger sums in one map keyed by partner,
 * then empties the table and writes one row per map entry inside a transaction. The routine also
 * runs by name through the procedure registry, where its dates arrive as text. Reading and writing
 * share one column order, so a new column has to be added on both sides together.
 */
#include "invoicing/credit/StanjeKupaca.h"

#include "core/schema/Konta.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/SqlNames.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtCore/QMap>
#include <QtSql/QSqlQuery>

namespace vrk::invoicing {

namespace {

struct Stanje
{
    // uDuguje is the whole debit, duguje only the part already due. A partner found in just one of
    // the two sources keeps zero amounts for the other.
    Money uDuguje, duguje, potrazuje, limit;
};

// The order is a contract: upisi binds its eight values in it, and PrepisStanjaKupaca reads index
// 0 as text, 1 to 6 as amounts and 7 as the flag.
const QStringList& kolone()
{
    static const QStringList k{QStringLiteral("Partner"), QStringLiteral("UDuguje"), QStringLiteral("Duguje"),
                               QStringLiteral("Potrazuje"), QStringLiteral("Saldo"), QStringLiteral("USaldo"),
                               QStringLiteral("Limit"), QStringLiteral("Blokiran")};
    return k;
}

// The column list with the reserved Limit quoted for the dialect.
QString imenaKolona(ado::Dialect d)
{
    QStringList out;
    for (const QString& k : kolone())
        out << db::quoteName(k, d);
    return out.join(QStringLiteral(", "));
}

QString insertSql(ado::Dialect d)
{
    return QStringLiteral("INSERT INTO KupciBlokada (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)").arg(imenaKolona(d));
}

// The ledger sums per partner on the account.
bool citajPromet(ado::Connection& con, const QDate& doDatuma, const QDate& doValute, QMap<QString, Stanje>& out)
{
    QString sql = QStringLiteral("SELECT Partner, SUM(Duguje), SUM(%1), SUM(Potrazuje) FROM Promet "
                                 "WHERE Konto = ? AND Partner IS NOT NULL AND Partner <> ''")
                      .arg(doValute.isValid() ? QStringLiteral("CASE WHEN Valuta < ? THEN Duguje ELSE 0 END")
                                              : QStringLiteral("Duguje"));
    QVariantList v;
    // The CASE stands in the SELECT list, ahead of WHERE, so its date is bound first; the full
    // order is doValute, account, doDatuma, with invalid dates left out. The comparison is strict:
    // with doValute 6 March, a debit due on 6 March is not yet counted.
    if (doValute.isValid())
        v << doValute;
    v << app::konta().KontoKupci;
    if (doDatuma.isValid()) {
        sql += QStringLiteral(" AND Datum <= ?");
        v << doDatuma;
    }
    sql += QStringLiteral(" GROUP BY Partner");
    QSqlQuery q;
    if (!con.select(q, sql, v))
        return false;
    while (q.next()) {
        Stanje& s = out[q.value(0).toString()];
        s.uDuguje = MojModul::NzIznos(q.value(1));
        s.duguje = MojModul::NzIznos(q.value(2));
        s.potrazuje = MojModul::NzIznos(q.value(3));
    }
    return true;
}

bool citajPartnere(ado::Connection& con, QMap<QString, Stanje>& out)
{
    // Without a Limit column in Partneri the constant 0 is selected instead, so the rebuild still
    // runs and the limits come out as zero.
    const bool imaLimit = db::catalogColumns(con, QStringLiteral("Partneri")).contains(QStringLiteral("Limit"),
                                                                                         Qt::CaseInsensitive);
    const QString sql = imaLimit ? QStringLiteral("SELECT Partner, %1 FROM Partneri").arg(db::quoteName(QStringLiteral("Limit"), con.dialect()))
                                 : QStringLiteral("SELECT Partner, 0 FROM Partneri");
    QSqlQuery q;
    if (!con.select(q, sql))
        return false;
    while (q.next())
        out[q.value(0).toString()].limit = MojModul::NzIznos(q.value(1));
    return true;
}

bool upisi(ado::Connection& con, const QMap<QString, Stanje>& stanja)
{
    const QString sql = insertSql(con.dialect());
    for (auto it = stanja.begin(); it != stanja.end(); ++it) {
        const Stanje& s = it.value();
        // Debit 1000 with 300 of it due and 400 paid gives Saldo 300 - 400 = -100, USaldo 1000 -
        // 400 = 600 and Blokiran 0. The limit is stored but plays no part in the flag.
        const Money saldo = s.duguje - s.potrazuje;
        const Money uSaldo = s.uDuguje - s.potrazuje;
        auto v = [](Money m) { return QVariant::fromValue(m); };
        if (!con.execute(sql, {it.key(), v(s.uDuguje), v(s.duguje), v(s.potrazuje), v(saldo), v(uSaldo), v(s.limit),
                               saldo > Money() ? 1 : 0}))
            return false;
    }
    return true;
}

// A parameter's date: blank is no bound; a text that is no date fails.
bool datumParametra(const QVariant& v, QDate& out)
{
    const QString t = v.toString().trimmed();
    out = QDate();
    if (t.isEmpty())
        return true;
    out = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return out.isValid();
}

// The name is tried first, ignoring case, then the position. When neither fits, the invalid
// QVariant becomes an empty text in datumParametra and so means no bound.
QVariant parametar(ado::ProcedureCall& call, const QString& ime, int poz)
{
    for (const ado::Parameter& p : call.parameters)
        if (p.name.compare(ime, Qt::CaseInsensitive) == 0)
            return p.value;
    return poz < call.parameters.size() ? call.parameters.at(poz).value : QVariant();
}

} // namespace

bool StanjeKupaca(ado::Connection& con, const QDate& doDatuma, const QDate& doValute)
{
    QMap<QString, Stanje> stanja;
    // Both reads finish before the transaction starts, so a failed read returns before the old
    // list is touched.
    if (!citajPartnere(con, stanja) || !citajPromet(con, doDatuma, doValute, stanja))
        return false;
    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    if (!db::createTableIfMissing(con, db::templates::kupciBlokadaTable())
        || !con.execute(QStringLiteral("DELETE FROM KupciBlokada")) || !upisi(con, stanja))
        return false;
    return t.commit();
}

void registrujStanjeKupaca()
{
    ado::ProcedureRegistry::add(QStringLiteral("StanjeKupaca"), [](ado::ProcedureCall& call) {
        QDate doDatuma, doValute;
        if (!datumParametra(parametar(call, QStringLiteral("@DoDatuma"), 0), doDatuma)
            || !datumParametra(parametar(call, QStringLiteral("@DoValute"), 1), doValute)) {
            // The reason goes into the connection's errors because the callers report a failed run
            // from lastErrorText().
            call.connection.addError(ado::AdoError::make(ado::ErrorKind::Other,
                                                         QStringLiteral("Neispravan datum za stanje kupaca")));
            return false;
        }
        return StanjeKupaca(call.connection, doDatuma, doValute);
    });
}

// The presale table is emptied and refilled but not created: where KupciBlokada does not exist
// there, the DELETE fails and the copy returns False.
bool PrepisStanjaKupaca(ado::Connection& radna, ado::Connection& presale)
{
    QSqlQuery q;
    if (!radna.select(q, QStringLiteral("SELECT %1 FROM KupciBlokada").arg(imenaKolona(radna.dialect()))))
        return false;
    // The rows are collected in memory and the source query is finished before the presale
    // transaction opens.
    QList<QVariantList> redovi;
    while (q.next()) {
        QVariantList r;
        r << q.value(0).toString();
        for (int i = 1; i < 7; ++i)
            r << QVariant::fromValue(MojModul::NzIznos(q.value(i)));
        r << (MojModul::NzDaNe(q.value(7)) ? 1 : 0);
        redovi << r;
    }
    q.finish();
    ado::Transaction t(presale);
    if (!t.isActive() || !presale.execute(QStringLiteral("DELETE FROM KupciBlokada")))
        return false;
    const QString sql = insertSql(presale.dialect());
    for (const QVariantList& r : redovi)
        if (!presale.execute(sql, r))
            return false;
    return t.commit();
}

} // namespace vrk::invoicing
