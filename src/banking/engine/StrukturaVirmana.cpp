/*
 * Changes the Virman table to the template's declaration, in a way that depends on the database:
 * SQLite gets a new table with the rows copied over, the server gets a series of ALTER statements.
 * preurediVirman drives it: it first looks for a value too long for its new column, then runs the
 * matching variant in one transaction and rolls back on any error. Both variants leave the
 * currency empty in old orders that had no such column. The smaller functions answer questions
 * about the table or word the message for the user.
 */
#include "banking/engine/StrukturaVirmana.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/SqlLiterals.h"
#include "db/SqlNames.h"
#include "db/template/BankingTables.h"
#include "platform/ado/Connection.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>

namespace vrk::banking {

namespace {

const QString kTabela = QStringLiteral("Virman");

// Case is ignored because databases differ in how they fold unquoted names in their catalogs.
bool imaKolonu(const QStringList& kolone, const QString& ime)
{
    return kolone.contains(ime, Qt::CaseInsensitive);
}

// The embedded database cannot change a column's width or add a column
// whose default old rows must not take: the table is made anew from the
// template's declaration and the rows copied into it.  A column the
// declaration does not know is carried over with its own type.
bool preurediSqlite(ado::Connection& con, const QString& valuta, QString& why)
{
    // The declaration already carries the currency default, so orders entered after the rebuild
    // get it.
    const db::TableDef nova = db::templates::virmanTable(valuta);
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT name, type FROM pragma_table_info('Virman') ORDER BY cid"))) {
        why = con.lastErrorText();
        return false;
    }
    QStringList stare;
    QStringList dodatne;
    // stare collects every old column name for the copy below; dodatne holds name and type
    // together, ready to go into the CREATE statement.
    while (q.next()) {
        const QString ime = q.value(0).toString();
        stare << ime;
        if (!nova.findColumn(ime))
            dodatne << db::quoteName(ime, ado::Dialect::Sqlite) + u' ' + q.value(1).toString();
    }
    // Ends the read of the table's structure before the statements that drop and rename that
    // table.
    q.finish();
    // Every declared column is named in the copy: one the old table lacks
    // gets NULL, so the currency's default does not reach the old orders.
    QStringList zajednicke;
    // zajednicke and izvor must stay the same length and order, since INSERT ... SELECT pairs
    // columns by position. For an old table without Valuta, the target list has Valuta where the
    // source list has NULL.
    QStringList izvor;
    for (const db::ColumnDef& c : nova.columns()) {
        zajednicke << db::quoteName(c.name, ado::Dialect::Sqlite);
        izvor << (imaKolonu(stare, c.name) ? db::quoteName(c.name, ado::Dialect::Sqlite) : QStringLiteral("NULL"));
    }
    QString create = db::createTableSql(nova, ado::Dialect::Sqlite);
    // Only the name right after CREATE TABLE is swapped, so the new table can stand beside the old
    // one until the rows are copied.
    create.replace(QRegularExpression(QStringLiteral(R"(^CREATE TABLE\s+\S+)"), QRegularExpression::CaseInsensitiveOption),
                   QStringLiteral("CREATE TABLE Virman__nova"));
    if (!dodatne.isEmpty()) {
        // The last closing bracket ends the column list, so "..., Opis VARCHAR(70))" becomes "...,
        // Opis VARCHAR(70), X TEXT)"; an earlier bracket would belong to a type.
        const qsizetype kraj = create.lastIndexOf(u')');
        create.insert(kraj, QStringLiteral(", ") + dodatne.join(QStringLiteral(", ")));
        for (const QString& d : std::as_const(dodatne)) {
            zajednicke << d.section(u' ', 0, 0);
            izvor << d.section(u' ', 0, 0);
        }
    }
    // The order is fixed: the rows are copied before the old table is dropped, and the drop frees
    // the name for the rename. SQLite runs these statements inside the caller's transaction, so a
    // failure at any of them can be undone as a whole.
    for (const QString& sql : {create,
                               QStringLiteral("INSERT INTO Virman__nova (%1) SELECT %2 FROM Virman ORDER BY rowid")
                                   .arg(zajednicke.join(QStringLiteral(", ")), izvor.join(QStringLiteral(", "))),
                               QStringLiteral("DROP TABLE Virman"),
                               QStringLiteral("ALTER TABLE Virman__nova RENAME TO Virman")}) {
        if (!con.execute(sql)) {
            why = con.lastErrorText();
            return false;
        }
    }
    return true;
}

// The server changes the columns in place.  The currency's default is set
// after the column exists, so the old orders keep it empty.
bool preurediServer(ado::Connection& con, const QString& valuta, QString& why)
{
    // Read once, before any change. Columns added below are therefore not in the list and skip the
    // width change, as they are created from the declaration anyway.
    const QStringList postojece = db::catalogColumns(con, kTabela);
    QStringList naredbe;
    // The empty currency keeps the default out of the ADD COLUMN statement, which would otherwise
    // fill the old rows with it.
    const db::TableDef nova = db::templates::virmanTable(QString());
    for (const db::ColumnDef& c : nova.columns()) {
        if (imaKolonu(postojece, c.name))
            continue;
        naredbe << db::addColumnSql(kTabela, c, con.dialect());
    }
    // SET DEFAULT acts on later inserts only. With no currency given, no default is set.
    if (!valuta.isEmpty())
        naredbe << QStringLiteral("ALTER TABLE Virman ALTER COLUMN Valuta SET DEFAULT %1").arg(MojModul::SqlTekst(valuta));
    for (const auto& k : db::templates::virmanPreuredjeneKolone()) {
        const QString ime = QString::fromLatin1(k.ime);
        if (imaKolonu(postojece, ime))
            naredbe << QStringLiteral("ALTER TABLE Virman ALTER COLUMN %1 TYPE VARCHAR(%2)")
                           .arg(db::quoteName(ime, con.dialect()))
                           .arg(k.sirina);
    }
    for (const QString& sql : std::as_const(naredbe))
        if (!con.execute(sql)) {
            why = con.lastErrorText();
            return false;
        }
    return true;
}

} // namespace

