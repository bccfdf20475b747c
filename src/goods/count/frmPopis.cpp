// The editor's window: opening on a kind, its controls, the two views,
// the number proposed while a new header is typed, the keys of the form,
// the closing question and the layout.
#include "goods/count/frmPopis.h"
#include "goods/count/Nivelacije.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/registry/StanjeArtikla.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/util/FormUtilities.h"
#include "db/KolonePopisa.h"
#include "db/PoglediNivelacije.h"
#include "db/RunState.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/IzborKartice.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/UnosArtikla.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

namespace vrk::goods {

namespace {

// A date as the regional forms write it.
bool jeDatum(const QString& tekst)
{
    // A format must match the whole text, so "1.7.2013" passes by the second one, and "31.2.2013"
    // passes by none because the day does not exist.
    const QString t = tekst.trimmed();
    for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "d.M.yy", "yyyy-MM-dd", "dd/MM/yyyy"})
        if (QDate::fromString(t, QLatin1String(f)).isValid())
            return true;
    return false;
}

} // namespace

frmPopis::frmPopis(QWidget* parent) : QWidget(parent), m_rs0(std::make_unique<ado::Recordset>()), m_rs1(std::make_unique<ado::Recordset>())
{
    setObjectName(QStringLiteral("frmPopis"));
    // Closing the window also deletes it, so a pointer to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    // The controls come first: napraviMenije adds its menus to the bar made here.
    napraviKontrole();
    napraviMenije();
    poveziStavke();
}

frmPopis::~frmPopis()
{
    // The filter and the signal links go before the data is closed, so that closing does not call
    // back into a window being destroyed. zatvoriPodatke may already have run from closeEvent; its
    // tests for open recordsets allow a second run.
    qApp->removeEventFilter(this);
    m_rs0->disconnect(this);
    m_rs1->disconnect(this);
    Navigator->disconnect(this);
    grdStavke->disconnect(this);
    zatvoriPodatke();
}

