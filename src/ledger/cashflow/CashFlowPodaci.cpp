/*
 * Builds the bank cash-flow report data on top of one view, CashFlow, whose SQL the user confirms.
 * The settings tables come first, because the suggested query reads them; once CashFlow exists,
 * the Bank views are created over it, and the display statements and totals read those. All
 * database work goes through the one connection reference held by the object, so that connection
 * must outlive it. Failures in creating the tables, creating CashFlow or reading a total are
 * reported to the user here, and the caller also gets a result that tells failure from success.
 */
#include "ledger/cashflow/CashFlowPodaci.h"

#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/KonzolaSql.h"
#include "db/SqlSkripta.h"
#include "db/Vrednosti.h"
#include "db/Views.h"
#include "db/template/BalanceTables.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>

namespace vrk::ledger {

namespace {

const QString kIzvor = QStringLiteral("frmCashFlow");

// Twelve month columns and the total of one amount column.
QString meseci(const QString& iznos)
{
    QString s;
    // For m = 3 and Duguje this adds "round_he(COALESCE(SUM(CASE WHEN M = 3 THEN Duguje END), 0),
    // 4) AS M3, ". Each piece ends in a comma, so Ukupno has to follow the loop. A row whose M is
    // null counts in Ukupno but in no month column.
    for (int m = 1; m <= 12; ++m)
        s += QStringLiteral("round_he(COALESCE(SUM(CASE WHEN M = %1 THEN %2 END), 0), 4) AS M%1, ").arg(m).arg(iznos);
    return s + QStringLiteral("round_he(COALESCE(SUM(%1), 0), 4) AS Ukupno").arg(iznos);
}

QString pivot(const QString& izvor, const QString& iznos, bool partneri)
{
    const QString kljuc = partneri ? QStringLiteral("Konto, NazivKonta, Partner, NazivFirme")
                                   : QStringLiteral("Konto, NazivKonta");
    // The same key list fills both SELECT and GROUP BY, so each selected column is either grouped
    // or aggregated.
    return QStringLiteral("SELECT %1, %2 FROM %3 GROUP BY %1").arg(kljuc, meseci(iznos), izvor);
}

// The views the displays read, in the order they are made (each over the
// ones before it).
QList<std::pair<QString, QString>> ocekivaniPogledi()
{
    // BankOut and BankIn must precede the pivots that select from them. A CashFlow row with both
    // amounts nonzero appears in both views, and one with neither appears in none.
    return {
        {QStringLiteral("BankOut"), QStringLiteral("SELECT * FROM CashFlow WHERE COALESCE(Duguje, 0) <> 0")},
        {QStringLiteral("BankIn"), QStringLiteral("SELECT * FROM CashFlow WHERE COALESCE(Potrazuje, 0) <> 0")},
        {QStringLiteral("BankOutPivot"), pivot(QStringLiteral("BankOut"), QStringLiteral("Duguje"), false)},
        {QStringLiteral("BankInPivot"), pivot(QStringLiteral("BankIn"), QStringLiteral("Potrazuje"), false)},
        {QStringLiteral("BankOutPivotPartneri"), pivot(QStringLiteral("BankOut"), QStringLiteral("Duguje"), true)},
        {QStringLiteral("BankInPivotPartneri"), pivot(QStringLiteral("BankIn"), QStringLiteral("Potrazuje"), true)},
        {QStringLiteral("BankZFloowM"),
         QStringLiteral("SELECT M, Konto, NazivKonta, round_he(COALESCE(SUM(Potrazuje), 0), 4) AS Priliv, "
                        "round_he(COALESCE(SUM(Duguje), 0), 4) AS Odliv FROM CashFlow GROUP BY M, Konto, NazivKonta")},
    };
}

// The confirmed text, when it is one query: the view is sent to the
// database as it stands, and a server runs every command a text holds.
std::optional<QString> jedanUpit(const QString& tekst)
{
    // Empty pieces are dropped before counting, so they do not make a single query look like
    // several.
    QStringList komande = db::splitSqlCommands(tekst);
    komande.removeAll(QString());
    if (komande.size() != 1 || !db::jeUpit(komande.first()))
        return std::nullopt;
    return komande.first();
}

} // namespace

CashFlowPodaci::CashFlowPodaci(ado::Connection& con) : m_con(con) {}

bool CashFlowPodaci::napraviTabele()
{
    // CashFlowKonto stands for the whole set: when it exists, the other tables are not checked.
    if (db::catalogHasRelation(m_con, QStringLiteral("CashFlowKonto"), db::RelationKind::TableOrView))
        return true;
    ado::Transaction tr(m_con);
    bool ok = tr.isActive();
    QStringList napravljene;
    for (const db::TableDef& t : db::templates::cashFlowTables()) {
        // A settings table that is already there keeps its rows.
        const bool nova = !db::catalogHasRelation(m_con, t.name(), db::RelationKind::TableOrView);
        // nova has to be read before this call, since afterwards the table exists either way. Once
        // ok is false, the remaining creates are skipped.
        ok = ok && db::createTableIfMissing(m_con, t);
        if (nova)
            napravljene << t.name();
    }
    // Starting rows go only into tables that were absent before this run, so existing settings are
    // neither duplicated nor overwritten.
    for (const db::TemplateRow& r : db::templates::cashFlowRows())
        if (napravljene.contains(r.table))
            ok = ok && m_con.execute(r.sql, r.params);
    ok = ok && tr.commit();
    if (!ok) {
        // The error text is taken before the rollback, which runs on the same connection and could
        // replace it.
        const QString greska = m_con.lastErrorText();
        tr.rollback();
        MojModul::PrijaviGresku(kIzvor, 0, greska, true, true, &m_con);
    }
    return ok;
}

QString CashFlowPodaci::mesec(const QString& kolona, ado::Dialect dialect)
{
    // Both forms give a number, so 15 March yields 3 and not the text '03', and M compares
    // directly with 1 to 12. kolona is pasted in as SQL, so it must be a column expression.
    return dialect == ado::Dialect::Sqlite ? QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(kolona)
                                           : QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(kolona);
}

QString CashFlowPodaci::predlozeniUpit(bool noviKontniPlan, ado::Dialect dialect)
{
    // The inner join drops postings whose account is not in KontniPlan, while the left join keeps
    // postings without a matching partner.
    QString s = QStringLiteral("SELECT p.Konto, kp.Opis AS NazivKonta, p.Partner, kd.NazivFirme, ") + mesec(QStringLiteral("p.Datum"), dialect)
                + QStringLiteral(" AS M, p.Datum,  p.Dokument, p.Opis, p.Duguje, p.Potrazuje, p.Nalog FROM (Promet as p "
                                 "INNER JOIN KontniPlan as kp ON p.Konto = kp.Konto)")
                + QStringLiteral(" LEFT JOIN Partneri as kd ON p.Partner = kd.Partner ")
                + QStringLiteral(" WHERE p.Promena IN (SELECT PromenaId from CashFlowPromena)");
    // Everything after -- is an SQL comment, so this condition must stay last: text appended on
    // the same line would be ignored.
    s += noviKontniPlan ? QStringLiteral(" AND p.Konto NOT IN (select Konto From CashFlowKonto) --'2410', '24101', '24102'")
                        : QStringLiteral(" AND p.Konto NOT IN ('2610', '26101', '26102')");
    return s;
}

bool CashFlowPodaci::postojiPogled(const QString& ime) const
{
    return db::catalogHasRelation(m_con, ime, db::RelationKind::View);
}

CashFlowPodaci::Pogled CashFlowPodaci::osigurajCashFlow(QString& tekst)
{
    if (postojiPogled(QStringLiteral("CashFlow")))
        return Pogled::Postoji;
    // tekst goes in as the suggestion and comes back as what the user entered, so the caller still
    // holds it after a rejection.
    tekst = MojModul::UnesiTekst(QStringLiteral("Potvrdite Upit za CashFlow"), QStringLiteral("Potvda"), tekst);
    if (tekst.trimmed().isEmpty())
        return Pogled::Odustao;
    const std::optional<QString> upit = jedanUpit(tekst);
    if (!upit) {
        showMessage(QStringLiteral("Upit za CashFlow mora biti jedan SELECT upit."), MsgExclamation);
        return Pogled::Odbijen;
    }
    if (!ModSQLBuild::KreirajView(QStringLiteral("CashFlow"), *upit, &m_con)) {
        MojModul::PrijaviGresku(kIzvor, 0, m_con.lastErrorText(), true, true, &m_con);
        return Pogled::Odbijen;
    }
    // The result is not passed on: CashFlow itself exists by now, so the outcome is Napravljen
    // even if a dependent view could not be made.
    napraviPoglede();
    return Pogled::Napravljen;
}

bool CashFlowPodaci::napraviPoglede()
{
    if (!postojiPogled(QStringLiteral("CashFlow")))
        return false;
    // Tables count too, because a table of the same name also blocks the view. The first failure
    // below ends the pass, leaving later views untried until the next call.
    const QStringList postoje = db::catalogRelationNames(m_con, db::RelationKind::TableOrView);
    for (const auto& [ime, upit] : ocekivaniPogledi()) {
        if (postoje.contains(ime.toLower()))
            continue;
        // A CashFlow of the user's own may lack a column a view needs: that
        // view stays missing and its display reports the failing statement.
        if (!ModSQLBuild::KreirajView(ime, upit, &m_con))
            return false;
    }
    return true;
}

QString CashFlowPodaci::naredba(PrikazCashFlow prikaz, bool odliv, int mes) const
{
    // Any mes outside 1 to 12, such as 0, means no month filter. Only Lista and Mesecni use the
    // month, and only the other three use the direction.
    const bool zaMesec = mes >= 1 && mes <= 12;
    const QString smer = odliv ? QStringLiteral("Out") : QStringLiteral("In");
    switch (prikaz) {
    case PrikazCashFlow::Lista:
        return QStringLiteral("Select * from CashFlow ")
               + (zaMesec ? QStringLiteral(" WHERE %1 = %2").arg(mesec(QStringLiteral("Datum"), m_con.dialect())).arg(mes)
                          : QString())
               + QStringLiteral(" Order by DATUM, NALOG");
    case PrikazCashFlow::PivotKonta:
        return QStringLiteral("Select * from Bank%1Pivot  Order By Konto").arg(smer);
    case PrikazCashFlow::PivotPartneri:
        return QStringLiteral("Select * from Bank%1PivotPartneri Order By Konto, Partner").arg(smer);
    case PrikazCashFlow::Stavke:
        return QStringLiteral("Select * from Bank%1 Order By Datum").arg(smer);
    case PrikazCashFlow::Mesecni:
        return QStringLiteral("SELECT     M, Konto, NazivKonta, Priliv as InFlow, Odliv as OutFlow From BankZFloowM ")
               + (zaMesec ? QStringLiteral("Where (M = %1) ").arg(mes) : QStringLiteral("Order By M"));
    }
    return QString();
}

std::optional<Money> CashFlowPodaci::iznos(const QString& sql)
{
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!m_con.select(q, sql)) {
        MojModul::PrijaviGresku(kIzvor, 0, m_con.lastErrorText(), true, true, &m_con);
        return std::nullopt;
    }
    // An empty optional means the query failed; a result without rows gives a default Money
    // instead.
    return q.next() ? MojModul::NzIznos(q.value(0)) : Money();
}

