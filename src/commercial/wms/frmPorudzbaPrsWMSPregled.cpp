// The WMS form's third tab: the orders that reached the presale database
// today, one row per order as the day view gives them, with their count and
// the amounts with and without VAT in the footers.
#include "commercial/wms/frmPorudzbaPrsWMS.h"

#include "commercial/presale/PrijemPorudzbi.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/Twips.h"

#include <QtCore/QDate>
#include <QtWidgets/QLineEdit>

namespace vrk::commercial::wms {

void frmPorudzbaPrsWMS::PregledPorudzbiZaDan()
{
    if (!konekcija || !konekcija->ensureOpen())
        return;
    auto prijavi = [this] {
        MojModul::PrijaviGresku(QStringLiteral("PregldePor"), brojGreske(*konekcija), konekcija->lastErrorText(), true,
                                false);
    };
    grid2->setGeometry(grid2->x(), grid2->y(), picOkvir[2]->width() - twipsToPixelsX(60),
                       picOkvir[2]->height() - twipsToPixelsY(60) - grid2->y());
    // Lines entered at the desk may lack the ordered quantity the view sums.
    if (!konekcija->execute(QStringLiteral("Update Porudzbe set Poruceno = 0 where Poruceno is null")))
        return prijavi();
    // The salesman's code as typed, trailing blanks included; blanks alone
    // are no filter.
    const QString prs = txtPrs->text();
    QString sql = QStringLiteral("Select * from KupciZaDanPoruceno Where Datum = ?");
    QVariantList v{QDate::currentDate()};
    if (!prs.trimmed().isEmpty()) {
        sql = QStringLiteral("Select * from KupciZaDanPoruceno Where Putnik = ? and Datum = ?");
        v.prepend(prs);
    }
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(sql, *konekcija, ado::CursorType::Static, ado::LockType::ReadOnly, v))
        return prijavi();
    grid2->setModel(nullptr);
    m_modelPregleda.reset();
    rsPregled = std::move(rs);
    m_modelPregleda = std::make_unique<ado::RecordsetModel>(rsPregled.get());
    grid2->setModel(m_modelPregleda.get());
    grid2->setColumnFooters(true);
    const int sirine[9] = {3400, 0, 0, 820, 850, 700, 960, 960, 960};
    for (int i = 0; i < 9 && i < grid2->columnCount(); ++i) {
        if (sirine[i])
            grid2->column(i)->setWidth(sirine[i]);
        if (i >= 6)
            grid2->column(i)->setNumberFormat(QStringLiteral("0.00"));
    }
    Money iznos, bez;
    qint64 redova = 0;
    if (std::unique_ptr<ado::Recordset> k = rsPregled->clone()) {
        redova = k->recordCount();
        for (k->moveFirst(); !k->eof(); k->moveNext()) {
            const QVariant a = k->value(QStringLiteral("Iznos"));
            const QVariant b = k->value(QStringLiteral("IznosBez"));
            // An empty amount stops the sums; the footers keep what they had.
            if (a.isNull() || b.isNull()) {
                MojModul::PrijaviGresku(QStringLiteral("PregldePor"), 94, QStringLiteral("Invalid use of Null"), true,
                                        false);
                return;
            }
            iznos += MojModul::NzIznos(a);
            bez += MojModul::NzIznos(b);
        }
    }
    if (grid2->columnCount() > 0)
        grid2->column(0)->setFooterText(QStringLiteral("Broj porudzbi: %1").arg(redova));
    if (grid2->columnCount() > 7) {
        grid2->column(6)->setFooterText(VbFormat::money(iznos, QStringLiteral("0.00")));
        grid2->column(7)->setFooterText(VbFormat::money(bez, QStringLiteral("0.00")));
    }
}

} // namespace vrk::commercial::wms
