// The fiscalised service-invoice form showing its document: the fiscal
// state read from the book, the VAT lock of the posting button and the
// change right of level 3; and the header's type, location and date checks
// that differ from the plain form's.
#include "invoicing/service/frmFakturaUslugeEfi.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/DocumentNumbers.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "invoicing/engine/Fiskalizovan.h"
#include "invoicing/service/UslugeTabele.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::invoicing {

bool frmFakturaUslugeEfi::rabatDozvoljen() const
{
    return Navigator->formMode() == RecordNavigator::BrowseMode && zaglavljeNaRedu() && !bFiskalizovan
           && MojModul::NzCeo(polje(QStringLiteral("Knjizeno"))) == 0;
}

void frmFakturaUslugeEfi::procitajFiskalnoStanje()
{
    bFiskalizovan = false;
    if (!bImaJikr)
        return;
    // The list is the form's copy; the fiscalisation program writes the
    // book.  A head whose codes changed there is read again whole.
    QVariant jikr = polje(QStringLiteral("Jikr"));
    const QString& glava = m_glavaEfi;
    if (!glava.isEmpty()) {
        const QVariant procitan = conn1->scalar(QStringLiteral("SELECT Jikr FROM %1 WHERE Broj = ?").arg(glava), {lBroj});
        if (procitan.isValid()) {
            if (MojModul::NzTekst(procitan) != MojModul::NzTekst(jikr) && rs0->editMode() == ado::EditMode::None
                && !m_prikazuje) {
                m_prikazuje = true;
                rs0->resync();
                m_prikazuje = false;
            }
            jikr = procitan;
        }
    }
    bFiskalizovan = jeFiskalizovan(jikr);
}

void frmFakturaUslugeEfi::zakljucajPoPdvDatumu()
{
    const QDate datum = MojModul::NzDatum(polje(QStringLiteral("Datum")));
    bZakljucan = app::opcije().Zakljucaj && datum.isValid() && app::opcije().PdvDatumDo.isValid()
                 && QDateTime(datum, QTime(0, 0)) < QDateTime(app::opcije().PdvDatumDo, QTime(0, 0));
    cmdUpis->setEnabled(!bZakljucan && Navigator->formMode() == RecordNavigator::BrowseMode);
}

void frmFakturaUslugeEfi::rs0_MoveComplete()
{
    if (!bUcitano || !rs0 || m_prikazuje)
        return;
    const bool naRedu = rs0->isOpen() && !rs0->bof() && !rs0->eof();
    if (!naRedu) {
        // No head: no mark, no fiscal or locked state left from the last one.
        lblFiskal->hide();
        bFiskalizovan = false;
        bZakljucan = false;
        frmFakturaUsluge::rs0_MoveComplete();
        return;
    }
    if (Navigator->formMode() == RecordNavigator::EntryMode || rs0->editMode() == ado::EditMode::Add
        || (rs0->status() & ado::RecordDeleted)) {
        frmFakturaUsluge::rs0_MoveComplete();
        return;
    }
    // The fiscal state and the lock first: whatever a later step meets, the
    // head never shows as open when it is fiscalised.
    lBroj = MojModul::NzCeo(polje(QStringLiteral("Broj")));
    procitajFiskalnoStanje();
    lblFiskal->setVisible(bFiskalizovan);
    zakljucajPoPdvDatumu();
    frmFakturaUsluge::rs0_MoveComplete();
    if (!zaglavljeNaRedu() || lBroj != MojModul::NzCeo(polje(QStringLiteral("Broj")))) {
        lblFiskal->hide();
        bFiskalizovan = bZakljucan = false;
    }
    // Shown heads change by level 3; opening the list set level 2.
    Navigator->setPermissions(bPravoNivo4, bPravoNivo3, bPravoNivo2);
    mnuRabati->setEnabled(rabatDozvoljen());
}

// ---- the header ----------------------------------------------------------------------

QString frmFakturaUslugeEfi::brojPoObjektu()
{
    // By the location with its prefix where the location counts its own;
    // the client databases that number by location without one; else the
    // type's own counter.
    if (cObjekat && cObjekat->BrojacObjekat() && app::opcije().BrojacObjekatPrefix)
        return brojDokumenta();
    bool upis = false;
    qint32 b = 0;
    const bool bezPrefiksa = brojiPoObjektuBezPrefiksa(db::runState().KonekcijaBaze);
    return MojModul::DajBrojDokumenta(lPromena, bezPrefiksa && cObjekat ? cObjekat->objekat() : QString(), *conn1, upis,
                                      b, rs0.get(), false);
}

