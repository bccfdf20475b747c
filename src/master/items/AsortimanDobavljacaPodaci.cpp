/*
 * Keeps the supplier assortment tables over a connection the caller lends: tests for them, makes
 * them, copies and deletes a header with its lines, and opens the lines of one header for editing.
 * Each function that changes data runs its statements in one ado::Transaction and commits last, so
 * an early return leaves without a commit. Results come back as a bool, with the database's text
 * put in the caller's why. The two line queries grow from one column list, so the rows shown and
 * the row read again after a write have the same shape.
 */
#include "master/items/AsortimanDobavljacaPodaci.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::master::asortimandob {

namespace {

// Holds no WHERE, so each user adds its own condition and must write it with the alias Asortiman,
// which here stands for the line table AsortimanDobavljacSt. The LEFT JOIN keeps a line whose
// Sifra is null or matches no item; Artikal and asifra are then null.
const QString kKolone = QStringLiteral(
    "SELECT Asortiman.Id, Asortiman.Sifra, Asortiman.Barkod, Asortiman.Cena, Asortiman.MPCena, "
    "Asortiman.CenaSaPdv, Asortiman.Rabat, Asortiman.Tezina, Asortiman.Pakovanje, Asortiman.Tarifa, "
    "Asortiman.Jm, Asortiman.SifraKodDobavljaca, Artikli.Artikal, Asortiman.Naziv, "
    "Asortiman.AsortimanDobavljacId, Artikli.Sifra AS asifra FROM AsortimanDobavljacSt AS Asortiman "
    "LEFT JOIN Artikli ON Asortiman.Sifra = Artikli.Sifra");
// Must stay below kKolone: objects at namespace scope in one file are initialized in the order
// they are defined.
const QString kStavke = kKolone + QStringLiteral(" WHERE Asortiman.AsortimanDobavljacId = ?");

// Takes the error text straight after the failing statement, before another call can replace it,
// and leaves why alone on success. Returning bool lets callers chain statements with || and stop
// at the first that fails.
bool izvrsi(ado::Connection& con, const QString& sql, const QVariantList& p, QString& why)
{
    if (con.execute(sql, p))
        return true;
    why = con.lastErrorText();
    return false;
}

// The identity column and, on the server, its key (the embedded
// database's counter is its row key already).
QString kljuc(const QString& tabela, ado::Dialect d)
{
    const QString id = db::columnSql(db::ColumnDef::counter(QStringLiteral("Id")), d);
    // The arg call binds to the literal alone, not to the column text before it. For the table
    // AsortimanDobavljac a server gets the Id column followed by NOT NULL, CONSTRAINT
    // PK_AsortimanDobavljac PRIMARY KEY (Id).
    return d == ado::Dialect::Sqlite ? id : id + QStringLiteral(" NOT NULL, CONSTRAINT PK_%1 PRIMARY KEY (Id)").arg(tabela);
}

} // namespace

bool PostojeTabele(ado::Connection& con)
{
    return MojModul::PostojiTabela(QStringLiteral("AsortimanDobavljac"), &con)
           && MojModul::PostojiTabela(QStringLiteral("AsortimanDobavljacSt"), &con);
}

bool KreirajTabele(ado::Connection& con, QString& why)
{
    using db::ColumnDef;
    const ado::Dialect d = con.dialect();
    auto k = [d](const ColumnDef& c) { return db::columnSql(c, d); };
    // All five texts go into one arg call, which replaces the markers in a single pass, so nothing
    // inside a column's text is taken for a marker.
    const QString zaglavlje = QStringLiteral("CREATE TABLE AsortimanDobavljac (%1, %2, %3, %4, %5)")
                                  .arg(kljuc(QStringLiteral("AsortimanDobavljac"), d),
                                       k(ColumnDef::text(QStringLiteral("Asortiman"), 6)),
                                       k(ColumnDef::text(QStringLiteral("Naziv"), 150).required()),
                                       k(ColumnDef::integer(QStringLiteral("Osnovni"))),
                                       k(ColumnDef::text(QStringLiteral("Partner"), 6)));
    // The foreign key is simply the last element of the joined list. It has to stay last, because
    // SQLite takes table constraints only after all the columns.
    const QStringList kolone = {
        kljuc(QStringLiteral("AsortimanDobavljacSt"), d),
        k(ColumnDef::integer(QStringLiteral("AsortimanDobavljacId")).required()),
        k(ColumnDef::integer(QStringLiteral("Sifra"))),
        k(ColumnDef::money(QStringLiteral("Cena")).byDefault(0)),
        k(ColumnDef::money(QStringLiteral("CenaSaPdv"))),
        k(ColumnDef::money(QStringLiteral("MPCena"))),
        QStringLiteral("Rabat %1 DEFAULT 0").arg(db::decimalTypeSql(5, 2, d)),
        k(ColumnDef::text(QStringLiteral("Naziv"), 150)),
        k(ColumnDef::text(QStringLiteral("Barkod"), 13)),
        k(ColumnDef::text(QStringLiteral("SifraKodDobavljaca"), 15)),
        k(ColumnDef::integer(QStringLiteral("Pakovanje"))),
        k(ColumnDef::text(QStringLiteral("Tarifa"), 4).byDefault(QStringLiteral("P1"))),
        k(ColumnDef::text(QStringLiteral("Jm"), 3).byDefault(QStringLiteral("kom"))),
        QStringLiteral("Tezina %1").arg(db::decimalTypeSql(10, 4, d)),
        QStringLiteral("CONSTRAINT FK_AsortimanDobavljac_AsortimanDobavljacSt FOREIGN KEY (AsortimanDobavljacId) "
                       "REFERENCES AsortimanDobavljac (Id) ON DELETE CASCADE")};
    const QString stavke = QStringLiteral("CREATE TABLE AsortimanDobavljacSt (%1)").arg(kolone.join(QStringLiteral(", ")));
    ado::Transaction t(con);
    if (!t.isActive()) {
        why = con.lastErrorText();
        return false;
    }
    // The header table comes first since the line table's foreign key refers to it. The first
    // header is inserted without an Id, which the counter supplies.
    if (!izvrsi(con, zaglavlje, {}, why) || !izvrsi(con, stavke, {}, why)
        || !izvrsi(con, QStringLiteral("INSERT INTO AsortimanDobavljac (Naziv, Partner) VALUES (?, ?)"),
                   {QStringLiteral("Osnovni Asortiman"), QStringLiteral("0000")}, why))
        return false;
    if (!t.commit()) {
        why = con.lastErrorText();
        return false;
    }
    return true;
}

