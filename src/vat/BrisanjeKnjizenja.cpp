/*
 * Deletes a VAT book row together with the ledger lines posted under its key, in one transaction.
 * BrisiRedKnjige takes the numbering lock, asks kljucRedaKnjige for the key, has
 * brisiKnjizenjeKljuca clear tPromet and Promet, and deletes the row last. A key of 0 stands for
 * no posting of its own, and then just the row goes. Errors travel as text in greska and are
 * reported once, after the rollback.
 */
#include "vat/BrisanjeKnjizenja.h"

#include "core/registry/Kontir.h"
#include "db/ErrorReport.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

#include <memory>
#include <utility>

namespace vrk::vat {

namespace {

bool jeKnjiga(const QString& tabela)
{
    return tabela.compare(QLatin1String("ura"), Qt::CaseInsensitive) == 0
           || tabela.compare(QLatin1String("ira"), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<QStringList> naloziKljuca(ado::Connection& con, qint32 kljuc)
{
    QStringList nalozi;
    // Key 0 gives an empty list, which differs from nullopt for a failed read.
    if (kljuc == 0)
        return nalozi;
    QSqlQuery q;
    // UNION drops duplicates, so an order with lines in both tables is listed once.
    if (!con.select(q,
                    QStringLiteral("SELECT Nalog FROM tPromet WHERE Protokol = ? UNION SELECT Nalog FROM Promet WHERE "
                                   "Protokol = ? ORDER BY 1"),
                    {kljuc, kljuc}))
        return std::nullopt;
    while (q.next())
        nalozi << q.value(0).toString();
    return nalozi;
}

bool brisiKnjizenjeKljuca(ado::Connection& con, qint32 kljuc, QString* greska)
{
    const auto neuspeh = [&](const QString& sta) {
        if (greska)
            *greska = sta + QStringLiteral(": ") + con.lastErrorText();
        return false;
    };
    for (const QString& tabela : {QStringLiteral("tPromet"), QStringLiteral("Promet")}) {
        // The orders are collected before the delete, because afterwards no line is left to tell
        // which of them lost lines and need closing again.
        QStringList nalozi;
        {
            QSqlQuery q;
            if (!con.select(q, QStringLiteral("SELECT DISTINCT Nalog FROM %1 WHERE Protokol = ?").arg(tabela), {kljuc}))
                return neuspeh(QStringLiteral("knjiženje nije pročitano"));
            while (q.next())
                nalozi << q.value(0).toString();
        }
        if (nalozi.isEmpty())
            continue;
        if (!con.execute(QStringLiteral("DELETE FROM %1 WHERE Protokol = ?").arg(tabela), {kljuc}))
            return neuspeh(QStringLiteral("knjiženje nije obrisano"));
        const std::unique_ptr<app::Kontir> kontir = app::Kontir::napravi();
        if (!kontir || !kontir->ZakljuciNaloge(con, tabela, nalozi))
            return neuspeh(QStringLiteral("zaglavlja naloga %1 nisu usklađena sa stavkama")
                               .arg(nalozi.join(QStringLiteral(", "))));
    }
    return true;
}

qint32 kljucRedaKnjige(ado::Connection& con, const QString& tabela, qint32 record)
{
    if (!jeKnjiga(tabela))
        return 0;
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT Nalog, Protokol FROM %1 WHERE Record = ?").arg(tabela.toLower()), {record})
        || !q.next())
        return 0;
    // Only the book's own posting names its order on the row.
    if (MojModul::NzTekst(q.value(0)).trimmed().isEmpty())
        return 0;
    return MojModul::NzCeo(q.value(1));
}

bool BrisiRedKnjige(ado::Connection& con, const QString& tabela, qint32 record)
{
    QString greska;
    ado::Transaction t(con);
    // The table name goes into the SQL as text, since it cannot be bound, so names other than ura
    // and ira stop here.
    bool ok = t.isActive() && jeKnjiga(tabela);
    if (!ok)
        greska = QStringLiteral("brisanje nije moguće započeti");
    if (ok && !db::lockNumbering(con)) {
        ok = false;
        greska = QStringLiteral("knjiženje je zauzeto na drugom računaru");
    }
    const qint32 kljuc = ok ? kljucRedaKnjige(con, tabela, record) : 0;
    if (ok && kljuc != 0)
        ok = brisiKnjizenjeKljuca(con, kljuc, &greska);
    qint64 obrisano = 0;
    // Anything but one deleted row is a failure: if the row is already gone, the rollback also
    // restores the posting deleted just above.
    if (ok && (!con.execute(QStringLiteral("DELETE FROM %1 WHERE Record = ?").arg(tabela.toLower()), {record}, &obrisano)
               || obrisano != 1)) {
        ok = false;
        greska = QStringLiteral("račun nije obrisan iz knjige: ") + con.lastErrorText();
    }
    if (ok && !t.commit()) {
        ok = false;
        greska = QStringLiteral("brisanje nije završeno: ") + con.lastErrorText();
    }
    if (!ok) {
        // greska already holds the database's text, so the rollback cannot replace the reason.
        t.rollback();
        MojModul::PrijaviGresku(QStringLiteral("BrisiRedKnjige"), -2147217900,
                                QStringLiteral("Račun nije obrisan: ") + greska, true, true, &con);
        con.clearErrors();
    }
    return ok;
}

QString porukaKnjizenja(const QString& sta, const QStringList& nalozi)
{
    // The two-argument arg fills both places in one pass, so a %2 inside sta stays as text.
    return QStringLiteral("%1 je proknjižen (nalog %2): briše se i njegovo knjiženje.")
        .arg(sta, nalozi.join(QStringLiteral(", ")));
}

} // namespace vrk::vat
