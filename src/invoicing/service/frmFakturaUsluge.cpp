/*
 * Opens, fills and closes the service-document window and ties it to the invoice engine. Prikaz
 * sets the type and location filter, then OtvoriTabele brings the book's tables up to date and
 * fills the lists, and OtvoriZaglavlja starts an asynchronous read of the heads, whose events
 * drive the rest of the form. The engine works on the form's own connection and recordsets through
 * plain pointers, so it is bound again after a reopening and released before they are closed.
 * Closing goes through Form_QueryUnload, which may refuse; once it has passed, m_zatvoreno keeps
 * the cleanup from running twice.
 */
#include "invoicing/service/frmFakturaUsluge.h"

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
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/PoglediUsluga.h"
#include "db/RunState.h"
#include "db/TabeleUsluga.h"
#include "invoicing/discounts/clsRabati.h"
#include "invoicing/engine/Faktura.h"
#include "invoicing/service/UslugeTabele.h"
#include "master/doctypes/Promene.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/settings/Registry.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/ProzorUUnosu.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace vrk::invoicing {

// WA_DeleteOnClose makes a successful close() destroy the form, so code that closes it must not go
// on using it. The controls have to exist before the poveziZaglavlje and poveziPolja calls that
// wire them.
frmFakturaUsluge::frmFakturaUsluge(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmFakturaUsluge"));
    setWindowTitle(QStringLiteral("Fakturisanje usluga / Knjižna odobrenja"));
    napraviDizajn();
    poveziZaglavlje();
    poveziPolja();
    // The form sees every key before its controls do.
    const auto deca = findChildren<QWidget*>();
    // This reaches the widgets that exist at this moment; a control created later needs its own
    // installEventFilter.
    for (QWidget* w : deca)
        w->installEventFilter(this);
    // Enter in the lines moves on as Tab does, from a cell being typed too.
    MojModul::EnterKaoTabUGridu(this, grdStavke);
}

// The members are destroyed after this body but before QWidget deletes the child controls. The
// grids would therefore outlive their models and recordsets, so every view is detached here first.
frmFakturaUsluge::~frmFakturaUsluge()
{
    if (Navigator)
        Navigator->setRecordset(nullptr);
    grid->setModel(nullptr);
    grdStavke->setModel(nullptr);
    DropArtikli->setModel(nullptr);
    if (auto& alat = MojModulGrid::cGrid(); alat && alat->grdTabela() == grid)
        alat.reset();
    cFaktura.reset();
    // This is for a form destroyed without a completed close. After Form_QueryUnload these shared
    // settings are already restored, and another form may have changed them since.
    if (!m_zatvoreno) {
        app::FakturaOtvorena() = false;
        if (auto* p = master::cPartner())
            p->setFilter(1);
    }
}

void frmFakturaUsluge::registruj()
{
    registrujKao(QStringLiteral("frmFakturaUsluge"), [] { return new frmFakturaUsluge; });
}

// The opening arguments go by position: type, line table, document number, posting key. Missing
// ones arrive as an invalid QVariant and fall back to defaults, so an empty list opens type 229
// over RacunU.
void frmFakturaUsluge::registrujKao(const QString& ime, const std::function<frmFakturaUsluge*()>& nova)
{
    app::registrujFormu(ime, [nova](const QVariantList& a, bool) {
        auto arg = [&a](int i) { return i < a.size() ? a[i] : QVariant(); };
        const qint32 prom = arg(0).isValid() && arg(0).toInt() != 0 ? arg(0).toInt() : 229;
        const QString tabela = arg(1).toString().isEmpty() ? QStringLiteral("RacunU") : arg(1).toString();
        // A window returned here is brought forward instead of opening a second one, and the
        // arguments of this call are then not used.
        if (QWidget* otvoren = ui::prozorUUnosu(frmFakturaUsluge::staticMetaObject.className())) {
            ui::vratiNaProzor(otvoren);
            return app::Ishod::ok();
        }
        frmFakturaUsluge* f = nova();
        // A Prikaz that fails closes the form, which may delete it. The QPointer turns null in
        // that case; otherwise deleteLater is harmless even if a deletion is already pending.
        QPointer<frmFakturaUsluge> p(f);
        if (!f->Prikaz(prom, tabela, arg(2).toString(), arg(3).toInt())) {
            if (p)
                p->deleteLater();
            return app::Ishod::ok();
        }
        app::Ishod i;
        i.forma = f;
        return i;
    });
}

