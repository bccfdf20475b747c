/*
 * Runs the window for goods announced by suppliers: it lists announcements of the presale database
 * by centre, firm, warehouse and status, and lets them be entered and changed. The description
 * from oblik() sets up the base editor, which calls the overrides here for status, totals and line
 * values. Prikaz sets the centre and firm before opening, and OtvoriDB rebuilds the connection,
 * the warehouses and the list when a filter changes. From then on rs0 holds the headers, rs1 the
 * lines of the header shown and rsMagacini the warehouses. An item the presale database lacks is
 * copied there when it is put on a line.
 */
#include "commercial/receiving/frmPrijemNajava.h"

#include "commercial/editor/OkvirUrednika.h"
#include "commercial/presale/PrijemPorudzbi.h"
#include "commercial/receiving/PrijemBrojevi.h"
#include "commercial/receiving/WmsArtikal.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/session/OpenConnection.h"
#include "core/session/modPrs.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/PuniListu.h"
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
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::commercial {

namespace prijem_najava {

// Used twice in OtvoriDB, with the filters for the whole list and with one Broj for a single
// announcement, so both give the same columns. The left join keeps an announcement whose partner
// is not in Partneri.
const QString kKolone = QStringLiteral(
    "Select Najava0.*, Partneri.NazivFirme, Partneri.Mesto, Partneri.PIB, Partneri.Partner as pPartner from Najava0 "
    "Left Join Partneri ON Najava0.Partner = Partneri.Partner ");

OblikPrijema oblik()
{
    OblikPrijema o;
    o.ime = QStringLiteral("frmPrijemNajava");
    o.naslov = QStringLiteral("Najava robe od daobavljača");
    o.okvir = QStringLiteral("Najave");
    o.pocetniStatus = QStringLiteral("Pripremljena");
    // The order is that of comOvera: prikaziStatus switches 0 for sending, 1 for cancelling and 2
    // for the calculation. dugmeKalkulacije names that last position again.
    o.dugmad = {QStringLiteral("Pošalji u WMS"), QStringLiteral("P&oništi"), QStringLiteral("Kalkulacija F9")};
    o.dugmeKalkulacije = 2;
    o.tabelaStavki = QStringLiteral("NajavaSt");
    // Has to end in the open comparison: otvoriStavke appends the key as a number and then, for a
    // single line, kljucStavke with its leading AND.
    o.upitStavki = QStringLiteral(
        "Select NajavaSt.*, Artikli.Sifra as ASifra, Artikli.NazivArtikla as Naziv, Artikli.JM, Artikli.Pakovanje  "
        "from NajavaSt Left Join Artikli On NajavaSt.Sifra = Artikli.Sifra where NajavaSt.Broj = ");
    o.kljucStavke = QStringLiteral(" AND NajavaSt.Id = ? ");
    o.kljucZaglavlja = QStringLiteral("Broj");
    o.nemaZaglavlja = QStringLiteral("Ne postoje neobrađene najave");
    o.nemaVise = QStringLiteral("Nema više neobrađenih Najava");
    o.kolone = koloneStavkiPrijema(true);
    // Positions count here: txtZagl_Validate takes 1 as the partner and 3 as the warehouse. The
    // titles below follow the same order.
    o.poljaZaglavlja = {QStringLiteral("Dokument"),  QStringLiteral("Partner"),      QStringLiteral("Datum"),
                        QStringLiteral("Objekat"),   QStringLiteral("BrFakture"),    QStringLiteral("DatumFakture"),
                        QStringLiteral("Iznos"),     QStringLiteral("Kalkulacija")};
    o.nasloviZaglavlja = {QStringLiteral("Broj:"),    QStringLiteral("Dobavljač:"),     QStringLiteral("Datum:"),
                          QStringLiteral("Magacin:"), QStringLiteral("Broj fakture:"),  QStringLiteral("Datum fakture:"),
                          QStringLiteral("Iznos fakture:"), QStringLiteral("Kalkulacija:")};
    o.sirina = 13635;
    return o;
}

// The firm filter a firm's own code gives; empty for none.
QString firmaZaSifru(const QString& sifra)
{
    // Firm 41 works on the announcements of firm 40, firms 10 and 60 on their own. Another code
    // gives no filter, so the list is not limited by firm.
    if (sifra == QLatin1String("41"))
        return QStringLiteral("40");
    if (sifra == QLatin1String("10") || sifra == QLatin1String("60"))
        return sifra;
    return QString();
}

} // namespace prijem_najava

frmPrijemNajava::frmPrijemNajava(QWidget* parent)
    : UrednikPrijema(prijem_najava::oblik(), parent)
{
    auto* red = static_cast<QHBoxLayout*>(traka->layout());
    // The three boxes go in at kraj, kraj + 1 and kraj + 2, so they keep their order and the
    // stretch stays last. With five items in the row they land at 4, 5 and 6.
    const int kraj = red->count() - 1;  // before the stretch
    auto kutija = [this](const char* ime, int sirina, const char* opis) {
        auto* t = new QLineEdit(traka);
        t->setObjectName(QLatin1String(ime));
        t->setMaximumWidth(twipsToPixelsX(sirina));
        t->setToolTip(QString::fromUtf8(opis));
        return t;
    };
    txtObj1 = kutija("txtObj1", 900, "Filter za jedan magacin");
    txtCentar = kutija("txtCentar", 400, "Centar za koji radite (1, 2 ili 3)");
    txtFirmaId = kutija("txtFirmaId", 500, "Firma WMS-a (10, 40 ili 60), prazno za sve");
    red->insertWidget(kraj, txtObj1);
    red->insertWidget(kraj + 1, txtCentar);
    red->insertWidget(kraj + 2, txtFirmaId);
    chkSve->setToolTip(QStringLiteral("Sve najave tj. kompletan promet, ako nije čekirano onda se prikazuju samo najave "
                                      "koje još nisu obrađene."));
    lblObjekat = new QLabel(Frame1);
    lblObjekat->setObjectName(QStringLiteral("lblObjekat"));
    lblObjekat->setGeometry(twipsToPixelsX(10200), twipsToPixelsY(600), twipsToPixelsX(2800), twipsToPixelsY(285));
    cboTipPovrata = new QComboBox(Frame1);
    cboTipPovrata->setObjectName(QStringLiteral("cboTipPovrata"));
    cboTipPovrata->setGeometry(twipsToPixelsX(10200), twipsToPixelsY(900), twipsToPixelsX(2800), twipsToPixelsY(300));
    connect(chkSve, &QCheckBox::toggled, this, [this] { OtvoriDB(); });
    connect(LeaveCheck::of(txtObj1), &LeaveCheck::validate, this, [this](bool*) { OtvoriDB(); });
    connect(LeaveCheck::of(txtCentar), &LeaveCheck::validate, this,
            [this](bool* odustani) { *odustani = !txtCentar_Validate(); });
    connect(LeaveCheck::of(txtFirmaId), &LeaveCheck::validate, this,
            [this](bool* odustani) { *odustani = !txtFirmaId_Validate(); });
    napraviRadnje();
    for (int i : {1, 3})
        if (QLineEdit* t = txtZagl.value(i))
            connect(LeaveCheck::of(t), &LeaveCheck::validate, this,
                    [this, i](bool* odustani) { *odustani = !txtZagl_Validate(i); });
}

frmPrijemNajava::~frmPrijemNajava()
{
    zatvoriListe();
    MojModul::ZatvoriRecordset(rsMagacini);
}

// Creates the window and returns it only if it could be shown; otherwise the window is deleted and
// the caller gets nullptr. The centre comes from the local settings, or else from the user, whose
// answer is kept for the next opening.
frmPrijemNajava* frmPrijemNajava::Prikaz(bool bPrijem)
{
    auto* f = new frmPrijemNajava();
    f->mPrijem = bPrijem;
    for (QPushButton* b : std::as_const(f->comOvera))
        b->setEnabled(false);
    const QString sekcija = MojModul::DajPrefiksSekcije() + QStringLiteral("Presale");
    QString centar = MojModul::LokalniIniVrednost(QStringLiteral("GET"), sekcija, QStringLiteral("Centar"));
    if (centar.isEmpty()) {
        auto grad = [](const char* kljuc) {
            return MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Presale"), QLatin1String(kljuc));
        };
        centar = MojModul::UnesiTekst(QStringLiteral("Unesite centar za koji radite:\n1 - %1\n3 - %2")
                                          .arg(grad("NazivCentra1"), grad("NazivCentra3")),
                                      QStringLiteral("Presale"), QStringLiteral("1"))
                     .trimmed();
        // An empty answer is not stored: the next opening asks again.
        if (!centar.isEmpty())
            MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), sekcija, QStringLiteral("Centar"), centar);
    }
    // OtvoriDB filters by mCentar and mFirmaId, not by the boxes, so the members are set along
    // with the boxes, before prikazi.
    f->mCentar = centar;
    f->txtCentar->setText(centar);
    modPrs::UcitajBazuPrs();
    f->txtFirmaId->setText(prijem_najava::firmaZaSifru(app::appState().SifraFirme));
    f->mFirmaId = f->txtFirmaId->text();
    if (!f->prikazi()) {
        delete f;
        return nullptr;
    }
    return f;
}

