/*
 * Runs the goods invoice window from opening to closing: it registers how the window is opened,
 * prepares it for a document type, ties it to the invoice engine and takes it down again. Prikaz
 * reads settings, checks the type, location and table columns, applies the user's rights and then
 * opens the tables; its failures leave through zatvoriIzKoda, so closing also resets the shared
 * state. The engine is made on first use, borrows this form's connection and recordsets, and asks
 * by signal for the tables to be reopened. Form_QueryUnload does the teardown, and the destructor
 * covers a form that was never closed.
 */
#include "invoicing/documents/frmFaktura.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/session/FakturaOtvorena.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "core/settings/SettingsFiles.h"
#include "core/util/FormUtilities.h"
#include "db/ExistenceTests.h"
#include "db/StavkeKnjizenog.h"
#include "db/RunState.h"
#include "db/TemplateUpgrade.h"
#include "db/template/WorkingTemplate.h"
#include "invoicing/discounts/clsRabati.h"
#include "invoicing/engine/Faktura.h"
#include "master/doctypes/Promene.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/settings/Registry.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/util/MojModulForme.h"
#include "ui/util/ProzorUUnosu.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

namespace vrk::invoicing {

// One filter for the whole program, not one per window: the reference lets callers change it in
// place, and the values outlive the form.
FilterFakture& filterFaktura()
{
    static FilterFakture f;
    return f;
}

QString& FilterCentar()
{
    static QString c;
    return c;
}

frmFaktura::frmFaktura(QWidget* parent) : QWidget(parent)
{
    // A close that is accepted also deletes the form, so code that may have closed it must not use
    // a plain pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmFaktura"));
    setWindowTitle(QStringLiteral("Fakturisanje"));
    xStanjeStavki = new ArrayModel(this);
    xStanjeStavki->setObjectName(QStringLiteral("xStanjeStavki"));
    xStanjeStavki->redim(0, -1, 1, 3);
    napraviDizajn();
    poveziZaglavlje();
    poveziTastere();
}

// Repeats the detaching of Form_QueryUnload for a form destroyed without a close. The grids let go
// of their models here because the models and recordsets are members, destroyed after this body
// has run.
frmFaktura::~frmFaktura()
{
    if (Navigator)
        Navigator->setRecordset(nullptr);
    grid->setModel(nullptr);
    grdStavke->setModel(nullptr);
    if (auto& alat = MojModulGrid::cGrid(); alat && alat->grdTabela() == grid)
        alat.reset();
    // The engine closes what it was bound to: it goes before the rows.
    cFaktura.reset();
    // Only for a form that was not closed. Deletion comes later than the close, and by then
    // another invoice window may have set the shared flag and the partner filter for itself.
    if (!m_zatvoreno) {
        app::FakturaOtvorena() = false;
        if (auto* p = master::cPartner())
            p->setFilter(1);
    }
}

void frmFaktura::registruj()
{
    app::registrujFormu(QStringLiteral("frmFaktura.Prikaz"), [](const QVariantList& a, bool) {
        // Arguments by position: document type, table, document number, protocol number, location
        // type. A missing one reads as an empty QVariant, hence 0 or an empty string; type 0 then
        // becomes 225 and an empty table name Racun.
        auto arg = [&a](int i) { return i < a.size() ? a[i] : QVariant(); };
        const qint32 prom = arg(0).isValid() && arg(0).toInt() != 0 ? arg(0).toInt() : 225;
        const QString tabela = arg(1).toString().isEmpty() ? QStringLiteral("Racun") : arg(1).toString();
        // A second invoice window over one whose document is being typed
        // would write the same invoice's lines past the first one's.
        if (QWidget* otvoren = ui::prozorUUnosu(frmFaktura::staticMetaObject.className())) {
            ui::vratiNaProzor(otvoren);
            return app::Ishod::ok();
        }
        auto* f = new frmFaktura;
        // Prikaz may close the form, and with it have the form deleted, before returning false;
        // the QPointer turns null if that has already happened.
        QPointer<frmFaktura> p(f);
        if (!f->Prikaz(prom, tabela, arg(2).toString(), arg(3).toInt(), arg(4).toInt())) {
            if (p)
                p->deleteLater();
            // Still ok, but with no form set: Prikaz has dealt with the failure itself, and the
            // caller gets no window to show.
            return app::Ishod::ok();
        }
        app::Ishod i;
        i.forma = f;
        return i;
    });
    db::registerWorkingUpgrade(QStringLiteral("Faktura.CenovnikID"),
                               [](const QString&) { return QList<db::UpgradeStep>{cenovnikTekstKorak()}; });
    // The delivery record came after the first firm-years were made.
    db::registerWorkingUpgrade(QStringLiteral("Faktura.RacunZ"), [](const QString&) {
        // Only the RacunZ definition is picked out of the template's tables, so this step does not
        // create the others in that list.
        QList<db::TableDef> zapisnik;
        for (const db::TableDef& t : db::templates::writeOffTables())
            if (t.name().compare(QLatin1String("RacunZ"), Qt::CaseInsensitive) == 0)
                zapisnik << t;
        return QList<db::UpgradeStep>{db::missingTablesStep(QStringLiteral("Faktura.RacunZ"), zapisnik)};
    });
}

// Returns true with the form shown and its tables open. On false the form has been closed and is
// due for deletion, so the caller must not go on using it.
bool frmFaktura::Prikaz(qint32 lProm, const QString& mTabela, const QString& BrojDok, qint32 Protokol0, qint32 mTipObj)
{
    ado::Connection* conBaza = db::runState().conBaza;
    if (!conBaza) {
        MojModul::PrikaziPoruku(QStringLiteral("Greška kod otvaranja forme za fakturisanje"), 0);
        zatvoriIzKoda();
        return false;
    }
    // 1-3: settings of this workstation and the shared ones.
    iBrojDana = 10;
    lBrojFakturaPrikaz = 10000;
    // An empty setting is written back with its default, so the key appears in the file for
    // editing. Text that is no number also gives the default but stays as written: "" stores and
    // returns 10 for BrojDanaFaktura, "abc" only returns 10.
    auto lokalno = [](const char* kljuc, int podrazumevano) {
        const QString v = MojModul::LokalniIniVrednost(QStringLiteral("GET"), QStringLiteral("Faktura"), QLatin1String(kljuc));
        if (v.trimmed().isEmpty()) {
            MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), QStringLiteral("Faktura"), QLatin1String(kljuc),
                                         QString::number(podrazumevano));
            return podrazumevano;
        }
        bool ok = false;
        const int n = v.trimmed().toInt(&ok);
        return ok ? n : podrazumevano;
    };
    iBrojDana = lokalno("BrojDanaFaktura", 10);
    lBrojFakturaPrikaz = lokalno("BrojFakturaPrikaz", 10000);
    bBarkodNoviRed = false;
    const QString bk = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Faktura"), QStringLiteral("BarkodNoviRed"));
    if (bk.trimmed().isEmpty())
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Faktura"), QStringLiteral("BarkodNoviRed"),
                              QStringLiteral("False"));
    else
        bBarkodNoviRed = !(bk.trimmed() == QLatin1String("0") || bk.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);

    // 4-5
    iKolonaRedBroj = 16;
    // The flag and the partner filter set below are shared by the whole program. Form_QueryUnload
    // puts them back, so an early exit from here on has to go through zatvoriIzKoda and not just
    // return.
    app::FakturaOtvorena() = true;
    Tabela0 = mTabela;
    Tabela00 = mTabela + u'0';
    lPromena = lProm;
    lBojaUpozorenja = 255;
    if (app::opcije().OpcijaOmra)
        app::konfiguracija().ArtikalBarkodSifra = 0;
    lPromenaForme = lPromena;
    if (auto* p = master::cPartner() ? master::cPartner() : master::napraviCPartner())
        p->setFilter(2);
    if (!cRabat)
        cRabat = std::make_unique<clsRabati>(conBaza);

    // 6-7
    picOkvir[2]->hide();
    const QString popis = app::opcije().VrkPopisPCPutanja;
    btnImport->setVisible(!popis.isEmpty() && QFileInfo(popis).isFile());
    // In the main window's area, filling it, as every document window opens:
    // the line grid then has the room the screen gives.
    if (isWindow())
        app::prikaziFormu(this);
    else
        show();

    // 8-11
    if (!cArt)
        cArt = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    else
        cArt->Refresh();
    if (!cObjekat)
        cObjekat = std::make_unique<master::Objekat>(conBaza);
    // A location type given by the caller wins; with 0 it follows the document type, 5 for 229 and
    // 2 for the rest.
    const int tipObjekta = mTipObj != 0 ? mTipObj : (lProm == 229 ? 5 : 2);
    cObjekat->setTip(tipObjekta);
    cPromene = std::make_unique<master::Promene>(conBaza);
    cPromene->setTip(22);
    cPromene->setPromena(lProm);
    if (!cPromene->PromenaOK()) {
        // A type that could not be read (the server away) is told by the
        // reading itself; only a type the table lacks is "not installed".
        if (conBaza->lastErrorText().isEmpty())
            MojModul::PrikaziPoruku(QStringLiteral("Dokument koji ste tražili nije instaliran u bazi podataka. Nazovite VRK !!!"), 0);
        Navigator->setFormMode(RecordNavigator::BrowseMode);
        zatvoriIzKoda();
        return false;
    }
    lblPromena_l->setText(cPromene->Naziv());
    lblPromena_Change();
    if (!cObjekat->ObjekatIni(cboObjekat, txtObjekat, tipObjekta)) {
        zatvoriIzKoda();
        return false;
    }

    MojModul::PostaviFontForme(this);
    sirineKupca();

    // 13
    sObjekatFilter = app::userRegistry().value(QCoreApplication::applicationName(), QStringLiteral("Fakturisanje"),
                                               QStringLiteral("Objekat"), app::konfiguracija().PodrazumevaniObjekat);
    txtObjekat->setText(sObjekatFilter);
    // The list's font needs no Central European character set of its own:
    // text is Unicode throughout, so the faces set above show every letter.
    update();

    // 15-23: the columns the tables have, read from empty results.
    auto kolone = [conBaza](const QString& tabela) {
        return db::catalogColumns(*conBaza, tabela);
    };
    auto ima = [](const QStringList& k, const char* ime) { return k.contains(QLatin1String(ime), Qt::CaseInsensitive); };
    QStringList k = kolone(Tabela0);
    // A table that cannot be read and one that does not exist both give an empty list, and both
    // end the opening here.
    if (k.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Greška kod otvaranja forme za fakturisanje"), 0);
        zatvoriIzKoda();
        return false;
    }
    // The columns are added and the form closes without opening its tables. The next opening reads
    // the column list afresh and passes this point. IznosRabata below works the same way, but only
    // when the RabatIznos option asks for it.
    if (!ima(k, "NabCena")) {
        DodajNabCene(*conBaza);
        zatvoriIzKoda();
        return false;
    }
    bCijenaSaPdv = ima(k, "CijenaSaPdv");
    if (!ima(k, "IznosRabata") && app::opcije().RabatIznos) {
        DodajRabatIzn(*conBaza);
        zatvoriIzKoda();
        return false;
    }
    bRabatIznos = ima(k, "IznosRabata");
    bRabatEx1 = ima(k, "RabatEx");
    // Without a RabatEx column in the table, grid column 5 shows Rabat instead.
    if (!bRabatEx1)
        grdStavke->column(5)->setDataField(QStringLiteral("Rabat"));
    bLot = ima(k, "Lot");
    bUpotrebljivoDo = ima(k, "UpotrebljivoDo");
    // A grid column whose field the table lacks is unbound as well as hidden, so the grid does not
    // look for a missing field; locking it and refusing focus keeps the cursor out.
    for (const auto& [ima_, kol] : {std::pair{bLot, 20}, std::pair{bUpotrebljivoDo, 22}})
        if (!ima_) {
            DataGridColumn* c = grdStavke->column(kol);
            c->setDataField(QString());
            c->setVisible(false);
            c->setLocked(true);
            c->setAllowFocus(false);
        }
    const QStringList k0 = kolone(Tabela00);
    // Having the column is not enough here: with TipBaze 1 the order field stays off even when the
    // heads table has it.
    bPorudzba = ima(k0, "Porudzba") && db::runState().TipBaze != 1;
    bOrderID = ima(k0, "OrderID");
    bVozilo = ima(k0, "Vozilo");
    bAdresa = ima(k0, "Adresa");
    bPartnerGk = ima(k0, "PartnerGk");
    if (bPartnerGk)
        Navigator->bindControl(txtZagl[14], QStringLiteral("PartnerGk"));
    const bool cenovnik = ima(k0, "CenovnikID");
    txtZagl[13]->setVisible(cenovnik);
    lblCenovnik->setVisible(cenovnik);

    // 24-25: rights.
    bPravoBrisanje = bPravoIzmena = bPravoUnos = true;
    bZabranaMinus = false;
    if (!app::prava().PravoSuperuser) {
        QString kljuc;
        int nivoMinus = 0;
        switch (lProm) {
        case 225: kljuc = QStringLiteral("VP Faktura"); nivoMinus = 4; break;
        case 224: kljuc = QStringLiteral("VP Profaktura"); break;
        case 222: kljuc = QStringLiteral("VP Otpremnica"); nivoMinus = 3; break;
        case 226: kljuc = QStringLiteral("VP Otpr. Diskont"); nivoMinus = 2; break;
        default: break;
        }
        if (!kljuc.isEmpty()) {
            bPravoBrisanje = app::imaPravo(kljuc, 4);
            bPravoIzmena = app::imaPravo(kljuc, 3);
            bPravoUnos = app::imaPravo(kljuc, 2);
            // This right works the other way round: holding it switches a ban on. Each type asks
            // for its own level, so 225 checks level 4 and 222 level 3, while 224 keeps level 0
            // and is never banned.
            bZabranaMinus = nivoMinus > 0 && app::imaPravo(QStringLiteral("VP ZabranaMinus"), nivoMinus);
        }
    }
    cmdUpis->setVisible(bPravoUnos);
    Navigator->setPermissions(bPravoBrisanje, bPravoIzmena, bPravoUnos);
    Navigator->setAllowLines(bPravoUnos);

    // 26
    if (!OtvoriTabele()) {
        zatvoriIzKoda();
        return false;
    }
    // 27-33
    grdStavke->show();
    if (lProm == 222 || lProm == 226) {
        cmdUpis->setVisible(cPromene->Zalihe() > 0);
        PravaPoljaOtpremnica();
    } else {
        // 229 is the services form, with a column layout of its own; the other types reaching this
        // branch use the goods layout.
        bUsluge = lProm == 229;
        if (bUsluge)
            PodesiKoloneUsluga();
        else
            PravaPolja();
    }
    grdStavke->column(6)->setCaption(QStringLiteral("Cijena"));
    grdStavke->column(11)->setCaption(QStringLiteral("Cijena sa PDV"));
    mnuRac[23]->setVisible(lProm == 222 || (app::opcije().OpcijaOmra && lProm == 230));
    grdStavke->setAllowUpdate(false);
    grdStavke->setAllowAddNew(false);
    if (!app::opcije().FormatPrCena.isEmpty())
        grdStavke->column(6)->setNumberFormat(app::opcije().FormatPrCena);
    if (!app::opcije().FormatKolicina.isEmpty())
        grdStavke->column(3)->setNumberFormat(app::opcije().FormatKolicina);
    // These settings come after the layout calls above so that they have the last word. Column 16
    // is the one iKolonaRedBroj names: shown, but never edited or entered.
    grdStavke->column(9)->setVisible(false);
    grdStavke->column(16)->setVisible(true);
    grdStavke->column(16)->setLocked(true);
    grdStavke->column(16)->setAllowFocus(false);
    grdStavke->setAppearance(app::opcije().XpStil ? DataGrid::AppearanceThemed : DataGrid::Appearance3D);

    // 34-37: from here on the form opens with whatever it has.
    lBrojRacuna = 0;
    // The invoice the list stands on, or 0 when there is none; pripremiCFakturu hands this number
    // to a newly made engine.
    if (rs0 && rs0->isOpen() && rs0->recordCount() > 0 && !rs0->eof() && !rs0->bof())
        lBrojRacuna = rs0->value(QStringLiteral("Broj")).toInt();
    bJikr = !rs0 || !rs0->isOpen() || rs0->fields().contains(QStringLiteral("Jikr"));
    if (rs0 && rs0->isOpen()) {
        Navigator->show();
        Frame1->show();
        grdStavke->show();
        picOkvir[1]->show();
        fraObjekat->show();
    }
    MojModulGrid::PostaviFontKontrole(grdStavke, false);
    txtZagl[11]->setVisible(bVozilo);
    Label1[5]->setVisible(bVozilo);

    // 38: the requested document is found once the list has arrived.
    if (Protokol0 != 0 || !BrojDok.isEmpty()) {
        // The protocol number wins when both are given. Quotes in a document number are doubled
        // for the search text: 12'A becomes Dokument = '12''A'.
        m_trazeni = Protokol0 != 0 ? QStringLiteral("Protokol = %1").arg(Protokol0)
                                   : QStringLiteral("Dokument = '%1'").arg(QString(BrojDok).replace(u'\'', QStringLiteral("''")));
        // If the list is still arriving, the condition stays in m_trazeni for a later call of
        // nadjiTrazeni.
        if (bUcitano)
            nadjiTrazeni();
    }
    Form_Resize();
    update();
    return true;
}

