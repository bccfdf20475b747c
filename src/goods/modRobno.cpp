/*
 * Checks whether a posting key already has a line in Promet, read over the shared connection, and
 * collects the Broj of the rows selected in a grid, read through a clone of the list.
 */
#include "goods/modRobno.h"

#include "core/session/SerijskaObrada.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"

#include <QtSql/QSqlQuery>

namespace modRobno {

bool PostojiUFinansijskom(int protokol, bool* greska)
{
    if (greska)
        *greska = false;
    if (protokol == 0)
        return false;
    vrk::ado::Connection* c = vrk::db::runState().conBaza;
    QSqlQuery q;
    if (!c || !c->select(q, QStringLiteral("SELECT Protokol FROM Promet WHERE Protokol = ? LIMIT 1"), {protokol})) {
        if (greska)
            *greska = true;
        return true;
    }
    return q.next();
}

QVariantList DajOznaceneBrojeve(vrk::ado::Recordset& lista, vrk::DataGrid& grid)
{
    QVariantList brojevi;
    // setBookmark moves the current row, so it works on the clone; a bookmark it cannot reach is
    // skipped.
    const std::unique_ptr<vrk::ado::Recordset> kopija = lista.clone();
    for (const QVariant& b : grid.selBookmarks())
        if (kopija && kopija->setBookmark(b.toLongLong()))
            brojevi << kopija->value(QStringLiteral("Broj"));
    // Set even when brojevi is empty.
    vrk::app::SerijskaObrada() = true;
    return brojevi;
}

} // namespace modRobno
