// The fiscalised service-invoice form: its own controls over the plain
// form's, the opening of its tables with the VAT lock date and the engine's
// fiscalisation, the keys, the window's activation and the invoice menu's
// own items.
#include "invoicing/service/frmFakturaUslugeEfi.h"
#include "invoicing/service/frmIkofReference.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "invoicing/engine/Faktura.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace vrk::invoicing {

namespace frmFakturaUslugeEfi_detail {

bool knjigaFiskalizuje(ado::Connection* con)
{
    return con && MojModul::PostojiTabela(QStringLiteral("Fiskalizacija"), con);
}

} // namespace frmFakturaUslugeEfi_detail

using namespace frmFakturaUslugeEfi_detail;

frmFakturaUslugeEfi::frmFakturaUslugeEfi(QWidget* parent) : frmFakturaUsluge(parent)
{
    setObjectName(QStringLiteral("frmFakturaUslugeEfi"));
    bStopaTarifeUListi = true;
    cmdPdf->setText(QStringLiteral("Fiskal"));
    cmdPdf->setToolTip(QStringLiteral("Fiskalizuj Račun"));
    chkZagl[0]->setText(QStringLiteral("Cijene Sa Pdv"));
    chkZagl[0]->setProperty("DataField", QStringLiteral("CeneSaPdv"));
    lblFiskal = new QLabel(QStringLiteral("Fiskal"), Frame1);
    lblFiskal->setObjectName(QStringLiteral("lblFiskal"));
    lblFiskal->hide();
    if (auto* g = qobject_cast<QGridLayout*>(Frame1->layout()))
        g->addWidget(lblFiskal, 0, 5);

    // The list of heads with the fiscal codes the fiscalisation program wrote.
    grid->clearColumns();
    const char* lista[][3] = {{"Dokument", "Dokument", ""},     {"Datum", "Datum", "dd.MM.yy"},
                              {"Iznos", "Iznos", "#,##0.00"},   {"Objekat", "Objekat", ""},
                              {"Kupac", "Partner", ""},         {"NazivFirme", "NazivFirme", ""},
                              {"Valuta", "Valuta", "dd.MM"},    {"Izjava", "Izjava", ""},
                              {"Placeno", "Placeno", ""},       {"Knjizeno", "Knjizeno", ""},
                              {"Broj", "Broj", ""},             {"Protokol", "Protokol", ""},
                              {"PPartner", "PPartner", ""},     {"Ikof", "Ikof", ""},
                              {"Jikr", "Jikr", ""}};
    for (const auto& k : lista) {
        DataGridColumn* c = grid->addColumn(QLatin1String(k[0]), QLatin1String(k[1]));
        if (*k[2])
            c->setNumberFormat(QLatin1String(k[2]));
    }

    // The invoice menu's own items: the advance into the new year after the
    // copy, the one discount for every line at the end.
    mnuKopijaAvansa = new QAction(QStringLiteral("&6. Kopiranje avansa u novu godinu"), this);
    mnuKopijaAvansa->setObjectName(QStringLiteral("mnuRac_9"));
    mnuRacun->insertAction(mnuRac[12], mnuKopijaAvansa);
    mnuRac[9] = mnuKopijaAvansa;
    connect(mnuKopijaAvansa, &QAction::triggered, this, [this] { mnuRac_Click(9); });
    mnuRabati = mnuRacun->addAction(QStringLiteral("Rabati"));
    mnuRabati->setObjectName(QStringLiteral("mnuRabati"));
    connect(mnuRabati, &QAction::triggered, this, [this] { RabatZaSveStavke(); });
    // A line write the fiscal lock refused: the status bar says why, and
    // the line goes back to what the book holds.
    connect(grdStavke, &DataGrid::error, this, [this](int, bool* poruka, const QString&) {
        if (rs1 && rs1->lastError().description == tekstBrave()) {
            *poruka = false;
            app::statusText(tekstBrave());
            grdStavke->postMessage(27);
        }
    });
}

