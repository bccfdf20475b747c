// The WMS form's opening: the centre and firm of the workstation, the
// presale connection, the cooling regimes, warehouses and salesmen lists,
// the header list under its filters, and the filter controls.
#include "commercial/wms/frmPorudzbaPrsWMS.h"

#include "commercial/editor/OtvaranjeListe.h"
#include "commercial/presale/PrijemPorudzbi.h"
#include "commercial/wms/PresaleRutine.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/session/OpenConnection.h"
#include "core/session/modPrs.h"
#include "core/settings/IniVrednost.h"
#include "core/util/FormUtilities.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/PuniListu.h"
#include "db/Vrednosti.h"
#include "invoicing/discounts/clsRabati.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/Twips.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmStatus.h"

#include <QtCore/QEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace vrk::commercial::wms {

namespace frmporudzbaprswms_detail {

// The common start of the list's query and of the one-order resync, each adding its own WHERE. The
// left join keeps orders whose customer is not in Partneri, and pPartner keeps that table's key
// apart from the Partner already in Porudzbe0.*.
const QString kZaglavlja = QStringLiteral(
    "Select Porudzbe0.*, Partneri.NazivFirme, Partneri.Mesto, Partneri.PIB, Partneri.Partner as pPartner, "
    "Partneri.Ulica from Porudzbe0 Left Join Partneri ON Porudzbe0.Partner = Partneri.Partner ");

struct Opis
{
    const char* tekst;
};
// The position is the index in comOvera, so the texts must stay in the order of the buttons.
const Opis kOpisiOvere[5] = {
    {"Provjera boniteta kupca i artikala, SLANJE porudžbe u magacin - WMS"},
    {"Poništi porudžbu - izdvanje robe zabranjeno!!"},
    {"Napravi fakturu po ovoj porudžbi"},
    {"Provjera zalihe artikala i upis količina za fakturu"},
    {"Provjera zalihe artikala i upis količina za fakturu"},
};

// A whole number written without sign or blanks, as the filters take it.
bool ceoBroj(const QString& t)
{
    // Nine digits are at most 999999999, which fits an int, so the toInt calls made after this
    // test cannot overflow. "40" passes; "", "-1" and " 1" do not.
    if (t.isEmpty() || t.size() > 9)
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace frmporudzbaprswms_detail

using namespace frmporudzbaprswms_detail;

frmPorudzbaPrsWMS::frmPorudzbaPrsWMS(QWidget* parent)
    : frmPorudzba(Vrsta::W, parent)
{
    for (int i = 0; i < 5 && i < comOvera.size(); ++i)
        comOvera[i]->setToolTip(QString::fromUtf8(kOpisiOvere[i].tekst));
    txtPrs->setToolTip(QStringLiteral("Filter za jednog presaler-a"));
    if (txtZagl.value(13))
        txtZagl[13]->setToolTip(QStringLiteral("Plaćanje: 1 - račun, 4 - Gratis"));
    cmdUpdate->hide();
    // Without the strip or its box layout the two controls are still created, so the code that
    // uses them needs no null test; they are just not placed in a layout.
    auto* traka = findChild<QWidget*>(QStringLiteral("trakaNavigatora"));
    auto* red = traka ? qobject_cast<QHBoxLayout*>(traka->layout()) : nullptr;
    auto* combo = new QComboBox(traka ? traka : this);
    combo->setObjectName(QStringLiteral("cboHladnjenje"));
    combo->setToolTip(QStringLiteral("Režim hlađenja"));
    combo->hide();
    cboHladnjenje = combo;
    cmdFenolit = new QPushButton(QStringLiteral("Fenolit"), traka ? traka : this);
    cmdFenolit->setObjectName(QStringLiteral("cmdFenolit"));
    cmdFenolit->setToolTip(QStringLiteral("Prebaci Fenolit porudžbe na 10930"));
    if (red) {
        // Before the closing stretch of the strip.
        red->insertWidget(red->count() - 1, combo);
        // Each insertion goes before the last item, so the button lands right after the combo:
        // with 6 items the combo takes index 5, then the button index 6.
        red->insertWidget(red->count() - 1, cmdFenolit);
    }
    // Has to come last, as it connects the combo and the button created above.
    povezi();
}

frmPorudzbaPrsWMS::~frmPorudzbaPrsWMS()
{
    // Child widgets are deleted by the QWidget destructor, after this class's own members are
    // gone, so the grid lets go of its model first.
    if (grid2)
        grid2->setModel(nullptr);
    delete m_status.data();
}

QComboBox* frmPorudzbaPrsWMS::hladjenje() const
{
    // The cast holds because the constructor stores a QComboBox in cboHladnjenje.
    return static_cast<QComboBox*>(cboHladnjenje);
}

void frmPorudzbaPrsWMS::povezi()
{
    // The Validate methods return true to accept, while LeaveCheck takes a flag that cancels the
    // leaving, hence the negation here and below.
    connect(LeaveCheck::of(txtCentar), &LeaveCheck::validate, this,
            [this](bool* odustani) { *odustani = !txtCentar_Validate(); });
    connect(LeaveCheck::of(txtFirmaId), &LeaveCheck::validate, this,
            [this](bool* odustani) { *odustani = !txtFirmaId_Validate(); });
    // The salesman filter accepts any text, so the flag is ignored and leaving the box just reads
    // the list again.
    connect(LeaveCheck::of(txtPrs), &LeaveCheck::validate, this, [this](bool*) { OtvoriDB(); });
    connect(chkSve, &QCheckBox::clicked, this, [this] { OtvoriDB(); });
    connect(chkObradjene, &QCheckBox::clicked, this, [this] { chkObradjene_Click(); });
    // activated, like textEdited on the days box, comes from the user's action and not from
    // setCurrentIndex or setText, so filling the controls from code does not run these handlers.
    connect(hladjenje(), &QComboBox::activated, this, [this] { cboHladnjenje_Click(); });
    connect(cmdFenolit, &QPushButton::clicked, this, [this] { cmdFenolit_Click(); });
    for (int i : {1, 3, 4, 6, 8, 9})
        if (QLineEdit* e = txtZagl.value(i))
            connect(LeaveCheck::of(e), &LeaveCheck::validate, this,
                    [this, i](bool* odustani) { *odustani = !txtZagl_Validate(i); });
    // Every header box is watched, so eventFilter can mark the one with the focus.
    for (QLineEdit* e : std::as_const(txtZagl))
        e->installEventFilter(this);
    if (QLineEdit* dana = txtZagl.value(kDanaBox))
        connect(dana, &QLineEdit::textEdited, this, [this] { Dana_Change(); });
    connect(tbsOpcije, &QTabBar::currentChanged, this, [this] {
        if (tekuciJezicak() == QLatin1String("pregled"))
            PregledPorudzbiZaDan();
    });
}

bool frmPorudzbaPrsWMS::eventFilter(QObject* watched, QEvent* event)
{
    // Anything but a header box goes straight to the base class. The focus events go there too, so
    // the box still gains and loses the focus in the usual way.
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && txtZagl.contains(e)) {
        if (event->type() == QEvent::FocusIn) {
            MojModul::OznaciTekst(e, true);
        } else if (event->type() == QEvent::FocusOut) {
            QPalette pal = e->palette();
            pal.setColor(QPalette::Base, Qt::white);
            e->setPalette(pal);
        }
    }
    return frmPorudzba::eventFilter(watched, event);
}

bool frmPorudzbaPrsWMS::uUnosu() const
{
    // The pointer and isOpen are tested before the position is asked for; a row must be current
    // and the navigator in entry mode.
    return rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof() && Navigator->formMode() == RecordNavigator::EntryMode;
}

void frmPorudzbaPrsWMS::Dana_Change()
{
    const QString t = txtZagl[kDanaBox]->text().trimmed();
    if (!uUnosu() || t.isEmpty())
        return;
    // The due date counts from the order's date, not from today: 28.01.2024 with 30 days gives
    // 27.02.2024. An empty box or an order without a date leaves the old due date standing.
    const QDate datum = MojModul::NzDatum(rs0->value(QStringLiteral("Datum")));
    if (!datum.isValid())
        return;
    const QDate valuta = datum.addDays(MojModul::NzCeo(t));
    postavi(5, QStringLiteral("Valuta"), valuta, valuta.toString(QStringLiteral("dd.MM.yyyy")));
}

void frmPorudzbaPrsWMS::postavi(int box, const QString& kolona, const QVariant& vrednost, const QString& tekst)
{
    // Row and box change together or, without a current row, not at all; a negative box number
    // changes the row alone.
    if (!rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof())
        return;
    rs0->setValue(kolona, vrednost);
    if (box >= 0 && txtZagl.value(box))
        txtZagl[box]->setText(tekst);
}

// ---- opening ------------------------------------------------------------------------------------

frmPorudzbaPrsWMS* frmPorudzbaPrsWMS::Prikaz()
{
    const QString sekcija = MojModul::DajPrefiksSekcije() + QStringLiteral("Presale");
    QString centar = MojModul::LokalniIniVrednost(QStringLiteral("GET"), sekcija, QStringLiteral("Centar")).trimmed();
    if (centar.isEmpty()) {
        centar = MojModul::UnesiTekst(QStringLiteral("Unesite broj centra za koji radi ova radna stanica:\n"
                                                     "1 - Beograd\n2 - Novi Sad\n3 - Niš"),
                                      QStringLiteral("Presale"), QStringLiteral("1"));
        // Only a centre's number is kept: any other answer fails the
        // opening below and is asked again the next time.
        if (ceoBroj(centar))
            MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), sekcija, QStringLiteral("Centar"), centar);
    }
    // centar and m_firma must both be set before prikaziPresale, because OtvoriDB, given to it as
    // the opening step, filters by them.
    auto* f = new frmPorudzbaPrsWMS();
    f->centar = centar;
    f->txtCentar->setText(centar);
    if (centar == QLatin1String("2")) {
        f->comOvera[3]->show();
        f->comOvera[4]->show();
        f->comOvera[0]->hide();
    }
    const QString firma = app::appState().SifraFirme;
    // Firm 41 works with the orders of firm 40; txtFirmaId_Validate makes the same replacement for
    // a typed value.
    if (firma == QLatin1String("41"))
        f->txtFirmaId->setText(QStringLiteral("40"));
    else if (firma == QLatin1String("10"))
        f->txtFirmaId->setText(QStringLiteral("10"));
    f->m_firma = f->txtFirmaId->text();
    f->ucitajRabatAvansa();
    modPrs::UcitajBazuPrs();
    f->rabati = std::make_unique<invoicing::clsRabati>();
    // When the opening fails the form is deleted here and the caller gets null.
    if (!f->prikaziPresale([f] { return f->OtvoriDB(); })) {
        delete f;
        return nullptr;
    }
    return f;
}

