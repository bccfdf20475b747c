// The receiving editor's header list: opening the window and its list,
// telling why a list did not open, and the navigator's actions around the
// header.
#include "commercial/receiving/UrednikPrijema.h"

#include "commercial/editor/OkvirUrednika.h"
#include "commercial/editor/OtvaranjeListe.h"
#include "commercial/presale/PrijemPorudzbi.h"
#include "core/registry/GlavniProzor.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "invoicing/discounts/clsRabati.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::commercial {

// Opens the window and keeps its header list tied to the navigator. prikazi() prepares the
// discount object and the line columns, then calls the window's own OtvoriDB(), and shows nothing
// if that fails. otvoriListu() puts the headers in rs0 and hands them to Navigator; each later
// move comes back through moveComplete to rs0_MoveComplete(). Navigator_AfterAction() then
// switches the lines, buttons and tabs to suit the navigator's mode, and zatvoriListe() undoes the
// ties before the recordsets close.
bool UrednikPrijema::prikazi()
{
    cRabati = std::make_unique<invoicing::clsRabati>();
    grdStavke->hide();
    PostaviKoloneStavki();
    if (!OtvoriDB())
        return false;
    PrikaziUkupno();
    app::prikaziFormu(this);
    show();
    return true;
}

bool UrednikPrijema::otvoriListu(const QString& upit, const QString& tabela, const QString& resync,
                                 const QVariantList& vrednosti)
{
    ado::Connection* con = konekcija();
    if (!con)
        return false;
    // Held locally until the query has opened, so a failure leaves the present rs0 and the
    // navigator untouched.
    auto rs = std::make_unique<ado::Recordset>();
    rs->setUpdateResync(15);
    if (!rs->open(upit, *con, ado::CursorType::Static, ado::LockType::Optimistic, vrednosti))
        return false;
    rs->setUniqueTable(tabela);
    rs->setResyncCommand(resync);
    rs0 = std::move(rs);
    connect(rs0.get(), &ado::Recordset::moveComplete, this, [this] { rs0_MoveComplete(); });
    Navigator->setActive(true);
    Navigator->setRecordset(rs0.get());
    Navigator->setKeyColumn(QStringLiteral("Dokument"));
    // Called by hand because the recordset was opened before the signal was connected, so its
    // first position would go unnoticed.
    rs0_MoveComplete();
    return true;
}

// Users go before what they use: grids, then models, then the navigator, and only then the
// recordsets, the lines ahead of their header.
void UrednikPrijema::zatvoriListe()
{
    grdStavke->setModel(nullptr);
    m_modelStavki.reset();
    grid->setModel(nullptr);
    m_modelZaglavlja.reset();
    Navigator->setRecordset(nullptr);
    MojModul::ZatvoriRecordset(rs1);
    MojModul::ZatvoriRecordset(rs0);
}

void UrednikPrijema::prijaviNeotvoreno(ado::Connection& con, const QString& tabele, const QString& izvor,
                                       const QString& uvod)
{
    // close() leads to the window's deletion, so a caller should do no more with it after a
    // missing table was reported.
    const NeotvorenaLista ishod = prijaviNeotvorenuListu(con, izvor, uvod + u' ',
                                                         [&tabele] { MojModul::PrikaziPoruku(tabele, MsgOkOnly); });
    // A window already shown goes; the opening drops one not shown yet.
    if (ishod == NeotvorenaLista::NemaTabela && isVisible())
        close();
}

// ---- navigator actions --------------------------------------------------------------------------------

void UrednikPrijema::Navigator_AfterAction(int akcija)
{
    korak([&] {
        switch (akcija) {
        case RecordNavigator::Save:
            grdStavke->setVisible(true);
            break;
        case RecordNavigator::Cancel:
            grdStavke->setVisible(true);
            Navigator->setFocus();
            break;
        case RecordNavigator::AddNew:
            // Defaults are filled in before the row is shown again, or the boxes would still have
            // the values from before them. The lines stay hidden until Save or Cancel.
            noviZaglavlje();
            Navigator->showCurrentRow();
            grdStavke->setVisible(false);
            break;
        case RecordNavigator::Edit:
            grdStavke->setVisible(false);
            break;
        case RecordNavigator::Print:
            StampajDokument();
            break;
        default:
            break;
        }
    });
    // The mode is read after the action instead of being derived from its code, so actions without
    // a case above also leave the controls right. Entries of kontroleAkcija() may be null.
    const bool pregled = Navigator->formMode() == RecordNavigator::BrowseMode;
    for (QWidget* w : kontroleAkcija())
        if (w)
            w->setEnabled(pregled);
    // The tabs wait while a header or its lines are open: the list on
    // another tab would move the header under them.
    tbsOpcije->setEnabled(pregled);
    // Runs last, so a window can still change the enabling set just above.
    korak([&] { posleAkcije(); });
}

} // namespace vrk::commercial
