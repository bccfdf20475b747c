/*
 * Keeps the customer assortment tables: tests for them, makes them, copies and deletes an
 * assortment, and opens its lines for editing. Numbers are not given by the database but worked
 * out by SledeciBroj, so Kopiraj first takes the numbering lock and holds its transaction until
 * header and lines are in. A line has no counter of its own: assortment and item together identify
 * it, and this pair is also what reads a line again after a write.
 */
#include "master/items/AsortimanPodaci.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/NumberingLock.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::master::asortiman {

namespace {

// Table and column share the name Asortiman, so the columns are written with their table. The LEFT
// JOIN keeps a line whose item no longer exists, with null in Artikal, Naziv and asifra. The WHERE
// text is searched for word by word in OtvoriStavke.
const QString kStavke = QStringLiteral(
    "SELECT Asortiman.Asortiman, Asortiman.Sifra, Asortiman.Cena, Asortiman.MPCena, Asortiman.Rabat, "
    "Artikli.Artikal, Artikli.NazivArtikla AS Naziv, Artikli.Sifra AS asifra FROM Asortiman "
    "LEFT JOIN Artikli ON Asortiman.Sifra = Artikli.Sifra WHERE Asortiman.Asortiman = ?");

// Copies the error text at once, before a later call on the connection can change it, and lets
// callers chain statements with ||.
bool izvrsi(ado::Connection& con, const QString& sql, const QVariantList& p, QString& why)
{
    if (con.execute(sql, p))
        return true;
    why = con.lastErrorText();
    return false;
}

QString kolona(const db::ColumnDef& c, ado::Dialect d)
{
    return db::columnSql(c, d);
}

} // namespace

// The second lookup is skipped when the header table is already missing.
bool PostojeTabele(ado::Connection& con)
{
    return MojModul::PostojiTabela(QStringLiteral("Asortiman0"), &con)
           && MojModul::PostojiTabela(QStringLiteral("Asortiman"), &con);
}

bool KreirajTabele(ado::Connection& con, QString& why)
{
    using db::ColumnDef;
    const ado::Dialect d = con.dialect();
    const QString zaglavlje =
        QStringLiteral("CREATE TABLE Asortiman0 (%1, %2, %3, %4, CONSTRAINT PKAsortiman0 PRIMARY KEY (Asortiman))")
            .arg(kolona(ColumnDef::integer(QStringLiteral("Asortiman")).required(), d),
                 kolona(ColumnDef::text(QStringLiteral("Naziv"), 40).required(), d),
                 kolona(ColumnDef::integer(QStringLiteral("Osnovni")), d),
                 kolona(ColumnDef::text(QStringLiteral("Partner"), 6), d));
    // The key over Asortiman and Sifra allows an item once per assortment, so a second line for it
    // is refused by the database. Both columns are required because they form the key.
    const QString stavke =
        QStringLiteral("CREATE TABLE Asortiman (%1, %2, %3, %4, %5, %6, CONSTRAINT PKAsortiman PRIMARY KEY "
                       "(Asortiman, Sifra), CONSTRAINT FKAsortiman FOREIGN KEY (Asortiman) REFERENCES "
                       "Asortiman0 (Asortiman) ON DELETE CASCADE)")
            .arg(kolona(ColumnDef::integer(QStringLiteral("Asortiman")).required(), d),
                 kolona(ColumnDef::integer(QStringLiteral("Sifra")).required(), d),
                 kolona(ColumnDef::money(QStringLiteral("Cena")).byDefault(0), d),
                 kolona(ColumnDef::money(QStringLiteral("MPCena")).byDefault(0), d),
                 kolona(ColumnDef::money(QStringLiteral("Rabat")).byDefault(0), d),
                 kolona(ColumnDef::text(QStringLiteral("Barkod"), 13), d));
    ado::Transaction t(con);
    if (!t.isActive()) {
        why = con.lastErrorText();
        return false;
    }
    // Header table first, as the lines refer to it. The first number is written out as 1, since
    // the column is a plain integer; the next copy then gets 2.
    if (!izvrsi(con, zaglavlje, {}, why) || !izvrsi(con, stavke, {}, why)
        || !izvrsi(con, QStringLiteral("INSERT INTO Asortiman0 (Asortiman, Naziv, Partner) VALUES (1, ?, ?)"),
                   {QStringLiteral("Prvi Asortiman"), QStringLiteral("0000")}, why))
        return false;
    if (!t.commit()) {
        why = con.lastErrorText();
        return false;
    }
    return true;
}

