/*
 * Turns the common order window frmPorudzba into the one for presale orders. Prikaz settles the
 * centre and the presale connection, creates the form and has the list opened through OtvoriDB,
 * which also runs again when a filter changes. comPrenos_Click brings new orders from the web
 * database with PrijemPorudzbi, fills in their missing location and refreshes the list. registruj
 * makes both the form and the location routine available by name, so it must run before either is
 * asked for.
 */
#include "commercial/presale/frmPorudzbaPrs.h"

#include "commercial/editor/OtvaranjeListe.h"
#include "commercial/presale/PrijemPorudzbi.h"
#include "commercial/presale/WebBaza.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/OpenConnection.h"
#include "core/session/modPrs.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "invoicing/discounts/clsRabati.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/Twips.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmStatus.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace vrk::commercial {

namespace {

// The left join keeps orders whose customer is not in Partneri; pPartner is then null while
// Porudzbe0.Partner still holds the number. The trailing space matters, as a WHERE or ORDER BY is
// appended directly.
const QString kZaglavlja = QStringLiteral(
    "Select Porudzbe0.*, Partneri.NazivFirme, Partneri.Mesto, Partneri.PIB, Partneri.Partner as pPartner from Porudzbe0 "
    "Left Join Partneri ON Porudzbe0.Partner = Partneri.Partner ");

struct Pregled
{
    const char* naslov;
    const char* opis;
};
// The position is the button's index, which cmdPregled_Click switches on; reordering the entries
// means reordering the cases there.
const Pregled kPregledi[3] = {
    {"Porudžbe iz baze putnika", "Pogledaj porudžbe u bazi putnika"},
    {"Primljene Porudžbe", "Pogledaj porudžbe koje ste preuzeli u lokalnu bazu"},
    {"Uporedi", "Uporedi primljene porudžbe i porudžbe koje su poslali putnici"},
};

} // namespace

frmPorudzbaPrs::frmPorudzbaPrs(QWidget* parent)
    : frmPorudzba(Vrsta::P, parent)
{
    setWindowTitle(QStringLiteral("Unos i štampa Porudžbenica od kupaca"));
    comPrenos->setToolTip(
        QStringLiteral("Pročitaj web bazu podataka i prenesi sve porudžbe koje su napravili putnici"));
    txtPrs->setToolTip(QStringLiteral("Filter za jednog presaler-a"));
    chkSve->setToolTip(QStringLiteral("Sve porudžbe tj. kompletan promet, ako nije čekirano onda se prikazuju samo "
                                      "porudžbe koje još nisu fakturisane."));
    cmdUpdate->hide();
    const char* opisiOvere[4] = {
        "Provjeri zalihe i upiši količine koje su moguće za isporuku sa trenutne lager liste", "Odobri porudžbu",
        "Poništi porudžbu - izdvanje robe zabranjeno!!", "Napravi fakturu po ovoj porudžbi"};
    // Bounded by both the four texts and the buttons the base form really has.
    for (int i = 0; i < 4 && i < comOvera.size(); ++i)
        comOvera[i]->setToolTip(QString::fromUtf8(opisiOvere[i]));
    // Only the customer box is checked as it is left.
    if (txtZagl.value(1))
        connect(LeaveCheck::of(txtZagl[1]), &LeaveCheck::validate, this,
                [this](bool* odustani) { *odustani = !txtZagl_Validate(1); });
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        cmdPregled[i] = new QPushButton(QString::fromUtf8(kPregledi[i].naslov), picOkvir[2]);
        cmdPregled[i]->setObjectName(QStringLiteral("cmdPregled_%1").arg(i));
        cmdPregled[i]->setProperty("Index", i);
        cmdPregled[i]->setToolTip(QString::fromUtf8(kPregledi[i].opis));
        // The size must be settled before width() is read below, or the next button would be
        // placed by a wrong width.
        cmdPregled[i]->adjustSize();
        cmdPregled[i]->move(x, 0);
        x += cmdPregled[i]->width() + twipsToPixelsX(60);
        // The index is captured by value, because the loop variable is gone by the time of the
        // click.
        connect(cmdPregled[i], &QPushButton::clicked, this, [this, i] { cmdPregled_Click(i); });
    }
    connect(comPrenos, &QPushButton::clicked, this, [this] { comPrenos_Click(); });
    connect(chkSve, &QCheckBox::toggled, this, [this] { OtvoriDB(); });
    // Leaving the salesman box reloads the list for him.
    connect(LeaveCheck::of(txtPrs), &LeaveCheck::validate, this, [this](bool*) { OtvoriDB(); });
    // Opening the tab runs the same preview as the second button, so the list there is loaded on
    // each visit.
    connect(tbsOpcije, &QTabBar::currentChanged, this, [this] {
        if (tekuciJezicak() == QLatin1String("pregled"))
            PregledPrimljenih();
    });
}

