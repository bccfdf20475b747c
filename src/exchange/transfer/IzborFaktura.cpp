/*
 * Turns an invoice selection into SQL text with its bound values, and works out the balances of
 * open advance invoices. Both public condition builders start from uslov, and upitIzbora and
 * upitStavki place the result in their own statements, so text and values must keep the same order
 * throughout. The list of open advances and their balances both come from izOtvorenih, which keeps
 * the two in agreement.
 */
#include "exchange/transfer/IzborFaktura.h"

#include "invoicing/engine/Fiskalizovan.h"
#include "platform/ado/Connection.h"
#include "db/Vrednosti.h"

#include <QtSql/QSqlQuery>

namespace vrk::exchange {

namespace {

// The SQL texts below repeat 238 as a literal, so the two have to change together.
constexpr int kAvansniRacun = 238;

UslovFaktura uslov(const QString& tabela, const IzborFaktura& izbor)
{
    UslovFaktura u;
    u.tabela = tabela;
    if (izbor.poBroju) {
        u.racuna.sql = QStringLiteral(" WHERE %1.Dokument = ?").arg(tabela);
        u.racuna.vrednosti << izbor.broj;
    } else {
        // Whole days on both databases: a time of day on the last date
        // still belongs to the range.
        u.racuna.sql = QStringLiteral(" WHERE %1.Datum >= ? AND %1.Datum < ?").arg(tabela);
        // The upper bound is exclusive: a selection from 1 to 31 March binds 1 March and 1 April.
        u.racuna.vrednosti << izbor.od << izbor.doDana.addDays(1);
    }
    u.dodatni.sql = QStringLiteral(" AND ") + invoicing::uslovFiskalizovan(tabela + QStringLiteral(".Jikr"));
    return u;
}

// The references to each advance invoice: the sum of the amounts of the
// advance invoices that name it in IkofRef.
const QString kReference = QStringLiteral(
    "(SELECT IkofRef, SUM(Iznos) AS Izn FROM RacunU0 WHERE Promena = 238 AND COALESCE(IkofRef, '') <> '' "
    "GROUP BY IkofRef) Ikofi");
// An advance of 100.00 with references totalling -60.00 leaves 40.00 and is open; with -99.95 it
// leaves 0.05, within the 0.1 limit, and is not. COALESCE lets an advance without references keep
// its full amount.
const QString kOtvoreno = QStringLiteral("round_he(rac.Iznos + COALESCE(Ikofi.Izn, 0), 2)");

QString izOtvorenih(const QString& kolone)
{
    return QStringLiteral("SELECT %1 FROM RacunU0 rac LEFT JOIN %2 ON rac.Ikof = Ikofi.IkofRef WHERE rac.Promena = "
                          "238 AND rac.Iznos > 0 AND ABS(%3) > 0.1")
        .arg(kolone, kReference, kOtvoreno);
}

} // namespace

UslovFaktura UslovFakture(const IzborFaktura& izbor)
{
    return uslov(QStringLiteral("Racun0"), izbor);
}

UslovFaktura UslovFaktureUsluge(const IzborFaktura& izbor)
{
    UslovFaktura u = uslov(QStringLiteral("RacunU0"), izbor);
    if (!izbor.poBroju && izbor.avansni) {
        // The condition goes in front of the existing text, so its value is prepended too, keeping
        // placeholders and values aligned.
        u.dodatni.sql = QStringLiteral(" AND RacunU0.Promena = ?") + u.dodatni.sql;
        u.dodatni.vrednosti.prepend(kAvansniRacun);
        u.otvoreniAvansi = izbor.samoOtvoreni;
    }
    return u;
}

QString podupitOtvorenihAvansa()
{
    return izOtvorenih(QStringLiteral("rac.Broj"));
}

UslovSql upitIzbora(const UslovFaktura& uslov)
{
    UslovSql r;
    r.sql = QStringLiteral("SELECT * FROM %1").arg(uslov.tabela) + uslov.sql();
    r.vrednosti = uslov.vrednosti();
    if (uslov.tabela.compare(QStringLiteral("RacunU0"), Qt::CaseInsensitive) == 0) {
        // The subquery has no placeholders, so the bound values stay as they are.
        if (uslov.otvoreniAvansi)
            r.sql += QStringLiteral(" AND %1.Broj IN (%2)").arg(uslov.tabela, podupitOtvorenihAvansa());
        r.sql += QStringLiteral(" ORDER BY %1.Datum, %1.Broj").arg(uslov.tabela);
    } else {
        // The same order on both databases, so two runs log alike.
        r.sql += QStringLiteral(" ORDER BY %1.Broj").arg(uslov.tabela);
    }
    return r;
}

UslovSql upitStavki(const UslovFaktura& uslov, const QString& tabelaStavki)
{
    UslovSql r;
    // The condition belongs inside the IN subquery, so the bracket is closed only after the
    // optional open-advance restriction.
    r.sql = QStringLiteral("SELECT * FROM %1 WHERE Broj IN (SELECT %2.Broj FROM %2").arg(tabelaStavki, uslov.tabela)
            + uslov.sql();
    if (uslov.otvoreniAvansi)
        r.sql += QStringLiteral(" AND %1.Broj IN (%2)").arg(uslov.tabela, podupitOtvorenihAvansa());
    r.sql += QStringLiteral(") ORDER BY Broj, RedBroj");
    r.vrednosti = uslov.vrednosti();
    return r;
}

bool otvorenaSalda(ado::Connection& izvor, QHash<qint64, Money>& salda)
{
    // Emptied before the query runs, so a failure leaves no balances from an earlier call.
    salda.clear();
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!izvor.select(q, izOtvorenih(QStringLiteral("rac.Broj, ") + kOtvoreno + QStringLiteral(" AS Otvoreno"))))
        return false;
    while (q.next())
        if (!q.value(1).isNull())
            salda.insert(q.value(0).toLongLong(), MojModul::NzIznos(q.value(1)));
    return true;
}

} // namespace vrk::exchange