// Nothing is reserved by reading the number: two callers without the lock could get the same one,
// and the primary key would then refuse the second insert.
int SledeciBroj(ado::Connection& con)
{
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT MAX(Asortiman) FROM Asortiman0"), con, ado::CursorType::ForwardOnly,
                 ado::LockType::ReadOnly))
        return -1;
    // MAX over an empty table still returns one row, holding null, so the null test is what yields
    // 1. With 7 as the highest number the result is 8.
    return rs.eof() || rs.value(0).isNull() ? 1 : rs.value(0).toInt() + 1;
}

bool Kopiraj(ado::Connection& con, int izvor, int* novi, QString& why)
{
    ado::Transaction t(con);
    // The lock is taken inside the transaction and before the number is read; in the other order
    // another user could take the same number in between.
    if (!t.isActive() || !db::lockNumbering(con)) {
        why = con.lastErrorText();
        return false;
    }
    const int broj = SledeciBroj(con);
    if (broj < 0) {
        why = con.lastErrorText();
        return false;
    }
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT Naziv FROM Asortiman0 WHERE Asortiman = ?"), con, ado::CursorType::Static,
                 ado::LockType::ReadOnly, {izvor})
        || rs.eof()) {
        // An open recordset here means the query worked but found no row; a closed one means the
        // query failed and has its own error.
        why = rs.isOpen() ? QStringLiteral("Asortiman %1 ne postoji.").arg(izvor) : rs.lastError().description;
        return false;
    }
    const QString naziv = rs.value(0).toString();
    // The name is already held in a variable, so the reader is closed before the same table is
    // written to.
    rs.close();
    // The header must exist before its lines. Copying assortment 3 when 7 is the highest binds {8,
    // name} and then {8, 3}: each line of 3 is inserted again with 8 in front and the same Sifra
    // and prices. Partner is not named, so the copy has none.
    if (!izvrsi(con, QStringLiteral("INSERT INTO Asortiman0 (Asortiman, Naziv) VALUES (?, ?)"), {broj, naziv}, why)
        || !izvrsi(con,
                   QStringLiteral("INSERT INTO Asortiman (Asortiman, Sifra, Cena, MPCena, Rabat) "
                                  "SELECT ?, Sifra, Cena, MPCena, Rabat FROM Asortiman WHERE Asortiman = ?"),
                   {broj, izvor}, why))
        return false;
    if (!t.commit()) {
        why = con.lastErrorText();
        return false;
    }
    // Handed out only after the commit; novi may be null.
    if (novi)
        *novi = broj;
    return true;
}

bool Obrisi(ado::Connection& con, int broj, QString& why)
{
    // The lines go explicitly as well: the embedded database may run with
    // its foreign keys off, and then the cascade would not act.
    ado::Transaction t(con);
    if (!t.isActive() || !izvrsi(con, QStringLiteral("DELETE FROM Asortiman WHERE Asortiman = ?"), {broj}, why)
        || !izvrsi(con, QStringLiteral("DELETE FROM Asortiman0 WHERE Asortiman = ?"), {broj}, why))
        return false;
    // Until this succeeds neither deletion counts, so a failed commit is reported like a failed
    // statement.
    if (!t.commit()) {
        why = con.lastErrorText();
        return false;
    }
    return true;
}

bool OtvoriStavke(ado::Connection& con, int broj, ado::Recordset& rs, QString& why)
{
    rs.close();
    rs.setUniqueTable(QStringLiteral("Asortiman"));
    // Narrows the query to one line by list and item, in the order of the table's key. The copy is
    // needed because replace changes the string it is called on. If the WHERE text in kStavke is
    // reworded, the same words must change here, or nothing is replaced and the query still fits
    // the whole assortment.
    rs.setResyncCommand(QString(kStavke).replace(QStringLiteral("WHERE Asortiman.Asortiman = ?"),
                                                 QStringLiteral("WHERE Asortiman.Asortiman = ? AND Asortiman.Sifra = ?")));
    rs.setUpdateResync(15);
    // Sifra is unique within an assortment, so the order of the lines is fully determined.
    if (!rs.open(kStavke + QStringLiteral(" ORDER BY Asortiman.Sifra"), con, ado::CursorType::Static,
                 ado::LockType::Optimistic, {broj})) {
        why = rs.lastError().description;
        return false;
    }
    return true;
}

} // namespace vrk::master::asortiman