frmPorudzbaPrs::~frmPorudzbaPrs()
{
    // The form's own members are destroyed before its child widgets, so the grid lets go of its
    // model while both still exist.
    if (grid2)
        grid2->setModel(nullptr);
}

QString frmPorudzbaPrs::putnik() const
{
    const QString t = txtPrs->text();
    // Looks from the end for a character other than a space. A box of spaces only means no filter;
    // otherwise the text is returned as typed, with its spaces, and has to equal Putnik in that
    // form.
    for (qsizetype i = t.size(); i > 0; --i)
        if (t.at(i - 1) != u' ')
            return t;
    return QString();
}

bool frmPorudzbaPrs::OtvoriDB()
{
    // The connection object is reused between reloads, so it is closed here and opened anew below.
    if (konekcija && konekcija->isOpen())
        konekcija->close();
    if (!konekcija)
        konekcija = std::make_unique<ado::Connection>();
    // The grid is detached before the recordset behind it is closed.
    grdStavke->setModel(nullptr);
    MojModul::ZatvoriRecordset(Rs1);
    rsPutnici.reset();
    QStringList uslovi;
    QVariantList vrednosti;
    // Status 9 is the one an order gets when it is claimed for an invoice. An order with a null
    // status does not pass this comparison either and shows only with chkSve ticked.
    if (!chkSve->isChecked())
        uslovi << QStringLiteral("Porudzbe0.Status < 9");
    const QString prs = putnik();
    if (!prs.isEmpty()) {
        uslovi << QStringLiteral("Porudzbe0.Putnik = ?");
        vrednosti << prs;
    }
    // With both conditions this gives " WHERE Porudzbe0.Status < 9 and Porudzbe0.Putnik = ?";
    // vrednosti holds values only for the placeholders, here one.
    const QString filter = uslovi.isEmpty() ? QString() : QStringLiteral(" WHERE ") + uslovi.join(QStringLiteral(" and "));
    // From here each step runs only if the one before it succeeded, and a failure of any of them
    // ends in the same report below.
    bool ok = app::openSideBook(*konekcija, app::PrsKonekcija());
    if (ok) {
        rsPutnici = std::make_unique<ado::Recordset>();
        ok = rsPutnici->open(QStringLiteral("Select Putnik, Ime from Putnici"), *konekcija, ado::CursorType::Static,
                             ado::LockType::ReadOnly);
    }
    // The resync reads one order by its key; the list's filter has no say.
    ok = ok && otvoriZaglavlja(kZaglavlja + filter + QStringLiteral(" Order by Porudzbe0.OrderID "),
                               QStringLiteral("Porudzbe0"), kZaglavlja + QStringLiteral(" WHERE Porudzbe0.OrderID = ? "),
                               vrednosti);
    if (ok)
        return true;

    // The presale tables live on their server: nothing is made here.
    prijaviNeotvorenuListu(*konekcija, QStringLiteral("Porudzba.OtvoriDB"),
                           QStringLiteral("Greska u pristupu podacima kod otvaranja Porudzba,  "), [] {
                               MojModul::PrikaziPoruku(QStringLiteral("Tabele za unos Porudzba nisu pravilno kreirane, "
                                                                      "molimo vas izadjite iz maske za unos i ponovo "
                                                                      "udjite."),
                                                       MsgOkOnly);
                           });
    return false;
}

