#include "ui/grid/GridHtml.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QSaveFile>

namespace vrk::grid {

QString htmlTabele(const DataGrid* grid)
{
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n");
    const QString naslov = grid->caption().isEmpty() ? QStringLiteral("Tabela") : grid->caption();
    h += QStringLiteral("<title>") + naslov.toHtmlEscaped() + QStringLiteral("</title>\n</head>\n<body>\n");
    h += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n");
    if (!grid->caption().isEmpty())
        h += QStringLiteral("<caption>") + grid->caption().toHtmlEscaped() + QStringLiteral("</caption>\n");
    QList<int> kolone;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->column(c)->isVisible())
            kolone << c;
    h += QStringLiteral("<tr>");
    for (int c : kolone)
        h += QStringLiteral("<th>") + grid->column(c)->caption().toHtmlEscaped() + QStringLiteral("</th>");
    h += QStringLiteral("</tr>\n");
    const QAbstractItemModel* m = grid->viewModel();
    for (int r = 0; r < grid->rowCount(); ++r) {
        h += QStringLiteral("<tr>");
        for (int c : kolone) {
            const QString t = m->data(m->index(r, c), Qt::DisplayRole).toString();
            const bool desno = grid->column(c)->alignment() == DataGridColumn::Right;
            h += (desno ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>"))
                 + (t.isEmpty() ? QStringLiteral("&nbsp;") : t.toHtmlEscaped()) + QStringLiteral("</td>");
        }
        h += QStringLiteral("</tr>\n");
    }
    h += QStringLiteral("</table>\n</body>\n</html>\n");
    return h;
}

bool zapisiHtmlTabele(const DataGrid* grid, const QString& putanja)
{
    QSaveFile f(putanja);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(htmlTabele(grid).toUtf8());
    return f.commit();
}

} // namespace vrk::grid
