// The editor around its record navigator: the numbers a new header takes
// when it is saved, its presets, the line grid shown only while no header
// is being entered, and what browsing enables.
#include "commercial/offers/frmPonuda.h"

#include "commercial/offers/UpisBroja.h"
#include "core/settings/Konfiguracija.h"
#include "db/NextNumbers.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/LeaveCheck.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace vrk::commercial::ponude {

void frmPonuda::Navigator_BeforeAction(int akcija)
{
    // A save announced earlier that never came to its end is undone.
    m_upisZaglavlja.reset();
    // A header goes with all its lines: only when the user says so.
    if (akcija == RecordNavigator::Delete) {
        if (MojModul::PrikaziPoruku(QStringLiteral("Brisanje zapisa iz tabele"), MsgYesNo | MsgQuestion | MsgDefaultButton2,
                                    oblikDokumenta().naslovForme, QStringLiteral("Da;Ne"))
            != MsgYes)
            Navigator->cancelAction();
        return;
    }
    // A save clicked straight from the partner box leaves it without a
    // move of the focus: its look-up runs here, as leaving it would.
    if (akcija == RecordNavigator::Save && txtZagl[1] && txtZagl[1]->hasFocus())
        LeaveCheck::of(txtZagl[1])->check();
    if (akcija != RecordNavigator::Save || Navigator->formMode() != RecordNavigator::EntryMode || !rs0
        || rs0->editMode() != ado::EditMode::Add || !conForma)
        return;
    dovrsiCitanje();
    // The number shown was a proposal: another workstation may have saved
    // it since.  The one taken now stays this header's until the commit.
    m_upisZaglavlja = std::make_unique<UpisBroja>(*conForma);
    if (!m_upisZaglavlja->uzmiBrojZaglavlja(*rs0, m_dokument)) {
        m_upisZaglavlja.reset();
        conForma->clearErrors();
        Navigator->cancelAction();
        MojModul::PrikaziPoruku(kBezBroja, MsgOkOnly);
    }
}

void frmPonuda::dovrsiCitanje()
{
    while (rs0 && rs0->isFetching())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmPonuda::Navigator_AfterAction(int akcija)
{
    switch (akcija) {
    case RecordNavigator::Save:
        if (m_upisZaglavlja) {
            const bool ok = m_upisZaglavlja->zavrsi();
            m_upisZaglavlja.reset();
            if (!ok) {
                MojModul::PrikaziPoruku(kBezBroja, MsgOkOnly);
                rs0->requery();
            }
            Navigator->showCurrentRow();
            // The lines now belong to the header just saved.
            rs0_MoveComplete();
        }
        grdStavke->setVisible(true);
        break;
    case RecordNavigator::Cancel:
        grdStavke->setVisible(true);
        Navigator->setFocus();
        break;
    case RecordNavigator::AddNew:
        noviZaglavlje();
        grdStavke->setVisible(false);
        break;
    case RecordNavigator::Edit:
        grdStavke->setVisible(false);
        break;
    case RecordNavigator::Delete:
        // The header shown now, or none when the last one went.
        rs0_MoveComplete();
        break;
    case RecordNavigator::Print:
        if (m_dokument == Dokument::Ponuda)
            StampaPonude();
        else
            StampaPorudzbe();
        break;
    default:
        break;
    }
    primeniRezim();
}

void frmPonuda::primeniRezim()
{
    const bool pregled = Navigator->formMode() == RecordNavigator::BrowseMode;
    if (m_dokument == Dokument::Ponuda) {
        comPrenos->setEnabled(pregled);
        tbsOpcije->setEnabled(pregled);
    } else if (comPor->isVisibleTo(this)) {
        comPor->setEnabled(pregled);
    }
    // Lines are entered while the headers are browsed, never while one is
    // being entered, and only under a header.
    const bool podZaglavljem = pregled && rs1;
    grdStavke->setAllowAddNew(podZaglavljem);
    grdStavke->setAllowUpdate(podZaglavljem);
    grdStavke->setAllowDelete(podZaglavljem);
}

void frmPonuda::noviZaglavlje()
{
    if (!rs0)
        return;
    // A proposal: the save takes the number again.
    const qint32 broj = std::max(1, MojModul::DajSledeciBroj(*rs0));
    if (conForma)
        conForma->clearErrors();
    rs0->setValue(QStringLiteral("Broj"), broj);
    rs0->setValue(QStringLiteral("Datum"), QDate::currentDate());
    rs0->setValue(QStringLiteral("Naslov"), oblikDokumenta().naslov);
    rs0->setValue(QStringLiteral("Objekat"), app::konfiguracija().PodrazumevaniObjekat);
    rs0->setValue(QStringLiteral("Dokument"), oznakaDokumenta(m_dokument, broj));
    Navigator->showCurrentRow();
}

void frmPonuda::Navigator_Error(const QString& kod, const QString& opis)
{
    // A header the database refused takes no number with it.
    m_upisZaglavlja.reset();
    MojModul::PrikaziPoruku(opis + u' ' + kod, MsgOkOnly);
}

} // namespace vrk::commercial::ponude
