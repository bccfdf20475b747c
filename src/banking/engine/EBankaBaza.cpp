#include "banking/engine/EBankaBaza.h"

#include "core/session/AppState.h"
#include "core/session/SystemDatabase.h"
#include "db/Ddl.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"

#include <QtCore/QDateTime>
#include <QtSql/QSqlQuery>

namespace vrk::banking {

ado::Connection* DajSisBazu()
{
    MojModul::OtvoriSistemskuBazu();
    ado::Connection* con = db::runState().conSisBaza;
    return con && con->ensureOpen() ? con : nullptr;
}

bool JeAccessBaza(const ado::Connection& con)
{
    return con.dialect() == ado::Dialect::Sqlite;
}

QString KljucFirme(const QString& racunIzvoda)
{
    const QString pib = app::appState().PibFirme.trimmed();
    return (pib.isEmpty() ? racunIzvoda.trimmed() : pib).left(20);
}

bool Komanda::izvrsi(qint64* redova)
{
    return con && con->execute(sql, parametri, redova);
}

bool Komanda::otvori(QSqlQuery& upit)
{
    return con && con->select(upit, sql, parametri);
}

Komanda NovaKomanda(ado::Connection& con, const QString& sql)
{
    Komanda k;
    k.con = &con;
    k.sql = sql;
    return k;
}

void DodajParametar(Komanda& k, const QVariant& vrijednost, int velicina)
{
    if (vrijednost.isNull()) {
        k.parametri << QVariant(QMetaType::fromType<QString>());
        return;
    }
    // A value longer than its column is not cut here: the database refuses
    // it, as a statement with a typed parameter would, and nothing is lost
    // unseen.  Callers cut their keys themselves.
    Q_UNUSED(velicina);
    k.parametri << vrijednost.toString();
}

void DodajParametarCijeli(Komanda& k, qint64 vrijednost)
{
    k.parametri << vrijednost;
}

void DodajParametarVremena(Komanda& k)
{
    const QDateTime sada = QDateTime::currentDateTime();
    // Whole seconds: both databases then hold the same stamp.
    k.parametri << sada.addMSecs(-sada.time().msec());
}

bool DodajKolonu(ado::Connection& con, const QString& tabela, const QString& kolona, int sirina)
{
    if (!db::isValidIdentifier(tabela) || !db::isValidIdentifier(kolona) || sirina <= 0)
        return false;
    {
        // The probe fails when the column is missing: only it is undone.
        ado::Savepoint proba(con);
        QSqlQuery probe;
        const bool postoji = con.select(
            probe, QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(kolona, tabela));
        if (postoji)
            return proba.release() || !con.inTransaction();
    }
    con.clearErrors();
    const bool dodana =
        con.execute(db::addColumnSql(tabela, db::ColumnDef::text(kolona, sirina), con.dialect()));
    con.clearErrors();
    return dodana;
}

} // namespace vrk::banking
