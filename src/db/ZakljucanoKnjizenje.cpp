/*
 * Re-reads a document's head under a row lock inside the posting's open transaction, then writes
 * the posted marks and checks the number of rows changed. The constructor locks and compares,
 * leaving a text in m_razlog when the posting must stop; dozvoljeno() only tests that text for
 * emptiness. The caller opens the transaction, constructs the object, asks dozvoljeno(), marks
 * through oznaci(), then commits or rolls back.
 */
#include "db/ZakljucanoKnjizenje.h"

#include "db/ZakljucanoBrisanje.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::db {

namespace {

// A flag or key as stored: an empty value counts as 0, as everywhere else.
qint64 ceo(const QVariant& v)
{
    // Null and 0 therefore compare equal: a key that went from null to 0 is not taken for a
    // change.
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

QString nepravilnaOznaka(const QString& oznaka, qint64 promenjeno, qint64 ocekivano)
{
    return QStringLiteral("Dokument %1 nije proknjižen: oznaka proknjiženog je promenila %2 redova umesto %3, "
                          "pa je knjiženje poništeno.")
        .arg(oznaka)
        .arg(promenjeno)
        .arg(ocekivano);
}

std::function<void()>& pauzaKnjizenja()
{
    static std::function<void()> p;
    return p;
}

} // namespace

void ZakljucanoKnjizenje::setPauza(std::function<void()> p)
{
    pauzaKnjizenja() = std::move(p);
}

bool oznaciProknjizeno(ado::Connection& con, const QString& sql, const QVariantList& params, qint64 ocekivano,
                       const QString& oznaka, QString* razlog)
{
    qint64 promenjeno = -1;
    if (!con.execute(sql, params, &promenjeno)) {
        if (razlog)
            *razlog = QStringLiteral("Dokument %1 nije proknjižen: ").arg(oznaka) + con.lastErrorText();
        return false;
    }
    if (promenjeno == ocekivano)
        return true;
    const QString tekst = nepravilnaOznaka(oznaka, promenjeno, ocekivano);
    // As a failed statement: the transaction can only roll back.
    con.addStatementError(ado::AdoError::make(ado::ErrorKind::Other, tekst));
    if (razlog)
        *razlog = tekst;
    return false;
}

QString ZakljucanoKnjizenje::obrisan(const QString& vrsta, const QString& oznaka)
{
    return QStringLiteral("%1 %2 nije proknjižen: u međuvremenu je obrisan.").arg(vrsta, oznaka);
}

QString ZakljucanoKnjizenje::proknjizenMedjuvremenu(const QString& vrsta, const QString& oznaka)
{
    return QStringLiteral("%1 %2 nije proknjižen: u međuvremenu ga je proknjižila druga radna stanica.")
        .arg(vrsta, oznaka);
}

ZakljucanoKnjizenje::ZakljucanoKnjizenje(ado::Connection& con, ZaglavljeKnjizenja glava)
    : m_con(con), m_glava(std::move(glava))
{
    // The parameter was moved from in the initialiser list, so the body must read the member.
    const ZaglavljeKnjizenja& g = m_glava;
    if (pauzaKnjizenja())
        pauzaKnjizenja()();
    // Outside a transaction the row lock would end with the select itself and protect nothing that
    // follows.
    if (!con.inTransaction()) {
        m_razlog = QStringLiteral("%1 %2 nije proknjižen: knjiženje nije započeto u transakciji.").arg(g.vrsta, g.oznaka);
        con.addError(ado::AdoError::make(ado::ErrorKind::Other, m_razlog));
        return;
    }
    // A head without one of the columns selects NULL in its place, so the flag stays at position 0
    // and the key at 1. Names cannot be bound as parameters; only the key's value is.
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                            .arg(g.kolonaKnjizeno.isEmpty() ? QStringLiteral("NULL") : g.kolonaKnjizeno,
                                 g.kolonaProtokol.isEmpty() ? QStringLiteral("NULL") : g.kolonaProtokol, g.tabela, g.kljuc)
                        + zakljucavanjeReda(con);
    QSqlQuery q;
    if (!con.select(q, sql, {g.vrednost})) {
        m_razlog = QStringLiteral("%1 %2 nije proknjižen: ").arg(g.vrsta, g.oznaka) + con.lastErrorText();
        return;
    }
    if (!q.next()) {
        m_razlog = obrisan(g.vrsta, g.oznaka);
        return;
    }
    m_knjizeno = q.value(0);
    m_protokol = q.value(1);
    // The flag is compared as zero or non-zero, the key by its exact number. Seen 0 and null, now
    // 1 and 57: refused; seen 1 and 57 and still so: allowed.
    if (g.vidjeno
        && ((!g.kolonaKnjizeno.isEmpty() && (ceo(m_knjizeno) != 0) != (ceo(g.knjizeno) != 0))
            || (!g.kolonaProtokol.isEmpty() && ceo(m_protokol) != ceo(g.protokol))))
        m_razlog = proknjizenMedjuvremenu(g.vrsta, g.oznaka);
}

bool ZakljucanoKnjizenje::oznaci(const QString& sql, const QVariantList& params, qint64 ocekivano)
{
    QString r;
    if (oznaciProknjizeno(m_con, sql, params, ocekivano, m_glava.oznaka, &r))
        return true;
    // An earlier refusal keeps its text; otherwise the failed mark turns dozvoljeno() false from
    // here on.
    if (m_razlog.isEmpty())
        m_razlog = r;
    return false;
}

} // namespace vrk::db