bool frmPorudzbaPrsWMS::OtvoriDB()
{
    // Reads everything the form shows again, both at the opening and after a filter changes. Each
    // step runs only while ok holds, so the first failure skips the rest and ends in
    // prijaviOtvaranje. The grid drops its model before Rs1 is closed under it.
    grdStavke->setModel(nullptr);
    MojModul::ZatvoriRecordset(Rs1);
    MojModul::ZatvoriRecordset(rsMagacini);
    MojModul::ZatvoriRecordset(rsPutnici);
    // A list read again keeps the form's own connection while it stands
    // open on the same presale database; the errors of the last reading go.
    bool ok = konekcija && konekcija->ensureOpen() && m_konekcijaZa == app::PrsKonekcija();
    if (ok) {
        konekcija->clearErrors();
    } else {
        if (konekcija && konekcija->isOpen())
            konekcija->close();
        konekcija = std::make_unique<ado::Connection>();
        // Remembers what the connection was opened with, so the next reading notices a changed
        // PrsKonekcija and opens a new connection instead of reusing this one.
        m_konekcijaZa = app::PrsKonekcija();
        ok = app::openSideBook(*konekcija, m_konekcijaZa);
    }

    // The cooling regimes are optional: a presale database without them hides the combo and the
    // opening goes on.
    if (ok && (MojModul::PostojiTabela(QStringLiteral("Hladjenje"), konekcija.get())
               || MojModul::PostojiView(QStringLiteral("Hladjenje")))) {
        ado::Recordset h;
        ok = h.open(QStringLiteral("Select * from Hladjenje Order By Id"), *konekcija, ado::CursorType::Static,
                    ado::LockType::ReadOnly);
        if (ok) {
            MojModul::PuniListu(cboHladnjenje, QStringLiteral("Id"), &h, 0, {QStringLiteral("Id"), QStringLiteral("Naziv")});
            // No regime is selected after filling, so the first one does not look like the order's
            // own.
            hladjenje()->setCurrentIndex(-1);
            cboHladnjenje->show();
        }
    } else if (ok) {
        cboHladnjenje->hide();
    }

    // The centre and the firm are numbers, bound; a centre that is none
    // fails the opening as the database would.
    const bool centarOk = ceoBroj(centar);
    if (ok && !centarOk) {
        // Put among the connection's errors because prijaviOtvaranje reports from there.
        konekcija->addError(ado::AdoError::make(ado::ErrorKind::Other,
                                                QStringLiteral("Centar \"%1\" nije broj centra.").arg(centar)));
        ok = false;
    }
    // An empty or non-numeric firm adds no condition, which shows the orders of all firms in the
    // centre.
    const bool saFirmom = !m_firma.isEmpty() && ceoBroj(m_firma);
    if (ok) {
        // The placeholders are positional, so each condition and its value must be added together:
        // centre 1 and firm 40 give "CentarId = ? and FirmaId = ?" with 1, 40.
        QStringList uslovi{QStringLiteral("CentarId = ?")};
        QVariantList v{centar.toInt()};
        if (saFirmom) {
            uslovi << QStringLiteral("FirmaId = ?");
            v << m_firma.toInt();
        }
        rsMagacini = std::make_unique<ado::Recordset>();
        ok = rsMagacini->open(QStringLiteral("Select Sifra as Objekat, Naziv, FirmaId, CentarId, Wms  from Magacini WHERE ")
                                  + uslovi.join(QStringLiteral(" and ")),
                              *konekcija, ado::CursorType::Static, ado::LockType::ReadOnly, v);
    }
    if (ok) {
        rsPutnici = std::make_unique<ado::Recordset>();
        ok = rsPutnici->open(QStringLiteral("Select Putnik, Ime from Putnici"), *konekcija, ado::CursorType::Static,
                             ado::LockType::ReadOnly);
    }
    if (ok) {
        QStringList uslovi;
        QVariantList v;
        // Leaves out orders at 9 and above; by SQL's rules an order with a null status does not
        // pass this comparison either.
        if (!chkSve->isChecked())
            uslovi << QStringLiteral("Porudzbe0.Status < 9");
        if (!txtPrs->text().isEmpty()) {
            uslovi << QStringLiteral("Porudzbe0.Putnik = ?");
            v << txtPrs->text();
        }
        // The centre is a condition in every case, so the WHERE below is never left without one.
        uslovi << QStringLiteral("Porudzbe0.Centar = ?");
        v << centar.toInt();
        if (saFirmom) {
            uslovi << QStringLiteral("Porudzbe0.FirmaId = ?");
            v << m_firma.toInt();
        }
        const QString filter = QStringLiteral(" WHERE ") + uslovi.join(QStringLiteral(" and "));
        // The resync reads one order by its key; the list's filter has no say.
        ok = otvoriZaglavlja(kZaglavlja + filter + QStringLiteral(" Order by Porudzbe0.OrderID "),
                             QStringLiteral("Porudzbe0"), kZaglavlja + QStringLiteral(" WHERE Porudzbe0.OrderId = ? "), v);
    }
    if (ok)
        return true;
    prijaviOtvaranje();
    return false;
}