// True means the form is up and the head list has been asked for, not that all its rows have
// arrived. Each failing exit goes through zatvoriIzKoda and returns at once, since the form may
// not survive the close.
bool frmFakturaUsluge::Prikaz(qint32 lProm, const QString& mTabela, const QString& BrojDok, qint32 Protokol0)
{
    ado::Connection* conBaza = db::runState().conBaza;
    auto neuspeh = [this] {
        MojModul::PrikaziPoruku(QStringLiteral("Greška kod otvaranja forme za unos FAKTURA i knjižnih odobrenja"), 0);
        Navigator->setFormMode(RecordNavigator::BrowseMode);
        zatvoriIzKoda();
        return false;
    };
    if (!conBaza)
        return neuspeh();
    // 1-3
    app::FakturaOtvorena() = true;
    Tabela0 = mTabela;
    // The head table is named after the line table with a 0 added: RacunU gives RacunU0.
    Tabela00 = mTabela + u'0';
    bTip229 = lProm == 229;
    if (bTip229)
        PostaviNazivKolone();
    // bTip229 keeps the type that was asked for, as it is set before this replacement. With the
    // option on, a call for 229 shows type 239 while bTip229 stays true.
    if (app::opcije().OpcijaOmra)
        lProm = 239;
    lPromenaPrikaza = lProm;
    // 4: the workstation's location filter.
    const QString filter = MojModul::LokalniIniVrednost(QStringLiteral("GET"), Tabela0, QStringLiteral("Filter")).trimmed();
    // Writing NE back leaves a visible entry in the workstation's settings. Empty and NE, in any
    // letter case, both mean no filter; any other text is taken as a location.
    if (filter.isEmpty())
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), Tabela0, QStringLiteral("Filter"), QStringLiteral("NE"));
    sFilter = filter.compare(QLatin1String("NE"), Qt::CaseInsensitive) == 0 ? QString() : filter;
    // 5-7
    grdStavke->column(5)->setCaption(QStringLiteral("Cijena"));
    if (app::opcije().PdvAktivan)
        grdStavke->column(9)->setCaption(QStringLiteral("Cijena sa PDV"));
    // The partner object is shared by the program. Filter 2 holds while this form is open, and
    // Form_QueryUnload or the destructor puts 1 back.
    if (auto* p = master::cPartner() ? master::cPartner() : master::napraviCPartner())
        p->setFilter(2);
    // In the main window's area, filling it, as every document window opens:
    // the line grid then has the room the screen gives.
    if (isWindow())
        app::prikaziFormu(this);
    else
        show();
    // 8
    if (!cObjekat)
        cObjekat = std::make_unique<master::Objekat>(conBaza);
    // The tip chosen here is what ObjekatIni is given further down, so it must be set before the
    // location box is filled.
    if (sFilter.isEmpty()) {
        cObjekat->setTip(bTip229 ? 0 : 2);
    } else {
        cObjekat->setObjekat(sFilter);
        cObjekat->setTip(60);
    }
    // 9-10
    cPromene = std::make_unique<master::Promene>(conBaza);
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
    // QLabel has no signal for a changed text, so the handler is called by hand after the text is
    // set.
    lblPromena_l->setText(cPromene->Naziv());
    lblPromena_Change();
    // 11-13
    if (!cObjekat->ObjekatIni(cboObjekat, txtObjekat, cObjekat->Tip())) {
        zatvoriIzKoda();
        return false;
    }
    MojModul::PostaviFontForme(this);
    // The location saved by the last close, or the configured default when none is saved. It is
    // set after ObjekatIni, so it replaces whatever that call left in the box.
    txtObjekat->setText(app::userRegistry().value(QCoreApplication::applicationName(), QStringLiteral("Fakturisanje"),
                                                  QStringLiteral("Objekat"), app::konfiguracija().PodrazumevaniObjekat));
    // 16-17
    if (!OtvoriTabele()) {
        zatvoriIzKoda();
        return false;
    }
    // The heads are read with r0.*, so this column is present just in the books whose head table
    // has it.
    bImaPartnerGk = rs0 && rs0->fields().contains(QStringLiteral("PartnerGk"));
    // 18-19
    grdStavke->setAllowUpdate(false);
    grdStavke->setAllowDelete(false);
    if (!app::opcije().FormatPrCena.isEmpty())
        grdStavke->column(5)->setNumberFormat(app::opcije().FormatPrCena);
    if (!app::opcije().FormatKolicina.isEmpty())
        grdStavke->column(3)->setNumberFormat(app::opcije().FormatKolicina);
    if (app::opcije().PdvAktivan)
        grdStavke->column(7)->setVisible(false);
    // 21-24: from here on the form opens with whatever it has.
    lBroj = rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof() ? rs0->value(QStringLiteral("Broj")).toInt() : 0;
    MojModulGrid::PostaviFontKontrole(grdStavke, false);
    Frame1->show();
    grdStavke->show();
    picOkvir[1]->show();
    fraObjekat->show();
    Navigator->show();
    if (Navigator->formMode() == RecordNavigator::EntryMode)
        txtZagl[1]->setFocus();
    // 25: a posting key is looked for at once, a number once the list is in.
    if (Protokol0 != 0) {
        // The posting key wins when both a key and a document number are given.
        m_trazeni = QStringLiteral("Protokol = %1").arg(Protokol0);
        nadjiTrazeni();
    } else if (!BrojDok.isEmpty()) {
        // Quotes are doubled to keep the number inside its literal: 12'A is searched as Dokument =
        // '12''A'.
        m_trazeni = QStringLiteral("Dokument = '%1'").arg(QString(BrojDok).replace(u'\'', QStringLiteral("''")));
        if (bUcitano)
            nadjiTrazeni();
    }
    Form_Resize();
    return true;
}