// Works once per request: the condition is copied and cleared before the search, so a later call
// does nothing. The search starts at the first row, wherever the list stands. When nothing
// matches, the last invoice is shown and the status line says so.
void frmFaktura::nadjiTrazeni()
{
    if (m_trazeni.isEmpty() || !rs0 || !rs0->isOpen())
        return;
    const QString uslov = m_trazeni;
    m_trazeni.clear();
    if (!rs0->find(uslov, 0, ado::SearchDirection::Forward, ado::FindStart::First)) {
        if (rs0->recordCount() > 0)
            rs0->moveLast();
        // Said over the invoice the list stands on now: its showing keeps it.
        if (!rs0->bof() && !rs0->eof())
            m_brojUStatusu = rs0->value(QStringLiteral("Broj")).toInt();
        app::statusText(QStringLiteral("Traženi dokument nije pronađen"));
    }
}

// The flag makes Form_QueryUnload skip its question, which would make no sense for a form that
// failed to open. It is set before close() because the close event is handled inside that call.
void frmFaktura::zatvoriIzKoda()
{
    m_zatvaranjeIzKoda = true;
    close();
}

void frmFaktura::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Form_Activate: the navigator takes the focus unless a header is open.
    if (Navigator && Navigator->formMode() != RecordNavigator::EntryMode)
        Navigator->setFocus();
}

