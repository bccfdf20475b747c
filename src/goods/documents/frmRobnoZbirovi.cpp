// The totals of the document shown: the lines grid's footers, from one
// grouped query per call (the grid is never walked), and the short
// recapitulation of F9 from the stock engine's own sums.
#include "goods/documents/frmRobno.h"

#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmRekapitulacije.h"

namespace vrk::goods {

namespace {

// Two decimals, matching the rounding to 2 in PrikaziZbirove, so a footer shows the same value
// that the mZbir field keeps.
const QString kFormat = QStringLiteral("#,##0.00");

// A line entered without a rebate (Null) still owes its VAT, hence the
// COALESCE in the VAT sums.
const QString kZbirSql = QStringLiteral(
    "Select Protokol, Sum(IznosUlaz) as IznU, Sum(IznosIzlaz) as IznI, Sum(Izlaz * Cena) as IznKCI, "
    "Sum(Ulaz * NabCena) as IznNab, Sum(Ulaz * ProdCena) as IznProdU, Sum(Ulaz * PlanCena) as IznPlan, "
    "Sum(Ulaz * Cena) as IznKCU, Sum((Ulaz * NabCena) * (Rabat / 100)) as IznRabU, "
    "Sum((Ulaz * PlanCena) * (Rabat / 100)) as IznRabUP, Sum((Izlaz * Cena) * (Rabat / 100)) as IznRabI, "
    "Sum(((Ulaz * NabCena) * (1 - (COALESCE(Rabat, 0) / 100))) * (Stopa / 100)) as IznPorU, "
    "Sum(((Ulaz * PlanCena) * (1 - (COALESCE(Rabat, 0) / 100))) * (Stopa / 100)) as IznPorUP, "
    "Sum(((Izlaz * Cena) * (1 - (COALESCE(Rabat, 0) / 100))) * (Stopa / 100)) as IznPorI "
    "From RobnoStavke Where Protokol = ? Group by Protokol");

// Footers are addressed by caption where the layout records no position.
DataGridColumn* kolonaNaslova(DataGrid* g, const QString& naslov)
{
    // The first column with the caption wins, and nullptr comes back when the layout has none, so
    // the caller has to test the result.
    for (int i = 0; i < g->columnCount(); ++i)
        if (g->column(i)->caption() == naslov)
            return g->column(i);
    return nullptr;
}

} // namespace

void frmRobno::ocistiZbirove()
{
    // Every footer: a document without lines shows none of the totals of
    // the document shown before it.
    for (int i = 0; i < grdStavke->columnCount(); ++i)
        grdStavke->column(i)->setFooterText(QString());
    // The fields hold the same totals as the footers and are cleared with them, so code reading a
    // field never gets a sum that the grid no longer shows.
    mZbirIznos = mZbirNabavna = mZbirRabat = mZbirPorez = mZbirProdajna = mZbirPlan = Money();
}

void frmRobno::PrikaziZbirove()
{
    // A form not yet on screen (still loading) shows no totals.
    if (!isVisible() || !conRobno) {
        ocistiZbirove();
        return;
    }
    // With no current record the number is 0 and the query still runs. If no line carries 0, the
    // call ends in the empty branch below.
    const qint32 protokol = rs0 && !rs0->bof() && !rs0->eof() ? rs0->value(QStringLiteral("Protokol")).toInt() : 0;

    ado::Recordset rsZbir;
    // After a failed query the footer row keeps its visibility and only its texts go. The error is
    // cleared here, so the totals fail silently.
    if (!rsZbir.open(kZbirSql, *conRobno, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {protokol})) {
        conRobno->clearErrors();
        ocistiZbirove();
        return;
    }
    // "Group by" makes this test work: a document without lines gives no row at all, where a bare
    // Sum would give one row of Nulls.
    if (rsZbir.eof()) {
        ocistiZbirove();
        grdStavke->setColumnFooters(false);
        return;
    }
    grdStavke->setColumnFooters(true);
    // Rounding is done once, on the finished sum. Three lines of 0.004 add up to 0.012 and give
    // 0.01, while rounding each line first would give 0.
    const auto z = [&rsZbir](const char* ime) { return MojModul::ZaokruziIznos(rsZbir.value(QLatin1String(ime)), 2); };
    // A position outside the grid, such as -1, is skipped, so the branches below need not ask
    // whether the layout has the column.
    const auto podnozje = [this](int kolona, Money iznos) {
        if (kolona >= 0 && kolona < grdStavke->columnCount())
            grdStavke->column(kolona)->setFooterText(VbFormat::money(iznos, kFormat));
    };

    if (bUlaz) {
        // The amounts stored in the lines come first. Quantity times price is used only when their
        // rounded sum is zero.
        mZbirIznos = z("IznU");
        if (mZbirIznos.isZero())
            mZbirIznos = z("IznKCU");
        // For this type the rebate and the value under iKolNabCena both come from PlanCena, no VAT
        // is shown, and the amount goes to a column found by its caption.
        if (mPromena == 145) {
            mZbirRabat = z("IznRabUP");
            mZbirPorez = Money();
            mZbirNabavna = z("IznPlan");
            podnozje(iKolNabCena, mZbirNabavna);
            if (DataGridColumn* c = kolonaNaslova(grdStavke, QStringLiteral("Iznos Zav.tr")))
                c->setFooterText(VbFormat::money(mZbirIznos, kFormat));
        } else if (bMarevanka) {
            // Rebate and VAT are reckoned on PlanCena here, while mZbirNabavna stays on NabCena.
            // With Ulaz 10, PlanCena 5, Rabat 10 and Stopa 20 the rebate is 5.00 and the VAT (50 -
            // 5) * 0.20 = 9.00.
            mZbirRabat = z("IznRabUP");
            mZbirPorez = z("IznPorUP");
            mZbirNabavna = z("IznNab");
            mZbirProdajna = z("IznProdU");
            mZbirPlan = z("IznPlan");
            podnozje(iKolProdCena, mZbirProdajna);
            podnozje(iKolPlanCena, mZbirPlan);
            podnozje(iKolNabCena, mZbirNabavna);
            podnozje(iKolIznosUlaz, mZbirIznos);
        } else {
            mZbirRabat = z("IznRabU");
            mZbirPorez = z("IznPorU");
            mZbirNabavna = z("IznNab");
            podnozje(iKolNabCena, mZbirNabavna);
            podnozje(iKolIznosUlaz, mZbirIznos);
        }
    } else {
        // An outgoing document uses the Izlaz sums with the same fallback, and its total stands
        // under iKolProdCena.
        mZbirIznos = z("IznI");
        if (mZbirIznos.isZero())
            mZbirIznos = z("IznKCI");
        mZbirRabat = z("IznRabI");
        mZbirPorez = z("IznPorI");
        podnozje(iKolProdCena, mZbirIznos);
    }
    // Both branches meet here. The rebate and rate columns hold percentages in their rows, but
    // their footers show amounts of money.
    podnozje(iKolRabat, mZbirRabat);
    podnozje(iKolStopa, mZbirPorez);
}

void frmRobno::RekapitulacijaDokumenta()
{
    if (!rs0 || rs0->bof() || rs0->eof() || !conRobno)
        return;
    qint32 protokol = rs0->value(QStringLiteral("Protokol")).toInt();
    qint32 promena = rs0->value(QStringLiteral("Promena")).toInt();
    clsRobno robno;
    robno.setKonekcija(conRobno.get());
    robno.setObjekat(MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))));
    // Connection and Objekat are set before Zbir, and ZbirNeuspeo is asked before any mv figure is
    // read, so a failed sum never reaches the window.
    robno.Zbir(protokol, promena);
    if (robno.ZbirNeuspeo()) {
        MojModul::PrikaziPoruku(QStringLiteral("Azuriranje nije uspelo"), 0);
        return;
    }
    frmRekapitulacije prozor(this);
    prozor.setWindowTitle(QStringLiteral("Rekapitulacija dokumenta broj ")
                          + MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))));
    // The rebate has its own row and does not enter the margin: with a purchase value of 100, a
    // rebate of 10 and a sales value of 120 the margin row shows 20, not 30.
    prozor.DodajVrednosti(QStringLiteral("Nabavna Vrednost:"), robno.mvNabVred(), QString());
    prozor.DodajVrednosti(QStringLiteral("Rabata:"), robno.mvRabat(), QString());
    // The margin is taken before the rebate, as the books show it.
    prozor.DodajVrednosti(QStringLiteral("Razlika u ceni"), robno.mvProdVred() - robno.mvNabVred(), QString());
    prozor.DodajVrednosti(QStringLiteral("Porez"), robno.mvPorez(), QString());
    prozor.DodajVrednosti(QStringLiteral("Prodajna Vrednost:"), robno.mvProdVred(), QString());
    prozor.Prikaz();
}

} // namespace vrk::goods