void frmPopis::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(4, 4, 4, 4);
    meni = new QMenuBar(this);
    glavni->setMenuBar(meni);
    auto* vrh = new QHBoxLayout;
    Navigator = new RecordNavigator(this);
    // The window puts its own question to a delete.
    Navigator->setAsksBeforeDelete(false);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    vrh->addWidget(Navigator, 1);
    cmdUpis = new QPushButton(QStringLiteral("&Knjiži"), this);
    cmdUpis->setObjectName(QStringLiteral("cmdUpis"));
    cmdPOS = new QPushButton(QStringLiteral("na POS"), this);
    cmdPOS->setObjectName(QStringLiteral("cmdPOS"));
    cmdPOS->setToolTip(QStringLiteral("Prenesi dokument na POS kasu"));
    cmdUnitec = new QPushButton(QStringLiteral("Import"), this);
    cmdUnitec->setObjectName(QStringLiteral("cmdUnitec"));
    cmdUnitec->setToolTip(QStringLiteral("Učitaj podatke sa ručnog terminala"));
    for (QPushButton* b : {cmdUpis, cmdPOS, cmdUnitec})
        vrh->addWidget(b);
    glavni->addLayout(vrh);

    tbsOpcije = new QTabBar(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    tbsOpcije->addTab(QStringLiteral("&1. Tabela"));
    // tbsOpcije_Click recognises the list page by this data, not by the visible caption, so the
    // caption can change but "Tabela" here must stay.
    tbsOpcije->setTabData(0, QStringLiteral("Tabela"));
    tbsOpcije->setTabToolTip(0, QStringLiteral("Tabelarni prikaz podataka"));
    tbsOpcije->addTab(QStringLiteral("&2. Detalji"));
    tbsOpcije->setTabData(1, QStringLiteral("Detalji"));
    tbsOpcije->setTabToolTip(1, QStringLiteral("Detaljni prikaz stavki"));
    glavni->addWidget(tbsOpcije);

    // The page at index i belongs to the tab at index i; tbsOpcije_Click relies on the two having
    // the same order.
    for (int i = 0; i < 2; ++i) {
        picOkvir[i] = new QWidget(this);
        picOkvir[i]->setObjectName(QStringLiteral("picOkvir_%1").arg(i));
        glavni->addWidget(picOkvir[i], 1);
    }
    auto* lista = new QVBoxLayout(picOkvir[0]);
    lista->setContentsMargins(0, 0, 0, 0);
    grid = new DataGrid(picOkvir[0]);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setMultiSelect(DataGrid::MultiSelectExtended);
    grid->setAllowAddNew(false);
    grid->setAllowUpdate(false);
    grid->setAllowDelete(false);
    lista->addWidget(grid);

    auto* detalji = new QVBoxLayout(picOkvir[1]);
    detalji->setContentsMargins(0, 0, 0, 0);
    Frame1 = new QWidget(picOkvir[1]);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* z = new QGridLayout(Frame1);
    txtObjekat = new QLineEdit(Frame1);
    txtObjekat->setObjectName(QStringLiteral("txtObjekat"));
    cboObjekat = new QComboBox(Frame1);
    cboObjekat->setObjectName(QStringLiteral("cboObjekat"));
    for (int i = 0; i < 2; ++i) {
        txtZagl[i] = new QLineEdit(Frame1);
        txtZagl[i]->setObjectName(QStringLiteral("txtZagl_%1").arg(i));
    }
    txtZagl[0]->setMaxLength(10);
    chkKnjizeno = new QCheckBox(QStringLiteral("Knjiženo"), Frame1);
    chkKnjizeno->setObjectName(QStringLiteral("chkKnjizeno"));
    // The box shows the header's posted mark through its binding below, but the user cannot tick
    // it here.
    chkKnjizeno->setEnabled(false);
    lblIznos = new QLabel(Frame1);
    lblIznos->setObjectName(QStringLiteral("lblIznos"));
    QFont debela = lblIznos->font();
    debela.setBold(true);
    lblIznos->setFont(debela);
    lblBroj = new QLabel(Frame1);
    lblBroj->setObjectName(QStringLiteral("lblBroj"));
    z->addWidget(new QLabel(QStringLiteral("Objekat:"), Frame1), 0, 0);
    z->addWidget(txtObjekat, 0, 1);
    z->addWidget(cboObjekat, 0, 2);
    z->addWidget(lblBroj, 0, 3);
    z->addWidget(txtZagl[0], 0, 4);
    z->addWidget(new QLabel(QStringLiteral("Datum:"), Frame1), 0, 5);
    z->addWidget(txtZagl[1], 0, 6);
    z->addWidget(chkKnjizeno, 0, 7);
    z->addWidget(lblIznos, 0, 8);
    detalji->addWidget(Frame1);
    grdStavke = new DataGrid(picOkvir[1]);
    // Closing the lines writes the line being typed in them.
    Navigator->setLinesGrid(grdStavke);
    grdStavke->setObjectName(QStringLiteral("grdStavke"));
    detalji->addWidget(grdStavke, 1);
    // The article box and its name box are children of the window, not of the lines' page. Hiding
    // the page therefore does not hide them, and tbsOpcije_Click has to do it.
    txtArtikal = new MaskedLineEdit(this);
    txtArtikal->setObjectName(QStringLiteral("txtArtikal"));
    txtArtikal->setProperty("Tag", QStringLiteral("Artikal"));
    txtArtikal->hide();
    mskNaziv = new QLineEdit(this);
    mskNaziv->setObjectName(QStringLiteral("mskNaziv"));
    mskNaziv->setReadOnly(true);
    mskNaziv->setFocusPolicy(Qt::NoFocus);
    mskNaziv->hide();

    Navigator->bindControl(txtObjekat, QStringLiteral("Objekat"));
    // The number box holds the document number Dokument, which txtZagl_GotFocus proposes for a new
    // header.
    Navigator->bindControl(txtZagl[0], QStringLiteral("Dokument"));
    Navigator->bindControl(txtZagl[1], QStringLiteral("Datum"));
    Navigator->bindControl(chkKnjizeno, QStringLiteral("Knjizeno"));
    Navigator->bindControl(lblIznos, QStringLiteral("Iznos"));

    // The tab bar counts from 0 and tbsOpcije_Click from 1, hence the added one.
    naIzborKartice(tbsOpcije, this, [this](int i) { tbsOpcije_Click(i + 1); });
    connect(Navigator, &RecordNavigator::beforeAction, this, &frmPopis::preAkcije);
    connect(Navigator, &RecordNavigator::afterAction, this, &frmPopis::posleAkcije);
    connect(Navigator, &RecordNavigator::actionError, this,
            [this](const QString&, const QString& opis, const QString& broj, const QString& treci) {
                // A number taken for the refused header goes back.
                m_upisNovog.reset();
                MojModul::PrikaziPoruku(QStringLiteral("Greška u manipulaciji podacima \n") + opis + QStringLiteral("\n broj ")
                                            + broj + u'\n' + treci,
                                        MsgInformation);
            });
    // This link makes the lines follow the header: each completed move in the header recordset
    // runs rs0_MoveComplete, whoever caused the move.
    connect(m_rs0.get(), &ado::Recordset::moveComplete, this, [this] { rs0_MoveComplete(); });
    connect(grid->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { grid_SelChange(); });
    connect(cmdUpis, &QPushButton::clicked, this, &frmPopis::cmdUpis_Click);
    connect(cmdPOS, &QPushButton::clicked, this, &frmPopis::cmdPOS_Click);
    connect(cmdUnitec, &QPushButton::clicked, this, &frmPopis::cmdUnitec_Click);
    // The form sees keys and the header boxes' focus before its controls do.
    qApp->installEventFilter(this);
}