std::optional<SumaCashFlow> CashFlowPodaci::suma()
{
    // Each query runs only if the one before succeeded, so a failure is reported once and no
    // partial totals are returned.
    const auto priliv = iznos(QStringLiteral("Select round_he(Sum(Potrazuje), 4) as ukpriliv from BankIn"));
    const auto odliv = priliv ? iznos(QStringLiteral("Select round_he(Sum(Duguje), 4) as ukodliv from BankOut")) : std::nullopt;
    // The opening balance comes straight from Promet, independent of the user's CashFlow query.
    // Accounts match on their first three characters, so 2610 falls under 261.
    const auto pocetno = odliv ? iznos(QStringLiteral("Select round_he(Sum(Duguje), 4) as ps from Promet Where "
                                                      "SUBSTR(Konto, 1, 3) IN ('261', '262', '251') and Promet.Promena = 0"))
                               : std::nullopt;
    if (!pocetno)
        return std::nullopt;
    return SumaCashFlow{*pocetno, *priliv, *odliv};
}

std::optional<QList<Money>> CashFlowPodaci::saberi(const ado::Recordset& rs, const QList<int>& kolone)
{
    QList<Money> sume(kolone.size());
    const qint64 n = rs.recordCount();
    // Columns are checked before any row is read, so a bad index fails even on an empty recordset.
    for (int c : kolone)
        if (c < 0 || c >= rs.fieldCount())
            return std::nullopt;
    for (qint64 i = 0; i < n; ++i) {
        for (int k = 0; k < kolone.size(); ++k) {
            const QVariant v = rs.valueAt(i, kolone[k]);
            // One null or unreadable cell voids the whole result, so the caller never shows a sum
            // that silently omits a row.
            if (v.isNull())
                return std::nullopt;
            const std::optional<Money> m = MojModul::ProcitajIznos(v);
            if (!m)
                return std::nullopt;
            sume[k] += *m;
        }
    }
    return sume;
}

} // namespace vrk::ledger