bool frmPorudzbaPrsWMS::prijaviOtvaranje()
{
    // Without a connection there are no errors to look into, so a general message is all that can
    // be shown.
    if (!konekcija) {
        MojModul::PrikaziPoruku(QStringLiteral("Greska u pristupu podacima kod otvaranja forme"), MsgOkOnly);
        return false;
    }
    const NeotvorenaLista ishod = prijaviNeotvorenuListu(
        *konekcija, QStringLiteral("Porudzba.OtvoriDB"),
        QStringLiteral("Greska u pristupu podacima kod otvaranja Porudzba,  "), [] {
            MojModul::PrikaziPoruku(
                QStringLiteral("Tabele za unos Porudzba nisu pravilno kreirane, kontaktirajte Merolit."), MsgOkOnly);
        });
    if (ishod != NeotvorenaLista::NemaTabela)
        return false;
    // During the first opening the form is not visible yet and Prikaz deletes it; a form already
    // on screen is closed here.
    if (isVisible())
        close();
    return true;
}

// ---- filters ------------------------------------------------------------------------------------

bool frmPorudzbaPrsWMS::txtCentar_Validate()
{
    const QString t = txtCentar->text();
    // A refused entry returns before centar is touched, so the list keeps the last accepted centre
    // while the box holds the focus.
    if (t != QLatin1String("1") && t != QLatin1String("2") && t != QLatin1String("3"))
        return false;
    centar = t;
    const bool vidljivi = t == QLatin1String("3");
    comOvera[3]->setVisible(vidljivi);
    comOvera[4]->setVisible(vidljivi);
    OtvoriDB();
    return true;
}