void frmPopis::napraviMenije()
{
    // Items keep their index in their object name; "-" is a separator.
    const auto popuni = [this](QMenu* m, const QString& ime, const QStringList& stavke, const QList<QKeySequence>& precice,
                               void (frmPopis::*akcija)(int)) {
        // Separators count in the index too, so in the first menu "Blanko popisna lista" is 7, not
        // 6. The handlers get this index, and mnuPopis_2 and mnuNav_10 are looked up by it. An
        // item inserted in the middle shifts all that follow; one added at the end shifts none.
        for (int i = 0; i < stavke.size(); ++i) {
            QAction* a = stavke[i] == u"-" ? m->addSeparator() : m->addAction(stavke[i]);
            a->setObjectName(QStringLiteral("%1_%2").arg(ime).arg(i));
            // The key list is matched by index and may be shorter than the item list. An empty
            // entry, as for the separators in the table menu, leaves the item without a key.
            if (i < precice.size() && !precice[i].isEmpty()) {
                // F3, F9 and Ctrl+F already mean something in the form's own
                // keys (the code box, the totals, the find bar over the
                // lines): the menu names them without taking them.
                const QKeySequence k = precice[i];
                // Text after a tab character is drawn in the menu's shortcut column, so the key is
                // shown without being registered. A real shortcut would be taken before
                // kljuceviForme or the grid could act on it.
                if (k == QKeySequence(Qt::Key_F3) || k == QKeySequence(Qt::Key_F9) || k == QKeySequence(Qt::CTRL | Qt::Key_F))
                    a->setText(a->text() + u'\t' + k.toString(QKeySequence::NativeText));
                else {
                    a->setShortcut(k);
                    a->setShortcutContext(Qt::WindowShortcut);
                }
            }
            // The handler and the index are captured by value because the click comes long after
            // this loop and its variables are gone.
            if (!a->isSeparator())
                connect(a, &QAction::triggered, this, [this, akcija, i] { (this->*akcija)(i); });
        }
    };
    mnuPopis = meni->addMenu(QStringLiteral("Popis"));
    mnuPopis->setObjectName(QStringLiteral("mnuPopis"));
    popuni(mnuPopis, QStringLiteral("mnuPopis"),
           {QStringLiteral("&1. Novi popis sa stanja"), QStringLiteral("&2. Ažuriraj količine po knjigama"),
            QStringLiteral("&3. Sastavi dva popisa"), QStringLiteral("&4. Ažuriraj uneti popis (sredi količine)"),
            QStringLiteral("&5. Upis količina sa stanja"), QStringLiteral("&6. Upis tarifa poreza"), QStringLiteral("-"),
            QStringLiteral("&7. Blanko popisna lista"), QStringLiteral("&8. Etikete"),
            QStringLiteral("&9. Novi popis sa stanja iz prošle godine"),
            QStringLiteral("&0. Brisi artikle bez stanja i popisa = 0"),
            QStringLiteral("Nivelaciju za promenu stope PDV-a na osnovu popisa"), QStringLiteral("-"),
            QStringLiteral("Etikete sa barkom")},
           {}, &frmPopis::mnuPopis_Click);
    // The merge needs two counts chosen in the list.
    mnuSastavi = mnuPopis->findChild<QAction*>(QStringLiteral("mnuPopis_2"));
    // grid_SelChange turns it on once more than one row is marked in the list.
    mnuSastavi->setEnabled(false);
    mnuNivelacije = meni->addMenu(QStringLiteral("&Nivelacije"));
    mnuNivelacije->setObjectName(QStringLiteral("mnuNivelacije"));
    popuni(mnuNivelacije, QStringLiteral("mnuNivel"),
           {QStringLiteral("&1. Automatska nivelacija"), QStringLiteral("&2. Nivelacija na poslednje prodajne cene"),
            QStringLiteral("&3. Nivelacija za Promenu Stope Poreza"),
            QStringLiteral("&4. Štampa Nivelacije za promenu stope PDV-a"), QStringLiteral("&5. Ažuriraj tarife poreza"),
            QStringLiteral("&6. Etikete"), QStringLiteral("&7. Etiketa sa barkodom"), QStringLiteral("Prepis u Cenovnik")},
           {}, &frmPopis::mnuNivel_Click);
    mnuStampa = meni->addMenu(QStringLiteral("Štampa"));
    mnuStampa->setObjectName(QStringLiteral("mnuStampa"));
    popuni(mnuStampa, QStringLiteral("mnuStamp"),
           {QStringLiteral("Popisna lista"), QStringLiteral("Popisna lista sa stanje po knjigama"),
            QStringLiteral("Razlike po popisu"), QStringLiteral("Popisna lista po cenama sa porezom"), QStringLiteral("-"),
            QStringLiteral("Rekapitulacija popisa po kategorijama")},
           {}, &frmPopis::mnuStamp_Click);
    mnuTabela = meni->addMenu(QStringLiteral("&Tabela"));
    mnuTabela->setObjectName(QStringLiteral("mnuTabela"));
    popuni(mnuTabela, QStringLiteral("mnuNav"),
           {QStringLiteral("&Vrh tabele"), QStringLiteral("&Traži"), QStringLiteral("Tr&aži dalje"),
            QStringLiteral("&Dno tabele"), QStringLiteral("-"), QStringLiteral("&Brisanje stavke"), QStringLiteral("-"),
            QStringLiteral("&6. Šifarnik Artikala"), QStringLiteral("&7. Šifarnik Poslovnih partnera"),
            QStringLiteral("&Digitron"), QStringLiteral("Unos Naziva artikala")},
           {QKeySequence(Qt::Key_F8), QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::CTRL | Qt::Key_G),
            QKeySequence(Qt::Key_F9), {}, QKeySequence(Qt::CTRL | Qt::Key_T), {}, QKeySequence(Qt::Key_F3),
            QKeySequence(Qt::Key_F4), QKeySequence(Qt::Key_F5)},
           &frmPopis::mnuNav_Click);
    // Item 10 is the name-entry option. It becomes a tick here, and otvori sets the tick from the
    // workstation's setting.
    if (QAction* naziv = mnuTabela->findChild<QAction*>(QStringLiteral("mnuNav_10")))
        naziv->setCheckable(true);
}

