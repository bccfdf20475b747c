/*
 * Runs the window for receipts entered on hand terminals, in two variants that mPrijem tells apart
 * by document type P or T. The layout description built here goes to the base editor, and OtvoriDB
 * fills the list through conLokal and runs again whenever a filter changes. The status of a
 * document decides which action buttons are open. Saving a new header holds a numbering
 * transaction in m_brojenje from just before the save until zavrsiBrojenje ends it, and several
 * paths lead there so that the lock never outlasts the save for long.
 */
#include "commercial/receiving/frmPrijemTerm.h"

#include "commercial/editor/OkvirUrednika.h"
#include "commercial/presale/PrijemPorudzbi.h"
#include "commercial/receiving/PrijemBrojevi.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/OpenConnection.h"
#include "core/session/modPrs.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/NumberingLock.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "invoicing/discounts/clsRabati.h"
#include "master/items/DataGridLinija.h"
#include "master/items/clsArtikal.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/widgets/Twips.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/UnosArtikla.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::commercial {

namespace prijem_term {

// The left join keeps a receipt whose partner is not found, with its name left null. Prijem.*
// already brings a Partner column, hence the pPartner alias. The text ends in a space because a
// WHERE is appended, for the list and for the reread of one header alike.
const QString kZaglavlja = QStringLiteral(
    "Select Prijem.*, Partneri.NazivFirme, Partneri.Mesto, Partneri.PIB, Partneri.Partner as pPartner from Prijem "
    "Left Join Partneri ON Prijem.Partner = Partneri.Partner ");

// Describes the window to UrednikPrijema as data, so the texts, queries and positions below have
// to stay consistent with each other.
OblikPrijema oblik()
{
    OblikPrijema o;
    o.ime = QStringLiteral("frmPrijemTerm");
    o.naslov = QStringLiteral("Prijemnice robe od daobavljača");
    o.okvir = QStringLiteral("Dokumenti sa ručnih terminala");
    o.pocetniStatus = QStringLiteral("Otvoren");
    // The order here gives the indexes used on comOvera throughout: 0 checks, 1 approves, 2
    // cancels and 3 makes the costing, which dugmeKalkulacije repeats.
    o.dugmad = {QStringLiteral("P&rovjeri"), QStringLiteral("&Odobri"), QStringLiteral("P&oništi"),
                QStringLiteral("Kalkulacija F9")};
    o.dugmeKalkulacije = 3;
    o.tabelaStavki = QStringLiteral("PrijemSt");
    // The query stops after the equals sign, so the document's key has to follow directly.
    o.upitStavki = QStringLiteral(
        "Select PrijemSt.*, Artikli.Sifra as ASifra, Artikli.NazivArtikla as Naziv, Artikli.JM, Artikli.Pakovanje  "
        "from PrijemSt Left Join Artikli On PrijemSt.Sifra = Artikli.Sifra where PrijemSt.PrijemID = ");
    // Starts with AND because it continues a condition that has already begun. The document's key
    // comes first, then the line's.
    o.kljucStavke = QStringLiteral(" AND PrijemSt.PrijemID = ? and PrijemSt.PrijemStID = ? ");
    o.kljucZaglavlja = QStringLiteral("PrijemID");
    o.nemaZaglavlja = QStringLiteral("Ne postoje neobrađene prijemnice");
    o.nemaVise = QStringLiteral("Nema više neobrađenih prijemnica");
    o.kolone = koloneStavkiPrijema(false);
    // Runs in parallel with nasloviZaglavlja: the same position names a field and its caption, and
    // both leave position 6 empty. Position 1 is the supplier, which txtZagl_Validate relies on.
    o.poljaZaglavlja = {QStringLiteral("PrijemID"),  QStringLiteral("Partner"),     QStringLiteral("Datum"),
                        QStringLiteral("Objekat"),   QStringLiteral("BrFakture"),   QStringLiteral("Kalkulacija"),
                        QString(),                   QStringLiteral("Iznos")};
    o.nasloviZaglavlja = {QStringLiteral("Broj:"),         QStringLiteral("Dobavljač:"),   QStringLiteral("Datum:"),
                          QStringLiteral("Objekat:"),      QStringLiteral("Broj Fakture:"), QStringLiteral("Kalkulacija:"),
                          QString(),                       QStringLiteral("Iznos fakture:")};
    o.sirina = 11445;
    return o;
}

} // namespace prijem_term