// Without an open list the request stays in m_trazeni for a later call. A document that is not
// found leaves the form on the last row, or where it was when the list is empty.
void frmFakturaUsluge::nadjiTrazeni()
{
    if (m_trazeni.isEmpty() || !rs0 || !rs0->isOpen())
        return;
    const QString uslov = m_trazeni;
    // Cleared before the search, so a request is tried once, found or not, and a later call does
    // not pull the user off the row chosen since.
    m_trazeni.clear();
    if (!rs0->find(uslov, 0, ado::SearchDirection::Forward, ado::FindStart::First)) {
        app::statusText(QStringLiteral("Traženi dokument nije pronađen"));
        if (rs0->recordCount() > 0)
            rs0->moveLast();
    }
}

// Can run again on a form already in use, as it does when the engine asks for its data to be
// reopened. It therefore detaches and closes what is open before connecting anew. The order
// matters after that: the columns must exist before prices are written to them, and the document
// types before their list is read.
bool frmFakturaUsluge::OtvoriTabele()
{
    // 1-3
    if (!conn1)
        conn1 = std::make_unique<ado::Connection>();
    else
        conn1->close();
    // The navigator and grids let go of their data first, so that no view reads a recordset while
    // it is being closed.
    Navigator->setRecordset(nullptr);
    grid->setModel(nullptr);
    m_modelLista.reset();
    grdStavke->setModel(nullptr);
    m_modelStavke.reset();
    auto nijeOtvoreno = [](const QString& opis, int broj) {
        MojModul::PrikaziPoruku(QStringLiteral("Greska u pristupu podacima. Nije moguće otvoriti potrebne tabele baze "
                                               "podataka.\n%1\n%2")
                                    .arg(opis)
                                    .arg(broj),
                                0);
        return false;
    };
    if (!conn1->open(db::runState().KonekcijaBaze))
        return nijeOtvoreno(conn1->lastErrorText(), 0);
    // 4
    for (auto* rs : {rs0.get(), rs1.get()})
        if (rs && rs->isOpen()) {
            // The heads are fetched in the background, so a fetch still running is stopped before
            // its recordset is closed.
            if (rs->isFetching())
                rs->cancelFetch();
            rs->close();
        }
    if (!rs0)
        rs0 = std::make_unique<ado::Recordset>();
    if (!rs1)
        napraviRsStavki();
    // 5 and 15: a book without the tables gets them (with the documents of
    // location '40'), one with older tables the columns they lack.
    const QStringList kolone = db::catalogColumns(*conn1, Tabela0);
    // An empty column list stands for a missing table. Otherwise CenaSaPdv and Artikal serve as
    // the marks of an up-to-date one, and lacking either starts the preparation.
    if (kolone.isEmpty() || !kolone.contains(QStringLiteral("CenaSaPdv"), Qt::CaseInsensitive)
        || !kolone.contains(QStringLiteral("Artikal"), Qt::CaseInsensitive)) {
        QString why;
        if (!db::pripremiTabeleUsluga(*conn1, why)) {
            MojModul::PrijaviGresku(QStringLiteral("frmFakturaUsluge.OtvoriTabele"), 0, why, true, false, conn1.get());
            return false;
        }
    }
    // 6: prices with VAT of older lines, and the views of the year.
    const int godina = app::appState().Godina.toInt();
    // Runs at every opening but changes just the lines whose price with VAT is empty or 0, so a
    // repeated run finds nothing left to do among the lines it has filled.
    if (!PopraviCeneSaPdv(*conn1, godina)) {
        MojModul::PrijaviGresku(QStringLiteral("frmFakturaUsluge.OtvoriTabele"), 0, conn1->lastErrorText(), true, false,
                                conn1.get());
        return false;
    }
    // The view is created once per book: later openings find it in the catalog. For 2012 and
    // earlier the check is skipped altogether.
    if (godina >= 2013 && !db::catalogHasRelation(*conn1, QStringLiteral("RacuniSviUsluge2_13"), db::RelationKind::View))
        pripremiCFakturu()->KreirajUpitRacuniSviUsluge2();
    // 8-10
    if (!DodajVrsteUsluga(*conn1)) {
        MojModul::PrijaviGresku(QStringLiteral("frmFakturaUsluge.OtvoriTabele"), 0, conn1->lastErrorText(), true, false,
                                conn1.get());
        return false;
    }
    bool ok = false;
    const QList<VrstaUsluge> vrste = ListaVrstaUsluga(*conn1, &ok);
    if (!ok)
        return false;
    {
        // Clearing and refilling moves the combo's current index; with signals on, that could be
        // taken for the user picking a type.
        const QSignalBlocker b(cboPromena);
        cboPromena->clear();
        for (const VrstaUsluge& v : vrste)
            cboPromena->addItem(v.naziv, v.promena);
    }
    // 11: the payment list once per form.
    ado::Connection* conBaza = db::runState().conBaza;
    // A reopening finds the list filled and leaves it, together with the payment type chosen in
    // it. It is read over the program's main connection, the same one PuniPlacanje has just
    // written to.
    if (cboPlacanje->count() == 0 && conBaza) {
        if (!PuniPlacanje(*conBaza))
            return false;
        ado::Recordset p;
        if (!p.open(QStringLiteral("SELECT Placanje, VrstaPlacanja FROM Placanje ORDER BY Placanje"), *conBaza))
            return false;
        for (; !p.eof(); p.moveNext())
            cboPlacanje->addItem(p.value(QStringLiteral("VrstaPlacanja")).toString(),
                                 p.value(QStringLiteral("Placanje")).toInt());
        // findData returns -1 when there is no payment type 1, and max turns that into 0, the
        // first entry.
        cboPlacanje->setCurrentIndex(std::max(0, cboPlacanje->findData(1)));
    }
    // 12-13
    if (!rsPutnici)
        rsPutnici = std::make_unique<ado::Recordset>();
    if (rsPutnici->isOpen())
        rsPutnici->close();
    rsPutnici->open(QStringLiteral("SELECT Putnik, Ime, Sufiks FROM Putnici"), *conn1);
    if (rsArtikli && rsArtikli->isOpen())
        rsArtikli->close();
    PuniListuArtikala();
    // 14
    OtvoriZaglavlja();
    return true;
}