// Starts from nothing each time, so it serves the first opening and each later change of a filter
// alike. False means that the failure was reported and the list is not to be used.
bool frmPrijemNajava::OtvoriDB()
{
    if (!conPrs)
        conPrs = std::make_unique<ado::Connection>();
    zatvoriListe();
    MojModul::ZatvoriRecordset(rsMagacini);
    if (conPrs->isOpen())
        conPrs->close();
    const bool sve = chkSve->isChecked();
    bool ok = app::openSideBook(*conPrs, app::PrsKonekcija());
    if (ok) {
        rsMagacini = std::make_unique<ado::Recordset>();
        // A static cursor, since nadjiMagacin goes back to the first row for each search.
        ok = rsMagacini->open(QStringLiteral("Select Sifra as Objekat, Naziv, FirmaId, CentarId  from Magacini"), *conPrs,
                              ado::CursorType::Static, ado::LockType::ReadOnly);
    }
    if (ok)
        PuniTipPovrata();
    // The centre is always part of the list; one that is no number cannot
    // be, and the window does not open on it.
    bool brojCentra = false;
    const int centar = mCentar.trimmed().toInt(&brojCentra);
    // An empty firm leaves brojFirme true and adds no condition below. Text that is not a number
    // fails the opening, just as a bad centre does.
    bool brojFirme = true;
    const int firma = mFirmaId.isEmpty() ? 0 : mFirmaId.trimmed().toInt(&brojFirme);
    ok = ok && brojCentra && brojFirme;
    if (ok) {
        QStringList uslovi;
        QVariantList vrednosti;
        // A condition with a question mark adds its value in the same step, so the two lists stay
        // in the same order. For centre 1 and firm 40, with no warehouse and chkSve off, the
        // clause is Najava0.Status < 9 AND Najava0.Centar = ? AND Najava0.FirmaId = ? with the
        // values 1 and 40. The status limit hides 9, 11 and 99, which prikaziStatus shows as
        // processed, sent and cancelled.
        if (!sve)
            uslovi << QStringLiteral("Najava0.Status < 9");
        if (!txtObj1->text().isEmpty()) {
            uslovi << QStringLiteral("Najava0.Objekat = ?");
            vrednosti << txtObj1->text();
        }
        uslovi << QStringLiteral("Najava0.Centar = ?");
        vrednosti << centar;
        if (!mFirmaId.isEmpty()) {
            uslovi << QStringLiteral("Najava0.FirmaId = ?");
            vrednosti << firma;
        }
        ok = otvoriListu(prijem_najava::kKolone + QStringLiteral(" WHERE ") + uslovi.join(QStringLiteral(" AND "))
                             + QStringLiteral(" Order by Najava0.Broj"),
                         QStringLiteral("Najava0"), prijem_najava::kKolone + QStringLiteral(" WHERE Najava0.Broj = ? "),
                         vrednosti);
    }
    if (ok)
        return true;

    // A centre or firm that is not a number fails without a connection error, so errors() can be
    // empty here and is tested before first() is read.
    const bool server = !conPrs->errors().isEmpty() && conPrs->errors().first().sqlState == QLatin1String("8001");
    prijaviNeotvoreno(*conPrs, QStringLiteral("Tabele za unos Najava nisu pravilno kreirane, molimo vas pozovite Merolit."),
                      QStringLiteral("Najava.OtvoriDB"),
                      server ? QStringLiteral("Server za Najave nije dostupan, ")
                             : QStringLiteral("Greska u pristupu podacima kod otvaranja Najava, "));
    return false;
}

