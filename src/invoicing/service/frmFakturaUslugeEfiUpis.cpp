// The fiscalised service-invoice form around its navigator's actions: a head
// is dated in the working year, a new one starts without fiscal codes, a
// credit note asks for the invoices it corrects, and a fiscalised head keeps
// its number, partner, type, date and the fiscal content of its lines.  The
// lock is asked of the book at every write, so a head fiscalised while it
// was on screen refuses as one shown fiscalised does.
#include "invoicing/service/frmFakturaUslugeEfi.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "invoicing/engine/Faktura.h"
#include "invoicing/engine/Fiskalizovan.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vrk::invoicing {

namespace frmFakturaUslugeEfiUpis_detail {

const QString& tekstBrave()
{
    static const QString t = QStringLiteral("DOKUMENT JE FISKALIZOVAN I ZAKLJUCEN I NISU DOZVOLJENE IZMJENE!!!");
    return t;
}

} // namespace frmFakturaUslugeEfiUpis_detail

using namespace frmFakturaUslugeEfiUpis_detail;

bool frmFakturaUslugeEfi::fiskalnaBrava()
{
    if (!bImaJikr || !conn1 || lBroj == 0)
        return false;
    const QString glava = db::checkedTable(*conn1, Tabela00);
    if (glava.isEmpty())
        return false;
    const QVariant jikr = conn1->scalar(QStringLiteral("SELECT Jikr FROM %1 WHERE Broj = ?").arg(glava), {lBroj});
    if (!jeFiskalizovan(jikr))
        return false;
    app::statusText(tekstBrave());
    return true;
}

bool frmFakturaUslugeEfi::fiskalnaKolonaGlavePromenjena() const
{
    const QString glava = db::checkedTable(*conn1, Tabela00);
    if (glava.isEmpty())
        return true;
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT Dokument, Partner, Promena, Datum FROM %1 WHERE Broj = ?").arg(glava), *conn1,
                 ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {lBroj})
        || rs.eof())
        return true;
    for (const char* k : {"Dokument", "Partner"})
        if (MojModul::NzTekst(rs.value(QLatin1String(k))).trimmed() != MojModul::NzTekst(polje(QLatin1String(k))).trimmed())
            return true;
    return MojModul::NzCeo(rs.value(QStringLiteral("Promena"))) != MojModul::NzCeo(polje(QStringLiteral("Promena")))
           || MojModul::NzDatum(rs.value(QStringLiteral("Datum"))) != MojModul::NzDatum(polje(QStringLiteral("Datum")));
}

void frmFakturaUslugeEfi::Navigator_PreAkcije(int akcija)
{
    if (akcija == RecordNavigator::Save && zaglavljeNaRedu()) {
        // A head belongs to the year of the book it is in.
        const QDate datum = MojModul::NzDatum(polje(QStringLiteral("Datum")));
        if (datum.isValid() && datum.year() != app::appState().Godina.left(4).toInt()) {
            Navigator->cancelAction();
            MojModul::PrikaziPoruku(QStringLiteral("Neispravan datum! Datum mora biti u godini ") + app::appState().Godina,
                                    MsgExclamation, QStringLiteral("Greška kod unosa"));
            return;
        }
        if (!noviRed() && fiskalnaBrava() && fiskalnaKolonaGlavePromenjena()) {
            Navigator->cancelAction();
            MojModul::PrikaziPoruku(tekstBrave(), MsgExclamation);
            return;
        }
        if (cboPromena->currentIndex() < 0)
            postaviPolje(QStringLiteral("Promena"), 229);
    }
    if (akcija == RecordNavigator::Delete && zaglavljeNaRedu())
        fiskalnaFaktura();
    frmFakturaUsluge::Navigator_PreAkcije(akcija);
}

void frmFakturaUslugeEfi::Navigator_PosleAkcije(int akcija)
{
    if (akcija == RecordNavigator::AddNew) {
        // A new head is never fiscalised; it is numbered for its type.
        bFiskalizovan = false;
        if (lPromena == 0)
            lPromena = 229;
    }
    frmFakturaUsluge::Navigator_PosleAkcije(akcija);
    switch (akcija) {
    case RecordNavigator::AddNew: lblFiskal->hide(); break;
    case RecordNavigator::Save:
        if (zaglavljeNaRedu() && MojModul::NzCeo(polje(QStringLiteral("Promena"))) == 239)
            OtvoriIkofReference();
        break;
    case RecordNavigator::Edit:
        cboPromena->setEnabled(!(bImaJikr && bFiskalizovan));
        break;
    case RecordNavigator::Lines:
        if (Navigator->formMode() == RecordNavigator::LinesMode)
            otvoriStavkeFiskalno();
        break;
    default: break;
    }
}

void frmFakturaUslugeEfi::otvoriStavkeFiskalno()
{
    if (m_zakljucanaPoDizajnu.isEmpty())
        for (int k = 0; k < grdStavke->columnCount(); ++k)
            m_zakljucanaPoDizajnu << grdStavke->column(k)->isLocked();
    for (int k = 0; k < m_zakljucanaPoDizajnu.size() && k < grdStavke->columnCount(); ++k)
        grdStavke->column(k)->setLocked(m_zakljucanaPoDizajnu[k]);
    if (bImaJikr) {
        const bool fiskalizovan = fiskalnaBrava();
        lblFiskal->setVisible(fiskalizovan);
        if (fiskalizovan) {
            grdStavke->setAllowAddNew(false);
            grdStavke->setAllowDelete(false);
            grdStavke->setAllowUpdate(bPravoNivo3);
            // The text, location, account and analytic code of a line are no
            // part of what was registered.
            if (bPravoNivo3)
                for (int k = 0; k <= 13 && k < grdStavke->columnCount(); ++k) {
                    DataGridColumn* c = grdStavke->column(k);
                    if (c->isVisible())
                        c->setLocked(k != 1 && k < 11);
                }
        } else if (app::statusPanel() && app::statusPanel()->text() == tekstBrave()) {
            app::statusText(QString());
        }
    }
    for (int k : {6, 8})
        grdStavke->column(k)->setAllowFocus(false);
    const bool saPdv = chkZagl[0]->isChecked();
    grdStavke->column(9)->setLocked(!saPdv);
    grdStavke->column(9)->setAllowFocus(saPdv);
}

void frmFakturaUslugeEfi::txtZagl_GotFocus(int Index)
{
    app::statusText(Index == 0 ? QString() : txtZagl[size_t(Index)]->toolTip());
    QLineEdit* box = txtZagl[size_t(Index)];
    // The number and the partner of a fiscalised invoice are the registered ones.
    if (bFiskalizovan && (Index == 0 || Index == 1))
        box->setReadOnly(true);
    if (box->isReadOnly()) {
        box->deselect();
        return;
    }
    box->selectAll();
}

void frmFakturaUslugeEfi::OtvoriIkofReference()
{
    if (jeFiskalizovan(polje(QStringLiteral("Jikr"))))
        return;
    app::otvoriFormu(QStringLiteral("frmIkofReference"), {txtZagl[1]->text(), lBroj}, true);
}

} // namespace vrk::invoicing