// The base constructor comes first with the finished description; the body then uses the toolbar,
// the buttons and the frame that already exist.
frmPrijemTerm::frmPrijemTerm(QWidget* parent)
    : UrednikPrijema(prijem_term::oblik(), parent)
{
    auto* red = static_cast<QHBoxLayout*>(traka->layout());
    const int kraj = red->count() - 1;  // before the stretch
    comPrenos = new QPushButton(QStringLiteral("&Primi iz marketa"), traka);
    comPrenos->setObjectName(QStringLiteral("comPrenos"));
    comPrenos->setToolTip(QStringLiteral("Pročitaj web bazu podataka i prenesi sve porudžbe koje su napravili putnici"));
    txtPrs = new QLineEdit(traka);
    txtPrs->setObjectName(QStringLiteral("txtPrs"));
    txtPrs->setMaximumWidth(twipsToPixelsX(900));
    txtPrs->setToolTip(QStringLiteral("Filter za jednog presaler-a"));
    cmdPosalji = new QPushButton(QStringLiteral("&Pošalji u centralu"), traka);
    cmdPosalji->setObjectName(QStringLiteral("cmdPosalji"));
    cmdPosalji->setToolTip(QStringLiteral("Slanje prijemnica u centralu"));
    // Both inserts use the same index, so the second pushes the first to the right. With the
    // stretch at 7, comPrenos goes in at 7, txtPrs then takes 7 and moves comPrenos to 8, and
    // cmdPosalji at 9 lands after both and still before the stretch.
    red->insertWidget(kraj, comPrenos);
    red->insertWidget(kraj, txtPrs);
    red->insertWidget(kraj + 2, cmdPosalji);
    chkSve->setToolTip(QStringLiteral("Sve porudžbe tj. kompletan promet, ako nije čekirano onda se prikazuju samo "
                                      "porudžbe koje još nisu poslate/kalkulisane."));
    const char* const savetiOvere[4] = {"Provjeri cijene i upi[i ih ako nedostaju iz lager liste", "Odobri porudžbu",
                                        "Poništi porudžbu - izdvanje robe zabranjeno!!",
                                        "Napravi fakturu po ovoj porudžbi"};
    // The tips follow the button order given in oblik, and the size check covers a shorter list of
    // buttons.
    for (int i = 0; i < 4 && i < comOvera.size(); ++i)
        comOvera[i]->setToolTip(QString::fromUtf8(savetiOvere[i]));
    const char* const savetiPregleda[3] = {"Pogledaj dokumente u bazi marketa",
                                           "Pogledaj dokumente koje ste preuzeli u lokalnu bazu",
                                           "Uporedi primljene dokumente i dokumente koje su poslali marketi"};
    for (int i = 0; i < 3; ++i)
        cmdPregled[i]->setToolTip(QString::fromUtf8(savetiPregleda[i]));
    lblKupac = new QLabel(Frame1);
    lblKupac->setObjectName(QStringLiteral("lblKupac"));
    lblKupac->setProperty("DataField", QStringLiteral("NazivFirme"));
    lblKupac->setGeometry(twipsToPixelsX(6900), twipsToPixelsY(600), twipsToPixelsX(3000), twipsToPixelsY(285));
    connect(chkSve, &QCheckBox::toggled, this, [this] { OtvoriDB(); });
    // Leaving the location box reloads the list for that location.
    connect(LeaveCheck::of(txtPrs), &LeaveCheck::validate, this, [this](bool*) { OtvoriDB(); });
    // The signal wants to know whether leaving is to be stopped, while txtZagl_Validate says
    // whether the entry is accepted, so the answer is inverted.
    if (QLineEdit* dobavljac = txtZagl.value(1))
        connect(LeaveCheck::of(dobavljac), &LeaveCheck::validate, this,
                [this](bool* odustani) { *odustani = !txtZagl_Validate(1); });
    connect(comPrenos, &QPushButton::clicked, this, [this] { comPrenos_Click(); });
    connect(cmdPosalji, &QPushButton::clicked, this, [this] { PosaljiUCentralu(); });
    // The lines' writes and the refusals of a save end a typed header's
    // numbering as well as its finished save.
    connect(Navigator, &RecordNavigator::actionError, this, [this] { zavrsiBrojenje(); });
}

