/*
 * Brings the table VrstePromena to the current layout and inserts standard document types that are
 * missing. A layout is recognised from its column names, and uskladiRasporedPromena runs the
 * matching upgrade step through izvrsiNadogradnju and reads the table again until the layout is
 * current or a step fails to take. The insertions take their rows from the standard list in the
 * template and let a row that already exists pass as success. A goods load first needs the layout
 * brought up to date and only then searches for and inserts rows.
 */
#include "master/doctypes/VrstePromenaNadogradnje.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/template/WorkingTemplate.h"
#include "master/Nadogradnja.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::master {

namespace {

const QString kTabela = QStringLiteral("VrstePromena");

// Yes/no columns added to rows that exist stay Null until the upgrade
// fills them: journal types keep Null where the goods types get values.
db::ColumnDef daNeBezPodrazumevane(const QString& ime)
{
    // Without this a column default would fill the existing rows at once, and the Null that tells
    // an unfilled journal type would be lost.
    db::ColumnDef c = db::ColumnDef::yesNo(ime);
    c.defaultValue = QVariant();
    return c;
}

// Columns that exist are passed over, so the same list serves tables that already have some of
// them. The column names are read once, before the first change, so the list must not name a
// column twice.
bool dodajKolone(ado::Connection& con, const QList<db::ColumnDef>& kolone)
{
    const QStringList ima = db::catalogColumns(con, kTabela);
    for (const db::ColumnDef& c : kolone)
        if (!MojModul::PostojiPolje(ima, c.name) && !con.execute(db::addColumnSql(kTabela, c, con.dialect())))
            return false;
    return true;
}

// Goes as text into two IN lists of VrstePromenaInterne; both must hold the same codes, which is
// why they share this one source.
QString interneSifre()
{
    return QStringLiteral("100, 103, 104, 106, 107, 108, 110, 120, 123, 124, 127, 128, 130, 140, 207, 227, 247");
}

using db::templates::StandardnaPromena;
using Ugradnja = StandardnaPromena::Ugradnja;

// One row where missing, in its own step: a row that is there, also one
// that another workstation wrote a moment ago, counts as inserted.  The
// rows are the standard ones a new firm-year starts with.
bool upisi(ado::Connection& con, const StandardnaPromena& r)
{
    QString why;
    const bool ok = izvrsiNadogradnju(
        con, [&r](ado::Connection& c, QString&) { return db::upisiVrstuPromene(c, r); }, why);
    return ok || con.lastErrorKind() == ado::ErrorKind::DuplicateKey;
}

} // namespace

// The order of the tests matters: an oldest table may lack Zalihe and Tip29 as well, and would
// pass for the intermediate one if those were looked at first. The book flags would then never be
// dropped.
RasporedPromena rasporedPromena(const QStringList& kolone)
{
    if (MojModul::PostojiPolje(kolone, QStringLiteral("KnjigaRashoda")))
        return RasporedPromena::Najstariji;
    if (!MojModul::PostojiPolje(kolone, QStringLiteral("Zalihe")) || !MojModul::PostojiPolje(kolone, QStringLiteral("Tip29")))
        return RasporedPromena::Srednji;
    return RasporedPromena::Tekuci;
}

bool VrstePromenaNajstarija(ado::Connection& con, QString& why)
{
    // One column at a time: each database drops columns singly.
    const QStringList ima = db::catalogColumns(con, kTabela);
    // Names are compared without regard to case, but the statement uses the spelling the catalog
    // returned. A flag that is not there is simply passed over.
    for (const char* stara : {"KnjigaPK", "KnjigaPrihoda", "KnjigaRashoda"})
        for (const QString& kolona : ima)
            if (kolona.compare(QLatin1String(stara), Qt::CaseInsensitive) == 0
                && !con.execute(QStringLiteral("ALTER TABLE VrstePromena DROP COLUMN %1").arg(kolona)))
                return false;
    // The new columns must exist before the updates below name them.
    if (!dodajKolone(con, {daNeBezPodrazumevane(QStringLiteral("KFinansijsko")),
                           daNeBezPodrazumevane(QStringLiteral("KnjigaPDV")),
                           daNeBezPodrazumevane(QStringLiteral("Interni")),
                           db::ColumnDef::integer(QStringLiteral("OsnovnaPromena")),
                           db::ColumnDef::text(QStringLiteral("OpisDokumenta"), 50),
                           db::ColumnDef::integer(QStringLiteral("Zalihe")),
                           db::ColumnDef::text(QStringLiteral("Izvestaj"), 50),
                           db::ColumnDef::text(QStringLiteral("XmlFajl"), 20),
                           daNeBezPodrazumevane(QStringLiteral("Tip29"))}))
        return false;
    // The rows fall into three groups: journal types, goods types with a journal type, and goods
    // types whose journal type is 0. The last step then sets Interni and KnjigaPDV of goods types
    // anew by code, so it must run after the others: code 100 with a journal type gets Interni 0
    // here and 1 there.
    return con.execute(QStringLiteral("UPDATE VrstePromena SET OpisDokumenta = OpisPromene, KnjigaTK = 0, "
                                      "KFinansijsko = 0, KnjigaPDV = 0, OsnovnaPromena = NULL, Zalihe = 0, Tip29 = 0, "
                                      "Interni = 1, XmlFajl = '' WHERE Promena < 100"))
           && con.execute(QStringLiteral("UPDATE VrstePromena SET OpisDokumenta = OpisPromene, KnjigaTK = 1, "
                                         "KFinansijsko = 1, KnjigaPDV = 1, OsnovnaPromena = NULL, Zalihe = 1, "
                                         "Tip29 = 0, Interni = 0, XmlFajl = 'robno.xml' "
                                         "WHERE Promena > 99 AND VrstaNaloga > 0"))
           && con.execute(QStringLiteral("UPDATE VrstePromena SET OpisDokumenta = OpisPromene, KnjigaTK = 0, "
                                         "KFinansijsko = 0, KnjigaPDV = 0, OsnovnaPromena = NULL, Zalihe = 1, "
                                         "Tip29 = 0, Interni = 1, XmlFajl = 'robno.xml' "
                                         "WHERE Promena > 99 AND VrstaNaloga = 0"))
           && VrstePromenaInterne(con, why);
}

