// The picker of the invoices a credit note refers to.
#include "invoicing/service/frmIkofReference.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/FirmYearConnections.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "invoicing/service/IkofReference.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::invoicing {

namespace frmIkofReference_detail {

// Serves both as the number of data columns in the grid (Dokument, Ikof, Datum, Iznos at 0 to 3)
// and as the index of the tick column Selektovan that follows them. A data column added before the
// tick must raise it.
constexpr int kBrojKolona = 4;

// An empty value becomes a null of type qint64, not 0, so a row without a link to an invoice stays
// apart from one whose link is the number 0. The manual row built in OtvoriDB carries both cases
// at once.
QVariant broj(const std::optional<qint64>& b)
{
    return b ? QVariant(*b) : QVariant(QMetaType::fromType<qint64>());
}

// The way back for cmdIzbor_Click: null, invalid and empty text give no value, while a stored 0
// comes back as 0.
std::optional<qint64> broj(const QVariant& v)
{
    if (v.isNull() || !v.isValid() || v.toString().isEmpty())
        return std::nullopt;
    return v.toLongLong();
}

} // namespace frmIkofReference_detail

using namespace frmIkofReference_detail;

// Builds the widgets and wires them, but reads no data: the list is first filled by otvori, once
// the partner and the document number are known.
frmIkofReference::frmIkofReference(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIkofReference"));
    setWindowTitle(QStringLiteral("Izbor računa za knjižno"));
    setModal(true);
    resize(720, 420);
    auto* glavni = new QVBoxLayout(this);
    auto* gore = new QGridLayout;
    glavni->addLayout(gore);
    gore->addWidget(new QLabel(QStringLiteral("Kupac:"), this), 0, 0);
    txtPartner = new QLineEdit(this);
    txtPartner->setObjectName(QStringLiteral("txtPartner"));
    gore->addWidget(txtPartner, 0, 1);
    gore->addWidget(new QLabel(QStringLiteral("Period:"), this), 1, 0);
    // Box 0 is the start of the period and box 1 its end; OtvoriDB reads them by these indexes.
    // The event filter is what brings their loss of focus to txtDatum_LostFocus.
    for (int i = 0; i < 2; ++i) {
        txtDatum[size_t(i)] = new QLineEdit(this);
        txtDatum[size_t(i)]->setObjectName(QStringLiteral("txtDatum_%1").arg(i));
        txtDatum[size_t(i)]->installEventFilter(this);
        gore->addWidget(txtDatum[size_t(i)], 1, 1 + i);
    }
    // Ticking this box reloads nothing by itself. The other year is read at the next OtvoriDB,
    // from "Osveži" or a click on an invoice type.
    chkProslaGod = new QCheckBox(QStringLiteral("Prošla godina"), this);
    chkProslaGod->setObjectName(QStringLiteral("chkProslaGod"));
    gore->addWidget(chkProslaGod, 0, 2);
    frameTipFakture = new QGroupBox(QStringLiteral("Tip Fakture"), this);
    frameTipFakture->setObjectName(QStringLiteral("frameTipFakture"));
    auto* tip = new QHBoxLayout(frameTipFakture);
    const char* opcije[] = {"VP", "Usluge", "Ikof"};
    for (int i = 0; i < 3; ++i) {
        Option1[size_t(i)] = new QRadioButton(QLatin1String(opcije[i]), frameTipFakture);
        Option1[size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        tip->addWidget(Option1[size_t(i)]);
        // The clicked signal comes from the user and not from setChecked, so the selection made
        // below and the one OtvoriDB makes itself do not start another load.
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this] { OtvoriDB(); });
    }
    Option1[2]->setToolTip(QStringLiteral("Unesite ručno ikof i iznos"));
    Option1[0]->setChecked(true);
    gore->addWidget(frameTipFakture, 2, 0, 1, 3);

    grdStavke = new DataGrid(this);
    grdStavke->setObjectName(QStringLiteral("grdStavke"));
    // The grid has its own column order, different from the field order of rsIzbor: Datum is
    // column 2 here but field 1 there. The column indexes used on grdStavke are grid positions;
    // fields of rsIzbor are looked up by name.
    for (const char* k : {"Dokument", "Ikof", "Datum", "Iznos", "Selektovan"})
        grdStavke->addColumn(QLatin1String(k), QLatin1String(k));
    grdStavke->column(2)->setNumberFormat(QStringLiteral("dd.MM.yyyy"));
    grdStavke->column(3)->setNumberFormat(QStringLiteral("#,##0.00"));
    grdStavke->column(kBrojKolona)->setCheckBox(true);
    glavni->addWidget(grdStavke, 1);

    auto* dole = new QHBoxLayout;
    glavni->addLayout(dole);
    lblIznos = new QLabel(QStringLiteral("0,00"), this);
    lblIznos->setObjectName(QStringLiteral("lblIznos"));
    dole->addWidget(lblIznos);
    dole->addStretch();
    auto dugme = [&](QPushButton*& b, const char* tekst, const char* ime) {
        b = new QPushButton(QString::fromUtf8(tekst), this);
        b->setObjectName(QLatin1String(ime));
        // In a dialog, Enter in a text box would otherwise press one of the buttons, and so could
        // reload or store while the user is still typing.
        b->setAutoDefault(false);
        dole->addWidget(b);
    };
    dugme(cmdOtvori, "Osveži", "cmdOtvori");
    dugme(cmdSelektujSve, "Selektuj Sve", "cmdSelektujSve");
    dugme(cmdIzbor, "Upis", "cmdIzbor");
    dugme(cmdCancel, "Odustani", "cmdCancel");
    connect(cmdOtvori, &QPushButton::clicked, this, [this] { OtvoriDB(); });
    connect(cmdSelektujSve, &QPushButton::clicked, this, [this] { cmdSelektujSve_Click(); });
    connect(cmdIzbor, &QPushButton::clicked, this, [this] { cmdIzbor_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The grid is a child widget and is deleted by the base class, after the members m_model and
// rsIzbor are gone. Taking the model off first keeps the grid from holding a deleted one.
frmIkofReference::~frmIkofReference()
{
    grdStavke->setModel(nullptr);
}

void frmIkofReference::registruj()
{
    // The arguments are the partner at 0 and the document number at 1; a missing one is read as
    // empty text or 0. The call lasts until the dialog closes and reports ok for a cancelled
    // choice as well.
    app::registrujFormu(QStringLiteral("frmIkofReference"), [](const QVariantList& a, bool) {
        QString partner = a.value(0).toString();
        qint32 broj = a.value(1).toInt();
        frmIkofReference picker;
        picker.Prikaz(partner, broj);
        return app::Ishod::ok();
    });
}

// The number and the partner must be set before OtvoriDB, which reads both. The reset flag makes
// the first "Selektuj Sve" of each opening tick the rows.
void frmIkofReference::otvori(const QString& partner, qint32 broj)
{
    bSelektujSve = false;
    lBroj = broj;
    txtPartner->setText(partner);
    show();
    OtvoriDB();
}

void frmIkofReference::Prikaz(QString& partner, qint32& broj)
{
    otvori(partner, broj);
    exec();
}

// Rebuilds the whole list from the current partner, period, year and type, so ticks not yet stored
// are replaced by the stored ones. Each early return leaves rsIzbor empty, which cmdIzbor_Click
// takes as nothing to store.
void frmIkofReference::OtvoriDB()
{
    // Released from the user inwards: the grid uses the model and the model points into rsIzbor,
    // so the recordset goes last.
    grdStavke->setModel(nullptr);
    m_model.reset();
    rsIzbor.reset();
    ado::Connection* radna = db::runState().conBaza;
    if (!radna)
        return;
    ikof::pripremiTabelu(*radna);
    // Last year's heads come from that year's book; the references stay here.
    ado::Connection* knjiga = radna;
    if (chkProslaGod->isChecked()) {
        m_prosla.reset();
        const QString godina = QString::number(app::appState().Godina.toInt() - 1);
        if (!MojModul::OtvoriBazuGodine(m_prosla, app::appState().SifraFirme, godina) || !m_prosla
            || !m_prosla->ensureOpen()) {
            MojModul::PrikaziPoruku(QStringLiteral("Neispravno otvaranje baze podataka"), MsgInformation,
                                    QStringLiteral("VrkPro"));
            return;
        }
        // From here two connections may differ: knjiga supplies the invoice heads, while radna
        // still supplies the credit note's stored references.
        knjiga = m_prosla.get();
    }
    // A book without goods invoices offers the service invoices alone.
    if (!frameTipFakture->isHidden() && knjiga->scalar(QStringLiteral("SELECT COUNT(*) FROM Racun0")).toInt() == 0) {
        Option1[0]->setChecked(false);
        Option1[0]->setEnabled(false);
        Option1[1]->setChecked(true);
        Option1[1]->setEnabled(false);
        // The hidden group also ends this test: later loads skip the count and stay with the
        // service invoices.
        frameTipFakture->hide();
    }
    ikof::Uslov u;
    u.vrsta = Option1[0]->isChecked() ? ikof::Vrsta::Vp : Option1[1]->isChecked() ? ikof::Vrsta::Usluge : ikof::Vrsta::Rucno;
    u.partner = txtPartner->text();
    // The partner object is shared through master::cPartner and made here if there is none yet.
    // Setting it to the typed text changes it for its other users too. For a partner with branches
    // the search takes the code from this object instead of the text of the box.
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    if (p) {
        p->setPartner(txtPartner->text());
        if (p->PostojePoslovnice()) {
            u.saPoslovnicama = true;
            u.partner = p->partner();
        }
    }
    // A period text that is no date sets no bound.
    u.od = MojModul::ProcitajUnetiDatum(txtDatum[0]->text());
    u.doDatuma = MojModul::ProcitajUnetiDatum(txtDatum[1]->text());
    const ikof::Lista lista = ikof::procitaj(*knjiga, u);
    if (lista.greska)
        return;
    if (lista.redovi.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Ne postoji ni jedan račun za ovog kupca."), 0);
        // Manual entry goes on with an empty list, since its row is typed by the user and not
        // found in the book.
        if (u.vrsta != ikof::Vrsta::Rucno)
            return;
    }
    // Typing into the data columns belongs to manual entry alone. For listed invoices columns 0 to
    // 3 are locked, but updating stays allowed, because a tick is also a change of the row.
    const bool rucno = u.vrsta == ikof::Vrsta::Rucno;
    grdStavke->setAllowAddNew(rucno);
    grdStavke->setAllowUpdate(true);
    grdStavke->setAllowDelete(false);
    for (int k = 0; k < kBrojKolona; ++k) {
        grdStavke->column(k)->setLocked(!rucno);
        grdStavke->column(k)->setAllowFocus(rucno);
    }
    // A recordset with no connection: its fields are declared before open, and nothing done to it
    // reaches the database until cmdIzbor_Click passes the rows on.
    rsIzbor = std::make_unique<ado::Recordset>();
    rsIzbor->appendField(QStringLiteral("Dokument"), int(ado::DataType::VarWChar), 25);
    rsIzbor->appendField(QStringLiteral("Datum"), int(ado::DataType::Date));
    rsIzbor->appendField(QStringLiteral("Iznos"), int(ado::DataType::Currency));
    rsIzbor->appendField(QStringLiteral("Selektovan"), int(ado::DataType::Boolean));
    rsIzbor->appendField(QStringLiteral("Ikof"), int(ado::DataType::VarWChar), 40);
    rsIzbor->appendField(QStringLiteral("Broj"), int(ado::DataType::BigInt));
    rsIzbor->appendField(QStringLiteral("BrojRacun0"), int(ado::DataType::BigInt));
    rsIzbor->appendField(QStringLiteral("BrojRacunU0"), int(ado::DataType::BigInt));
    rsIzbor->open();
    auto dodaj = [this](const ikof::Referenca& r) {
        rsIzbor->addNew();
        rsIzbor->setValue(QStringLiteral("Dokument"), r.dokument);
        rsIzbor->setValue(QStringLiteral("Datum"), r.datum);
        rsIzbor->setValue(QStringLiteral("Iznos"), QVariant::fromValue(r.iznos));
        rsIzbor->setValue(QStringLiteral("Selektovan"), r.selektovan);
        rsIzbor->setValue(QStringLiteral("Ikof"), r.ikof);
        rsIzbor->setValue(QStringLiteral("Broj"), qint64(lBroj));
        rsIzbor->setValue(QStringLiteral("BrojRacun0"), frmIkofReference_detail::broj(r.brojRacun0));
        rsIzbor->setValue(QStringLiteral("BrojRacunU0"), frmIkofReference_detail::broj(r.brojRacunU0));
        (void)rsIzbor->update();  // a row held in memory only
    };
    for (const ikof::Referenca& r : lista.redovi)
        dodaj(r);
    if (rucno) {
        // The blank row to type into starts ticked and dated today. Its brojRacunU0 is 0 while
        // brojRacun0 stays empty, and both survive the trip through the recordset.
        ikof::Referenca r;
        r.datum = QDate::currentDate();
        r.selektovan = true;
        r.brojRacunU0 = 0;
        dodaj(r);
    }
    // The stored references of the credit note ticked where they are listed.
    const int iIkof = rsIzbor->fields().indexOf(QStringLiteral("Ikof"));
    const int iSel = rsIzbor->fields().indexOf(QStringLiteral("Selektovan"));
    // Matching is by the Ikof text, and the first row that has it is ticked. A stored reference
    // outside the current partner, period or type finds no row and adds none.
    for (const QString& sacuvan : ikof::sacuvane(*radna, lBroj))
        for (qint64 red = 0; red < rsIzbor->recordCount(); ++red)
            if (MojModul::NzTekst(rsIzbor->valueAt(red, iIkof)) == sacuvan) {
                rsIzbor->setValueAt(red, iSel, true);
                break;
            }
    if (rsIzbor->recordCount() > 0)
        rsIzbor->moveFirst();
    // The model takes a plain pointer, so rsIzbor must outlive it; it is made only after the rows
    // and ticks are complete.
    m_model = std::make_unique<ado::RecordsetModel>(rsIzbor.get());
    grdStavke->setModel(m_model.get());
    prikaziZbir();
}

void frmIkofReference::prikaziZbir()
{
    Money zbir;
    if (rsIzbor) {
        const int i = rsIzbor->fields().indexOf(QStringLiteral("Iznos"));
        for (qint64 red = 0; red < rsIzbor->recordCount(); ++red)
            zbir += MojModul::NzIznos(rsIzbor->valueAt(red, i));
    }
    lblIznos->setText(VbFormat::money(zbir, QStringLiteral("0.00")));
}

void frmIkofReference::cmdSelektujSve_Click()
{
    // The button alternates: the first click ticks every row, the second clears every row,
    // whatever was ticked by hand in between.
    bSelektujSve = !bSelektujSve;
    if (!rsIzbor)
        return;
    const int i = rsIzbor->fields().indexOf(QStringLiteral("Selektovan"));
    for (qint64 red = 0; red < rsIzbor->recordCount(); ++red)
        rsIzbor->setValueAt(red, i, bSelektujSve);
    prikaziZbir();
}

void frmIkofReference::cmdIzbor_Click()
{
    // With no list there is no choice to store: the references stay.
    if (!rsIzbor || !db::runState().conBaza) {
        accept();
        return;
    }
    // A row still being edited in the grid is written into rsIzbor first; otherwise the loop below
    // would read its old values.
    grdStavke->commitRow();
    QList<ikof::Referenca> redovi;
    const auto polje = [this](qint64 red, const char* ime) {
        return rsIzbor->valueAt(red, rsIzbor->fields().indexOf(QLatin1String(ime)));
    };
    // Unticked rows are collected too, with selektovan false, so ikof::upisi gets the whole list
    // and not just the choice.
    for (qint64 red = 0; red < rsIzbor->recordCount(); ++red) {
        ikof::Referenca r;
        r.selektovan = MojModul::NzDaNe(polje(red, "Selektovan"));
        r.ikof = MojModul::NzTekst(polje(red, "Ikof"));
        r.datum = MojModul::NzDatum(polje(red, "Datum"));
        r.iznos = MojModul::NzIznos(polje(red, "Iznos"));
        r.brojRacun0 = frmIkofReference_detail::broj(polje(red, "BrojRacun0"));
        r.brojRacunU0 = frmIkofReference_detail::broj(polje(red, "BrojRacunU0"));
        redovi << r;
    }
    ado::Connection& radna = *db::runState().conBaza;
    // A failed store keeps the dialog open with its rows and ticks, so the user can try again or
    // cancel.
    if (!ikof::upisi(radna, lBroj, redovi)) {
        MojModul::PrikaziPoruku(QStringLiteral("Greska u azuriranju tabele\r\n") + radna.lastErrorText(), 0);
        return;
    }
    accept();
}

// Rewrites a readable date in one form, for example 05.03.2024. Text that is no date is left as
// typed, and OtvoriDB then sets no bound from it.
void frmIkofReference::txtDatum_LostFocus(int Index)
{
    QLineEdit* e = txtDatum[size_t(Index)];
    if (const auto d = MojModul::ProcitajUnetiDatum(e->text()); d && d->isValid())
        e->setText(d->toString(QStringLiteral("dd.MM.yyyy")));
}

// The event is passed on after the date is rewritten, because the box still needs its own focus
// handling.
bool frmIkofReference::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        for (int i = 0; i < 2; ++i)
            if (watched == txtDatum[size_t(i)])
                txtDatum_LostFocus(i);
    return QDialog::eventFilter(watched, event);
}

} // namespace vrk::invoicing