// Starts the head list and returns before its rows are in; they are reported by the events
// connected below. It needs conn1 open and rs0 created, which OtvoriTabele sees to.
bool frmFakturaUsluge::OtvoriZaglavlja()
{
    grid->setModel(nullptr);
    m_modelLista.reset();
    grdStavke->setModel(nullptr);
    m_modelStavke.reset();
    if (rs1 && rs1->isOpen())
        rs1->close();
    if (rs0->isOpen()) {
        if (rs0->isFetching())
            rs0->cancelFetch();
        rs0->close();
    }
    // Lowered before the fetch starts, so that Prikaz leaves a search by document number waiting
    // while the list is incomplete.
    bUcitano = false;
    // A table name cannot be passed as a query parameter, so it goes into the SQL text only after
    // this check; an empty result stops the opening.
    const QString glava = db::checkedTable(*conn1, Tabela00);
    if (glava.isEmpty())
        return false;
    // The left join keeps heads whose partner is not in Partneri. PPartner is then null while
    // r0.Partner still holds the code, which tells the two cases apart.
    const QString osnova = QStringLiteral("SELECT r0.*, p.Partner AS PPartner, p.NazivFirme, p.PIB, %2 AS RegBroj "
                                          "FROM %1 r0 LEFT JOIN Partneri p ON r0.Partner = p.Partner ")
                               .arg(glava, master::pdvBrojKolona(QStringLiteral("p")));
    QVariantList par;
    QString uslov;
    if (!sFilter.isEmpty()) {
        uslov = QStringLiteral(" r0.Objekat = ? ");
        par << sFilter;
    }
    // rs0 is the same object at every reopening. Without this, each handler would be connected
    // once more and run twice after the second opening. The connections are made before openAsync
    // so that no early event is lost.
    disconnect(rs0.get(), nullptr, this, nullptr);
    connect(rs0.get(), &ado::Recordset::fetchProgress, this, [this](qint64 p, qint64 m) { rs0_FetchProgress(p, m); });
    connect(rs0.get(), &ado::Recordset::fetchComplete, this, [this] { rs0_FetchComplete(); });
    connect(rs0.get(), &ado::Recordset::moveComplete, this, [this](int) { rs0_MoveComplete(); });
    rs0->setUpdateResync(15);
    if (!rs0->openAsync(osnova + (uslov.isEmpty() ? QString() : QStringLiteral(" WHERE ") + uslov)
                            + QStringLiteral(" ORDER BY r0.Dokument"),
                        *conn1, ado::LockType::Optimistic, 500, par))
        return false;
    // The rows also carry columns of Partneri; naming the unique table directs inserts, updates
    // and deletes to the heads alone.
    rs0->setUniqueTable(Tabela00);
    // The placeholder of the key comes before that of the location, so the order of conditions
    // must stay as it is. The filter values in par serve both the opening and the rereading of a
    // row.
    rs0->setResyncCommand(
        osnova + QStringLiteral(" WHERE r0.Broj = ? ") + (uslov.isEmpty() ? QString() : QStringLiteral(" AND ") + uslov), par);
    // Rights: 2 adds and edits the head, 3 changes lines, 4 deletes.
    const bool su = app::prava().PravoSuperuser;
    // A superuser has all three rights; for others each level is asked for on its own, so level 4
    // does not bring 3 or 2 with it here.
    bPravoNivo4 = su || app::imaPravo(QStringLiteral("FinFakture"), 4);
    bPravoNivo3 = su || app::imaPravo(QStringLiteral("FinFakture"), 3);
    bPravoNivo2 = su || app::imaPravo(QStringLiteral("FinFakture"), 2);
    // Deleting takes level 4, while adding and editing share level 2, hence the repeated argument.
    Navigator->setPermissions(bPravoNivo4, bPravoNivo2, bPravoNivo2);
    Navigator->setAllowLines(bPravoNivo3);
    Navigator->setKeyColumn(QStringLiteral("Dokument"));
    return true;
}

