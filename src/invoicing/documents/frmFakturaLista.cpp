// The invoice form's tables and its list: the opener that (re)opens the
// connection and the recordsets in place, the filter modes and the
// asynchronous fetch of the heads.
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/documents/frmFakturaFilter.h"

#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "core/settings/SettingsFiles.h"
#include "db/ExistenceTests.h"
#include "db/PuniListu.h"
#include "db/RunState.h"
#include "db/StrukturaBaze.h"
#include "invoicing/engine/TipPovrata.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/settings/Registry.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/MojModulGrid.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>

namespace vrk::invoicing {

namespace {

QString registar(const char* kljuc, const QString& podrazumevano = {})
{
    return app::userRegistry().value(QCoreApplication::applicationName(), QStringLiteral("Fakturisanje"),
                                     QLatin1String(kljuc), podrazumevano);
}

void upisiRegistar(const char* kljuc, const QString& vrednost)
{
    settings::Registry r = app::userRegistry();
    r.setValue(QCoreApplication::applicationName(), QStringLiteral("Fakturisanje"), QLatin1String(kljuc), vrednost);
}

} // namespace

bool frmFaktura::OtvoriTabele()
{
    ado::Connection* conBaza = db::runState().conBaza;
    // 1: the same connection object stays (the engine holds it), only reopened.
    if (!conn1)
        conn1 = std::make_unique<ado::Connection>();
    else
        conn1->close();
    auto greska = [](const QString& tekst, int broj) {
        MojModul::PrikaziPoruku(QStringLiteral("Greska u pristupu podacima. Nije moguće otvoriti potrebne tabele baze "
                                               "podataka.\n%1\n%2")
                                    .arg(tekst)
                                    .arg(broj),
                                0);
        return false;
    };
    // 2
    if (app::appState().Godina.toInt() <= 2012 && conBaza) {
        db::StrukturaBaze s(*conBaza, app::appState().Godina);
        s.Robno2013();
        s.Kalkulacije();
    }
    // 3-5
    Navigator->setRecordset(nullptr);
    grid->setModel(nullptr);
    m_modelLista.reset();
    grdStavke->setModel(nullptr);
    if (!conBaza || !conn1->open(db::runState().KonekcijaBaze))
        return greska(conn1->lastErrorText(), 0);
    if (!rs0)
        rs0 = std::make_unique<ado::Recordset>();
    napraviRs1();
    for (auto* rs : {rs0.get(), Rs1.get()})
        if (rs->isOpen()) {
            if (rs->isFetching())
                rs->cancelFetch();
            rs->close();
        }
    // 6
    {
        ado::Recordset broj;
        if (!broj.open(QStringLiteral("SELECT COUNT(*) AS broj FROM %1").arg(Tabela00), *conn1))
            return greska(conn1->lastErrorText(), broj.lastError().number);
        lBrojFaktura = broj.value(0).toLongLong();
    }
    // 8: the price with VAT of the lines, from 2021 on.
    if (app::appState().Godina.toInt() >= 2021) {
        if (!DopuniCenuSaPdv(*conn1, Tabela0))
            return greska(conn1->lastErrorText(), 0);
        grdStavke->column(11)->setDataField(QStringLiteral("CenaSaPdv"));
    }
    // 9-10
    rs0->setUpdateResync(15);
    iFilter = PocetniFilter(registar("Filter"), app::opcije().OpcijaOmra, lBrojFaktura, lBrojFakturaPrikaz);
    FilterCentar() = registar("FilterCentar");
    // 11
    if (cboPlacanje->count() == 0) {
        if (!PopuniPlacanje(*conBaza))
            return greska(conBaza->lastErrorText(), 0);
        ado::Recordset p;
        if (!p.open(QStringLiteral("SELECT * FROM Placanje ORDER BY Placanje"), *conBaza))
            return greska(conBaza->lastErrorText(), 0);
        MojModul::PuniListu(cboPlacanje, QStringLiteral("Placanje"), &p, 1, {QStringLiteral("VrstaPlacanja")});
    }
    // 12
    if (app::opcije().OpcijaOmra) {
        if (!NapraviTipPovrata(*conBaza))
            return greska(conBaza->lastErrorText(), 0);
        ado::Recordset t;
        if (!t.open(QStringLiteral("SELECT * FROM TipPovrata ORDER BY Id"), *conBaza))
            return greska(conBaza->lastErrorText(), 0);
        cboTipPovrata->clear();
        MojModul::PuniListu(cboTipPovrata, QStringLiteral("Id"), &t, -1, {QStringLiteral("Id"), QStringLiteral("Naziv")});
    }
    // 13
    mnuFilt_Click(iFilter);
    if (!rs0->isOpen())
        return greska(rs0->lastError().description, rs0->lastError().number);
    // 14: the server streams the list on conn1, so the other lists are read
    // over the shared connection meanwhile.
    if (!rsPutnici)
        rsPutnici = std::make_unique<ado::Recordset>();
    else if (rsPutnici->isOpen())
        rsPutnici->close();
    if (MojModul::PostojiTabela(QStringLiteral("Putnici"), conBaza))
        rsPutnici->open(QStringLiteral("SELECT Putnik, Ime, Sufiks FROM Putnici"), *conBaza);
    // 15
    if (!bUsluge)
        MojModulGrid::PostaviKolonuArtikla(grdStavke->column(0), false);
    // 16: no vehicle table, no vehicle list; the form opens all the same.
    if (bVozilo) {
        if (!rsVozila)
            rsVozila = std::make_unique<ado::Recordset>();
        else if (rsVozila->isOpen())
            rsVozila->close();
        if (MojModul::PostojiTabela(QStringLiteral("Vozila"), conBaza)
            && rsVozila->open(QStringLiteral("SELECT Vozilo, COALESCE(Registracija,'') || ' / ' || COALESCE(Vozac,'') "
                                             "AS Naziv FROM Vozila ORDER BY Vozilo"),
                              *conBaza))
            rsVozila->setActiveConnection(nullptr);
    }
    // 17
    Label1[6]->setVisible(bPorudzba);
    txtZagl[12]->setVisible(bPorudzba);
    Label1[5]->setVisible(bVozilo);
    txtZagl[11]->setVisible(bVozilo);
    txtZagl[5]->setVisible(bAdresa);
    txtZagl[2]->setVisible(bAdresa);
    lblKup[1]->setVisible(bAdresa);
    txtZagl[14]->setVisible(bPartnerGk);
    poveziCFakturu();
    return true;
}

void frmFaktura::mnuFilt_Click(int Index)
{
    ado::Connection* conBaza = db::runState().conBaza;
    // The location the list is asked for, as shown before the list lets go.
    const QString objekat = txtObjekat->text();
    // 2
    if (Index == 7) {
        const QString odgovor = MojModul::UnesiTekst(QStringLiteral("Unesite broj dana za koliko želite prikaz faktura"),
                                                     QStringLiteral("Podešavanje"), QString::number(iBrojDana));
        bool ok = false;
        const int dana = odgovor.trimmed().toInt(&ok);
        if (ok && dana >= 0 && dana <= 32767)
            iBrojDana = dana;
        Index = 1;
    }
    // 3
    for (int i = 0; i < 6; ++i)
        mnuFilt[size_t(i)]->setChecked(i == Index);
    // 4
    grid->setModel(nullptr);
    m_modelLista.reset();
    grdStavke->setModel(nullptr);
    if (Rs1 && Rs1->isOpen())
        Rs1->close();
    Navigator->setRecordset(nullptr);
    if (rs0->isOpen()) {
        if (rs0->isFetching())
            rs0->cancelFetch();
        rs0->close();
    }
    bUcitano = false;
    // 5
    int mod = Index;
    qint32 limit = lBrojFakturaPrikaz;
    if (Index == 4) {
        limit = 0;
        if (app::opcije().OpcijaOmra && lBrojFaktura > 3 * qint64(lBrojFakturaPrikaz)) {
            const int odgovor = MojModul::PrikaziPoruku(
                QStringLiteral("U Bazi postoji %1 računa, ako nastavite otvaranje može da potraje nekoliko minuta. Koristite "
                               "opciju Postavi Filter!!! Da nastavim sa otvaranjem svih faktura?")
                    .arg(lBrojFaktura),
                4 + 256 + 32, QStringLiteral("Otvaranje Računa"));
            if (odgovor != 6) {
                mod = 5;
                limit = lBrojFakturaPrikaz;
            }
        }
    }
    FilterFakture& f = filterFaktura();
    QDate prviDatum;
    if (mod == 0) {
        lPromena = 224;
    } else if (mod == 1 || mod == 2) {
        prviDatum = PrviDatumListe(*conBaza, Tabela0, lPromenaForme, iBrojDana);
    } else if (mod == 5) {
        if (!f.OdDatuma.isValid() || f.OdDatuma < QDate(QDate::currentDate().year(), 1, 1))
            f.OdDatuma = QDate::currentDate().addDays(-iBrojDana);
        if (lPovratniBroj == 0) {
            frmFakturaFilter dlg(this);
            dlg.Prikaz(f.OdDatuma, f.Partner, f.Objekat, f.Putnik, FilterCentar());
            if (dlg.bPrekid) {
                mnuFilt_Click(1);
                return;
            }
            f.Putnik = dlg.sPutnik;
            f.Objekat = dlg.sObjekat;
            f.Partner = dlg.sPartner;
            FilterCentar() = dlg.sCentarObj.toString();
            f.Centar = FilterCentar();
            f.OdDatuma = dlg.OdDatuma;
        }
        f.Centar = FilterCentar();
    }
    // 6
    otvoriListu(UpitListeFaktura(mod, Tabela0, lPromenaForme, mod == 0 || mod == 3 || mod == 4 ? 0 : limit, prviDatum,
                                 objekat, f, db::runState().TipBaze));
    // 7
    if (mod <= 4) {
        if (mod == 0 || mod == 1 || mod == 4) {
            fraObjekat->setProperty("Tag", QStringLiteral("Okvir"));
            Navigator->bindControl(txtObjekat, QStringLiteral("Objekat"));
            txtObjekat->setProperty("Tag", QStringLiteral("1"));
            mskDatum[0]->setProperty("Tag", QString());
        } else {
            fraObjekat->setEnabled(true);
            fraObjekat->setProperty("Tag", QString());
            Navigator->unbindControl(txtObjekat);
            txtObjekat->setProperty("Tag", QString());
            mskDatum[0]->setProperty("Tag", QStringLiteral("1"));
        }
    }
    // 8: a mode 4 that went on as the dialog is still remembered as 4.
    upisiRegistar("Filter", QString::number(Index));
    upisiRegistar("FilterCentar", FilterCentar());
    iFilter = Index;
}

void frmFaktura::otvoriListu(const UpitListe& upit)
{
    disconnect(rs0.get(), nullptr, this, nullptr);
    connect(rs0.get(), &ado::Recordset::fetchProgress, this,
            [this](qint64 p, qint64 m) { rs0_FetchProgress(p, m); });
    connect(rs0.get(), &ado::Recordset::fetchComplete, this, [this] { rs0_FetchComplete(); });
    connect(rs0.get(), &ado::Recordset::moveComplete, this, [this](int) { rs0_MoveComplete(); });
    rs0->setFetchSlice(kVremeDelaListe);
    if (!rs0->openAsync(upit.sql, *conn1, ado::LockType::Optimistic, 500, upit.parametri))
        return;
    rs0->setUniqueTable(Tabela00);
    rs0->setResyncCommand(upit.resync);
}

void frmFaktura::rs0_FetchProgress(qint64 Progress, qint64 MaxProgress)
{
    if (!pbFaktura->isVisible()) {
        pbFaktura->setGeometry(0, 0, Navigator->width(), 20);
        pbFaktura->setMaximum(int(std::max<qint64>(MaxProgress, 0) + 1));
        if (!Navigator->recordset()) {
            pbFaktura->show();
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    if (pbFaktura->maximum() < Progress)
        pbFaktura->setMaximum(int(std::min<qint64>(Progress + std::max<qint64>(MaxProgress, 0) + 1000, INT_MAX)));
    pbFaktura->setValue(int(std::min<qint64>(Progress, INT_MAX)));
}

void frmFaktura::rs0_FetchComplete()
{
    pbFaktura->hide();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    Navigator->show();
    Frame1->show();
    grdStavke->show();
    // The details page only when it is the page in front: the list read
    // again after a list-run posting keeps the list page shown.
    const int strana = tbsOpcije->currentIndex();
    picOkvir[1]->setVisible(strana < 0 || tbsOpcije->tabData(strana).toString() == QLatin1String("Detalji"));
    fraObjekat->show();
    if (!rs0->isOpen())
        return;
    if (!Navigator->recordset()) {
        bUcitano = true;
        Navigator->setActive(true);
        Navigator->setRecordset(rs0.get());
        Navigator->setKeyColumn(QStringLiteral("Dokument"));
        if (rs0->recordCount() > 0 && Navigator->formMode() == RecordNavigator::BrowseMode)
            Navigator->setFocus();
    }
    bUcitano = true;
    if ((!Rs1 || !Rs1->isOpen()) && rs0->recordCount() > 0 && Navigator->formMode() == RecordNavigator::BrowseMode) {
        // The current invoice goes to the display: the recordset raises no
        // move of its own for a move by no rows.
        rs0_MoveComplete();
        Navigator->setFocus();
    } else if (rs0->recordCount() == 0 && Navigator->formMode() == RecordNavigator::BrowseMode) {
        // A list with no invoice (a filter that finds none) shows none.
        rs0_MoveComplete();
    }
    if (lPovratniBroj > 0) {
        // A number the list no longer holds (deleted on another
        // workstation) leaves the list where a fresh opening stands, not
        // past its end with the lines of the invoice shown before.
        if (!rs0->find(QStringLiteral("Broj = %1").arg(lPovratniBroj), 0, ado::SearchDirection::Forward,
                       ado::FindStart::First)
            && rs0->recordCount() > 0)
            rs0->moveFirst();
        lPovratniBroj = 0;
    }
    if (rs0->recordCount() > 0 && !rs0->eof() && !rs0->bof())
        lBrojRacuna = rs0->value(QStringLiteral("Broj")).toInt();
    nadjiTrazeni();
}

} // namespace vrk::invoicing
