/*
 * Runs the customer order form on top of the shared order editor: it opens the form's own
 * connection, checks the header boxes as they are left, and starts the two bulk actions, reserving
 * stock and filling an order from the stock list. Prikaz is the way in; it prepares the discounts
 * and the location, calls OtvoriDB, and shows the form only if that succeeded. The bulk actions
 * leave their transactions to free functions and only gather input and report the outcome here.
 * TekuciObjekat and objekat hold the working location, set at opening and replaced when another
 * one is typed.
 */
#include "commercial/orders/frmPorudzbaKup.h"

#include "commercial/editor/ArtikliStavki.h"
#include "commercial/editor/OtvaranjeListe.h"
#include "commercial/orders/PorudzbeKupcaTabele.h"
#include "commercial/orders/Rezervacije.h"
#include "commercial/orders/StavkeSaLagera.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/OpenConnection.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "invoicing/discounts/clsRabati.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/LeaveCheck.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::commercial {

namespace {

// The left join keeps an order in the list even when its partner has no row in Partneri; the name,
// place, address and PPartner are then null. The text ends without WHERE or ORDER BY so that
// OtvoriDB can append either.
const QString kZaglavlja = QStringLiteral(
    "Select PorudzbeKupca.*, p.NazivFirme, p.Mesto, p.Ulica as Adresa, p.Partner as PPartner from PorudzbeKupca left "
    "join Partneri as p on PorudzbeKupca.Partner = p.Partner");

} // namespace

frmPorudzbaKup::frmPorudzbaKup(QWidget* parent)
    : frmPorudzba(Vrsta::K, parent)
{
    cmdUpdate->setToolTip(QStringLiteral("Ažuriraj rezervacije u stanju artikala"));
    connect(cmdUpdate, &QPushButton::clicked, this, &frmPorudzbaKup::cmdUpdate_Click);
    connect(cmdPrenosLager, &QPushButton::clicked, this, &frmPorudzbaKup::cmdPrenosLager_Click);
    // The design's status buttons and the copy of an offer are never shown here.
    for (QPushButton* b : std::as_const(comOvera))
        b->hide();
    comPrenos->hide();
    // Only these three header boxes have a check. The lambda keeps the index rather than the box
    // because txtZagl_Validate finds the column from it, and the result is inverted: a check that
    // returns false sets *odustani to true, which holds the user in the box.
    for (int i = 0; i < txtZagl.size(); ++i)
        if (QStringList{QStringLiteral("Partner"), QStringLiteral("Putnik"), QStringLiteral("Objekat")}.contains(
                txtZagl[i]->property("DataField").toString()))
            connect(LeaveCheck::of(txtZagl[i]), &LeaveCheck::validate, this,
                    [this, i](bool* odustani) { *odustani = !txtZagl_Validate(i); });
}

