#include "db/StavkeKnjizenog.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlQuery>

namespace vrk::db {

StavkeKnjizenog::StavkeKnjizenog(Glava glava, Pravilo zakljucava)
    : m_glava(std::move(glava)), m_pravilo(std::move(zakljucava))
{
}

QString StavkeKnjizenog::zakljucano(const QString& vrsta, const QString& oznaka)
{
    return QStringLiteral("%1 %2 je u međuvremenu proknjižen i zaključan: izmena stavki nije upisana i nisu "
                          "dozvoljene nikakve izmene. Prikazane su proknjižene stavke.")
        .arg(vrsta, oznaka);
}

QString StavkeKnjizenog::nestao(const QString& vrsta, const QString& oznaka)
{
    return QStringLiteral("%1 %2 je u međuvremenu obrisan: stavke nisu upisane.").arg(vrsta, oznaka);
}

void StavkeKnjizenog::setBrava(QStringList kolone, Brava brava)
{
    m_koloneBrave = std::move(kolone);
    m_brava = std::move(brava);
}

void StavkeKnjizenog::postavi(ado::Recordset& stavke, ado::Connection& con)
{
    ado::Connection* c = &con;
    stavke.setWriteGuard([this, c](const QList<ado::RowWrite>& redovi, QString& razlog) {
        // Only the deletion of lines is left when every row goes.
        bool samoBrisanje = true;
        for (const ado::RowWrite& r : redovi)
            samoBrisanje = samoBrisanje && r.kind == ado::RowWrite::Kind::Delete;
        m_ishod = Ishod::Nista;
        m_razlog.clear();
        if (dozvoljeno(*c, redovi, razlog))
            return true;
        if (!razlog.isEmpty())
            return false;
        // The head was deleted meanwhile: its lines may still go with it,
        // no other line is written for it.
        if (samoBrisanje) {
            m_razlog.clear();
            return true;
        }
        m_ishod = Ishod::Odbijeno;
        razlog = m_razlog;
        return false;
    });
}

StavkeKnjizenog::Ishod StavkeKnjizenog::proveri(ado::Connection& con, const QList<ado::RowWrite>& izmene)
{
    m_ishod = Ishod::Nista;
    m_razlog.clear();
    QString razlog;
    if (dozvoljeno(con, izmene, razlog))
        return m_ishod;
    if (m_razlog.isEmpty()) {
        // A database error, in the connection's errors.
        m_razlog = razlog;
        m_ishod = Ishod::Greska;
        return m_ishod;
    }
    // Refused, or the head is gone: no statement of the caller's may run.
    m_ishod = Ishod::Odbijeno;
    return m_ishod;
}

bool StavkeKnjizenog::dozvoljeno(ado::Connection& con, const QList<ado::RowWrite>& izmene, QString& razlog)
{
    ZaglavljeKnjizenja g = m_glava();
    g.vidjeno = false;
    if (!g.vrednost.isValid() || g.vrednost.isNull())
        return true;
    const ZakljucanoKnjizenje glava(con, g);
    if (!glava.dozvoljeno()) {
        if (con.lastErrorKind() != ado::ErrorKind::None) {
            razlog = con.lastErrorText();
            return false;
        }
        // Deleted meanwhile: no line is written for a head that is gone; a
        // deletion of its lines may go on (the caller decides).
        m_razlog = m_nestao ? m_nestao(g) : nestao(g.vrsta, g.oznaka);
        return false;
    }
    StanjeGlave s;
    const QVariant k = glava.knjizeno(), p = glava.protokol();
    s.knjizeno = k.isValid() && !k.isNull() && k.toLongLong() != 0;
    s.protokol = p.isValid() && !p.isNull() ? p.toLongLong() : 0;
    if (s.knjizeno && s.protokol != 0) {
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT Protokol FROM Promet WHERE Protokol = ? LIMIT 1"), {s.protokol})) {
            razlog = con.lastErrorText();
            return false;
        }
        s.uGlavnojKnjizi = q.next();
    }
    if (m_pravilo && m_pravilo(s)) {
        m_ishod = Ishod::Odbijeno;
        m_razlog = zakljucano(g.vrsta, g.oznaka);
        razlog = m_razlog;
        return false;
    }
    if (m_brava) {
        if (!m_koloneBrave.isEmpty()) {
            // The row is held by the lock above: what is read here is what
            // the write will stand on.
            QSqlQuery q;
            const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                    .arg(m_koloneBrave.join(QStringLiteral(", ")), g.tabela, g.kljuc);
            if (!con.select(q, sql, {g.vrednost})) {
                razlog = con.lastErrorText();
                return false;
            }
            if (q.next())
                for (int i = 0; i < m_koloneBrave.size(); ++i)
                    s.polja.insert(m_koloneBrave.at(i), q.value(i));
        }
        const QString tekst = m_brava(s, izmene);
        if (!tekst.isEmpty()) {
            m_ishod = Ishod::Odbijeno;
            m_razlog = tekst;
            razlog = m_razlog;
            return false;
        }
    }
    if (s.knjizeno)
        m_ishod = Ishod::UKnjizen;
    return true;
}

StavkeKnjizenog::Ishod StavkeKnjizenog::uzmiIshod()
{
    const Ishod i = m_ishod;
    m_ishod = Ishod::Nista;
    return i;
}

} // namespace vrk::db