// Opens the editor for one kind and returns the window, or null when the locations or the
// documents cannot be opened. On failure m_izPrograma is set before close(), so closeEvent does
// not ask its question, and the close deletes the half-built window.
frmPopis* frmPopis::Prikaz(int mPopis, QWidget* parent)
{
    auto* f = new frmPopis(parent);
    if (!f->otvori(mPopis)) {
        f->m_izPrograma = true;
        f->close();
        return nullptr;
    }
    return f;
}

void frmPopis::registruj()
{
    // Both registrations, the table upgrade and the form entry below belong to program start: they
    // must be in place before a book is opened or the form is asked for.
    registrujPopisSastavi();
    registrujNivelacijuNaMpCenu();
    // An older book gets the tables' later columns at its next opening.
    db::registerWorkingUpgrade(QStringLiteral("Popis"),
                               [](const QString&) { return QList<db::UpgradeStep>{db::kolonePopisaStep()}; });
    // Without an argument the kind is -1, which vrstaPopisa does not know. The opening is then
    // refused and forma stays null, so a caller has to allow for that.
    app::registrujFormu(QStringLiteral("frmPopis"), [](const QVariantList& a, bool) {
        if (!db::runState().conBaza)
            return app::Ishod::greska(0, QStringLiteral("Nije otvorena nijedna baza."));
        app::Ishod r;
        r.forma = frmPopis::Prikaz(a.isEmpty() ? -1 : a.first().toInt());
        return r;
    });
}