bool virmanImaDatumValute(ado::Connection& con)
{
    return imaKolonu(db::catalogColumns(con, kTabela), QStringLiteral("DatValuta"));
}

// Returns the first column with a value above its new width, checked in the order of the
// template's list, or nothing when the table can be changed.
std::optional<PredugackaVrednost> predugackaVrednostVirmana(ado::Connection& con)
{
    const QStringList postojece = db::catalogColumns(con, kTabela);
    for (const auto& k : db::templates::virmanPreuredjeneKolone()) {
        const QString ime = QString::fromLatin1(k.ime);
        // A column the table does not have yet holds no values, and naming it in the query would
        // be an error.
        if (!imaKolonu(postojece, ime))
            continue;
        // MIN over no rows gives NULL, which means every value fits. If orders 12 and 40 are both
        // too long, 12 is reported; once it is shortened, the next attempt reports 40.
        const QVariant id = con.scalar(QStringLiteral("SELECT MIN(ID) FROM Virman WHERE LENGTH(%1) > ?")
                                           .arg(db::quoteName(ime, con.dialect())),
                                       {k.sirina});
        if (!id.isNull() && id.isValid())
            return PredugackaVrednost{ime, k.sirina, id.toLongLong()};
    }
    return std::nullopt;
}

QString porukaPredugackaVrednost(const PredugackaVrednost& p)
{
    return QStringLiteral("Struktura tabele Virman nije promenjena: kolona %1 virmana ID %2 ima više od %3 znakova. "
                          "Skratite taj podatak pa ponovo otvorite virmane.")
        .arg(p.kolona)
        .arg(p.id)
        .arg(p.sirina);
}

bool DodajKolonu(const QString& ime, int sirina, const QString& tabela, ado::Connection& con)
{
    return db::addColumnIfMissing(con, tabela, db::ColumnDef::text(ime, sirina));
}

bool preurediVirman(ado::Connection& con, const QString& valuta, QString* why)
{
    QString razlog;
    auto neuspeh = [&](const QString& tekst) {
        if (why)
            *why = tekst;
        return false;
    };
    // Checked before the transaction starts, so the user gets the column and order to correct
    // instead of a database error, and the table is untouched.
    if (const auto p = predugackaVrednostVirmana(con))
        return neuspeh(porukaPredugackaVrednost(*p));
    // At most three characters are used as the default: "EURO" becomes "EUR", and an empty
    // currency stays empty.
    const QString osnovna = valuta.left(3);
    ado::Transaction tr(con);
    if (!tr.isActive())
        return neuspeh(con.lastErrorText());
    const bool ok = con.dialect() == ado::Dialect::Sqlite ? preurediSqlite(con, osnovna, razlog)
                                                          : preurediServer(con, osnovna, razlog);
    if (!ok) {
        // razlog was filled when the statement failed, so the message survives the rollback.
        tr.rollback();
        return neuspeh(razlog);
    }
    if (!tr.commit())
        return neuspeh(con.lastErrorText());
    return true;
}

} // namespace vrk::banking