// An open numbering transaction works on conLokal, so it is ended before the lists are closed and
// the members are destroyed.
frmPrijemTerm::~frmPrijemTerm()
{
    zavrsiBrojenje();
    zatvoriListe();
}

// Returns a window whose list is open, or nullptr after deleting it. The type is set before
// prikazi because OtvoriDB filters by mPrijem.
frmPrijemTerm* frmPrijemTerm::Prikaz(bool bPrijem)
{
    auto* f = new frmPrijemTerm();
    f->mPrijem = bPrijem;
    f->cmdPosalji->setEnabled(false);
    f->cmdPosalji->hide();
    f->Centar = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Presale"), QStringLiteral("Centar"));
    // Without a setting the centre becomes 2 and is written back, so the next start finds it.
    if (f->Centar.isEmpty()) {
        f->Centar = QStringLiteral("2");
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Presale"), QStringLiteral("Centar"), f->Centar);
    }
    // Receiving and sending use the connection text it leaves behind.
    modPrs::DajBazuWeb();
    if (!f->prikazi()) {
        delete f;
        return nullptr;
    }
    return f;
}

bool frmPrijemTerm::OtvoriDB()
{
    if (!conLokal)
        conLokal = std::make_unique<ado::Connection>();
    // The lists are closed before their connection, and the connection is opened afresh on each
    // call, so the method can be run again after any filter change.
    zatvoriListe();
    if (conLokal->isOpen())
        conLokal->close();
    const bool sve = chkSve->isChecked();
    // Conditions and values grow side by side: each question mark needs its value appended in the
    // same order. With mPrijem set, chkSve off and location 12, the filter is Tip = ? AND Status <
    // 9 AND Objekat = ?, with the values P and 12.
    QStringList uslovi{QStringLiteral("Prijem.Tip = ?")};
    QVariantList vrednosti{mPrijem ? QStringLiteral("P") : QStringLiteral("T")};
    // Leaves out finished (9), sent (11) and cancelled (99) documents. The limit is fixed text, so
    // nothing is added to vrednosti.
    if (!sve)
        uslovi << QStringLiteral("Prijem.Status < 9");
    if (!txtPrs->text().isEmpty()) {
        uslovi << QStringLiteral("Prijem.Objekat = ?");
        vrednosti << txtPrs->text();
    }
    const QString filter = QStringLiteral(" WHERE ") + uslovi.join(QStringLiteral(" AND "));
    // Each step runs only if the one before succeeded, so a failed connection goes straight to the
    // report at the end.
    bool ok = app::openWithCredentials(*conLokal, db::runState().KonekcijaBaze);
    // The resync reads one header by its key; the list's filter has no say.
    ok = ok && otvoriListu(prijem_term::kZaglavlja + filter + QStringLiteral(" Order by Prijem.PrijemID"),
                           QStringLiteral("Prijem"),
                           prijem_term::kZaglavlja + QStringLiteral(" WHERE Prijem.PrijemID = ? "), vrednosti);
    if (ok)
        return true;

    prijaviNeotvoreno(*conLokal,
                      QStringLiteral("Tabele za unos Porudzba nisu pravilno kreirane, molimo vas izadjite iz maske za "
                                     "unos i ponovo udjite."),
                      QStringLiteral("Porudzba.OtvoriDB"),
                      QStringLiteral("Greska u pristupu podacima kod otvaranja Porudzba, "));
    return false;
}

void frmPrijemTerm::PrikaziUkupno()
{
    // A line still being edited could hold values that are not stored yet, which is why the open
    // lines are summed only when no edit is under way.
    if (!conLokal)
        return;
    // The lines the window has open are the document's stored lines (each
    // written line is read back); only without them is the table asked.
    const std::optional<Money> zbir = rs1 && rs1->isOpen() && rs1->editMode() == ado::EditMode::None
                                          ? std::optional<Money>(prijem::zbirPrijemnice(*rs1))
                                          : prijem::zbirPrijemnice(*conLokal, tekuciKljuc);
    // When the sum cannot be read, the footer keeps its former text and no message is shown.
    if (!zbir) {
        conLokal->clearErrors();
        return;
    }
    if (DataGridColumn* c = grdStavke->column(QStringLiteral("Cijena")))
        c->setFooterText(VbFormat::money(*zbir, QStringLiteral("#,##0.00")));
}