// Prepares the window in a fixed order: kind and options, locations, documents, columns, rights,
// and at the end the lines and the focus. A false result means the window is unusable, and Prikaz
// closes it.
bool frmPopis::otvori(int mPopis)
{
    // 1-2: the kind and the name-entry option of this workstation.
    m_vrsta = vrstaPopisa(mPopis);
    m_objekat = std::make_unique<master::Objekat>();
    if (m_vrsta.tipObjekta)
        m_objekat->setTip(m_vrsta.tipObjekta);
    const QString opcija = MojModul::LokalniIniVrednost(QStringLiteral("GET"), QStringLiteral("MPKalk"),
                                                        QStringLiteral("unos_naziva_mpkalk"));
    // Any text other than empty, "0" and "false" in any case turns the option on: "1" and "da"
    // both do.
    bUnosNaziva = !opcija.trimmed().isEmpty() && opcija.trimmed() != QLatin1String("0")
                  && opcija.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    // Setting the tick from code does not emit triggered, so mnuNav_Click is not run by this.
    if (QAction* naziv = mnuTabela->findChild<QAction*>(QStringLiteral("mnuNav_10")))
        naziv->setChecked(bUnosNaziva);
    // 3-5
    setWindowTitle(m_vrsta.naslov());
    lblBroj->setText(m_vrsta.natpisBroja());
    if (!master::cArtikal())
        master::napraviCArtikal();
    mnuStampa->menuAction()->setVisible(m_vrsta.popis);
    // Stays false while locations and documents are being opened, and becomes true only after
    // OtvoriDokumente has succeeded.
    bSpreman = false;
    // 6: the locations of the kind's type.
    if (!m_objekat->ObjekatIni(cboObjekat, txtObjekat, 0))
        return false;
    m_sifraObjekta = m_objekat->objekat();
    if (m_sifraObjekta.isEmpty() && cboObjekat->count() > 0) {
        // With no location chosen, the code is cut from the first entry, up to its first space:
        // "12 Magacin" gives "12". An entry without a space gives an empty code.
        const QString prvi = cboObjekat->itemText(0);
        m_sifraObjekta = prvi.contains(u' ') ? prvi.left(prvi.indexOf(u' ')) : QString();
    }
    // 7-8
    cmdPOS->setVisible(app::prekidaci().Supermarket && m_vrsta.tipObjekta == 3);
    app::prikaziFormu(this);
    // The lines stay hidden while the recordsets and columns are set up, and are shown again once
    // the first header's lines are in.
    grdStavke->hide();
    mnuPopis->menuAction()->setVisible(m_vrsta.popis);
    mnuNivelacije->menuAction()->setVisible(!m_vrsta.popis);
    MojModul::PostaviFontForme(this);
    // 9
    if (!OtvoriDokumente())
        return false;
    // 10
    bSpreman = true;
    PostaviKoloneStavki();
    MojModulGrid::PostaviFontKontrole(grdStavke, false);
    // 11-13: rights.
    const bool super = app::prava().PravoSuperuser;
    const QString kljuc = m_vrsta.kljucPrava();
    // A superuser gets every level. An unknown kind has an empty key and so gives nobody else a
    // right.
    for (int nivo : {2, 3, 4})
        m_pravo[nivo] = super || (!kljuc.isEmpty() && app::imaPravo(kljuc, nivo));
    // For retail levellings the shop manager's right is enough to see the button, even without
    // level 2.
    cmdUpis->setVisible(m_pravo[2] || (m_vrsta.tabela == QLatin1String("NivelMP") && app::prava().PravoSefProdavnice));
    Navigator->setPermissions(m_pravo[4], m_pravo[2], m_pravo[2]);
    // The lines of the header the navigator stands on.
    rs0_MoveComplete();
    // 15
    Frame1->show();
    grdStavke->show();
    tbsOpcije->setCurrentIndex(1);
    // The page is switched by a direct call as well, so the result does not depend on whether the
    // tab bar reports a change made from code.
    tbsOpcije_Click(2);
    // With the navigator in browse mode it takes the focus; in any other mode a header is being
    // worked on, and typing starts at the location.
    if (Navigator->formMode() == RecordNavigator::BrowseMode)
        Navigator->setFocus();
    else
        txtObjekat->setFocus();
    // Comes last, because the width of the name column depends on the grid's columns and on which
    // of them are shown.
    rasporedi();
    return true;
}

// Closes whatever is open and opens the headers of the kind on a connection of the window's own.
// Each failure to open shows the same message and returns false, leaving the caller to give up the
// window.
bool frmPopis::OtvoriDokumente()
{
    // Models and recordsets must be let go before the connection they read from is closed below.
    zatvoriPodatke();
    if (!m_con)
        m_con = std::make_unique<ado::Connection>();
    m_con->close();
    const auto greska = [] {
        vrk::showMessage(QStringLiteral("Greska u pristupu podacima"), MsgOkOnly);
        return false;
    };
    // The tests run from left to right: an empty connection text is refused before an open is
    // tried, and an unknown kind is refused before any table name is built from it.
    if (db::runState().KonekcijaBaze.isEmpty() || !m_con->open(db::runState().KonekcijaBaze) || !m_vrsta.poznata())
        return greska();
    m_podaci = std::make_unique<PopisPodaci>(*m_con, m_vrsta);
    if (!m_podaci->otvoriZaglavlja(*m_rs0))
        return greska();
    const bool imaNaziv = m_podaci->imaNazive();
    // The option needs name columns in the line table. If they are missing the user is asked: yes
    // adds them, and a failure there stops the opening; no goes on with the option off.
    if (bUnosNaziva && !imaNaziv) {
        if (MojModul::PrikaziPoruku(QStringLiteral("Promena strukture tabele za unos naziva artikala direktno u stavke"),
                                    MsgYesNo | MsgQuestion, QStringLiteral("Promena Strukture tabele"))
            != MsgYes)
            bUnosNaziva = false;
        else if (!m_podaci->dodajNazive())
            return greska();
    }
    // True when the lines have name columns but the option is off. With the option on it is false,
    // also right after the columns were added.
    bNaziviUStavkama = !bUnosNaziva && m_podaci->imaNazive();
    // The model is made here but given to the list only when tbsOpcije_Click shows the list page.
    m_model0 = std::make_unique<ado::RecordsetModel>(m_rs0.get());
    Navigator->setActive(true);
    Navigator->setRecordset(m_rs0.get());
    Navigator->setKeyColumn(QStringLiteral("Dokument"));
    Navigator->setFormMode(RecordNavigator::BrowseMode);
    // Opens on the last header. An empty table has none to move to, so the call to
    // rs0_MoveComplete below is what brings the lines into a defined state.
    if (m_rs0->recordCount() > 0)
        m_rs0->moveLast();
    rs0_MoveComplete();
    return true;
}

