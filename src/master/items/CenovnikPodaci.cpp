/*
 * Prepares the price list tables, reads the lists for a selection box, and opens and writes the
 * prices of one list. PripremiTabele comes first and also brings an older Cenovnik table, which
 * had no list id, under the basic list. The text made by StavkaBiraca is taken apart again by
 * IdIzBiraca, and the id so gained opens a recordset through OtvoriCenovnik. UpisiCenu then works
 * on that open recordset and finds its row with NadjiArtikal.
 */
#include "master/items/CenovnikPodaci.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlIndex>

namespace vrk::master::cenovnik {

namespace {

// The list is built on the first call and never changed, so the pointer returned stays valid for
// the rest of the run. Names are compared with case, and an unknown one gives null.
const db::TableDef* deklaracija(const QString& ime)
{
    static const QList<db::TableDef> tabele = db::templates::masterTables();
    for (const db::TableDef& t : tabele)
        if (t.name() == ime)
            return &t;
    return nullptr;
}

bool napravi(ado::Connection& con, const QString& ime, QString& why)
{
    const db::TableDef* t = deklaracija(ime);
    if (!t) {
        why = QStringLiteral("Tabela %1 nije opisana.").arg(ime);
        return false;
    }
    if (db::createTableIfMissing(con, *t))
        return true;
    // The table's name goes in front, because PripremiTabele may create more than one and the
    // database's text need not say which failed.
    why = ime + QStringLiteral(": ") + con.lastErrorText();
    return false;
}

bool izvrsi(ado::Connection& con, const QString& sql, const QVariantList& p, QString& why)
{
    if (con.execute(sql, p))
        return true;
    why = con.lastErrorText();
    return false;
}

bool dodajKolonu(ado::Connection& con, const QString& tabela, const db::ColumnDef& k, QString& why)
{
    if (db::addColumnIfMissing(con, tabela, k))
        return true;
    why = tabela + u'.' + k.name + QStringLiteral(": ") + con.lastErrorText();
    return false;
}

// Artikal has to remain the first column: NadjiArtikal reads it by position 0. The INNER JOIN
// leaves out a price whose item does not exist.
const QString kUpit = QStringLiteral(
    "SELECT A.Artikal, Cenovnik.Sifra, A.Barkod, A.NazivArtikla, A.Jm, Cenovnik.Cena, Cenovnik.CenovnikID, "
    "A.Sifra AS SifraA FROM Artikli A INNER JOIN Cenovnik ON A.Sifra = Cenovnik.Sifra");

// The row read again after a write, its '?' in the order of the table's key;
// empty when the key is not the list and the item (an old table), and the
// row is then read from Cenovnik alone.
QString upitPonovo(ado::Connection& con)
{
    // PostgreSQL folds unquoted names to lower case, so its catalogue knows the table as cenovnik.
    const QSqlIndex pk = con.primaryIndex(
        con.dialect() == ado::Dialect::Postgres ? QStringLiteral("cenovnik") : QStringLiteral("Cenovnik"));
    QStringList uslovi;
    // The conditions follow the key's own column order: a key (Sifra, CenovnikID) gives Sifra
    // first, and the values bound in key order still meet the right marks. Any other column in the
    // key ends the attempt.
    for (int i = 0; i < pk.count(); ++i) {
        const QString f = pk.fieldName(i);
        if (f.compare(QLatin1String("CenovnikID"), Qt::CaseInsensitive) == 0)
            uslovi << QStringLiteral("Cenovnik.CenovnikID = ?");
        else if (f.compare(QLatin1String("Sifra"), Qt::CaseInsensitive) == 0)
            uslovi << QStringLiteral("Cenovnik.Sifra = ?");
        else
            return QString();
    }
    // Catches a table without a key, with no conditions, and one keyed by the item alone, with
    // one.
    if (uslovi.size() != 2)
        return QString();
    return kUpit + QStringLiteral(" WHERE ") + uslovi.join(QStringLiteral(" AND "));
}

} // namespace

bool PripremiTabele(ado::Connection& con, QString& why)
{
    // The presence of Cenovnici stands for the whole preparation. That is why all the steps below
    // share one transaction: if Cenovnici were stored without the rest, the next call would return
    // here and never finish the work.
    if (MojModul::PostojiTabela(QStringLiteral("Cenovnici"), &con))
        return true;
    ado::Transaction t(con);
    if (!t.isActive()) {
        why = con.lastErrorText();
        return false;
    }
    if (!napravi(con, QStringLiteral("Cenovnici"), why)
        || !izvrsi(con,
                   QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis, SaPdv, Osnovni) VALUES (?, ?, 0, 1)"),
                   {kOsnovni, QStringLiteral("Osnovni Cijenovnik VP")}, why))
        return false;
    // An existing Cenovnik keeps its prices. The new column is required, so it needs a default for
    // the rows already there, and the default places them all in the basic list.
    if (MojModul::PostojiTabela(QStringLiteral("Cenovnik"), &con)) {
        if (!MojModul::PostojiPolje(db::catalogColumns(con, QStringLiteral("Cenovnik")), QStringLiteral("CenovnikID"))
            && !dodajKolonu(con, QStringLiteral("Cenovnik"),
                            db::ColumnDef::text(QStringLiteral("CenovnikID"), 10).required().byDefault(kOsnovni), why))
            return false;
    } else if (!napravi(con, QStringLiteral("Cenovnik"), why)) {
        return false;
    }
    // Objekat may be absent. Its rows are filled only in the run that adds the column, so a list
    // assigned later is not overwritten.
    if (MojModul::PostojiTabela(QStringLiteral("Objekat"), &con)
        && !MojModul::PostojiPolje(db::catalogColumns(con, QStringLiteral("Objekat")), QStringLiteral("CenovnikID"))) {
        if (!dodajKolonu(con, QStringLiteral("Objekat"), db::ColumnDef::text(QStringLiteral("CenovnikID"), 10), why)
            || !izvrsi(con, QStringLiteral("UPDATE Objekat SET CenovnikID = ? WHERE Tip = 2"), {kOsnovni}, why))
            return false;
    }
    if (!t.commit()) {
        why = con.lastErrorText();
        return false;
    }
    return true;
}