void frmPrijemNajava::PuniTipPovrata()
{
    // Cleared before anything can return early, so reasons from a former opening do not stay
    // behind. They are read from the working book, not over the presale connection.
    cboTipPovrata->clear();
    ado::Connection* baza = db::runState().conBaza;
    if (!baza)
        return;
    ado::Recordset rs;
    // A book that never had a return has no reasons yet: the list stays empty.
    if (!rs.open(QStringLiteral("Select * from TipPovrata order by Id"), *baza, ado::CursorType::Static,
                 ado::LockType::ReadOnly)) {
        baza->clearErrors();
        return;
    }
    MojModul::PuniListu(cboTipPovrata, QStringLiteral("Id"), &rs, 0, {QStringLiteral("Id"), QStringLiteral("Naziv")});
    rs.close();
}

void frmPrijemNajava::PrikaziUkupno()
{
    UkupnaKolicina = Money();
    UkupnoNajavljeno = Money();
    if (!conPrs)
        return;
    // The sums are read from the database by the header's key, so a line counts once it is
    // committed; grdStavke_PostEvent commits before it calls this. An empty result is a failed
    // query, and both totals then stay 0.
    const std::optional<prijem::ZbirNajave> z = prijem::zbirNajave(*conPrs, tekuciKljuc);
    if (!z) {
        conPrs->clearErrors();
        return;
    }
    UkupnaKolicina = z->primljeno;
    UkupnoNajavljeno = z->najavljeno;
    if (DataGridColumn* c = grdStavke->column(QStringLiteral("Kolicina")))
        c->setFooterText(VbFormat::money(UkupnaKolicina, QStringLiteral("#,##0")));
    if (DataGridColumn* c = grdStavke->column(QStringLiteral("Najavljeno")))
        c->setFooterText(VbFormat::money(UkupnoNajavljeno, QStringLiteral("#,##0")));
}