// Takes the data apart from the outside in: grids lose their models, models go before the
// recordsets they read, and the navigator lets go of the headers before these are closed. Another
// order would leave a view or a model on something already gone. It does nothing harmful when
// nothing is open.
void frmPopis::zatvoriPodatke()
{
    m_upisNovog.reset();
    grdStavke->setModel(nullptr);
    grid->setModel(nullptr);
    m_model1.reset();
    m_model0.reset();
    if (m_rs1->isOpen()) {
        // A row still being edited is given up, not stored; whoever wants it kept must write it
        // before calling this.
        if (m_rs1->editMode() != ado::EditMode::None)
            m_rs1->cancelUpdate();
        m_rs1->close();
    }
    Navigator->setRecordset(nullptr);
    if (m_rs0->isOpen()) {
        // The position is tested first because before the first row or after the last there is no
        // current row whose edit could be cancelled.
        if (!m_rs0->bof() && !m_rs0->eof() && m_rs0->editMode() != ado::EditMode::None)
            m_rs0->cancelUpdate();
        m_rs0->close();
    }
}

// Shows page 1 (the list) or 2 (the lines); indeks counts from 1. Leaving the lines first writes
// the line being typed, then the article boxes are put away, then the pages are switched.
void frmPopis::tbsOpcije_Click(int indeks)
{
    // The lines' page left with a line being typed: the line is written
    // first, so that no other count taken from the list drops it; one the
    // form refuses keeps the lines in view with its reason.
    if (indeks != 2 && picOkvir[1]->isVisible() && grdStavke->model()) {
        if (!upisiOtkucanuStavku()) {
            // The way back waits for the event loop, so the tab bar finishes its present change
            // before it is changed again. The second call comes with 2, which skips the test
            // above, so this cannot repeat itself.
            QTimer::singleShot(0, this, [this] {
                tbsOpcije->setCurrentIndex(1);
                tbsOpcije_Click(2);
            });
            // The pages have not been touched yet, so the refused line stays in view meanwhile.
            return;
        }
    }
    // The article boxes lie over the lines: they go with the lines' page
    // and come back with it, the line being typed still under them.
    for (QWidget* okvir : {static_cast<QWidget*>(txtArtikal), static_cast<QWidget*>(mskNaziv)}) {
        if (!okvir)
            continue;
        if (indeks != 2 && okvir->isVisible()) {
            // The mark is set only on a box that was visible. A box that was hidden already has no
            // mark and does not appear when the lines come back.
            okvir->setProperty("skrivenSaStavkama", true);
            okvir->hide();
        } else if (indeks == 2 && okvir->property("skrivenSaStavkama").toBool()) {
            okvir->setProperty("skrivenSaStavkama", QVariant());
            okvir->show();
            // The box shares its parent with the pages and must be lifted above them to be seen.
            okvir->raise();
        }
    }
    for (int i = 0; i < 2; ++i) {
        picOkvir[i]->setVisible(indeks == i + 1);
        picOkvir[i]->setEnabled(indeks == i + 1);
    }
    if (tbsOpcije->tabData(indeks - 1).toString() == QLatin1String("Tabela")) {
        grid->setVisible(true);
        grid->setEnabled(true);
        // The model is set on showing the list and removed on leaving it; m_model0 may be missing
        // when the documents are not open.
        if (!grid->model() && m_model0)
            grid->setModel(m_model0.get());
    } else {
        grid->setVisible(false);
        grid->setEnabled(false);
        if (grid->model())
            grid->setModel(nullptr);
    }
}

