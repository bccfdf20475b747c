/*
 * Writes a grid's columns to a JSON file and rebuilds them from it. The file holds one object
 * whose keys are the layout names, each with an array of column objects in column order. Saving
 * reads the whole object, replaces one entry and writes everything back, so both directions must
 * use the same key strings.
 */
#include "platform/grid/GridIzgled.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>

namespace vrk {

namespace {

QJsonObject procitaj(const QString& fajl)
{
    // A file that cannot be opened, or does not parse to a JSON object, gives an empty object, in
    // which no name is found.
    QFile f(fajl);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace

bool SacuvajIzgledGrida(const DataGrid& grid, const QString& fajl, const QString& ime)
{
    QJsonArray kolone;
    for (int i = 0; i < grid.columnCount(); ++i) {
        const DataGridColumn* c = grid.column(i);
        kolone.append(QJsonObject{{QStringLiteral("caption"), c->caption()},
                                  {QStringLiteral("field"), c->dataField()},
                                  {QStringLiteral("width"), c->width()},
                                  {QStringLiteral("format"), c->numberFormat()},
                                  {QStringLiteral("alignment"), c->alignment()},
                                  {QStringLiteral("visible"), c->isVisible()}});
    }
    QJsonObject sve = procitaj(fajl);
    sve.insert(ime, kolone);
    // The old file is replaced only at commit, which also reports an earlier failed write.
    QSaveFile f(fajl);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(sve).toJson());
    return f.commit();
}

bool VratiIzgledGrida(DataGrid& grid, const QString& fajl, const QString& ime)
{
    const QJsonValue v = procitaj(fajl).value(ime);
    if (!v.isArray())
        return false;
    // Cleared only once the entry proved to be an array; an empty array leaves no columns.
    grid.clearColumns();
    for (const QJsonValue& k : v.toArray()) {
        const QJsonObject o = k.toObject();
        DataGridColumn* c = grid.addColumn(o.value(QStringLiteral("caption")).toString(),
                                           o.value(QStringLiteral("field")).toString());
        c->setWidth(o.value(QStringLiteral("width")).toInt(1440));
        c->setNumberFormat(o.value(QStringLiteral("format")).toString());
        c->setAlignment(o.value(QStringLiteral("alignment")).toInt(DataGridColumn::General));
        c->setVisible(o.value(QStringLiteral("visible")).toBool(true));
    }
    return true;
}

} // namespace vrk