// Only goods types are filled. In journal types a newly added Tip29 stays Null, which Promene
// reads as no.
bool VrstePromenaSrednja(ado::Connection& con, QString&)
{
    return dodajKolone(con, {db::ColumnDef::integer(QStringLiteral("Zalihe")),
                             db::ColumnDef::text(QStringLiteral("Izvestaj"), 50),
                             db::ColumnDef::text(QStringLiteral("XmlFajl"), 20),
                             daNeBezPodrazumevane(QStringLiteral("Tip29"))})
           && con.execute(QStringLiteral("UPDATE VrstePromena SET Zalihe = 1, Tip29 = 0, XmlFajl = 'robno.xml' "
                                         "WHERE Promena >= 100"));
}

// The two flags are set as opposites for every goods type, over whatever was there: 103 is in the
// list and gets Interni 1 and KnjigaPDV 0, while 105 gets 0 and 1.
bool VrstePromenaInterne(ado::Connection& con, QString&)
{
    return con.execute(QStringLiteral("UPDATE VrstePromena SET Interni = CASE WHEN Promena IN (%1) THEN 1 ELSE 0 END, "
                                      "KnjigaPDV = CASE WHEN Promena IN (%1) THEN 0 ELSE 1 END WHERE Promena >= 100")
                           .arg(interneSifre()));
}

// Returns true with the recordset open, but not placed on any particular row. An oldest table
// usually needs one step, since that step also adds Zalihe and Tip29 and the next reading finds
// the current layout.
bool uskladiRasporedPromena(ado::Connection& con, ado::Recordset& rs)
{
    bool najstarija = false, srednja = false;
    for (;;) {
        QStringList kolone;
        for (int i = 0; i < rs.fieldCount(); ++i)
            kolone << rs.field(i).name();
        const RasporedPromena raspored = rasporedPromena(kolone);
        if (raspored == RasporedPromena::Tekuci)
            return true;
        const bool prva = raspored == RasporedPromena::Najstariji;
        // Each step has its own flag, so the oldest step may still be followed by the intermediate
        // one, but neither runs twice.
        bool& pokusana = prva ? najstarija : srednja;
        // The recordset must not hold the table open while its columns are being changed.
        rs.close();
        if (pokusana)
            return false;  // the change did not take: no second round
        pokusana = true;
        QString why;
        if (!izvrsiNadogradnju(con, prva ? Nadogradnja(VrstePromenaNajstarija) : Nadogradnja(VrstePromenaSrednja), why)) {
            prijaviNadogradnju(con, QStringLiteral("Promene.VrstePromena"), why);
            return false;
        }
        // Opens the same query again; SELECT * then brings the new columns, and the loop judges
        // the layout from what was really read.
        if (!rs.open())
            return false;
    }
}

// Looks in the catalog first, so the column is added once and later calls change nothing.
bool VrstePromenaZiroRacun(ado::Connection& con)
{
    if (MojModul::PostojiPolje(db::catalogColumns(con, kTabela), QStringLiteral("ZiroRacun")))
        return true;
    QString why;
    const bool ok = izvrsiNadogradnju(
        con,
        [](ado::Connection& c, QString&) {
            return c.execute(db::addColumnSql(kTabela, db::ColumnDef::text(QStringLiteral("ZiroRacun"), 30), c.dialect()));
        },
        why);
    // A failed addition is not reported: the caller learns it from the result, and the cleared
    // error cannot be taken for one of the next statement.
    con.clearErrors();
    return ok;
}

// The results of the single insertions are ignored, so one failure does not keep the other rows
// out. The errors are cleared at the end because the goods load goes on with the same connection
// and judges its own failures by the last error.
void VrstePromenaMaterijal(ado::Connection& con)
{
    // The finished-goods handover goes with the material types.
    for (const StandardnaPromena& r : db::templates::standardneVrstePromena())
        if (r.ugradnja == Ugradnja::Materijal || r.promena == 122)
            upisi(con, r);
    con.clearErrors();
}

// A code outside the standard list gives a null pointer and so false; material types are in the
// list but are of another kind and give false too.
bool jeUgradjenaPromena(int promena)
{
    const StandardnaPromena* r = db::templates::standardnaPromena(promena);
    return r && r->ugradnja == Ugradnja::Ugradjena;
}

// For 212 the loop inserts 211, 212, 213 and 214, for any other code just its own row. It stops at
// the first real failure and leaves the error on the connection, where the caller reads whether
// the connection was lost.
bool VrstePromenaUgradjene(ado::Connection& con, int promena)
{
    const bool kasa = promena >= 211 && promena <= 214;
    for (const StandardnaPromena& r : db::templates::standardneVrstePromena())
        if (r.ugradnja == Ugradnja::Ugradjena && (r.promena == promena || (kasa && r.promena >= 211 && r.promena <= 214)))
            if (!upisi(con, r))
                return false;
    return true;
}

} // namespace vrk::master