void frmFakturaUslugeEfi::cboObjekat_Validate()
{
    if (!NoviZapis(rs0.get()).toBool() || !app::opcije().BrojacObjekatPrefix || !cObjekat
        || txtObjekat->text() == cObjekat->objekat())
        return;
    cObjekat->setObjekat(txtObjekat->text());
    postaviPolje(QStringLiteral("Dokument"), brojPoObjektu());
}

void frmFakturaUslugeEfi::cboPromena_Click()
{
    if (!rs0 || !rs0->isOpen() || Navigator->formMode() != RecordNavigator::EntryMode || !zaglavljeNaRedu()) {
        prikaziVrstu();
        return;
    }
    const qint32 stara = MojModul::NzCeo(polje(QStringLiteral("Promena")));
    lPromena = cboPromena->currentData().toInt();
    if (stara == lPromena)
        return;
    postaviPolje(QStringLiteral("Promena"), lPromena);
    // A proforma turned into the invoice it announced.
    if (lPromena == 229 && stara == 224) {
        const QString profaktura = MojModul::NzTekst(polje(QStringLiteral("Dokument")));
        postaviPolje(QStringLiteral("Profaktura"), profaktura);
        postaviPolje(QStringLiteral("DatumProfakture"), polje(QStringLiteral("Datum")));
        if (MojModul::NzTekst(polje(QStringLiteral("Opis"))).isEmpty())
            postaviPolje(QStringLiteral("Opis"), QStringLiteral("Po profakturi br.") + profaktura);
        postaviPolje(QStringLiteral("Datum"), QDate::currentDate());
        postaviPolje(QStringLiteral("Dana"), 0);
        postaviPolje(QStringLiteral("Valuta"), QDate::currentDate());
    }
    if (app::opcije().OpcijaOmra) {
        bool upis = false;
        qint32 broj = 0;
        postaviPolje(QStringLiteral("Dokument"),
                     MojModul::DajBrojDokumenta(lPromena, QString(), *conn1, upis, broj, rs0.get(), false));
        postaviPolje(QStringLiteral("Dokument"), DajBroj());
        return;
    }
    if (cObjekat && txtObjekat->text() != cObjekat->objekat())
        cObjekat->setObjekat(txtObjekat->text());
    conn1->clearErrors();
    const QString dokument = brojPoObjektu();
    if (dokument.isEmpty()) {
        const auto& greske = conn1->errors();
        MojModul::PrikaziPoruku(QStringLiteral("Greska kod inicijalizacije vrste dokumenta %1 %2")
                                    .arg(greske.isEmpty() ? 0 : greske.first().nativeCode.toInt())
                                    .arg(conn1->lastErrorText()),
                                0);
        return;
    }
    postaviPolje(QStringLiteral("Dokument"), dokument);
    if (lPromena == 229)
        postaviPolje(QStringLiteral("Naslov"), QStringLiteral("Račun"));
    postaviPolje(QStringLiteral("TipkPDV"), MojModul::NzCeo(polje(QStringLiteral("Promena"))) == 238 ? 2 : 1);
}

bool frmFakturaUslugeEfi::mskDatum_Validate(int Index)
{
    if (frmFakturaUsluge::mskDatum_Validate(Index))
        return true;
    // A date of another year, or no date at all: told in the status bar
    // and in a box, and the box keeps the focus.
    const auto datum = MojModul::ProcitajUnetiDatum(mskDatum[size_t(Index)]->text());
    if (!datum || !datum->isValid())
        MojModul::PrikaziPoruku(QStringLiteral("Neispravan datum"), MsgExclamation, QStringLiteral("Greška kod unosa"));
    else if (Index == 0 && QString::number(datum->year()) != app::appState().Godina)
        MojModul::PrikaziPoruku(QStringLiteral("Niste u tekućoj godini"), MsgCritical, QStringLiteral("Greška kod unosa"));
    return false;
}

} // namespace vrk::invoicing