// Returns false to keep the window open, which happens only when the user declines to leave an
// unfinished document. A close from code or from the program's own shutdown is not asked about.
// Past that point the teardown runs to its end.
bool frmFaktura::Form_QueryUnload()
{
    app::statusText(QString());
    if (Navigator->formMode() != RecordNavigator::BrowseMode && !m_zatvaranjeIzKoda
        && !MojModul::ZatvaranjeIzPrograma()) {
        QApplication::beep();
        // The two blanks after the comma are the message's own.
        if (MojModul::PrikaziPoruku(QStringLiteral("Morate zaključiti dokument pre zatvaranja,  hoćete li ipak da izadjete "
                                                   "iz ove maske"),
                                    4 + 256 + 32, windowTitle())
            != 6) {
            Navigator->setFocus();
            return false;
        }
    }
    // The engine goes first, while the connection and recordsets it was given are still open.
    cFaktura.reset();
    if (cboObjekat->count() > 0) {
        // The location is remembered for the next opening: the typed code, or the first one in the
        // list when the box is empty. With an empty list nothing is stored, so the earlier value
        // stays.
        sObjekatFilter = txtObjekat->text().trimmed().isEmpty() ? master::Objekat::sifraStavke(cboObjekat->itemText(0))
                                                                  : txtObjekat->text();
        settings::Registry reg = app::userRegistry();
        reg.setValue(QCoreApplication::applicationName(), QStringLiteral("Fakturisanje"), QStringLiteral("Objekat"),
                     sObjekatFilter);
    }
    cObjekat.reset();
    cPromene.reset();
    // The main window's grid tools let go of the list that closes here.
    if (auto& alat = MojModulGrid::cGrid(); alat && alat->grdTabela() == grid)
        alat.reset();
    // The navigator and the grids are detached before the model is destroyed and the recordsets
    // close, since all of them read through those objects.
    Navigator->setRecordset(nullptr);
    grid->setModel(nullptr);
    grdStavke->setModel(nullptr);
    m_modelLista.reset();
    for (auto* rs : {rs0.get(), Rs1.get(), rsPutnici.get(), rsVozila.get()})
        if (rs && rs->isOpen()) {
            // A list may still be arriving when the window closes; the fetch is stopped before its
            // recordset is closed.
            if (rs->isFetching())
                rs->cancelFetch();
            rs->close();
        }
    if (conn1)
        conn1->close();
    if (auto* p = master::cPartner())
        p->setFilter(1);
    app::FakturaOtvorena() = false;
    // Tells closeEvent and the destructor that the work is done, so neither repeats it.
    m_zatvoreno = true;
    return true;
}

