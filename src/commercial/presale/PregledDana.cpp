/*
 * Lays out and totals a day view already bound to a grid, and builds the empty in-memory table for
 * differences between two databases.
 */
#include "commercial/presale/PregledDana.h"

#include "db/Vrednosti.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

namespace vrk::commercial {

void rasporediPregledDana(DataGrid& grid, ado::Recordset& rs, bool iznosi)
{
    grid.setColumnFooters(true);
    Money iznos, bez;
    qint64 redova = 0;
    // Without a clone the count and the totals stay 0 and the layout is still applied.
    if (std::unique_ptr<ado::Recordset> k = rs.clone()) {
        redova = k->recordCount();
        if (iznosi)
            for (k->moveFirst(); !k->eof(); k->moveNext()) {
                iznos += MojModul::NzIznos(k->value(QStringLiteral("Iznos")));
                bez += MojModul::NzIznos(k->value(QStringLiteral("IznosBez")));
            }
    }
    if (iznosi) {
        // A width of 0 leaves the column as it is, here positions 1 and 2. The loop also stops at
        // the grid's last column, so a narrower view is allowed.
        const int sirine[9] = {3400, 0, 0, 820, 850, 700, 960, 960, 960};
        for (int i = 0; i < 9 && i < grid.columnCount(); ++i) {
            DataGridColumn* c = grid.column(i);
            if (sirine[i])
                c->setWidth(sirine[i]);
            if (i >= 6)
                c->setNumberFormat(QStringLiteral("0.00"));
        }
        // The sums are read by field name but shown by position, so the view must have Iznos at 6
        // and IznosBez at 7. More than 7 columns means that both positions exist.
        if (grid.columnCount() > 7) {
            grid.column(6)->setFooterText(VbFormat::money(iznos, QStringLiteral("0.00")));
            grid.column(7)->setFooterText(VbFormat::money(bez, QStringLiteral("0.00")));
        }
    }
    if (grid.columnCount() > 0)
        grid.column(0)->setFooterText(QStringLiteral("Broj porudzbi: %1").arg(redova));
}

std::unique_ptr<ado::Recordset> tabelaRazlika(const QString& kljuc)
{
    auto rezultat = std::make_unique<ado::Recordset>();
    // The fields have to be appended before open, which then creates the table in memory without a
    // connection. The key column takes the name passed in: with "OrderID" the second field is
    // OrderID.
    rezultat->appendField(QStringLiteral("Ok"), int(ado::DataType::VarWChar), 20);
    rezultat->appendField(kljuc, int(ado::DataType::VarWChar), 20);
    rezultat->appendField(QStringLiteral("Partner"), int(ado::DataType::VarWChar), 6);
    rezultat->appendField(QStringLiteral("NazivFirme"), int(ado::DataType::VarWChar), 60);
    rezultat->appendField(QStringLiteral("Iznos"), int(ado::DataType::Currency));
    rezultat->appendField(QStringLiteral("IznosPr"), int(ado::DataType::Currency));
    rezultat->appendField(QStringLiteral("Razlika"), int(ado::DataType::Currency));
    rezultat->appendField(QStringLiteral("Status"), int(ado::DataType::Integer));
    rezultat->open();
    return rezultat;
}

} // namespace vrk::commercial
