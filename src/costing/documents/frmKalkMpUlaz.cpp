// Entering the lines of a costing (the navigator switched into editing it)
// and leaving them (the editing ended): a posted costing already in the
// ledger keeps its lines; a finished-goods receipt without lines gets them
// from production; leaving recomputes every line, shows the totals and
// fills the header's invoice amount and VAT from the lines, or compares
// them and warns.
#include "costing/documents/frmKalkMp.h"

#include "costing/engine/IzlazIzStavki.h"
#include "costing/engine/IzmenaKoloneStavke.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KoloneStavki.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "goods/modRobno.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/core/VbFormat.h"

namespace vrk::costing {

void frmKalkMp::UlazUStavke()
{
    if (!rs0 || rs0->bof() || rs0->eof())
        return;
    // A header just saved or changed has let its lines go: they are read
    // again, so the grid holds the lines of the costing shown.
    if (!grdStavke->model() || !rs1 || !rs1->isOpen())
        PonovoPrikaziTekucu();
    // The lines take the rights the navigator gave the header.
    grdStavke->setAllowAddNew(bNivo2);
    grdStavke->setAllowUpdate(bNivo2);
    grdStavke->setAllowDelete(bNivo4);
    const bool knjizeno = MojModul::NzDaNe(rs0->value(QStringLiteral("Knjizeno")));
    if (app::opcije().Zabrana && !app::prava().PravoSuperuser && knjizeno) {
        const qint32 protokol = MojModul::NzCeo(rs0->value(QStringLiteral("Protokol")));
        if (modRobno::PostojiUFinansijskom(protokol)) {
            grdStavke->setAllowAddNew(false);
            grdStavke->setAllowDelete(false);
            grdStavke->setAllowUpdate(false);
            app::statusText(QStringLiteral("DOKUMENT JE ZAKLJUČAN I NIJESU DOZVOLJENE NIKAKVE IZMJENE"));
        } else {
            grdStavke->setAllowAddNew(bNivo2);
            grdStavke->setAllowDelete(bNivo4);
            grdStavke->setAllowUpdate(bNivo3);
        }
    }
    // Finished goods come with their lines from production.
    if (lPromena == 122 && rs1 && rs1->isOpen() && rs1->recordCount() <= 0) {
        app::otvoriFormu(QStringLiteral("frmPrijemGotovihPr"), {lBroj, false}, true);
        // The engine is usually bound to this costing already, its lines
        // read before the window wrote any: it is bound again so the lines
        // just written are read and priced.
        if (cKalk && cKalk->setBroj(lBroj) && !cKalk->UpdateAll(true) && cKalk->greska().postoji())
            MojModul::PrikaziPoruku(cKalk->greska().opis);
        rs0->move(0);
    }
}

void frmKalkMp::IzlazIzStavki()
{
    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowUpdate(false);
    if (!rs1 || !rs1->isOpen() || !cKalk || !rs0)
        return;
    if (!rs1->bof() && !rs1->eof()) {
        grdStavke->setModel(nullptr);
        cKalk->setDatum(MojModul::NzDatum(rs0->value(QStringLiteral("Datum"))));
        cKalk->setKnjizeno(MojModul::NzDaNe(rs0->value(QStringLiteral("Knjizeno"))));
        if (!cKalk->UpdateAll(true) && cKalk->greska().postoji())
            MojModul::PrikaziPoruku(cKalk->greska().opis);
        grdStavke->setModel(m_modelStavke.get());
        PrikaziZbir();
        const bool interni = cPromene && cPromene->Interni();
        const IshodIzlaza ishod = costing::IzlazIzStavki(ProcitajZaglavljeStavki(*rs0), *cKalk, interni);
        if (!ishod.izmene.isEmpty()) {
            UpisiZaglavljeStavki(*rs0, ishod);
            // The row shown again, with the amounts just written.
            rs0->move(0);
        }
        for (const QString& p : ishod.poruke)
            showMessage(p, MsgInformation);
    } else {
        const QString nula = VbFormat::money(Money(), QStringLiteral("0.00"));
        grdStavke->column(kolona::FakCena)->setFooterText(nula);
        grdStavke->column(kolona::Cena)->setFooterText(nula);
    }
    if (!cKalk->bUnosNaziva)
        DopuniNaziveStavki();
}

} // namespace vrk::costing