void frmFaktura::closeEvent(QCloseEvent* event)
{
    // A second close after the teardown is accepted at once. Running Form_QueryUnload again would
    // use cObjekat and the other objects already released.
    if (m_zatvoreno || Form_QueryUnload()) {
        event->accept();
        // Form_Terminate
        app::statusText(QStringLiteral("Fakturisanje završeno. Selektujte stavku iz menija ili pritisnite (Alt) pa Enter za "
                                       "izbor preko tastature "));
    } else {
        event->ignore();
    }
}

// Zero and negative numbers are ignored, so the last good number stays. The value is a copy: the
// engine's own variable behind the signal does not change.
void frmFaktura::FakturaPostaviBroj(qint32 lPoz)
{
    if (lPoz > 0)
        lPovratniBroj = lPoz;
}

// Answers the engine's request to reopen the tables. The engine is bound again only when that
// succeeds, because it holds raw pointers to the recordsets.
void frmFaktura::FakturaOtvoriBazu()
{
    if (!OtvoriTabele())
        return;
    poveziCFakturu();
}

// Makes the engine on the first call and binds it anew at every call, so it works with the
// connection and recordsets the form has now. The form keeps ownership: the pointer returned is no
// longer valid once Form_QueryUnload has released the engine.
Faktura* frmFaktura::pripremiCFakturu()
{
    if (!cFaktura) {
        cFaktura = std::make_unique<Faktura>();
        connect(cFaktura.get(), &Faktura::OtvoriBazu, this, [this] { FakturaOtvoriBazu(); });
        connect(cFaktura.get(), &Faktura::PostaviBroj, this, [this](qint32& lPoz) { FakturaPostaviBroj(lPoz); });
        // Made after the display ran: it learns the invoice on screen here.
        cFaktura->setRacunBr(lBrojRacuna);
    }
    poveziCFakturu();
    return cFaktura.get();
}

