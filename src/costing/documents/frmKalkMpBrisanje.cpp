// Deleting and reversing a costing: the navigator's delete request runs the
// delete engine on the editor's connection; the editor then reads its list
// again and stands where the deleted costing stood, or on the storno.
#include "costing/documents/frmKalkMp.h"

#include "costing/engine/BrisanjeKalkulacije.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include <QtWidgets/QTabBar>
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"

namespace vrk::costing {

bool frmKalkMp::BrisiKalkulaciju()
{
    // The engine deletes the header with its lines itself; the navigator's
    // own delete would look for a row already gone.
    Navigator->cancelAction();
    if (!rs0 || rs0->bof() || rs0->eof() || !conn1)
        return false;
    const qint32 broj = rs0->value(QStringLiteral("Broj")).toInt();
    const qint64 mesto = rs0->absolutePosition();
    BrisanjeKalkulacije b(*conn1, Tabela0, lPromena);
    const BrisanjeKalkulacije::Ishod ishod = b.BrisiKalkulaciju(broj);
    if (ishod == BrisanjeKalkulacije::Ishod::Zadrzana)
        return false;
    // What the last posting run said of this costing no longer stands: it
    // is gone, or its storno (not posted) is the one shown next.
    if (m_statusBroj == broj)
        zaboraviStatus();
    if (!OtvoriKalkulacije())
        return ishod == BrisanjeKalkulacije::Ishod::Obrisana;
    tbsOpcije_Click(tbsOpcije->currentIndex());
    if (ishod == BrisanjeKalkulacije::Ishod::Stornirana) {
        rs0->find(QStringLiteral("Broj = %1").arg(b.noviBroj()), 0, ado::SearchDirection::Forward,
                  ado::FindStart::First);
        return false;
    }
    if (rs0->recordCount() > 0)
        rs0->setAbsolutePosition(qBound<qint64>(1, mesto, rs0->recordCount()));
    else
        praznaLista();
    return true;
}

bool frmKalkMp::odbijenaIzmenaProtivstavke()
{
    if (!rs0 || rs0->bof() || rs0->eof() || !conn1)
        return false;
    return BrisanjeKalkulacije::odbijenaIzmenaProtivstavke(*conn1,
                                                           rs0->value(QStringLiteral("Dokument")).toString().trimmed(),
                                                           MojModul::NzCeo(rs0->value(QStringLiteral("Protokol"))));
}

} // namespace vrk::costing