qint32 frmPrijemNajava::DajSledeciBrojStavke()
{
    // Nothing calls it: the database keys announcement lines.
    if (!conPrs)
        return 1;
    const QVariant v = conPrs->scalar(QStringLiteral("SELECT MAX(Broj) FROM NajavaSt"));
    if (!v.isValid())
        conPrs->clearErrors();
    return v.isNull() ? 1 : v.toInt() + 1;
}

bool frmPrijemNajava::DodajArtikalUWms()
{
    master::clsArtikal* art = master::cArtikal();
    ado::Connection* baza = db::runState().conBaza;
    return art && baza && conPrs && prijem::dodajArtikalUWms(*art, *baza, *conPrs);
}

// ---- the header shown ---------------------------------------------------------------------------

void frmPrijemNajava::prikaziStatus(int status)
{
    // Set ahead of the switch for a status without a case: cancelling is then possible, while the
    // caption and the other two buttons stay as they were.
    comOvera[1]->setEnabled(true);
    auto postavi = [this](const char* naslov, bool posalji, bool ponisti, bool kalkulacija) {
        labOvjera->setText(QString::fromUtf8(naslov));
        comOvera[0]->setEnabled(posalji);
        comOvera[1]->setEnabled(ponisti);
        comOvera[2]->setEnabled(kalkulacija);
    };
    // Sending is open in status 0 only, the calculation in 3 and 11, and cancelling in 0 to 3. For
    // status 3 this turns the first button off and the other two on.
    switch (status) {
    case 0: postavi("Nova", true, true, false); break;
    case 1: postavi("Provjerena/poslata u magacin", false, true, false); break;
    case 2: postavi("U magacinu", false, true, false); break;
    case 3: postavi("Obrađeno u wms-u", false, true, true); break;
    case 11: postavi("Poslato", false, false, true); break;
    case 99: postavi("Poništeno", false, false, false); break;
    case 9: postavi("Obrađeno", false, false, false); break;
    default: break;
    }
}