bool Kopiraj(ado::Connection& con, int izvor, int* novi, QString& why)
{
    ado::Transaction t(con);
    if (!t.isActive()) {
        why = con.lastErrorText();
        return false;
    }
    // The name is read inside the transaction and doubles as the test that the source exists. An
    // invalid value can mean no such row or a failed query; only the second leaves an error text,
    // so an empty text becomes the "ne postoji" message.
    const QVariant naziv = con.scalar(QStringLiteral("SELECT Naziv FROM AsortimanDobavljac WHERE Id = ?"), {izvor});
    if (!naziv.isValid()) {
        why = con.lastErrorText().isEmpty() ? QStringLiteral("Asortiman %1 ne postoji.").arg(izvor) : con.lastErrorText();
        return false;
    }
    // The lines go under the identity the new header actually got: one more
    // than the highest would reuse the number of a deleted header.
    const QVariant id = con.scalar(
        QStringLiteral("INSERT INTO AsortimanDobavljac (Naziv) VALUES (?) RETURNING Id"), {naziv});
    if (!id.isValid() || id.isNull()) {
        why = con.lastErrorText();
        return false;
    }
    // The first mark, in the SELECT list, is the new header's Id and the second the source's,
    // hence the order {id, izvor}. Sorting by Id hands out the new counters in the source's order,
    // which OtvoriStavke later shows.
    if (!izvrsi(con,
                QStringLiteral("INSERT INTO AsortimanDobavljacSt (AsortimanDobavljacId, Barkod, Naziv, Sifra, "
                               "SifraKodDobavljaca, Cena, CenaSaPdv, MPCena, Rabat) SELECT ?, Barkod, Naziv, Sifra, "
                               "SifraKodDobavljaca, Cena, CenaSaPdv, MPCena, Rabat FROM AsortimanDobavljacSt "
                               "WHERE AsortimanDobavljacId = ? ORDER BY Id"),
                {id, izvor}, why))
        return false;
    if (!t.commit()) {
        why = con.lastErrorText();
        return false;
    }
    // Set only after the commit, so a caller never receives the number of a header that was not
    // stored. A null novi is allowed.
    if (novi)
        *novi = id.toInt();
    return true;
}

bool Obrisi(ado::Connection& con, int id, QString& why)
{
    // The lines are deleted before their header, so the foreign key is never broken, whether or
    // not the cascade acts.
    ado::Transaction t(con);
    if (!t.isActive()
        || !izvrsi(con, QStringLiteral("DELETE FROM AsortimanDobavljacSt WHERE AsortimanDobavljacId = ?"), {id}, why)
        || !izvrsi(con, QStringLiteral("DELETE FROM AsortimanDobavljac WHERE Id = ?"), {id}, why))
        return false;
    if (!t.commit()) {
        why = con.lastErrorText();
        return false;
    }
    return true;
}

bool OtvoriStavke(ado::Connection& con, int id, ado::Recordset& rs, QString& why)
{
    // Closed first so that the same recordset can be used for one header after another; the table
    // to write to and the resync query are set before the new open.
    rs.close();
    rs.setUniqueTable(QStringLiteral("AsortimanDobavljacSt"));
    // A line is read again by its key alone, the one value bound.
    rs.setResyncCommand(kKolone + QStringLiteral(" WHERE Asortiman.Id = ?"));
    rs.setUpdateResync(15);
    // The sort is added here rather than in kStavke; the single mark in the query is the header's
    // Id.
    if (!rs.open(kStavke + QStringLiteral(" ORDER BY Asortiman.Id"), con, ado::CursorType::Static,
                 ado::LockType::Optimistic, {id})) {
        why = rs.lastError().description;
        return false;
    }
    return true;
}

} // namespace vrk::master::asortimandob