// The flag makes Form_QueryUnload skip its question, so a close started by the code cannot be
// refused by the user. Callers return straight after it.
void frmFakturaUsluge::zatvoriIzKoda()
{
    m_zatvaranjeIzKoda = true;
    close();
}

void frmFakturaUsluge::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (Navigator && Navigator->formMode() != RecordNavigator::EntryMode)
        Navigator->setFocus();
}

// False is returned before anything has been released, so a refused close leaves the form fully
// usable. Past the question there is no way back: the engine, models, recordsets and connection
// all go.
bool frmFakturaUsluge::Form_QueryUnload()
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
    // The grid tool is shared between forms, so it is dropped only while it is attached to this
    // form's list.
    if (auto& alat = MojModulGrid::cGrid(); alat && alat->grdTabela() == grid)
        alat.reset();
    // The engine holds plain pointers to conn1, rs0 and rs1 and so has to go before they are
    // closed.
    cFaktura.reset();
    // An opening that failed before the location list was filled does not overwrite the remembered
    // location. With an empty box the first two characters of the first entry are saved: "01
    // Centar" gives 01.
    if (cboObjekat->count() > 0) {
        const QString obj = txtObjekat->text().trimmed().isEmpty() ? cboObjekat->itemText(0).left(2) : txtObjekat->text();
        settings::Registry reg = app::userRegistry();
        reg.setValue(QCoreApplication::applicationName(), QStringLiteral("Fakturisanje"), QStringLiteral("Objekat"), obj);
    }
    cObjekat.reset();
    cPromene.reset();
    Navigator->setRecordset(nullptr);
    grid->setModel(nullptr);
    grdStavke->setModel(nullptr);
    DropArtikli->setModel(nullptr);
    m_modelLista.reset();
    m_modelStavke.reset();
    m_modelArtikala.reset();
    for (auto* rs : {rs0.get(), rs1.get(), rsPutnici.get(), rsArtikli.get()})
        if (rs && rs->isOpen()) {
            if (rs->isFetching())
                rs->cancelFetch();
            rs->close();
        }
    if (conn1)
        conn1->close();
    if (auto* p = master::cPartner())
        p->setFilter(1);
    app::FakturaOtvorena() = false;
    m_zatvoreno = true;
    return true;
}