// Does nothing before the engine exists. It has to follow any reopening of the tables, since Ini
// receives plain pointers. Fiscalisation is only ever switched on here, when the table is present.
void frmFaktura::poveziCFakturu()
{
    if (!cFaktura)
        return;
    cFaktura->Ini(this, conn1.get(), rs0.get(), Rs1.get(), Tabela0);
    if (MojModul::PostojiTabela(QStringLiteral("Fiskalizacija"), db::runState().conBaza))
        cFaktura->setFiskalizacija(true);
}

// ---- FakturaForma -------------------------------------------------------------

void frmFaktura::setCmdUpisEnabled(bool enabled) { cmdUpis->setEnabled(enabled); }
void frmFaktura::setLblKnjizenoVisible(bool visible) { lblKnjizeno->setVisible(visible); }
bool frmFaktura::tabelaPrikazana() const { return tbsOpcije->currentIndex() == 0; }
QString frmFaktura::lblPromena() const { return lblPromena_l->text(); }
bool frmFaktura::gridVezan() const { return grid->model() != nullptr; }
// Unbinding also destroys the model, after the grid has let go of it, so the next binding builds a
// new one over the current rs0. Binding twice, or without a recordset, changes nothing.
void frmFaktura::setGridVezan(bool vezan)
{
    if (!vezan) {
        grid->setModel(nullptr);
        m_modelLista.reset();
    } else if (rs0 && !m_modelLista) {
        m_modelLista = std::make_unique<ado::RecordsetModel>(rs0.get());
        grid->setModel(m_modelLista.get());
    }
}
void frmFaktura::setGridVisible(bool visible) { grid->setVisible(visible); }
QList<qint32> frmFaktura::oznaceniBrojevi() const
{
    // The list's own position stays: the rows are read through a clone.
    QList<qint32> out;
    const QVariantList oznaceni = grid->selBookmarks();
    if (oznaceni.isEmpty() || !rs0 || !rs0->isOpen())
        return out;
    const std::unique_ptr<ado::Recordset> kopija = rs0->clone();
    // A marked row whose bookmark the clone cannot reach is left out, so the result can be shorter
    // than the selection.
    for (const QVariant& b : oznaceni)
        if (kopija && kopija->setBookmark(b.toLongLong()))
            out << kopija->value(QStringLiteral("Broj")).toInt();
    return out;
}
bool frmFaktura::grdStavkeVezan() const { return grdStavke->model() != nullptr; }
// Unlike the list, the lines keep their model while unbound, and binding attaches that same model
// again. With no model made yet, the call to bind has no effect.
void frmFaktura::setGrdStavkeVezan(bool vezan)
{
    if (!vezan)
        grdStavke->setModel(nullptr);
    else if (m_modelStavke)
        grdStavke->setModel(m_modelStavke.get());
}
void frmFaktura::NavigatorCancelUpdate()
{
    // Set before cancelEdit, so that code running during the cancelling already sees the action as
    // called off.
    m_akcijaOtkazana = true;
    Navigator->cancelEdit();
}

} // namespace vrk::invoicing