qint32 frmPrijemTerm::DajSledeciBrojStavke()
{
    // Without a connection the count begins at 1.
    return conLokal ? prijem::sledeciBrojStavke(*conLokal, tekuciKljuc) : 1;
}

// ---- status -------------------------------------------------------------------------------------

void frmPrijemTerm::prikaziStatus(int status)
{
    // Shows a label for every status except 0 and opens the buttons that fit it. A receipt moves
    // from 1 by checking to 2, by approval to 3, and from there to a costing.
    labOvjera->setVisible(status != 0);
    // Cancelling is switched on first because only status 9 switches it off again; without this it
    // would stay off after moving from a finished document to another.
    comOvera[2]->setEnabled(true);
    auto postavi = [this](const char* naslov, bool proveri, bool odobri, bool kalkulacija) {
        labOvjera->setText(QString::fromUtf8(naslov));
        comOvera[0]->setEnabled(proveri);
        comOvera[1]->setEnabled(odobri);
        comOvera[3]->setEnabled(kalkulacija);
    };
    switch (status) {
    case 1: postavi("Sa terminala", true, false, false); break;
    case 2: postavi("Provjereno", false, true, false); break;
    case 3: postavi("Odobreno", false, false, true); break;
    // A sent document can still be costed, just like an approved one.
    case 11: postavi("Poslato", false, false, true); break;
    // A cancelled document can be checked again, which puts it back at the start of the path.
    case 99: postavi("Poništeno", true, false, false); break;
    case 9:
        postavi("Obrađeno", false, false, false);
        comOvera[2]->setEnabled(false);
        break;
    default: break;
    }
}

void frmPrijemTerm::posleUcitavanja()
{
    lblKupac->setText(MojModul::NzTekst(zaglavlje(QStringLiteral("NazivFirme"))));
}

// ---- navigator ----------------------------------------------------------------------------------

void frmPrijemTerm::noviZaglavlje()
{
    if (!rs0)
        return;
    // This number is provisional: no lock is held while the header is typed, and
    // Navigator_BeforeAction settles the final one at the save.
    const qint32 broj = prijem::sledeciBroj(*rs0, QStringLiteral("PrijemID"));
    rs0->setValue(QStringLiteral("PrijemID"), broj);
    rs0->setValue(QStringLiteral("Datum"), QDate::currentDate());
    rs0->setValue(QStringLiteral("Objekat"), app::konfiguracija().PodrazumevaniObjekat);
    rs0->setValue(QStringLiteral("Dokument"), QString::number(broj));
    // Must match the type OtvoriDB filters by, or the new document would be absent from the list
    // after a reload.
    rs0->setValue(QStringLiteral("Tip"), mPrijem ? QStringLiteral("P") : QStringLiteral("T"));
}

QList<QWidget*> frmPrijemTerm::kontroleAkcija() const
{
    QList<QWidget*> out{comPrenos};
    for (QPushButton* b : comOvera)
        out << b;
    out << txtPrs << chkSve;
    return out;
}

void frmPrijemTerm::Navigator_BeforeAction(int akcija)
{
    // A typed header is saved under a key no other header holds: the key is
    // read again under the numbering lock, which stays until the save ends,
    // and moved on when another workstation took it meanwhile.
    if (akcija != RecordNavigator::Save || !rs0 || rs0->editMode() != ado::EditMode::Add || !conLokal)
        return;
    // A transaction left from an earlier save is ended first, since the assignment below would
    // start the new one before destroying the old.
    zavrsiBrojenje();
    m_brojenje = std::make_unique<ado::Transaction>(*conLokal);
    std::optional<qint32> broj;
    // The order matters: the lock is taken inside the active transaction, and the free number is
    // read only once the lock is held. If any step fails, broj stays empty and the save is called
    // off.
    if (m_brojenje->isActive() && db::lockNumbering(*conLokal))
        broj = prijem::slobodanPrijemId(*conLokal, MojModul::NzCeo(rs0->value(QStringLiteral("PrijemID"))));
    if (!broj) {
        // The error text is fetched before the transaction is dropped and the errors are cleared,
        // so the message can still give the reason.
        const QString razlog = conLokal->lastErrorText();
        m_brojenje.reset();
        conLokal->clearErrors();
        Navigator->cancelAction();
        MojModul::PrikaziPoruku(QStringLiteral("Broj dokumenta nije moguće odrediti, dokument nije sačuvan. ") + razlog,
                                MsgOkOnly | MsgCritical);
        return;
    }
    // If 120 was proposed and has been taken meanwhile, a result of 121 replaces it in both
    // PrijemID and Dokument. When the number is still free, neither field is touched.
    if (MojModul::NzCeo(rs0->value(QStringLiteral("PrijemID"))) != *broj) {
        rs0->setValue(QStringLiteral("PrijemID"), *broj);
        rs0->setValue(QStringLiteral("Dokument"), QString::number(*broj));
    }
    // Whatever the save's outcome, the lock goes as soon as it is over.
    QMetaObject::invokeMethod(this, [this] { zavrsiBrojenje(); }, Qt::QueuedConnection);
}