// A repeated close event is accepted at once through m_zatvoreno, because the objects the cleanup
// uses are already released. The closing message is set after Form_QueryUnload, which empties the
// status bar.
void frmFakturaUsluge::closeEvent(QCloseEvent* event)
{
    if (m_zatvoreno || Form_QueryUnload()) {
        event->accept();
        app::statusText(QStringLiteral("Fakturisanje završeno. Selektujte stavku iz menija ili pritisnite (Alt) pa Enter za "
                                       "izbor preko tastature "));
    } else {
        event->ignore();
    }
}

// ---- the invoice engine -------------------------------------------------------

Faktura* frmFakturaUsluge::pripremiCFakturu()
{
    // The engine is created at first need and kept, so its signals are connected once. The binding
    // and the current document number are renewed at each call, since both may have changed in
    // between.
    if (!cFaktura) {
        cFaktura = std::make_unique<Faktura>();
        connect(cFaktura.get(), &Faktura::OtvoriBazu, this, [this] { cFaktura_OtvoriBazu(); });
        connect(cFaktura.get(), &Faktura::PostaviBroj, this, [this](qint32& lPoz) { cFaktura_PostaviBroj(lPoz); });
    }
    poveziCFakturu();
    cFaktura->setRacunBr(lBroj);
    return cFaktura.get();
}

