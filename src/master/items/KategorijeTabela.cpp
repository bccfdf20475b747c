/*
 * Brings the category table to its levelled form and supplies the queries and per-level column
 * settings that go with it. PripremiTabelu steers by the column names in the catalog: no columns
 * means the table is made, no Nivo sends it through DodajKlaseGrupe, and after that a missing
 * Tarifa is added. The upgrade parks the old rows in the work table Kateg1, makes Kategorije anew
 * and copies them back, all in one transaction. Both creation and kolone() rest on the same
 * declaration, taken from the working template.
 */
#include "master/items/KategorijeTabela.h"

#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::master::Kategorije {

namespace {

const QString kTabela = QStringLiteral("Kategorije");
const QString kRadna = QStringLiteral("Kateg1");

// The template is searched without regard to case. If it does not hold the table, the result is a
// definition built from the name alone, so callers get no error from here.
db::TableDef deklaracija()
{
    for (const db::TableDef& t : db::workingTemplateTables())
        if (t.name().compare(kTabela, Qt::CaseInsensitive) == 0)
            return t;
    return db::TableDef(kTabela);
}

// Case is ignored, so a catalog that spells the column NIVO or nivo still counts as having it.
bool imaKolonu(const QStringList& kolone, const QString& ime)
{
    return kolone.contains(ime, Qt::CaseInsensitive);
}

// The part of an old row that a column of the flat table gives, or NULL
// where that table never had it.
QString izraz(const QStringList& stare, const QString& ime)
{
    return imaKolonu(stare, ime) ? ime : QStringLiteral("NULL");
}

// Carries a failure out of the upgrade steps, so that it can be reported after the rollback.
struct Greska
{
    int broj = 0;
    QString tekst;
};

// Joins the step's name with the connection's last error, as in "COMMIT: " and the error text;
// with no error text the name stands alone. It must be called right after the failing step, before
// another statement can replace that text.
Greska greskaVeze(ado::Connection& con, const QString& sta)
{
    QString t = con.lastErrorText();
    return {-2147217900, t.isEmpty() ? sta : sta + QStringLiteral(": ") + t};
}

} // namespace

QString upitSvih()
{
    return QStringLiteral("select * from Kategorije order by kategorija");
}
QString upitKlasa()
{
    // The alias is the name of the grid column that PodesiKolone pairs with list 1. The group and
    // subgroup queries follow the same pattern for lists 2 and 3.
    return QStringLiteral("Select Kategorija as Klasa, Ime from Kategorije where Nivo = 1");
}
QString upitGrupa()
{
    return QStringLiteral("Select Kategorija as Grupa, Ime from Kategorije where Nivo = 2");
}
QString upitPodgrupa()
{
    return QStringLiteral("Select Kategorija as PodGrupa, Ime from Kategorije where Nivo = 3");
}

QStringList kolone()
{
    QStringList k;
    for (const db::ColumnDef& c : deklaracija().columns())
        k << c.name;
    return k;
}