void frmFakturaUslugeEfi::registruj()
{
    registrujKao(QStringLiteral("frmFakturaUslugeEfi"), [] { return new frmFakturaUslugeEfi; });
    frmIkofReference::registruj();
}

bool frmFakturaUslugeEfi::Prikaz(qint32& lProm, const QString& mTabela, const QString& BrojDok, qint32 Protokol0)
{
    const bool ok = frmFakturaUsluge::Prikaz(lProm, mTabela, BrojDok, Protokol0);
    lProm = lPromenaPrikaza;
    return ok;
}

// ---- opening -----------------------------------------------------------------------

bool frmFakturaUslugeEfi::OtvoriTabele()
{
    // The year's VAT lock date; without the year's row the date stays.
    ado::Connection* conBaza = db::runState().conBaza;
    if (app::opcije().Zakljucaj && conBaza && MojModul::PostojiTabela(QStringLiteral("Period"), conBaza)) {
        const QVariant datum = conBaza->scalar(QStringLiteral("SELECT PdvDatumDo FROM Period WHERE Godina = ?"),
                                               {app::appState().Godina.toInt()});
        if (datum.isValid() && !datum.isNull())
            app::opcije().PdvDatumDo = datum.toDateTime().date();
    }
    // The opening has put the user's invoicing location into its box.
    if (sObjekatFakturisanja.isEmpty())
        sObjekatFakturisanja = txtObjekat->text();
    const int godina = app::appState().Godina.toInt();
    const bool imaoFakturu = cFaktura != nullptr;
    if (!frmFakturaUsluge::OtvoriTabele())
        return false;
    // Without its list of heads the form has nothing to show: the opening ends.
    if (!rs0 || !rs0->isOpen()) {
        MojModul::PrikaziPoruku(QStringLiteral("Greska u pristupu podacima. Nije moguće otvoriti potrebne tabele baze "
                                               "podataka.\n")
                                    + conn1->lastErrorText(),
                                0);
        return false;
    }
    if (rs0 && rs0->fields().contains(QStringLiteral("Jikr")))
        bImaJikr = true;
    m_glavaEfi = db::checkedTable(*conn1, Tabela00);
    postaviBravuUpisa();
    // From 2021 the engine prints and posts as a fiscalising book; an
    // engine made to rebuild the year's views learns it too.
    if (godina >= 2021 || (!imaoFakturu && cFaktura))
        fiskalnaFaktura();
    return true;
}

Faktura* frmFakturaUslugeEfi::fiskalnaFaktura()
{
    Faktura* f = pripremiCFakturu();
    if (!f->Fiskalizacija() && knjigaFiskalizuje(conn1.get()))
        f->setFiskalizacija(true);
    return f;
}

void frmFakturaUslugeEfi::cFaktura_OtvoriBazu()
{
    // The engine asked for the tables again after a print or a posting.
    if (!OtvoriTabele())
        return;
    fiskalnaFaktura();
}

// ---- commands ----------------------------------------------------------------------

void frmFakturaUslugeEfi::cmdUpis_Click()
{
    if (!cFaktura && rs1 && rs1->isOpen() && rs1->recordCount() > 0)
        fiskalnaFaktura();
    frmFakturaUsluge::cmdUpis_Click();
}

void frmFakturaUslugeEfi::StampajRacun()
{
    fiskalnaFaktura();
    frmFakturaUsluge::StampajRacun();
}

void frmFakturaUslugeEfi::mnuRac_Click(int Index)
{
    if (Navigator->formMode() != RecordNavigator::BrowseMode || !mnuRacun->isEnabled())
        return;
    if (!cFaktura)
        fiskalnaFaktura();
    if (Index != 9) {
        frmFakturaUsluge::mnuRac_Click(Index);
        return;
    }
    const QString broj = txtZagl[0]->text();
    pozovi(QStringLiteral("KopirajNaKnjFakturaUsl"), [broj](Faktura& f) { f.KopirajNaKnjFakturaUsl(broj); });
}