// A hit leaves rsMagacini standing on the row found, and the callers read Naziv, CentarId and
// FirmaId from there. Moving the recordset in between would give them another warehouse's values.
bool frmPrijemNajava::nadjiMagacin(const QString& sifra)
{
    if (!rsMagacini || !rsMagacini->isOpen())
        return false;
    for (rsMagacini->moveFirst(); !rsMagacini->eof(); rsMagacini->moveNext())
        if (MojModul::NzTekst(rsMagacini->value(QStringLiteral("Objekat"))) == sifra)
            return true;
    return false;
}

void frmPrijemNajava::posleUcitavanja()
{
    const QString objekat = MojModul::NzTekst(rs0->value(QStringLiteral("Objekat")));
    lblObjekat->setText(nadjiMagacin(objekat) ? MojModul::NzTekst(rsMagacini->value(QStringLiteral("Naziv")))
                                              : QStringLiteral("!!Objekat ne postoji!!!"));
    // The shared item object has to follow the header's warehouse, because dodajArtikalUWms later
    // takes the price at the location set here.
    if (master::clsArtikal* art = master::cArtikal())
        art->setObjekat(objekat);
    if (!app::opcije().OpcijaOmra)
        return;
    const int tip = MojModul::NzCeo(rs0->value(QStringLiteral("TipPovrataId")));
    for (int i = 0; i < cboTipPovrata->count(); ++i)
        if (cboTipPovrata->itemData(i).toInt() == tip) {
            cboTipPovrata->setCurrentIndex(i);
            break;
        }
}

// ---- navigator ----------------------------------------------------------------------------------

void frmPrijemNajava::noviZaglavlje()
{
    if (!rs0)
        return;
    // The shown number; the key itself is the database's.
    rs0->setValue(QStringLiteral("Dokument"), QString::number(prijem::sledeciBroj(*rs0, QStringLiteral("Broj"))));
    rs0->setValue(QStringLiteral("Datum"), QDateTime(QDate::currentDate(), QTime()));
    rs0->setValue(QStringLiteral("Objekat"), mCentar == QLatin1String("1") ? QStringLiteral("1001") : QStringLiteral("1031"));
    rs0->setValue(QStringLiteral("Tip"), 0);
    rs0->setValue(QStringLiteral("TipWms"), QStringLiteral("0"));
    rs0->setValue(QStringLiteral("Centar"), qint16(mCentar.toShort()));
    // Centar and FirmaId are only starting values. When a known warehouse is entered in the
    // header, txtZagl_Validate replaces both with the warehouse's own.
    rs0->setValue(QStringLiteral("FirmaId"), app::appState().SifraFirme == QLatin1String("41") ? 40 : 10);
}

QList<QWidget*> frmPrijemNajava::kontroleAkcija() const
{
    QList<QWidget*> out;
    for (QPushButton* b : comOvera)
        out << b;
    out << txtObj1;
    if (chkSve->isVisibleTo(this))
        out << chkSve;
    return out;
}

void frmPrijemNajava::Navigator_BeforeAction(int akcija)
{
    if (akcija == RecordNavigator::AddNew) {
        if (rs0 && rs0->recordCount() > 0)
            return;
        // An empty list takes a new announcement only from the navigator.
        QWidget* aktivna = QApplication::focusWidget();
        // isAncestorOf covers the navigator's inner controls, which may hold the focus instead of
        // the navigator itself. With the focus elsewhere, or nowhere, the add is cancelled.
        if (!aktivna || !(aktivna == Navigator || Navigator->isAncestorOf(aktivna)))
            Navigator->cancelAction();
        return;
    }
    // The chosen reason is put into the record before the save writes it. With an empty list
    // currentIndex is -1 and the field is left alone.
    if (akcija == RecordNavigator::Save && app::opcije().OpcijaOmra && naZaglavlju()
        && cboTipPovrata->currentIndex() >= 0)
        rs0->setValue(QStringLiteral("TipPovrataId"), cboTipPovrata->currentData().toInt());
}

