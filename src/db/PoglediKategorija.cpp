/*
 * Creates two views over Kategorije, one keeping the rows with Nivo 4 and one those with Nivo 2.
 * The table's columns are checked first; then each view gets its own transaction and savepoint, so
 * a failure of one does not stop the other from being tried.
 */
#include "db/PoglediKategorija.h"

#include "db/ExistenceTests.h"
#include "db/Savepoint.h"
#include "db/Views.h"
#include "platform/ado/Connection.h"

namespace vrk::db {

QString pogledGrupa()
{
    return QStringLiteral("Kateg2");
}

QString pogledKategorija()
{
    return QStringLiteral("Kateg4");
}

bool napraviPogledeKategorija(ado::Connection& c, bool zameni)
{
    // A flat table of an older book has no levels: its views come once the
    // category editor has turned it into the levelled one.
    bool nivo = false;
    for (const QString& k : catalogColumns(c, QStringLiteral("Kategorije")))
        nivo = nivo || k.compare(QLatin1String("Nivo"), Qt::CaseInsensitive) == 0;
    // Without a Nivo column the result only tells whether the table exists.
    if (!nivo)
        return catalogHasRelation(c, QStringLiteral("Kategorije"), RelationKind::Table);
    const struct
    {
        QString ime;
        int nivo;
    } pogledi[] = {{pogledKategorija(), 4}, {pogledGrupa(), 2}};
    bool ok = true;
    for (const auto& p : pogledi) {
        if (!zameni && catalogHasRelation(c, p.ime, RelationKind::View))
            continue;
        ado::Transaction t(c);
        bool napravljen = false;
        {
            Savepoint sp(c);
            napravljen = sp.isActive()
                         && ModSQLBuild::KreirajView(p.ime,
                                                     QStringLiteral("Select * from Kategorije where Nivo = %1").arg(p.nivo),
                                                     &c)
                         && sp.release();
        }
        // The inner block has ended the savepoint before this commit. commit() stands first so
        // that && cannot skip it after a failure.
        ok = t.commit() && napravljen && ok;
    }
    return ok;
}

} // namespace vrk::db