// Proposes a document number for the location typed in the header. It runs when either header box
// gets the focus, and again when the location was changed and left.
void frmPopis::txtZagl_GotFocus()
{
    if (!naRedu() && !(m_rs0->isOpen() && m_rs0->editMode() == ado::EditMode::Add))
        return;
    // Only a header being added gets past this point; an existing header keeps its number.
    if (m_rs0->editMode() != ado::EditMode::Add)
        return;
    // Remembers the location the number was proposed for. eventFilter compares the location box
    // with it to decide whether a new proposal is needed.
    m_sifraObjekta = txtObjekat->text().trimmed();
    const QString broj = m_podaci->predloziDokument(m_sifraObjekta, m_rs0.get());
    if (!broj.isEmpty()) {
        // The number goes into both the recordset and the box, so the two agree at once. An empty
        // proposal leaves both as they were.
        m_rs0->setValue(QStringLiteral("Dokument"), broj);
        txtZagl[0]->setText(broj);
    }
    m_con->clearErrors();
}

void frmPopis::grid_SelChange()
{
    // One marked row keeps the merge off; two or more turn it on.
    mnuSastavi->setEnabled(grid->selBookmarks().size() > 1);
}

// Sits on the whole application, so watched can be any object in the program; each branch must
// first test that the event concerns this window. Apart from keys used by kljuceviForme, events
// are passed on.
bool frmPopis::eventFilter(QObject* watched, QEvent* event)
{
    // The name column follows the grid's own width: the window's resize
    // comes before its pages are laid out again (a window brought back
    // through the window list), when the grid still has its old width.
    if (watched == grdStavke && event->type() == QEvent::Resize)
        rasporedi();
    if (event->type() == QEvent::FocusIn && (watched == txtZagl[0] || watched == txtZagl[1]))
        txtZagl_GotFocus();
    // A new document's number carries its location's prefix: the location
    // changed and left for the list or the save button gets the number of
    // its own series, as the number boxes would propose it.
    if (event->type() == QEvent::FocusOut && watched == txtObjekat
        && txtObjekat->text().trimmed().compare(m_sifraObjekta, Qt::CaseInsensitive) != 0)
        txtZagl_GotFocus();
    // The focus is put back by a queued call because the change of focus is still going on here
    // and would override a direct one. In browse mode the date is not checked.
    if (event->type() == QEvent::FocusOut && watched == txtZagl[1]
        && Navigator->formMode() == RecordNavigator::EntryMode) {
        // The date box keeps the focus until it holds a date.
        if (!jeDatum(txtZagl[1]->text()))
            QMetaObject::invokeMethod(txtZagl[1], [b = txtZagl[1]] { b->setFocus(); }, Qt::QueuedConnection);
    }
    // An ignored key is offered to the parent widgets in turn and would pass here each time.
    // Testing for the focus widget handles it once, and isActiveWindow leaves the keys of other
    // windows alone.
    if (event->type() == QEvent::KeyPress && isActiveWindow()) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (w == this || isAncestorOf(w)) && w == QApplication::focusWidget()
            && kljuceviForme(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true when the key is used up here and false when the focused control is to get it. The
// order matters: the article box is tested before the general keys, since F3 there shows the stock
// while F3 in the lines opens the box.
bool frmPopis::kljuceviForme(QKeyEvent* e)
{
    QWidget* fokus = QApplication::focusWidget();
    // Covers the grid itself and anything inside it, such as a cell's editor.
    const bool uStavkama = fokus && (fokus == grdStavke || grdStavke->isAncestorOf(fokus));
    // A star typed with Ctrl or Alt is not taken, so combinations with these keys still reach the
    // box or a shortcut.
    if (fokus == txtArtikal
        && (e->key() == Qt::Key_F3
            || (e->text() == QLatin1String("*") && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))))) {
        Module1::PrikaziStanjeArtikla(QVariant(), QString(), true);
        return true;
    }
    switch (e->key()) {
    case Qt::Key_PageDown:
        // Inside the lines the key keeps its own meaning and scrolls the grid.
        if (uStavkama || !Navigator->isVisible())
            return false;
        Navigator->setFocus();
        return true;
    case Qt::Key_F9:
        // Totals are shown in browse mode; in other modes the key is still used up and does
        // nothing.
        if (Navigator->formMode() == RecordNavigator::BrowseMode)
            PrikaziZbirove();
        return true;
    case Qt::Key_Plus:
        // While a cell is being edited the plus is a character of the text and belongs to the
        // editor.
        if (!uStavkama || grdStavke->isEditing())
            return false;
        BrziUnosStavki();
        return true;
    case Qt::Key_F3:
        if (!uStavkama)
            return false;
        if (!(txtArtikal->isVisible() && txtArtikal->isEnabled()))
            Module1::PrikaziUnosArtikla(this, 0, false);
        txtArtikal->setFocus();
        return true;
    case Qt::Key_Escape:
        // Esc works by layers: first it closes the article box and returns to the lines, then in
        // the lines it belongs to the grid, and anywhere else it goes to the navigator.
        if (fokus == txtArtikal) {
            Module1::SakrijUnosArtikla(this);
            grdStavke->setFocus();
            return true;
        }
        if (uStavkama)
            return false; // the grid's own Esc cancels the line
        Navigator->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (fokus == txtArtikal) {
            // The code is checked as leaving the box checks it.
            LeaveCheck::of(txtArtikal)->check();
            return true;
        }
        if (uStavkama)
            return false;
        MojModul::PosaljiTab();
        return true;
    default: return false;
    }
}