void frmPrijemNajava::posleAkcije()
{
    // The status rules set the buttons again once the navigator is back.
    if (Navigator->formMode() == RecordNavigator::BrowseMode && rs0 && rs0->isOpen() && rs0->recordCount() > 0)
        rs0_MoveComplete();
}

// Keeps the checks below from writing into a header that is only being browsed, where leaving a
// field must not turn into a change of the record.
bool frmPrijemNajava::urediZaglavlje() const
{
    return naZaglavlju() && Navigator->formMode() != RecordNavigator::BrowseMode;
}

// ---- checks -------------------------------------------------------------------------------------

bool frmPrijemNajava::txtCentar_Validate()
{
    const QString t = txtCentar->text();
    // The text must match exactly: "2" passes, " 2" does not. A refused centre leaves mCentar and
    // the list as they were.
    if (t != QLatin1String("1") && t != QLatin1String("2") && t != QLatin1String("3"))
        return false;
    mCentar = t;
    OtvoriDB();
    return true;
}

bool frmPrijemNajava::txtFirmaId_Validate()
{
    const QString t = txtFirmaId->text();
    const bool prihvacen = t.isEmpty() || t == QLatin1String("41") || t == QLatin1String("10")
                           || t == QLatin1String("40") || t == QLatin1String("60");
    // 41 is filtered as 40, while the box keeps what was typed. A refused 50 leaves the former
    // filter in force.
    if (prihvacen)
        mFirmaId = t == QLatin1String("41") ? QStringLiteral("40") : t;
    // The list follows the firm filter kept, also after a refusal.
    OtvoriDB();
    return prihvacen;
}

bool frmPrijemNajava::txtZagl_Validate(int index)
{
    if (index == 3) {
        const QString sifra = txtZagl[3]->text();
        if (sifra.isEmpty() || !nadjiMagacin(sifra)) {
            lblObjekat->setText(QStringLiteral("!!Objekat ne postoji!!!"));
            return false;
        }
        lblObjekat->setText(MojModul::NzTekst(rsMagacini->value(QStringLiteral("Naziv"))));
        if (urediZaglavlje()) {
            rs0->setValue(QStringLiteral("Centar"), rsMagacini->value(QStringLiteral("CentarId")));
            rs0->setValue(QStringLiteral("FirmaId"), rsMagacini->value(QStringLiteral("FirmaId")));
        }
        return true;
    }
    if (index != 1 || !txtZagl.value(1))
        return true;
    bool prihvacen = true;
    master::Partner* p = proveriPartnera(txtZagl[1]->text(), &prihvacen);
    if (p && rs0 && rs0->recordCount() > 0 && urediZaglavlje()) {
        const QString gk = p->Partner2();
        rs0->setValue(QStringLiteral("PartnerGk"), gk.isEmpty() ? p->partner() : gk);
    }
    return prihvacen;
}

bool frmPrijemNajava::txtArtikal_Validate()
{
    master::DataGridLinija linija(grdStavke);
    const int uzet = uzmiArtikal(linija);
    // Above zero an item was taken and the line is filled below. Zero refuses the field, and a
    // negative result accepts it with nothing filled in.
    if (uzet <= 0)
        return uzet < 0;
    master::clsArtikal* art = master::cArtikal();
    Money rabat;
    // A return takes the customer's own discount for the item.
    if (MojModul::NzCeo(zaglavlje(QStringLiteral("Tip"))) == 1 && cRabati) {
        const QString partner = MojModul::NzTekst(zaglavlje(QStringLiteral("Partner")));
        if (cRabati->Partner() != partner)
            cRabati->setPartner(partner);
        cRabati->setSifra(art->Sifra());
        rabat = cRabati->Rabat();
    }
    linija.postaviVrednost(QStringLiteral("Rabat"), QVariant::fromValue(rabat));
    linija.postaviVrednost(QStringLiteral("Cijena"), QVariant::fromValue(art->cena));
    // Quantities are preset on a new line only; changing the item of an existing line keeps its
    // quantities, though price and discount are replaced. A Pakovanje of 12 gives Kolicina 0 and
    // Najavljeno 12.
    if (grdStavke->isNewRowCurrent() || (rs1 && rs1->editMode() == ado::EditMode::Add)) {
        linija.postaviVrednost(QStringLiteral("Kolicina"), 0);
        linija.postaviVrednost(QStringLiteral("Najavljeno"), art->Pakovanje);
    }
    return true;
}