frmPorudzbaPrs* frmPorudzbaPrs::Prikaz()
{
    const QString sekcija = MojModul::DajPrefiksSekcije() + QStringLiteral("Presale");
    QString centar = MojModul::LokalniIniVrednost(QStringLiteral("GET"), sekcija, QStringLiteral("Centar")).trimmed();
    // Asked only while the settings hold no centre; the answer is stored for the next start. An
    // empty answer leaves centar empty, and then no order matches in comPrenos_Click.
    if (centar.isEmpty()) {
        centar = MojModul::UnesiTekst(QStringLiteral("Unesite centar za koji radite:\n1 - Centrala\n3 - Filijala"),
                                      QStringLiteral("Presale"), QStringLiteral("1"))
                     .trimmed();
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), sekcija, QStringLiteral("Centar"), centar);
    }
    // Has to come before the list is opened, since OtvoriDB takes its connection text from
    // PrsKonekcija.
    modPrs::UcitajBazuPrs();
    auto* f = new frmPorudzbaPrs();
    // The centre and the discounts are set before prikaziPresale gets the callback that opens the
    // list.
    f->centar = centar;
    f->rabati = std::make_unique<invoicing::clsRabati>();
    f->ucitajRabatAvansa();
    // The form is owned here until it is shown: on failure it is deleted and the caller gets
    // nullptr.
    if (!f->prikaziPresale([f] { return f->OtvoriDB(); })) {
        delete f;
        return nullptr;
    }
    return f;
}

void frmPorudzbaPrs::comPrenos_Click()
{
    if (!konekcija || !konekcija->ensureOpen())
        return;
    // Declared before prijem, which works on it by reference, so it outlives prijem and goes when
    // the method returns.
    std::unique_ptr<ado::Connection> web = OtvoriWebBazu();
    if (!web)
        return;
    PrijemPorudzbi prijem(*konekcija, *web, centar);
    // No value means the count could not be read, which is different from 0, where the user is
    // told there is nothing new.
    const std::optional<int> novih = prijem.brojNovih();
    if (!novih)
        return;
    if (*novih == 0) {
        app::statusText(QStringLiteral("Nema novih porudžbi"));
        return;
    }
    if (MojModul::PrikaziPoruku(QStringLiteral("Prijem %1 Porudžbi u lokalnu bazu podataka").arg(*novih), MsgYesNo)
        != MsgYes)
        return;
    auto* status = new frmStatus();
    status->setAttribute(Qt::WA_DeleteOnClose);
    status->Prikaz(QStringLiteral("Prijem porudžbi sa terena"));
    // The window deletes itself when closed, possibly while orders are still coming in; the
    // QPointer then turns null and the progress text is skipped while the receiving goes on.
    QPointer<frmStatus> prozor(status);
    prijem.primi([&prozor](const QString& tekst) {
        if (prozor)
            prozor->setText(tekst);
    });
    // Skipped when no order was added, as there are then no new heads to give a location.
    if (prijem.dodato() > 0) {
        // The received heads carry no location; the presale database's
        // routine gives them one.  What it says is of no concern here.
        ado::Command cmd(konekcija.get(), QStringLiteral("dbo.Porudzbe0UpdateObjekatBP"), ado::CommandType::StoredProcedure);
        // The errors are cleared so that later work on this shared connection does not take them
        // for its own.
        if (!cmd.execute())
            konekcija->clearErrors();
    }
    // Reached whatever the outcome of primi, because orders committed before an error stay in the
    // presale database and should be seen.
    Navigator->refresh();
}

void frmPorudzbaPrs::cmdPregled_Click(int index)
{
    switch (index) {
    case 0: PregledWebBaze(); break;
    case 1: PregledPrimljenih(); break;
    case 2: UporediSaWebBazom(); break;
    default: break;
    }
}

void frmPorudzbaPrs::registruj()
{
    app::registrujFormu(QStringLiteral("frmPorudzbaPrs"), [](const QVariantList&, bool) {
        app::Ishod i;
        i.forma = Prikaz();
        return i;
    });
    ado::ProcedureRegistry::add(QStringLiteral("Porudzbe0UpdateObjekatBP"), [](ado::ProcedureCall& poziv) {
        // Without a default location there is nothing to fill in, and the routine counts as done.
        const QString objekat = app::konfiguracija().PodrazumevaniObjekat.trimmed();
        if (objekat.isEmpty())
            return true;
        // Touches only heads whose location is null or empty, so one already set is kept and a
        // second run finds nothing left to change. The number of heads filled goes back through
        // rowsAffected.
        return poziv.connection.execute(
            QStringLiteral("UPDATE Porudzbe0 SET Objekat = ? WHERE Objekat IS NULL OR Objekat = ''"), {objekat},
            &poziv.rowsAffected);
    });
}

} // namespace vrk::commercial