void frmPrijemTerm::posleAkcije()
{
    // The lock is released before anything is shown, so other workstations do not wait for the
    // display.
    zavrsiBrojenje();
    // A saved header is read back with its supplier's name.
    if (Navigator->formMode() == RecordNavigator::BrowseMode)
        posleUcitavanja();
}

// May be called at any time and any number of times; without a transaction it does nothing. It is
// reached from a finished action, a navigator error, the queued call after a save, the start of
// the next save and the destructor.
void frmPrijemTerm::zavrsiBrojenje()
{
    if (!m_brojenje)
        return;
    // The member is emptied before the commit, so a call arriving meanwhile finds nothing left to
    // end. A failed commit is rolled back so that the transaction does not stay open.
    std::unique_ptr<ado::Transaction> t = std::move(m_brojenje);
    if (!t->commit())
        t->rollback();
}

// Sets the document back to status 0, but only when it has at least one line.
void frmPrijemTerm::labOvjera_DblClick()
{
    if (!naZaglavlju() || !rs1 || !rs1->isOpen() || rs1->recordCount() == 0)
        return;
    rs0->setValue(QStringLiteral("Status"), 0);
    if (!rs0->update()) {
        // Drops the changed status from the row when the write fails, so no pending edit stays
        // behind and the label remains visible.
        rs0->cancelUpdate();
        return;
    }
    rs0->resync(ado::Affect::All);
    labOvjera->hide();
}

// ---- checks -------------------------------------------------------------------------------------

bool frmPrijemTerm::txtZagl_Validate(int index)
{
    // Only the supplier's box is checked; every other index is accepted as it is.
    if (index != 1 || !txtZagl.value(1))
        return true;
    bool prihvacen = true;
    proveriPartnera(txtZagl[1]->text(), &prihvacen);
    return prihvacen;
}

bool frmPrijemTerm::txtArtikal_Validate()
{
    master::DataGridLinija linija(grdStavke);
    // The result has three cases: negative accepts the cell and leaves the column alone, zero
    // refuses the item, and positive accepts it.
    const int uzet = uzmiArtikal(linija);
    if (uzet < 0)
        return true;
    // The price is next, also after a refusal.
    grdStavke->setCurrentColumn(6);
    return uzet > 0;
}

// Fills in what the user left blank just before the line is written.
void frmPrijemTerm::predUpisomStavke()
{
    DataGridColumn* redBroj = grdStavke->column(QStringLiteral("RedBroj"));
    // A line number already entered is kept; only a null or blank one is replaced by the next free
    // number.
    if (redBroj && (redBroj->value().isNull() || redBroj->text().trimmed().isEmpty()))
        redBroj->setValue(DajSledeciBrojStavke());
    DataGridColumn* rabat = grdStavke->column(QStringLiteral("Rabat"));
    DataGridColumn* sifra = grdStavke->column(0);
    // The discount becomes 0 only on a line that has an item code in its first column, so an empty
    // line is not given a value.
    if (rabat && sifra && !sifra->value().isNull() && (rabat->value().isNull() || rabat->text().trimmed().isEmpty()))
        rabat->setValue(0);
}

// Returns the focus to the grid, at the same price column that txtArtikal_Validate moves to, so
// both ways of choosing an item end in the same place.
void frmPrijemTerm::artikalPreuzet()
{
    grdStavke->setFocus();
    grdStavke->setCurrentColumn(6);
}

} // namespace vrk::commercial