bool DodajKlaseGrupe(ado::Connection& con)
{
    // Read before anything is dropped: the copy back from Kateg1 needs to know which columns the
    // old table had, and by then Kategorije already has its new shape.
    const QStringList stare = db::catalogColumns(con, kTabela);
    Greska g;
    {
        ado::Transaction tr(con);
        // The steps sit in a lambda so that each failure can fill g and leave at once, while the
        // rollback and the report stand in one place below.
        auto pokusaj = [&]() -> bool {
            if (!tr.isActive()) {
                g = greskaVeze(con, QStringLiteral("Transakcija nije otvorena"));
                return false;
            }
            // A prefix is cut to four characters by nobody: such categories
            // are named so that the user shortens them first.
            if (imaKolonu(stare, QStringLiteral("Prefiks"))) {
                QSqlQuery q;
                // A category with a NULL prefix passes, because LENGTH of NULL is NULL and the
                // comparison does not hold.
                if (!con.select(q, QStringLiteral("SELECT Kategorija, Prefiks FROM Kategorije "
                                                  "WHERE LENGTH(Prefiks) > 4 ORDER BY Kategorija"))) {
                    g = greskaVeze(con, QStringLiteral("Citanje prefiksa"));
                    return false;
                }
                // All offending categories are gathered before stopping, each as code and prefix,
                // for example "12 (ABCDE)", so the user sees the whole list in one report.
                QStringList duge;
                while (q.next())
                    duge << QStringLiteral("%1 (%2)").arg(q.value(0).toString(), q.value(1).toString());
                if (!duge.isEmpty()) {
                    g = {-2147217887, QStringLiteral("Prefiks kategorije moze imati najvise 4 znaka. "
                                                     "Skratite prefikse kategorija: %1")
                                          .arg(duge.join(QStringLiteral(", ")))};
                    return false;
                }
            }
            // A Kateg1 already in the database would make the CREATE TABLE below fail.
            if (db::catalogHasRelation(con, kRadna, db::RelationKind::Table)
                && !con.execute(QStringLiteral("DROP TABLE Kateg1"))) {
                g = greskaVeze(con, QStringLiteral("DROP TABLE Kateg1"));
                return false;
            }
            // The order matters: the rows must be in Kateg1 before the old table goes, and the old
            // table must be gone before createTableIfMissing, which would otherwise find the name
            // taken and leave the flat table in place.
            const QStringList naredbe = {
                QStringLiteral("CREATE TABLE Kateg1 AS SELECT * FROM Kategorije"),
                QStringLiteral("DROP TABLE Kategorije"),
            };
            for (const QString& sql : naredbe)
                if (!con.execute(sql)) {
                    g = greskaVeze(con, sql);
                    return false;
                }
            if (!db::createTableIfMissing(con, deklaracija())) {
                g = greskaVeze(con, QStringLiteral("CREATE TABLE Kategorije"));
                return false;
            }
            // Old rows return as level 4 under class 1, with NULL for columns the flat table
            // lacked and 0 for a missing or NULL Autoinc. A table with only Kategorija and Ime
            // gives "SELECT 4, Kategorija, Ime, 1, NULL, NULL, NULL, 0 FROM Kateg1".
            QStringList prenos = {
                QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Klasa, Prefiks, Brojac, Duzina, "
                               "Autoinc) SELECT 4, Kategorija, %1, 1, %2, %3, %4, %5 FROM Kateg1")
                    .arg(izraz(stare, QStringLiteral("Ime")), izraz(stare, QStringLiteral("Prefiks")),
                         izraz(stare, QStringLiteral("Brojac")), izraz(stare, QStringLiteral("Duzina")),
                         imaKolonu(stare, QStringLiteral("Autoinc")) ? QStringLiteral("COALESCE(Autoinc, 0)")
                                                                     : QStringLiteral("0")),
                QStringLiteral("INSERT INTO Kategorije (Kategorija, Ime, Nivo, Klasa) VALUES (1, 'Roba', 1, 1)"),
            };
            // No flat group table: no groups to carry over.
            if (db::catalogHasRelation(con, QStringLiteral("Grupe"), db::RelationKind::Table))
                prenos << QStringLiteral("INSERT INTO Kategorije (Kategorija, Ime, Nivo, Klasa) "
                                         "SELECT CAST(Sifra AS INTEGER), Naziv, 2, 1 FROM Grupe");
            // Comes last, since until the first insert has run the old rows stand only in Kateg1.
            prenos << QStringLiteral("DROP TABLE Kateg1");
            for (const QString& sql : prenos)
                if (!con.execute(sql)) {
                    g = greskaVeze(con, sql);
                    return false;
                }
            if (!tr.commit()) {
                g = greskaVeze(con, QStringLiteral("COMMIT"));
                return false;
            }
            return true;
        };
        if (pokusaj())
            return true;
        // Told once the transaction is over.
        tr.rollback();
        MojModul::PrijaviGresku(QStringLiteral("DodajKlaseGrupe"), g.broj, g.tekst, true, true, &con);
    }
    return false;
}

