// The print of the order shown: the print-or-spreadsheet question of the
// presale forms, the column options, the report data, and the printed
// totals by the one VAT rule.
#include "commercial/editor/frmPorudzba.h"

#include "commercial/editor/PorudzbaExcel.h"
#include "commercial/editor/StampaPorudzbe.h"
#include "db/ErrorReport.h"
#include "db/UserFolders.h"
#include "db/PdvDokumenta.h"
#include "platform/ado/RecordsetModel.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmOpc.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/export/PredlozakZaglavlja.h"
#include "ui/export/XlsxRadniList.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>

#include <QtWidgets/QCheckBox>

namespace vrk::commercial {

void frmPorudzba::StampajPorudzbu()
{
    m_izvestaj.clear();
    if (!naZaglavlju())
        return;
    const StampaOblik oblik = stampa(m_vrsta);
    if (oblik.pitanje) {
        const int odgovor = MojModul::PrikaziPoruku(QStringLiteral("Štampa porudžbe ili export u Excel"), MsgYesNoCancel,
                                                    QStringLiteral("Porudžbe od kupca"), QStringLiteral("Štampa;Excel"));
        if (odgovor != MsgYes) {
            PunudaUExcel();
            return;
        }
    }
    QString prekidaci = oblik.prekidaci;
    if (prekidaci.isEmpty()) {
        const std::optional<QString> izbor = izaberiKolone(this);
        if (!izbor)
            return;
        prekidaci = *izbor;
    }
    // K's lines are in the books; the presale forms' in their own database.
    ado::Connection* c = m_vrsta == Vrsta::K ? db::runState().conBaza : konekcija.get();
    if (!c)
        return;
    auto podaci = std::make_unique<ado::Recordset>();
    if (!podaci->open(upitStampe(m_vrsta), *c, ado::CursorType::Static, ado::LockType::ReadOnly,
                      {rs0->value(kljucZaglavlja(m_vrsta))})) {
        MojModul::PrijaviGresku(imeForme(m_vrsta) + QStringLiteral(".StampajPorudzbu"), 0, c->lastErrorText(), true, true);
        return;
    }
    const QString ime = izvestajStampe(m_vrsta, prekidaci);
    m_izvestaj = ime;
    // An order is no invoice: the invoice subreports would read another
    // document by its number.
    m_prozorStampe = prikaziStampu(std::move(podaci), ime,
                                   oblik.naslov.isEmpty() ? MojModul::NzTekst(rs0->value(QStringLiteral("Naslov")))
                                                          : oblik.naslov,
                                   oblik.lblKD, prekidaci, true);
}

void frmPorudzba::PunudaUExcel()
{
    if (m_vrsta == Vrsta::K || !naZaglavlju())
        return;
    struct Kursor
    {
        Kursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
        ~Kursor() { QGuiApplication::restoreOverrideCursor(); }
    } kursor;
    const QString izvor = imeForme(m_vrsta) + QStringLiteral(".PunudaUExcel");
    // The lines are read through a clone: the grid keeps its row.
    std::unique_ptr<ado::Recordset> stavke = Rs1 && Rs1->isOpen() ? Rs1->clone() : nullptr;
    izvoz::XlsxRadniList l;
    porudzbaNaList(l, m_vrsta, *rs0, stavke.get(),
                   QDir(db::programFolder()).filePath(QString::fromLatin1(kPredlozakPorudzbe)), izvor);
    izvoz::izveziIOtvori(l, QStringLiteral("Porudzba") + MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))),
                         izvor);
}

} // namespace vrk::commercial