// Looks the box up by its DataField property, ignoring case, so it does not depend on the order of
// txtZagl. Returns nullptr when no box is bound to the column, which callers have to test.
QLineEdit* frmPorudzbaKup::poljeZaglavlja(const QString& kolona) const
{
    for (QLineEdit* t : txtZagl)
        if (t->property("DataField").toString().compare(kolona, Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

void frmPorudzbaKup::cmdUpdate_Click()
{
    // ensureOpen comes before the dereference below, which needs a connection that exists and is
    // open.
    if (!konekcija || !konekcija->ensureOpen())
        return;
    QString greska;
    bool rezervisano = false;
    if (!AzurirajRezervacije(*konekcija, app::konfiguracija().PodrazumevaniObjekat, &greska, &rezervisano)) {
        // Nothing was changed; the reason goes to the log only.
        MojModul::PrijaviGresku(QStringLiteral("frmPorudzbaKup.cmdUpdate_Click"), 0, greska, true, false);
        return;
    }
    // With no order in the warehouse the reservations were only cleared.
    if (rezervisano)
        app::statusText(QStringLiteral("Rezervacije ažurirane"));
}

// Lets the user type quantities in the stock list of the order's location and writes them as order
// lines. Each early return comes before the first write, so leaving the list empty, or standing on
// no order, changes nothing.
void frmPorudzbaKup::PrenosSaLagera()
{
    QLineEdit* box = poljeZaglavlja(QStringLiteral("Objekat"));
    const QString objekat = box ? box->text().trimmed() : QString();
    if (objekat.isEmpty())
        return;
    const app::Ishod ishod = app::otvoriFormu(QStringLiteral("frmPrenosArt.Prikaz"), {objekat});
    // The picker hands its recordset back through the forma pointer, and the unique_ptr takes
    // ownership of it. The cast gives nullptr when there is no form or it is some other object,
    // and the transfer then ends.
    std::unique_ptr<ado::Recordset> lista(qobject_cast<ado::Recordset*>(ishod.forma));
    if (!lista)
        return;
    const QList<RedLagera> redovi = redoviSaKolicinom(*lista);
    // The rows are plain copies by now, so the list can be released before the message box and the
    // writing.
    lista.reset();
    if (redovi.isEmpty() || !rs0 || !rs0->isOpen() || rs0->eof() || rs0->bof())
        return;
    const QVariant id = rs0->value(QStringLiteral("Id"));
    // The lines refer to the order by its number, which a new header gets
    // only when it is saved.
    if (id.isNull() || rs0->editMode() == ado::EditMode::Add) {
        app::statusText(QStringLiteral("Porudžba nije snimljena, snimite je pre prenosa stavki"));
        return;
    }
    PrenosUPorudzbu p;
    p.porudzba = id.toInt();
    p.partner = MojModul::NzTekst(rs0->value(QStringLiteral("Partner"))).trimmed();
    p.datum = MojModul::NzDatum(rs0->value(QStringLiteral("Datum")));
    const qint64 postojecih =
        konekcija->scalar(QStringLiteral("SELECT COUNT(*) FROM PorudzbeKupcaStavke WHERE PorudzbeKupcaId = ?"), {p.porudzba})
            .toLongLong();
    // The question appears only when the order already has lines. Yes replaces them; any other
    // answer keeps them and adds the new ones, so an order with 3 lines and 2 typed rows ends with
    // 2 or 5.
    if (postojecih > 0)
        p.brisiPostojece = MojModul::PrikaziPoruku(QStringLiteral("Brisanje postojecih stavki?"), MsgYesNo,
                                                   QStringLiteral("Izbor"))
                           == MsgYes;
    QString greska;
    QList<qint32> odbijene;
    if (!upisiStavkeSaLagera(*konekcija, p, redovi, rabati.get(), &greska, &odbijene))
        MojModul::PrijaviGresku(QStringLiteral("frmPorudzbaKup.PrenosSaLagera"), 0, greska, true, true);
    else if (!odbijene.isEmpty())
        MojModul::PrikaziPoruku(porukaNepostojecihArtikala(odbijene), MsgOkOnly | MsgExclamation,
                                QStringLiteral("Izbor"));
    // Runs after a failure as well as a success, so the form follows the current header again in
    // both cases.
    rs0_MoveComplete();
}

// Picks the check by the bound column. An empty box passes without a lookup, so the user can leave
// a field blank, and so does an index that has no box.
bool frmPorudzbaKup::txtZagl_Validate(int index)
{
    const QString sifra = txtZagl.value(index) ? txtZagl[index]->text().trimmed() : QString();
    if (sifra.isEmpty())
        return true;
    const QString kolona = txtZagl[index]->property("DataField").toString();
    if (kolona == QLatin1String("Partner"))
        return proveriKupca(sifra);
    if (kolona == QLatin1String("Putnik"))
        return proveriPutnika(sifra);
    if (kolona == QLatin1String("Objekat"))
        return proveriObjekat(sifra);
    return true;
}

bool frmPorudzbaKup::proveriKupca(const QString& sifra)
{
    // The partner object is shared through master::cPartner and created on first need. Setting the
    // code on it changes the shared current partner even when the code turns out to be wrong; an
    // empty name afterwards is the sign that it was not found.
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    if (p)
        p->setPartner(sifra);
    if (!p || p->NazivPartnera().isEmpty()) {
        app::statusText(QStringLiteral("Neispravna šifra kupca, za treženje pritisnite F4"));
        return false;
    }
    lblKd->setText(p->NazivPartnera() + QStringLiteral(" - ") + p->Mesto());
    app::statusText(QString());
    return true;
}

// Searches the salesmen already loaded by OtvoriDB instead of asking the database. The loop stops
// with the cursor on the match, and the name at the end is read from that row, so nothing may move
// rsPutnici in between.
bool frmPorudzbaKup::proveriPutnika(const QString& sifra)
{
    bool nadjen = false;
    if (rsPutnici && rsPutnici->isOpen() && rsPutnici->recordCount() > 0) {
        rsPutnici->moveFirst();
        for (; !rsPutnici->eof(); rsPutnici->moveNext())
            if (MojModul::NzTekst(rsPutnici->value(QStringLiteral("Putnik"))).trimmed() == sifra) {
                nadjen = true;
                break;
            }
    }
    if (!nadjen) {
        lblPutnik->setText(QStringLiteral("Neispravna šifra "));
        app::statusText(QStringLiteral("Neispravna šifra putnika"));
        return false;
    }
    lblPutnik->setText(MojModul::NzTekst(rsPutnici->value(QStringLiteral("Ime"))));
    return true;
}

bool frmPorudzbaKup::proveriObjekat(const QString& sifra)
{
    // The form works at the typed location even when it is refused.
    TekuciObjekat = sifra;
    // Created here only if Prikaz has not already done so, as when the form is built through its
    // constructor alone.
    if (!objekat)
        objekat = std::make_unique<master::Objekat>();
    objekat->setObjekat(TekuciObjekat);
    if (!objekat->ObjekatOk) {
        lblObjekat->setText(QStringLiteral("Neispravan objekat"));
        app::statusText(QStringLiteral("Neispravna šifra objekta"));
        return false;
    }
    lblObjekat->setText(objekat->Naziv());
    return true;
}

// Opens the form's data from the start and can be called again, since it first closes the
// connection and drops the old recordsets. The salesmen are loaded before the headers, and ok
// stops the chain at the first failure.
bool frmPorudzbaKup::OtvoriDB()
{
    if (konekcija && konekcija->isOpen())
        konekcija->close();
    if (!konekcija)
        konekcija = std::make_unique<ado::Connection>();
    // The grid lets go of its model before Rs1 is destroyed, so it is never left showing rows of a
    // recordset that is gone.
    grdStavke->setModel(nullptr);
    Rs1.reset();
    rsPutnici.reset();
    bool ok = app::openWithCredentials(*konekcija, db::runState().KonekcijaBaze);
    if (ok) {
        rsPutnici = std::make_unique<ado::Recordset>();
        ok = rsPutnici->open(QStringLiteral("Select * from Putnici Order By Putnik"), *konekcija,
                             ado::CursorType::Static, ado::LockType::ReadOnly);
    }
    // The first text lists all headers in Id order; the second selects a single header by its Id.
    ok = ok && otvoriZaglavlja(kZaglavlja + QStringLiteral(" Order by PorudzbeKupca.Id"), QStringLiteral("PorudzbeKupca"),
                               kZaglavlja + QStringLiteral(" WHERE PorudzbeKupca.Id = ? "));
    if (ok)
        return true;

    prijaviNeotvorenuListu(*konekcija, QStringLiteral("Porudzba.OtvoriDB"),
                           QStringLiteral("Greska u pristupu podacima kod otvaranja Porudzba,  "), [] {
                               // The tables are made on the program's main connection, not on the
                               // form's own. KreirajTabele also fails when a table already exists,
                               // so an opening that failed for some other reason ends in the
                               // second message. Even after a successful creation OtvoriDB returns
                               // false, and the user has to open the form again.
                               ado::Connection* baza = db::runState().conBaza;
                               if (baza && KreirajTabele(*baza)) {
                                   MojModul::PrikaziPoruku(
                                       QStringLiteral("Odgovarajuce tabele za unos Porudzba kreirane, molimo vas "
                                                      "izadjite iz maske za unos i ponovo udjite."),
                                       MsgInformation);
                                   return;
                               }
                               // Clears the errors of the failed creation from the connection,
                               // which other code shares.
                               if (baza)
                                   baza->clearErrors();
                               MojModul::PrikaziPoruku(QStringLiteral("Tabele za unos Porudzba nisu pravilno "
                                                                      "kreirane, molimo vas izadjite iz maske za unos "
                                                                      "i ponovo udjite."),
                                                       MsgOkOnly);
                           });
    return false;
}

frmPorudzbaKup* frmPorudzbaKup::Prikaz()
{
    auto* f = new frmPorudzbaKup();
    f->rabati = std::make_unique<invoicing::clsRabati>();
    f->grdStavke->hide();
    f->TekuciObjekat = app::konfiguracija().PodrazumevaniObjekat;
    f->objekat = std::make_unique<master::Objekat>();
    f->objekat->setObjekat(f->TekuciObjekat);
    if (app::opcije().OpcijaVask)
        f->cmdPrenosLager->hide();
    if (!f->OtvoriDB()) {
        // The form has no parent at this point and was not yet handed to prikaziFormu, so it is
        // deleted here.
        delete f;
        return nullptr;
    }
    f->PodesiKoloneStavki();
    f->PrikaziUkupno();
    app::prikaziFormu(f);
    f->setWindowState(f->windowState() | Qt::WindowMaximized);
    f->show();
    return f;
}

void frmPorudzbaKup::registruj()
{
    app::registrujFormu(QStringLiteral("frmPorudzbaKup"), [](const QVariantList&, bool) {
        if (!db::runState().conBaza)
            return app::Ishod::greska(0, QStringLiteral("Nije otvorena nijedna baza."));
        app::Ishod i;
        // When opening fails, forma is nullptr and no error text is added, because the user has
        // already been told the reason.
        i.forma = Prikaz();
        return i;
    });
}

} // namespace vrk::commercial
