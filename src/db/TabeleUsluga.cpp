/*
 * Brings the two service-invoice tables to their declared shape in one transaction, heads first
 * because the lines to copy are picked by the numbers already in RacunU0. A missing table is
 * created and filled from its goods table, an existing one only gains columns. Item codes are then
 * filled in, repeated document numbers looked up, and the indexes made from that result. A failure
 * at any of these steps returns before the commit with the reason in why, so the repeats are
 * handed out and reported only once the changes are committed.
 */
#include "db/TabeleUsluga.h"

#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/StatusWindow.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::db {

namespace {

const QString kGlava = QStringLiteral("RacunU0");
const QString kStavke = QStringLiteral("RacunU");

bool izvrsi(ado::Connection& con, const QString& sql, QString& why)
{
    if (con.execute(sql))
        return true;
    why = con.lastErrorText();
    return false;
}

// Matches an index on Dokument alone; a unique index that adds a second column is not held back by
// repeated numbers.
bool jeJedinstvenDokument(const IndexDef& i)
{
    return i.unique && i.columns == QStringList{QStringLiteral("Dokument")};
}

// The columns of the declaration the goods table has too, as the goods
// table names them.
QStringList zajednickeKolone(ado::Connection& con, const TableDef& t, const QString& izvor)
{
    QStringList out;
    const QStringList izvorne = catalogColumns(con, izvor);
    // The match ignores case because a catalog may fold names, for example Dokument to dokument.
    for (const ColumnDef& c : t.columns())
        if (izvorne.contains(c.name, Qt::CaseInsensitive))
            out << c.name;
    return out;
}

// The table without its indexes, then the rows of location '40'.
bool napraviSaKopijom(ado::Connection& con, const TableDef& t, const QString& izvor, const QString& uslov,
                      QString& why)
{
    // Indexes must wait until the rows are in and checked: a repeated number among the copied rows
    // would break the unique one.
    if (!izvrsi(con, createTableSql(t, con.dialect()), why))
        return false;
    // With no goods table to copy from, the new table stays empty and that counts as success.
    if (!catalogHasRelation(con, izvor, RelationKind::Table))
        return true;
    const QString kolone = zajednickeKolone(con, t, izvor).join(QStringLiteral(", "));
    if (kolone.isEmpty())
        return true;
    // One column list serves both the INSERT and the SELECT, so values line up by position
    // whatever order the two tables keep.
    return izvrsi(con, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4").arg(t.name(), kolone, izvor, uslov),
                  why);
}

// Appends to dodate only the columns added by this call; the caller decides by that list whether
// item codes need filling.
bool dodajKolone(ado::Connection& con, const TableDef& t, QStringList& dodate, QString& why)
{
    const QStringList postojece = catalogColumns(con, t.name());
    for (const ColumnDef& c : t.columns()) {
        if (postojece.contains(c.name, Qt::CaseInsensitive))
            continue;
        if (!addColumnIfMissing(con, t.name(), c)) {
            why = t.name() + QStringLiteral(".") + c.name + QStringLiteral(": ") + con.lastErrorText();
            return false;
        }
        dodate << c.name;
    }
    return true;
}

// Nulls are left out because GROUP BY gathers them into one group, which would look like a repeat
// although a unique index accepts several. Numbers A1, A1, A2, null, null give just A1.
QStringList ponovljeniBrojevi(ado::Connection& con, bool* ok)
{
    QStringList out;
    QSqlQuery q;
    *ok = con.select(q, QStringLiteral("SELECT Dokument FROM RacunU0 WHERE Dokument IS NOT NULL "
                                       "GROUP BY Dokument HAVING COUNT(*) > 1 ORDER BY Dokument"));
    while (*ok && q.next())
        out << q.value(0).toString();
    return out;
}

bool napraviIndekse(ado::Connection& con, const TableDef& t, const QStringList& ponovljeni, QString& why)
{
    for (const IndexDef& i : t.indexes()) {
        // Only this index is skipped; the others are made even when numbers repeat.
        if (jeJedinstvenDokument(i) && !ponovljeni.isEmpty())
            continue;
        if (!izvrsi(con, createIndexSql(t.name(), i, con.dialect(), true), why))
            return false;
    }
    return true;
}

void prijaviPonovljene(const QStringList& ponovljeni)
{
    if (ponovljeni.isEmpty())
        return;
    const QString tekst = QStringLiteral("Brojevi dokumenata usluga se ponavljaju (jedinstveni indeks nije napravljen): ")
                          + ponovljeni.join(QStringLiteral(", "));
    // There may be no status window; the log entry below is written either way.
    if (auto prozor = createStatusWindow())
        prozor->addLine(tekst);
    MojModul::PrijaviGresku(QStringLiteral("TabeleUsluga"), 0, tekst, true, false);
}

} // namespace