// Hands over plain pointers; the form remains the owner of the connection and both recordsets. It
// does nothing while there is no engine.
void frmFakturaUsluge::poveziCFakturu()
{
    if (!cFaktura)
        return;
    cFaktura->Ini(this, conn1.get(), rs0.get(), rs1.get(), Tabela0);
    cFaktura->setRacunUsluge(true);
}

// Called from a signal of the engine itself, so the engine must stay alive throughout:
// OtvoriTabele replaces the data but leaves cFaktura in place.
void frmFakturaUsluge::cFaktura_OtvoriBazu()
{
    if (OtvoriTabele())
        poveziCFakturu();
}

// Zero and negative positions are ignored and the last good one stays. The signal passes a
// reference, but this takes a copy, so the engine's own variable is not changed.
void frmFakturaUsluge::cFaktura_PostaviBroj(qint32 lPoz)
{
    if (lPoz > 0)
        lPozicija = lPoz;
}

// ---- FakturaForma -------------------------------------------------------------

void frmFakturaUsluge::setCmdUpisEnabled(bool enabled) { cmdUpis->setEnabled(enabled); }
void frmFakturaUsluge::setLblKnjizenoVisible(bool visible) { lblKnjizeno->setVisible(visible); }
bool frmFakturaUsluge::tabelaPrikazana() const { return tbsOpcije->currentIndex() == 0; }
QString frmFakturaUsluge::lblPromena() const { return lblPromena_l->text(); }
bool frmFakturaUsluge::gridVezan() const { return grid->model() != nullptr; }
// Unbinding destroys the list's model and binding builds a new one over rs0. Binding twice keeps
// the first model.
void frmFakturaUsluge::setGridVezan(bool vezan)
{
    if (!vezan) {
        grid->setModel(nullptr);
        m_modelLista.reset();
    } else if (rs0 && !m_modelLista) {
        m_modelLista = std::make_unique<ado::RecordsetModel>(rs0.get());
        grid->setModel(m_modelLista.get());
    }
}
void frmFakturaUsluge::setGridVisible(bool visible) { grid->setVisible(visible); }
// Gives the document numbers of the marked rows, an empty list when nothing is marked. A bookmark
// the copy cannot go to is left out, so the result may be shorter than the selection.
QList<qint32> frmFakturaUsluge::oznaceniBrojevi() const
{
    QList<qint32> out;
    const QVariantList oznaceni = grid->selBookmarks();
    if (oznaceni.isEmpty() || !rs0 || !rs0->isOpen())
        return out;
    // The rows are read through a clone, as moving rs0 itself would raise its move event for each
    // marked row and lose the user's place.
    const std::unique_ptr<ado::Recordset> kopija = rs0->clone();
    for (const QVariant& b : oznaceni)
        if (kopija && kopija->setBookmark(b.toLongLong()))
            out << kopija->value(QStringLiteral("Broj")).toInt();
    return out;
}
bool frmFakturaUsluge::grdStavkeVezan() const { return grdStavke->model() != nullptr; }
// Unlike the list's model, the one for the lines is only detached and is put back as it was. With
// no model made yet, binding has no effect.
void frmFakturaUsluge::setGrdStavkeVezan(bool vezan)
{
    if (!vezan)
        grdStavke->setModel(nullptr);
    else if (m_modelStavke)
        grdStavke->setModel(m_modelStavke.get());
}
// The flag is raised before cancelEdit, so whatever runs during the cancelling already sees it.
void frmFakturaUsluge::NavigatorCancelUpdate()
{
    m_akcijaOtkazana = true;
    Navigator->cancelEdit();
}
// broj must be above 0, as 0 would take in the lines of every document. A copied line with price
// 100 and rate 20 gets 120. The work is done on the caller's connection and joins a transaction
// open there.
bool frmFakturaUsluge::dopuniKopiju(ado::Connection& c, qint32 broj)
{
    // A copy leaves the price with VAT out; the window's own opening fills
    // such lines from the price and rate, and the copy is shown and printed
    // from the same figures at once.
    return PopraviCeneSaPdv(c, app::appState().Godina.toInt(), nullptr, broj);
}

} // namespace vrk::invoicing
