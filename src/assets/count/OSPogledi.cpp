/*
 * Makes the two count views on demand, each public function handing its view's name and SELECT to
 * one helper. The helper asks the catalogue first, so repeated calls cost one lookup and create
 * nothing. The export functions call the place view's function before they read from it and stop
 * when it returns false.
 */
#include "assets/count/OSPogledi.h"

#include "db/ExistenceTests.h"
#include "db/Views.h"
#include "platform/ado/Connection.h"

namespace vrk::assets {

namespace {

bool pripremi(ado::Connection& con, const QString& ime, const QString& select)
{
    // A view already present is kept whatever its text, so a changed SELECT below does not reach a
    // book that has the view.
    if (db::catalogHasRelation(con, ime, db::RelationKind::View))
        return true;
    return ModSQLBuild::KreirajView(ime, select, &con);
}

} // namespace

bool PripremiOSViewLokacije(ado::Connection& con)
{
    // Objekat 01 with Lokacija 005 gives Barkod "01000  005"; a null in either part makes the
    // whole code null. The left join keeps a location whose place has no row in Objekat, with
    // Zgrada null.
    return pripremi(con, QStringLiteral("OSViewLokacije"),
                    QStringLiteral("SELECT l.Objekat || '000  ' || l.Lokacija AS Barkod, l.Naziv AS Soba, l.Objekat, "
                                   "o.Naziv AS Zgrada, l.Lokacija FROM OsLokacije l LEFT JOIN Objekat o "
                                   "ON o.Objekat = l.Objekat"));
}

bool PripremiOSViewPopis(ado::Connection& con)
{
    // Counted assets with what the book says of them, then the booked
    // assets in use that the count did not find.
    return pripremi(con, QStringLiteral("OSViewPopis"),
                    QStringLiteral("SELECT p.Objekat, p.Lokacija, o.InvBroj AS InvBrKnjige, p.InvBroj AS InvBrPopisa, "
                                   "o.Naziv, p.Nalaz, o.Objekat AS ObjekatKnjige, o.Lokacija AS LokacijaKnjige, p.Datum "
                                   "FROM OSPopis p LEFT JOIN Osn o ON o.InvBroj = p.InvBroj "
                                   "UNION ALL SELECT o.Objekat, o.Lokacija, o.InvBroj, NULL, o.Naziv, NULL, o.Objekat, "
                                   "o.Lokacija, NULL FROM Osn o WHERE o.DatumProdaje IS NULL AND NOT EXISTS "
                                   "(SELECT 1 FROM OSPopis p WHERE p.InvBroj = o.InvBroj)"));
}

} // namespace vrk::assets