bool frmPorudzbaPrsWMS::txtFirmaId_Validate()
{
    const QString t = txtFirmaId->text();
    const bool prihvacen = t.isEmpty() || t == QLatin1String("10") || t == QLatin1String("40")
                           || t == QLatin1String("41") || t == QLatin1String("60");
    // A refused firm leaves m_firma as it was, and the list is read again by that earlier one.
    // "41" stays in the box but filters as "40".
    if (prihvacen)
        m_firma = t == QLatin1String("41") ? QStringLiteral("40") : t;
    OtvoriDB();
    return prihvacen;
}

void frmPorudzbaPrsWMS::chkObradjene_Click()
{
    if (!rs0 || !rs0->isOpen())
        return;
    // Works on the rows already loaded, without a new query. Clearing first means that unticking
    // the box brings the whole list back.
    rs0->clearFilter();
    if (chkObradjene->isChecked()) {
        rs0->setFilter(QStringLiteral("Status = 3"));
        // With no order left, the lines of the previous one would stay on screen, so their grid
        // and recordset are emptied.
        if (rs0->recordCount() == 0) {
            grdStavke->setModel(nullptr);
            MojModul::ZatvoriRecordset(Rs1);
        }
    }
    // Called by hand so that the rest of the form follows the row that is current after the
    // filter.
    rs0_MoveComplete();
}

void frmPorudzbaPrsWMS::cboHladnjenje_Click()
{
    // Writes to the order only when the user is on the combo and a row is being edited.
    if (QApplication::focusWidget() != cboHladnjenje || !rs0 || !rs0->isOpen() || rs0->eof()
        || Navigator->formMode() != RecordNavigator::EntryMode)
        return;
    // The list text starts with the Id, so the part before the first blank is the key: "2 Hladno"
    // gives 2.
    const QString tekst = hladjenje()->currentText();
    rs0->setValue(QStringLiteral("HladId"), MojModul::NzCeo(tekst.section(u' ', 0, 0)));
}

void frmPorudzbaPrsWMS::registruj()
{
    // The opening arguments are ignored. Prikaz gives null when the opening fails, and that null
    // is passed on as the form.
    app::registrujFormu(QStringLiteral("frmPorudzbaPrsWMS"), [](const QVariantList&, bool) {
        app::Ishod i;
        i.forma = Prikaz();
        return i;
    });
    // Registered along with the form, so its procedures are known by name before it can be opened
    // through the registry.
    registrujRutine();
}

} // namespace vrk::commercial::wms
