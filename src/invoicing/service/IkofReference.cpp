// The fiscal references of a credit note: the list of the invoices it may
// correct and the stored choice.
#include "invoicing/service/IkofReference.h"

#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "invoicing/engine/Fiskalizovan.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::invoicing::ikof {

namespace IkofReference_detail {

// Rucno shares the RacunU0 branch with Usluge, so the query still runs for it; procitaj then
// returns without reading a row.
QString tabelaListe(Vrsta v)
{
    return v == Vrsta::Vp ? QStringLiteral("Racun0") : QStringLiteral("RacunU0");
}

// Conditions and bound values grow in two parallel lists. The markers are positional, so a
// condition with a "?" must add its value in the same step: partner first, then the start date,
// then the end date.
bool upit(ado::Connection& knjiga, QSqlQuery& q, const Uslov& u)
{
    const QString tabela = tabelaListe(u.vrsta);
    // With branches, partner "12" is bound as "12%" and matches "12" as well as "1203". "Iznos >
    // 0" also drops heads whose amount is NULL.
    QStringList uslovi{u.saPoslovnicama ? QStringLiteral("Partner LIKE ?") : QStringLiteral("Partner = ?"),
                       uslovFiskalizovan(), QStringLiteral("Iznos > 0"), QStringLiteral("IkofRef IS NULL")};
    QVariantList vrednosti{u.saPoslovnicama ? QString(u.partner + u'%') : u.partner};
    if (u.od) {
        uslovi << QStringLiteral("Datum >= ?");
        vrednosti << QDateTime(*u.od, QTime(0, 0));
    }
    if (u.doDatuma) {
        // The bound is the last second of the day, so a head stamped 14:30 on the end date is
        // still listed; midnight would cut it off.
        uslovi << QStringLiteral("Datum <= ?");
        vrednosti << QDateTime(*u.doDatuma, QTime(23, 59, 59));
    }
    const QString sql = QStringLiteral("SELECT Dokument, Datum, Iznos, Ikof, Broj FROM %1 WHERE %2 ORDER BY Datum, Dokument")
                            .arg(tabela, uslovi.join(QStringLiteral(" AND ")));
    return knjiga.select(q, sql, vrednosti);
}

} // namespace IkofReference_detail

using namespace IkofReference_detail;

bool pripremiTabelu(ado::Connection& radna)
{
    return db::createTableIfMissing(radna, db::templates::racunIkofRefTable());
}

Lista procitaj(ado::Connection& knjiga, const Uslov& uslov)
{
    Lista l;
    QSqlQuery q;
    bool ok = upit(knjiga, q, uslov);
    if (!ok) {
        // An older book: its heads lack the column of the corrected IKOF.
        const QString tabela = tabelaListe(uslov.vrsta);
        // The first failure is taken as a sign of the absent column, so its error is cleared and
        // not reported. Only a failure of the second attempt reaches the user and sets greska.
        knjiga.clearErrors();
        ok = db::addColumnIfMissing(knjiga, tabela, db::ColumnDef::text(QStringLiteral("IkofRef"), 32));
        knjiga.clearErrors();
        ok = ok && upit(knjiga, q, uslov);
        if (!ok) {
            const auto& greske = knjiga.errors();
            MojModul::PrijaviGresku(QStringLiteral("OtvoriDB"), greske.isEmpty() ? 0 : greske.first().nativeCode.toInt(),
                                    knjiga.lastErrorText(), true, true, &knjiga);
            l.greska = true;
            return l;
        }
    }
    if (uslov.vrsta == Vrsta::Rucno)
        return l;
    while (q.next()) {
        // Broj goes into one of the two optionals according to the kind of list. The other stays
        // empty, and upisi stores it as NULL, which is how a stored reference keeps track of its
        // source table.
        Referenca r;
        r.dokument = MojModul::NzTekst(q.value(0));
        r.datum = MojModul::NzDatum(q.value(1));
        r.iznos = MojModul::NzIznos(q.value(2)).rounded(2, Rounding::HalfEven);
        r.ikof = MojModul::NzTekst(q.value(3));
        (uslov.vrsta == Vrsta::Vp ? r.brojRacun0 : r.brojRacunU0) = q.value(4).toLongLong();
        l.redovi << r;
    }
    return l;
}

// Rows come back in the order they were inserted. A book without RacunIkofRef gives an empty list,
// as does a read that fails.
QStringList sacuvane(ado::Connection& radna, qint32 broj)
{
    QStringList ikofi;
    QSqlQuery q;
    if (MojModul::PostojiTabela(QStringLiteral("RacunIkofRef"), &radna)
        && radna.select(q, QStringLiteral("SELECT Ikof FROM RacunIkofRef WHERE Broj = ? ORDER BY Id"), {broj}))
        while (q.next())
            ikofi << MojModul::NzTekst(q.value(0));
    return ikofi;
}

bool upisi(ado::Connection& radna, qint32 broj, const QList<Referenca>& redovi)
{
    if (!pripremiTabelu(radna))
        return false;
    // The delete and the inserts share one transaction, and each early return skips the commit.
    // With no row ticked only the delete remains, which clears the credit note's references.
    ado::Transaction tr(radna);
    if (!tr.isActive() || !radna.execute(QStringLiteral("DELETE FROM RacunIkofRef WHERE Broj = ?"), {broj}))
        return false;
    // A typed NULL, bound for whichever of the two invoice numbers the row lacks.
    const QVariant bezBroja(QMetaType::fromType<qint32>());
    for (const Referenca& r : redovi) {
        if (!r.selektovan)
            continue;
        const bool ok = radna.execute(
            QStringLiteral("INSERT INTO RacunIkofRef (Broj, BrojRacun0, BrojRacunU0, Ikof, Datum, Iznos) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {broj, r.brojRacun0 ? QVariant(qint32(*r.brojRacun0)) : bezBroja,
             r.brojRacunU0 ? QVariant(qint32(*r.brojRacunU0)) : bezBroja, r.ikof.left(40),
             r.datum.isValid() ? QVariant(QDateTime(r.datum, QTime(0, 0))) : QVariant(QMetaType::fromType<QDateTime>()),
             QVariant::fromValue(r.iznos.rounded(2, Rounding::HalfEven))});
        if (!ok)
            return false;
    }
    return tr.commit();
}

} // namespace vrk::invoicing::ikof
