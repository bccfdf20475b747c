// The navigator's print of both receiving windows: the print-or-sheet
// question, the column options and the invoice layout over the
// document's rows, or the document on a sheet.
#include "commercial/receiving/frmPrijemNajava.h"
#include "commercial/receiving/frmPrijemTerm.h"

#include "commercial/editor/StampaPorudzbe.h"
#include "commercial/receiving/IzvozPrijema.h"
#include "commercial/receiving/StampaPrijema.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::commercial {

void frmPrijemNajava::StampajDokument()
{
    if (!naZaglavlju() || !conPrs)
        return;
    const prijem::IzborStampe izbor = prijem::pitajZaStampu(this);
    if (izbor.radnja == prijem::IzborStampe::Excel)
        PunudaUExcel();
    if (izbor.radnja != prijem::IzborStampe::Stampa)
        return;
    QString greska;
    std::unique_ptr<ado::Recordset> podaci = prijem::stampaNajave(*conPrs, zaglavlje(QStringLiteral("Broj")), &greska);
    if (!podaci) {
        MojModul::PrijaviGresku(QStringLiteral("frmPrijemNajava.StampajDokument"), 0, greska, true, true);
        return;
    }
    prikaziStampu(std::move(podaci), prijem::izvestajPrijema(izbor.prekidaci), QStringLiteral("Najava"),
                  QStringLiteral("K"), izbor.prekidaci, true);
}

void frmPrijemNajava::PunudaUExcel()
{
    if (naZaglavlju())
        prijem::izveziPrijem(true, *rs0, rs1.get(), oblik().ime);
}

void frmPrijemTerm::StampajDokument()
{
    ado::Connection* c = db::runState().conBaza;
    if (!naZaglavlju() || !c)
        return;
    const prijem::IzborStampe izbor = prijem::pitajZaStampu(this);
    if (izbor.radnja == prijem::IzborStampe::Excel)
        PunudaUExcel();
    if (izbor.radnja != prijem::IzborStampe::Stampa)
        return;
    QString greska;
    std::unique_ptr<ado::Recordset> podaci =
        prijem::stampaPrijema(*c, zaglavlje(QStringLiteral("PrijemID")), zaglavlje(QStringLiteral("Datum")), &greska);
    if (!podaci) {
        if (!greska.isEmpty())
            MojModul::PrijaviGresku(QStringLiteral("frmPrijemTerm.StampajDokument"), 0, greska, true, true);
        return;
    }
    prikaziStampu(std::move(podaci), prijem::izvestajPrijema(izbor.prekidaci),
                  prijem::naslovPrijema(zaglavlje(QStringLiteral("Naslov")), zaglavlje(QStringLiteral("Tip"))),
                  QStringLiteral("K"), izbor.prekidaci, true);
}

void frmPrijemTerm::PunudaUExcel()
{
    if (naZaglavlju())
        prijem::izveziPrijem(false, *rs0, rs1.get(), oblik().ime);
}

} // namespace vrk::commercial
