// The lines of an order being entered (or an automatic order) at their
// write.  Another workstation may post the order into the general ledger
// while its lines are open here: posting moves the header and the lines
// out of the orders that wait, so a line written afterwards would be left
// behind in them, in no order and not in the ledger.  Every write of a
// line reads the order's header again with its row held in the write's
// transaction; an order that is no longer there refuses the line with the
// reason, and the window shows what the order now holds.
#include "ledger/forms/frmFin.h"

#include "core/launch/RunControls.h"
#include "db/StavkeKnjizenog.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

namespace vrk::ledger {

QString frmFin::porukaNalogNestao(const QString& nalog)
{
    return QStringLiteral("Nalog %1 više nije među nalozima za knjiženje: u međuvremenu je proknjižen u glavnu "
                          "knjigu ili obrisan. Stavka nije upisana.")
        .arg(nalog);
}

void frmFin::cuvajStavkeNaloga()
{
    // The general ledger's own lines have no order that waits above them.
    if (!rs1 || !KonekcijaFin || (TabelaStavki != QLatin1String("NALOG") && TabelaStavki != QLatin1String("TPROMET")))
        return;
    if (!m_stavkeNaloga) {
        auto glava = [this] {
            db::ZaglavljeKnjizenja g;
            g.tabela = kanonskaTabela() + QStringLiteral("Br");
            g.kljuc = QStringLiteral("Nalog");
            g.vrsta = QStringLiteral("Nalog");
            // Closing an order is no posting: only that the order is still there counts.
            g.kolonaKnjizeno.clear();
            g.kolonaProtokol.clear();
            const QString nalog = tekuciNalog();
            if (!nalog.isEmpty()) {
                g.vrednost = nalog;
                g.oznaka = nalog;
            }
            return g;
        };
        m_stavkeNaloga = std::make_unique<db::StavkeKnjizenog>(glava, [](const db::StanjeGlave&) { return false; });
        m_stavkeNaloga->setTekstNestalog([](const db::ZaglavljeKnjizenja& g) { return porukaNalogNestao(g.oznaka); });
    }
    m_stavkeNaloga->postavi(*rs1, *KonekcijaFin);
}

bool frmFin::stavkeNalogaOdbijene()
{
    if (!m_stavkeNaloga || m_stavkeNaloga->uzmiIshod() != db::StavkeKnjizenog::Ishod::Odbijeno)
        return false;
    const QString razlog = m_stavkeNaloga->razlog();
    QTimer::singleShot(0, this, [this, razlog, f = QPointer<frmFin>(this)] {
        if (!f)
            return;
        grdStavke->cancelEdit();
        if (rs1 && rs1->isOpen() && rs1->editMode() != ado::EditMode::None)
            rs1->cancelUpdate();
        MojModul::PrikaziPoruku(razlog, MsgExclamation, QStringLiteral("Nalog za knjiženje"));
        if (!f)
            return;
        // What the order now holds in the orders that wait: nothing more
        // is typed into it.
        grdStavke->setAllowAddNew(false);
        grdStavke->setAllowUpdate(false);
        grdStavke->setAllowDelete(false);
        if (rs1 && rs1->isOpen())
            rs1->requery();
        app::statusText(razlog);
    });
    return true;
}

} // namespace vrk::ledger