bool pripremiTabeleUsluga(ado::Connection& con, QString& why, QStringList* ponovljeni)
{
    ado::Transaction tr(con);
    // Two stations opening an older book at once: the second waits for the
    // first and then finds the tables made (the embedded database takes its
    // write lock at the begin already).
    if (con.dialect() == ado::Dialect::Postgres
        && !con.execute(QStringLiteral("SELECT pg_advisory_xact_lock(4400101)"))) {
        why = con.lastErrorText();
        return false;
    }
    const QList<TableDef> tabele = templates::serviceInvoiceTables();
    const TableDef& glava = tabele[0];
    const TableDef& stavke = tabele[1];
    // Both answers are taken under the lock and before anything is created, so a table made below
    // is not mistaken for one the book already had.
    const bool imaGlavu = catalogHasRelation(con, kGlava, RelationKind::Table);
    const bool imaStavke = catalogHasRelation(con, kStavke, RelationKind::Table);
    QStringList dodateStavkama;
    if (!imaGlavu) {
        if (!napraviSaKopijom(con, glava, QStringLiteral("Racun0"), QStringLiteral("Objekat = '40'"), why))
            return false;
    } else {
        QStringList dodate;
        if (!dodajKolone(con, glava, dodate, why))
            return false;
    }
    if (!imaStavke) {
        // The subquery reads RacunU0 as it now stands, so a book that had heads but no lines gets
        // the lines of those heads.
        if (!napraviSaKopijom(con, stavke, QStringLiteral("Racun"),
                              QStringLiteral("Broj IN (SELECT Broj FROM RacunU0)"), why))
            return false;
        // A new lines table counts Artikal as just added, so the update below runs. It fills only
        // empty codes, and a Sifra not found in Artikli leaves the code null.
        dodateStavkama << QStringLiteral("Artikal");
    } else if (!dodajKolone(con, stavke, dodateStavkama, why)) {
        return false;
    }
    // A line's item code, where the lines have just got the column.
    if (dodateStavkama.contains(QStringLiteral("Artikal"))
        && !izvrsi(con, QStringLiteral("UPDATE RacunU SET Artikal = (SELECT a.Artikal FROM Artikli a WHERE a.Sifra = "
                                       "RacunU.Sifra) WHERE Artikal IS NULL AND Sifra IS NOT NULL"),
                   why))
        return false;
    bool ok = true;
    // Counted after the copy, so repeats brought over from the goods invoices are found too.
    const QStringList repeats = ponovljeniBrojevi(con, &ok);
    if (!ok) {
        why = con.lastErrorText();
        return false;
    }
    if (!napraviIndekse(con, glava, repeats, why) || !napraviIndekse(con, stavke, {}, why))
        return false;
    if (!tr.commit()) {
        why = con.lastErrorText();
        return false;
    }
    // Written only after the commit; on failure the caller's list is left as it was.
    if (ponovljeni)
        *ponovljeni = repeats;
    prijaviPonovljene(repeats);
    return true;
}

UpgradeStep tabeleUslugaStep()
{
    UpgradeStep s;
    s.name = QStringLiteral("TabeleUsluga");
    s.run = [](ado::Connection& con, QString& why) { return pripremiTabeleUsluga(con, why); };
    return s;
}

} // namespace vrk::db