bool DodajPoljeTarifa(ado::Connection& con)
{
    return db::addColumnIfMissing(con, kTabela, db::ColumnDef::text(QStringLiteral("Tarifa"), 4));
}

bool PripremiTabelu(ado::Connection& con)
{
    // Returns false so that a failing step can report and leave in a single return statement.
    auto prijavi = [&con](const QString& tekst) {
        MojModul::PrijaviGresku(QStringLiteral("Kategorije.OtvoriDB"), -2147217865, tekst, true, true, &con);
        return false;
    };
    if (!con.ensureOpen())
        return prijavi(QStringLiteral("Veza sa bazom nije otvorena."));
    QStringList k = db::catalogColumns(con, kTabela);
    // An empty column list is taken to mean that the table does not exist.
    if (k.isEmpty()) {
        if (!db::createTableIfMissing(con, deklaracija()))
            return prijavi(con.lastErrorText());
        return true;
    }
    // On failure DodajKlaseGrupe has already reported the cause under its own name; the report
    // here adds that the table is not ready for the editor.
    if (!imaKolonu(k, QStringLiteral("Nivo"))) {
        if (!DodajKlaseGrupe(con))
            return prijavi(QStringLiteral("Tabela kategorija nije prevedena na nivoe."));
        // The upgrade has replaced the table, so the earlier list is stale and the Tarifa test
        // below needs the new one.
        k = db::catalogColumns(con, kTabela);
    }
    if (!imaKolonu(k, QStringLiteral("Tarifa")) && !DodajPoljeTarifa(con))
        return prijavi(con.lastErrorText());
    return true;
}

KoloneNivoa PodesiKolone(int nivo)
{
    KoloneNivoa k;
    const QString klasa = QStringLiteral("Klasa"), grupa = QStringLiteral("Grupa"),
                  podgrupa = QStringLiteral("PodGrupa");
    // Each level from groups to categories shows the levels above it as drop-downs: a subgroup (3)
    // gets Klasa from list 1 and Grupa from list 2. Classes have nothing above them, and brands,
    // seasons and collections change only the caption. An unknown level gives the same empty
    // result as classes.
    switch (nivo) {
    case NivoKlase:
        break;
    case NivoGrupe:
        k.vidljive = {klasa};
        k.padajuce = {{klasa, 1}};
        break;
    case NivoPodgrupe:
        k.vidljive = {klasa, grupa};
        k.padajuce = {{klasa, 1}, {grupa, 2}};
        break;
    case NivoKategorije:
        k.vidljive = {klasa, grupa, podgrupa, QStringLiteral("Prefiks"), QStringLiteral("Brojac"),
                      QStringLiteral("Duzina"), QStringLiteral("Autoinc"), QStringLiteral("Tarifa")};
        k.padajuce = {{klasa, 1}, {grupa, 2}, {podgrupa, 3}};
        break;
    case NivoBrendovi:
        k.natpisSifre = QStringLiteral("Brend");
        break;
    case NivoSezone:
        k.natpisSifre = QStringLiteral("Sezona");
        break;
    case NivoKolekcije:
        k.natpisSifre = QStringLiteral("Kolekcija");
        break;
    default:
        break;
    }
    return k;
}

QHash<QString, int> sirineKolona()
{
    // At 15 twips to the pixel (96 dpi), 450 comes to 30 pixels and 3400 to about 227.
    return {{QStringLiteral("Nivo"), 450},
            {QStringLiteral("Ime"), 3400},
            {QStringLiteral("Klasa"), 550},
            {QStringLiteral("Grupa"), 850},
            {QStringLiteral("PodGrupa"), 960}};
}

} // namespace vrk::master::Kategorije