void frmFakturaUslugeEfi::dugmadPoStanju()
{
    frmFakturaUsluge::dugmadPoStanju();
    // A head before the VAT lock date is not posted, whatever the mode.
    if (bZakljucan)
        cmdUpis->setEnabled(false);
    mnuRabati->setEnabled(rabatDozvoljen());
}

void frmFakturaUslugeEfi::RabatZaSveStavke()
{
    if (Navigator->formMode() != RecordNavigator::BrowseMode || !zaglavljeNaRedu())
        return;
    // A posted or fiscalised invoice keeps the discounts it was issued with.
    if (!rabatDozvoljen())
        return;
    QString odgovor = QStringLiteral("0");
    std::optional<Money> rabat;
    if (MessageService::instance().inputText(QStringLiteral("Unesite procenat rabata koji važi za sve stavke"),
                                             QStringLiteral("Rabati"), odgovor))
        rabat = Money::parse(odgovor.trimmed());
    if (rabat && rabat->isZero())
        return;
    if (rabat) {
        if (probaUpisa)
            probaUpisa(TrenutakUpisa::PreTransakcije);
        const QString tabela = db::checkedTable(*conn1, Tabela0);
        bool upisano = !tabela.isEmpty();
        QString odbijeno;
        if (upisano) {
            // The head is held from its check to the write: a head the
            // fiscalisation took, another workstation posted or deleted
            // meanwhile keeps the discounts it was issued with.
            ado::Transaction tr(*conn1);
            bool greska = !tr.isActive();
            if (!greska)
                odbijeno = glavaZaSveStavke(&greska);
            upisano = !greska && odbijeno.isEmpty()
                      && conn1->execute(QStringLiteral("UPDATE %1 SET Rabat = ? WHERE Broj = ?").arg(tabela),
                                        {rabat->toDouble(), lBroj})
                      && tr.commit();
            if (!upisano)
                tr.rollback();
        }
        if (odbijeno == tekstBrave())
            app::statusText(odbijeno);
        else if (!odbijeno.isEmpty())
            MojModul::PrikaziPoruku(odbijeno, MsgExclamation);
        else if (!upisano)
            MojModul::PrikaziPoruku(QStringLiteral("Greska u azuriranju tabele\r\n") + conn1->lastErrorText(), 0);
    }
    // The document shown again, with its lines and totals.
    rs0_MoveComplete();
}

// ---- keys and activation ----------------------------------------------------------

bool frmFakturaUslugeEfi::Form_KeyDown(QWidget* kontrola, QKeyEvent* e)
{
    // "+" outside entry starts a new head; while a head is entered it is typed.
    if (e->key() == Qt::Key_Plus && !(e->modifiers() & Qt::KeypadModifier)
        && Navigator->formMode() == RecordNavigator::BrowseMode) {
        Navigator->doAction(RecordNavigator::AddNew);
        return true;
    }
    return frmFakturaUsluge::Form_KeyDown(kontrola, e);
}

bool frmFakturaUslugeEfi::eventFilter(QObject* watched, QEvent* event)
{
    // The date of a fiscalised invoice is the one it was registered with.
    if (event->type() == QEvent::FocusIn && watched == mskDatum[0] && bFiskalizovan && !mskDatum[0]->isReadOnly())
        mskDatum[0]->setReadOnly(true);
    return frmFakturaUsluge::eventFilter(watched, event);
}

void frmFakturaUslugeEfi::changeEvent(QEvent* event)
{
    frmFakturaUsluge::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    if (Navigator->formMode() == RecordNavigator::EntryMode)
        return;
    Navigator->setFocus();
    // Back from the fiscalisation program: the head as the book has it now.
    if (Navigator->formMode() == RecordNavigator::BrowseMode && bUcitano && zaglavljeNaRedu())
        rs0_MoveComplete();
}

} // namespace vrk::invoicing
