/*
 * Turns the user's choice of roles, place, postings and page into a list of partners and sends it
 * to a print function. The constructor builds the controls and ends with Form_Load, which fills
 * the list of places. comPrint_Click collects the controls into an IzborSpiska, gets the query,
 * its values and the report name from sastaviUpitSpiska, opens the query and calls the function
 * kept in stampac(). The connection is the one shared by the run and is fetched by each handler
 * that needs it; without one the place list has just its first entry and printing does nothing.
 */
#include "master/partners/frmPartneriSpisak.h"

#include "core/launch/RunControls.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "master/partners/SpisakPartnera.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "reports/window/frmIzvestaji.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

namespace {

// The recordset is only lent: it belongs to comPrint_Click, which closes it after this call.
void stampajUIzvestaje(const QString& izvestaj, ado::Recordset& lista)
{
    auto* w = new reports::frmIzvestaji;
    w->NaslovDokumenta = QStringLiteral("Spisak poslovnih partnera");
    w->UslovDokumenta = QString();
    w->Prikaz(izvestaj, &lista, QString(), QStringLiteral("Finansijsko.xml"), false, false, 0);
    w->otpusti();
}

// One function object for the whole process, not one for each dialog. It is returned by reference
// so that postaviStampac can assign to the same object that comPrint_Click calls.
frmPartneriSpisak::Stampac& stampac()
{
    static frmPartneriSpisak::Stampac s = stampajUIzvestaje;
    return s;
}

// The hourglass for the whole print, restored on every way out.
struct Pescani
{
    // Qt keeps override cursors on a stack, so each one set here needs exactly one restore. A
    // copied Pescani would restore twice.
    Pescani() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Pescani() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

void frmPartneriSpisak::postaviStampac(Stampac s)
{
    // An empty function brings back the report window, so stampac() always has something to call;
    // calling an empty std::function would throw.
    stampac() = s ? std::move(s) : Stampac(stampajUIzvestaje);
}

frmPartneriSpisak::frmPartneriSpisak(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPartneriSpisak"));
    setWindowTitle(QStringLiteral("Spisak poslovnih partnera"));
    setModal(true);

    Frame1 = new QGroupBox(QStringLiteral("  Opcije   "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Opt[1] = new QRadioButton(QStringLiteral("Portrait"), Frame1);
    Opt[0] = new QRadioButton(QStringLiteral("Landscape"), Frame1);
    const char* uloge[] = {"Kupci", "Dobavljači", "Proizvođači"};
    for (int i = 0; i < 3; ++i) {
        chktip[i] = new QCheckBox(QString::fromUtf8(uloge[i]), Frame1);
        chktip[i]->setObjectName(QStringLiteral("chktip_%1").arg(i));
    }
    for (int i = 0; i < 2; ++i)
        Opt[i]->setObjectName(QStringLiteral("Opt_%1").arg(i));
    chkPromet = new QCheckBox(QStringLiteral("Samo partneri koji imaju promet"), Frame1);
    chkPromet->setObjectName(QStringLiteral("chkPromet"));
    chk = new QCheckBox(QStringLiteral("Spisak po mjestima"), Frame1);
    chk->setObjectName(QStringLiteral("chk"));
    Label1 = new QLabel(QStringLiteral("za mjesto"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmbMesta = new QComboBox(Frame1);
    cmbMesta->setObjectName(QStringLiteral("cmbMesta"));
    cmbMesta->setEditable(false);
    comPrint = new QPushButton(QStringLiteral("&Stampa"), this);
    comPrint->setObjectName(QStringLiteral("comPrint"));
    comOdustani = new QPushButton(QStringLiteral("&Odustani"), this);
    comOdustani->setObjectName(QStringLiteral("comOdustani"));

    auto* okvir = new QVBoxLayout(Frame1);
    auto* strana = new QHBoxLayout;
    strana->addWidget(Opt[1]);
    strana->addWidget(Opt[0]);
    okvir->addLayout(strana);
    auto* tipovi = new QHBoxLayout;
    for (QCheckBox* c : chktip)
        tipovi->addWidget(c);
    okvir->addLayout(tipovi);
    okvir->addWidget(chkPromet);
    okvir->addWidget(chk);
    auto* mjesto = new QHBoxLayout;
    mjesto->addWidget(Label1);
    mjesto->addWidget(cmbMesta, 1);
    okvir->addLayout(mjesto);
    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch();
    dugmad->addWidget(comPrint);
    dugmad->addWidget(comOdustani);
    auto* sve = new QVBoxLayout(this);
    sve->addWidget(Frame1);
    sve->addLayout(dugmad);

    // Radio buttons under one parent exclude each other, so setting Opt[0] is enough here, and
    // reading Opt[0] alone is enough when printing.
    Opt[0]->setChecked(true);
    chktip[0]->setChecked(true);
    chktip[1]->setChecked(true);
    // Matches the unchecked chk; chk_Click runs only when the box changes, not for its first
    // state.
    cmbMesta->setEnabled(false);
    // A dialog's buttons are auto-default unless told otherwise, and Enter would then press one of
    // them.
    comPrint->setAutoDefault(false);
    comOdustani->setAutoDefault(false);

    connect(chk, &QCheckBox::toggled, this, [this] { chk_Click(); });
    connect(comPrint, &QPushButton::clicked, this, [this] { comPrint_Click(); });
    // Esc closes the dialog as "Odustani" does (QDialog's own key).
    connect(comOdustani, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

frmPartneriSpisak::~frmPartneriSpisak() = default;

// The entry for all places must stay at index 0, because comPrint_Click takes every higher index
// as a real place. Rows with a null place are left out. A failed query leaves that one entry and
// clears the error from the shared connection, so it is not reported later as somebody else's.
void frmPartneriSpisak::Form_Load()
{
    cmbMesta->clear();
    cmbMesta->addItem(svaMjesta());
    if (ado::Connection* con = db::runState().conBaza) {
        ado::Recordset rs;
        if (rs.open(QStringLiteral("SELECT DISTINCT Mesto FROM Partneri ORDER BY Mesto"), *con,
                    ado::CursorType::ForwardOnly)) {
            for (; !rs.eof(); rs.moveNext())
                if (!rs.value(0).isNull())
                    cmbMesta->addItem(rs.value(0).toString());
        } else {
            con->clearErrors();
        }
    }
    cmbMesta->setCurrentIndex(0);
}

void frmPartneriSpisak::chk_Click()
{
    cmbMesta->setEnabled(chk->isChecked());
}

void frmPartneriSpisak::comPrint_Click()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    Pescani pescani;
    IzborSpiska izbor;
    {
        // Reads at most one row, just to learn whether the table has a CountryCode column. If the
        // query fails, the answer is no. The errors are cleared afterwards so that lastErrorText
        // below speaks of the list query.
        ado::Recordset proba;
        izbor.countryCode = proba.open(QStringLiteral("SELECT * FROM Partneri LIMIT 1"), *con)
                            && MojModul::PostojiPolje(&proba, QStringLiteral("CountryCode"));
        con->clearErrors();
    }
    izbor.kupci = chktip[0]->isChecked();
    izbor.dobavljaci = chktip[1]->isChecked();
    izbor.proizvodjaci = chktip[2]->isChecked();
    izbor.samoSaPrometom = chkPromet->isChecked();
    izbor.poMjestima = chk->isChecked();
    // Index 0 gives a null string, meaning no single place; index 2 gives the text of the second
    // place read from the table.
    izbor.mjesto = cmbMesta->currentIndex() > 0 ? cmbMesta->currentText() : QString();
    izbor.landscape = Opt[0]->isChecked();
    const UpitSpiska upit = sastaviUpitSpiska(izbor);
    // The two boxes are set from izbor after the query is built, so they show the roles izbor
    // holds at that point.
    chktip[0]->setChecked(izbor.kupci);
    chktip[1]->setChecked(izbor.dobavljaci);

    ado::Recordset lista;
    if (!lista.open(upit.sql, *con, ado::CursorType::Static, ado::LockType::Optimistic, upit.vrednosti)) {
        MojModul::PrijaviGresku(QStringLiteral("frmPartneriSpisak"), 0, con->lastErrorText(), true, true, con);
        con->clearErrors();
        return;
    }
    // An empty list is printed too; the status text only follows it. The recordset is a local of
    // this method, so a print function must not keep a reference to it after it returns.
    stampac()(upit.izvestaj, lista);
    if (lista.recordCount() == 0)
        app::statusText(QStringLiteral("Nema unesenih poslovnih partnera"));
    lista.close();
}

} // namespace vrk::master