void frmPrijemNajava::predUpisomStavke()
{
    DataGridColumn* sifra = grdStavke->column(0);
    if (!sifra || sifra->value().isNull())
        return;
    // An empty discount is stored as 0 rather than null. The columns are found by title, hence
    // "Rabat Ex" with a space for the field RabatEx. A line without an item has already been left
    // as it is.
    for (const char* ime : {"Rabat", "Rabat Ex"})
        if (DataGridColumn* c = grdStavke->column(QLatin1String(ime));
            c && (c->value().isNull() || c->text().trimmed().isEmpty()))
            c->setValue(0);
}

// Runs when grdStavke_PostEvent gets kPorukaArtikal. The conditions are tried from left to right:
// the add is attempted only for an item artikalUWms did not find, and the message follows only
// when that add fails too.
void frmPrijemNajava::artikalPreuzet()
{
    master::clsArtikal* art = master::cArtikal();
    // rsArtikli is not read whole: one look-up of the item by its id.
    if (art && conPrs && conPrs->ensureOpen() && !prijem::artikalUWms(*conPrs, art->Sifra()) && !DodajArtikalUWms()) {
        MojModul::PrikaziPoruku(QStringLiteral("Artikal ne postoji u WMS-u, da bi artikal pošao u WMS mora biti unet u "
                                               "glavni cenovnik, mora mu biti dodeljena kategorija i robna grupa."),
                                MsgOkCancel, QStringLiteral("Neispravno Dodavanje artikla u WMS"));
        if (txtArtikal->isVisible() && txtArtikal->isEnabled())
            txtArtikal->setFocus();
        return;
    }
    grdStavke->setFocus();
    // Column 4 is SifKodDob in koloneStavkiPrijema. The name and unit before it are not for
    // typing, and the barcode is passed over.
    grdStavke->setCurrentColumn(4);
}

void frmPrijemNajava::closeEvent(QCloseEvent* event)
{
    // Closing drops what was not saved; it never asks and is never refused.
    grdStavke->cancelEdit();
    // Pending changes are cancelled on the lines first and then on the header. The position is
    // tested before the edit mode because there is no current row before the first or after the
    // last one.
    for (ado::Recordset* rs : {rs1.get(), rs0.get()})
        if (rs && rs->isOpen() && !rs->bof() && !rs->eof() && rs->editMode() != ado::EditMode::None)
            rs->cancelUpdate();
    // What was opened on conPrs is closed before the connection itself, and the base class gets
    // the event last.
    MojModul::ZatvoriRecordset(rsMagacini);
    zatvoriListe();
    if (conPrs)
        MojModul::ZatvoriKonekciju(conPrs);
    UrednikPrijema::closeEvent(event);
}

} // namespace vrk::commercial

namespace vrk::commercial {

// Shows today's announcements from NajaveZaDan, today being this computer's date. Of the window's
// filters only the warehouse applies; centre and firm are not looked at.
void frmPrijemNajava::PregledPrimljenih()
{
    if (!conPrs || !conPrs->ensureOpen())
        return;
    velicinaGrid2();
    QString sql = QStringLiteral("SELECT * FROM NajaveZaDan WHERE Datum = ?");
    QVariantList vrednosti{QDate::currentDate()};
    if (!txtObj1->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Objekat = ?");
        vrednosti << txtObj1->text();
    }
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(sql, *conPrs, ado::CursorType::Static, ado::LockType::ReadOnly, vrednosti)) {
        MojModul::PrijaviGresku(QStringLiteral("PregldePor"), 0, conPrs->lastErrorText(), true, false);
        conPrs->clearErrors();
        return;
    }
    prikaziPregled(std::move(rs), false);
}

} // namespace vrk::commercial