// Asks before an unfinished document is abandoned, then releases the data. A close started by the
// program, or by Prikaz after a failed opening, skips the question.
void frmPopis::closeEvent(QCloseEvent* event)
{
    app::statusText(QString());
    if (!m_izPrograma && !MojModul::ZatvaranjeIzPrograma() && Navigator->formMode() != RecordNavigator::BrowseMode) {
        QApplication::beep();
        if (MojModul::PrikaziPoruku(
                QStringLiteral("Morate zaključiti dokument pre zatvaranja,  hoćete li ipak da izadjete iz ove maske"),
                MsgYesNo | MsgQuestion | MsgDefaultButton2, windowTitle())
            == MsgNo) {
            // The refused close leaves everything as it was, including the edit; nothing has been
            // released up to here.
            event->ignore();
            Navigator->setFocus();
            return;
        }
    }
    // The window is deleted a little after the close, and events of the application still arrive
    // until then; without the filter they no longer reach controls whose data is gone.
    qApp->removeEventFilter(this);
    // If the user chose to leave anyway, the unfinished edit is cancelled here. The connection is
    // closed after the recordsets that use it.
    zatvoriPodatke();
    m_objekat.reset();
    if (m_con)
        m_con->close();
    event->accept();
}

void frmPopis::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rasporedi();
}

// Runs on each resize of the window or of the lines grid, and at the end of otvori.
void frmPopis::rasporedi()
{
    // Column 1 is the name column, so fewer than two columns means the lines are not set up yet. A
    // minimised window has no useful width.
    if (isMinimized() || grdStavke->columnCount() < 2)
        return;
    // The name column takes what the other shown columns leave, 2400 twips at least.
    int ostale = 0;
    for (int i = 0; i < grdStavke->columnCount(); ++i)
        if (i != 1 && grdStavke->column(i)->isVisible())
            ostale += grdStavke->column(i)->width();
    // Pixels become twips at 15 each, and 600 twips are kept free. A grid of 800 pixels is 12000
    // twips: with 7000 in the other columns the name gets 4400; with 10000 only 1400 would be
    // left, and it gets 2400.
    const int sirina = grdStavke->width() * 15 - ostale - 600;
    grdStavke->column(1)->setWidth(std::max(2400, sirina));
}

// Works on the given connection, or on the program's open book when given null. With neither it
// returns false without trying.
bool frmPopis::KreirajPorezNivMP(ado::Connection* c)
{
    ado::Connection* k = c ? c : db::runState().conBaza;
    return k && db::napraviPoreskiPogled(*k, QStringLiteral("PorezNivMP"), true);
}

bool frmPopis::KreirajPorezNivVP(ado::Connection* c)
{
    ado::Connection* k = c ? c : db::runState().conBaza;
    return k && db::napraviPoreskiPogled(*k, QStringLiteral("PorezNivVP"), true);
}

bool frmPopis::KreirajPorezPopisMP(ado::Connection* c)
{
    ado::Connection* k = c ? c : db::runState().conBaza;
    // Needs two views; when the first cannot be made the second is not tried, and the result is
    // false.
    return k && db::napraviPoreskiPogled(*k, QStringLiteral("PorezPopisMP"), true)
           && db::napraviPoreskiPogled(*k, QStringLiteral("PorezPopisMPRek"), true);
}

bool frmPopis::KreirajPorezPopisVP(ado::Connection* c)
{
    ado::Connection* k = c ? c : db::runState().conBaza;
    return k && db::napraviPoreskiPogled(*k, QStringLiteral("PorezPopisVP"), true);
}

} // namespace vrk::goods