bool UcitajListe(ado::Connection& con, QList<Lista>& liste, QString& why)
{
    // Emptied first, so after a failure the caller holds no lists from an earlier call.
    liste.clear();
    // The Datum column is optional, and sorting by a missing one would make the query fail. Where
    // it exists, CenovnikID settles the order of lists with the same date.
    const bool datum =
        MojModul::PostojiPolje(db::catalogColumns(con, QStringLiteral("Cenovnici")), QStringLiteral("Datum"));
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT CenovnikID, Opis FROM Cenovnici ORDER BY ")
                     + (datum ? QStringLiteral("Datum, CenovnikID") : QStringLiteral("CenovnikID")),
                 con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly)) {
        why = rs.lastError().description;
        return false;
    }
    for (; !rs.eof(); rs.moveNext())
        liste << Lista{rs.value(0).toString(), rs.value(1).toString()};
    return true;
}

// IdIzBiraca depends on this exact form, with one blank before the bar.
QString StavkaBiraca(const Lista& l)
{
    return l.id + QStringLiteral(" | ") + l.opis;
}

QString IdIzBiraca(const QString& tekst)
{
    // 1-based position of the bar; the blank before it is not part of the id.
    int p = int(tekst.indexOf(u'|')) + 1;
    // For "VP1 | Osnovni" the bar is at index 4, so p is 5, then 3, and the first three
    // characters, "VP1", are the id. Without a bar p is 0 and the result is empty. The first bar
    // counts, so one in the description does no harm.
    if (p > 2)
        p -= 2;
    return tekst.left(p);
}

bool OtvoriCenovnik(ado::Connection& con, const QString& listaId, ado::Recordset& rs, QString& why)
{
    rs.close();
    rs.setUniqueTable(QStringLiteral("Cenovnik"));
    // Worked out at each opening, because the table's key can differ from one database to another.
    rs.setResyncCommand(upitPonovo(con));
    rs.setUpdateResync(15);
    if (!rs.open(kUpit + QStringLiteral(" WHERE Cenovnik.CenovnikID = ? ORDER BY A.Artikal"), con,
                 ado::CursorType::Static, ado::LockType::Optimistic, {listaId})) {
        why = rs.lastError().description;
        return false;
    }
    return true;
}

// Goes through the loaded rows one by one and wants an exact match. The position is set only on a
// hit, so a failed search leaves the current row alone.
bool NadjiArtikal(ado::Recordset& rs, const QString& artikal)
{
    if (!rs.isOpen())
        return false;
    const qint64 n = rs.recordCount();
    for (qint64 i = 0; i < n; ++i)
        if (rs.valueAt(i, 0).toString() == artikal)
            return rs.setAbsolutePosition(i + 1);
    return false;
}

// Expects rs to be opened by OtvoriCenovnik for the same listaId, since the search sees only the
// rows loaded. If the item is found, only its price changes; listaId and sifra are used just for a
// new row.
bool UpisiCenu(ado::Recordset& rs, const QString& listaId, const QString& artikal, qint32 sifra,
               const Money& cena, QString& why)
{
    if (!rs.isOpen()) {
        why = QStringLiteral("Cenovnik nije otvoren.");
        return false;
    }
    const bool postoji = NadjiArtikal(rs, artikal);
    // The && chain belongs to the branch for a new row and stops at the first step that fails, so
    // update below never writes a half-filled row.
    bool ok = postoji ? rs.setValue(QStringLiteral("Cena"), QVariant::fromValue(cena))
                      : rs.addNew() && rs.setValue(QStringLiteral("CenovnikID"), listaId)
                            && rs.setValue(QStringLiteral("Sifra"), sifra)
                            && rs.setValue(QStringLiteral("Cena"), QVariant::fromValue(cena));
    ok = ok && rs.update();
    if (!ok) {
        // The error text is read before cancelUpdate, which could replace it; the cancel then
        // drops the unfinished edit so that the recordset can be used again.
        why = rs.lastError().description;
        rs.cancelUpdate();
        return false;
    }
    return true;
}

} // namespace vrk::master::cenovnik
