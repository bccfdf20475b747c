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

#include <functional>

namespace vrk::commercial {

namespace prijem_stampa {

using Podaci = std::function<std::unique_ptr<ado::Recordset>(QString* greska)>;

// The question, then the sheet (izvoz) or the options and the report over
// the rows podaci reads; a failed read is logged under izvor and told.
void stampaj(QWidget* forma, const QString& izvor, const std::function<void()>& izvoz, const Podaci& podaci,
             const QString& naslov)
{
    const prijem::IzborStampe izbor = prijem::pitajZaStampu(forma);
    if (izbor.radnja == prijem::IzborStampe::Excel)
        izvoz();
    if (izbor.radnja != prijem::IzborStampe::Stampa)
        return;
    QString greska;
    std::unique_ptr<ado::Recordset> redovi = podaci(&greska);
    if (!redovi) {
        if (!greska.isEmpty())
            MojModul::PrijaviGresku(izvor, 0, greska, true, true);
        return;
    }
    // The invoice subreports would read another document by its number.
    prikaziStampu(std::move(redovi), prijem::izvestajPrijema(izbor.prekidaci), naslov, QStringLiteral("K"),
                  izbor.prekidaci, true);
}

} // namespace prijem_stampa

void frmPrijemNajava::StampajDokument()
{
    if (!naZaglavlju() || !conPrs)
        return;
    prijem_stampa::stampaj(
        this, QStringLiteral("frmPrijemNajava.StampajDokument"), [this] { PunudaUExcel(); },
        [this](QString* greska) { return prijem::stampaNajave(*conPrs, zaglavlje(QStringLiteral("Broj")), greska); },
        QStringLiteral("Najava"));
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
    prijem_stampa::stampaj(
        this, QStringLiteral("frmPrijemTerm.StampajDokument"), [this] { PunudaUExcel(); },
        [this, c](QString* greska) {
            return prijem::stampaPrijema(*c, zaglavlje(QStringLiteral("PrijemID")), zaglavlje(QStringLiteral("Datum")),
                                         greska);
        },
        prijem::naslovPrijema(zaglavlje(QStringLiteral("Naslov")), zaglavlje(QStringLiteral("Tip"))));
}

void frmPrijemTerm::PunudaUExcel()
{
    if (naZaglavlju())
        prijem::izveziPrijem(false, *rs0, rs1.get(), oblik().ime);
}

} // namespace vrk::commercial
