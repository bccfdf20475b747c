// The report tab of the packaging window: the criteria, their checks, the
// balance and card in the report grid, and its print.
#include "goods/packaging/frmAmbal.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "goods/packaging/AmbalazaIzvestaji.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "reports/window/frmIzvestaji.h"

#include <QtCore/QDate>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace vrk::goods {

namespace am = ambalaza;

namespace {

// Indexes into txtIzv, and so also into natpisi and mesto in napraviIzvestaje; the numbers don't
// follow the screen order. kDoPartnera is 4 yet stands in row 1 beside kOdPartnera, and kOdDatuma
// is 2 in row 2.
enum Polje { kObjekat = 0, kOdPartnera = 1, kOdDatuma = 2, kDoDatuma = 3, kDoPartnera = 4, kAmbalaza = 5 };

QString formatDatuma()
{
    return db::runState().FormatDatuma;
}

} // namespace

// Builds the criteria box, its three buttons and the report grid. The grid starts hidden and
// appears once cmdStanje_Click has opened a report.
void frmAmbal::napraviIzvestaje(QWidget* panel)
{
    auto* l = new QVBoxLayout(panel);
    auto* okvir = new QGroupBox(QStringLiteral("Kriterijum za izveštaj "), panel);
    okvir->setObjectName(QStringLiteral("Frame2"));
    auto* g = new QGridLayout(okvir);
    // Runs parallel to Polje and to mesto: a new criterion needs an entry in each of them, a place
    // in txtIzv and a higher loop bound.
    const char* const natpisi[] = {"Magacin ambalaže:", "Od Partnera:", "Od datuma:",
                                   "Do datuma:",       "do Partnera:", "Ambalaža:"};
    // Laid out as read: location, partner from and to, dates, code.
    const int mesto[][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {3, 0}};
    for (int i = 0; i < 6; ++i) {
        txtIzv[i] = new QLineEdit(okvir);
        txtIzv[i]->setObjectName(QStringLiteral("txtIzv_%1").arg(i));
        txtIzv[i]->installEventFilter(this);
        auto* natpis = new QLabel(QString::fromUtf8(natpisi[i]), okvir);
        natpis->setBuddy(txtIzv[i]);
        g->addWidget(natpis, mesto[i][0], mesto[i][1]);
        // The field goes one column right of its label: kDoDatuma with {2, 2} has its label in
        // column 2 and its field in column 3.
        g->addWidget(txtIzv[i], mesto[i][0], mesto[i][1] + 1);
    }
    const char* const dugmad[] = {"Stanje", "Kartica", "Štampa"};
    for (int i = 0; i < 3; ++i) {
        cmdStanje[i] = new QPushButton(QString::fromUtf8(dugmad[i]), okvir);
        cmdStanje[i]->setObjectName(QStringLiteral("cmdStanje_%1").arg(i));
        g->addWidget(cmdStanje[i], 4, i);
        // The index is captured by value, as the loop variable is gone by the time a click
        // arrives.
        connect(cmdStanje[i], &QPushButton::clicked, this, [this, i] { cmdStanje_Click(i); });
    }
    l->addWidget(okvir);
    grdAmbal = new DataGrid(panel);
    grdAmbal->setObjectName(QStringLiteral("grdAmbal"));
    grdAmbal->setAllowAddNew(false);
    grdAmbal->setAllowUpdate(false);
    grdAmbal->setAllowDelete(false);
    grdAmbal->hide();
    l->addWidget(grdAmbal, 1);
}

// Every tab change drops the open report, so the report tab comes up without old rows.
void frmAmbal::tbsOpcije_Click(int index)
{
    // Taken down from the outside in: the grid points to the model and the model to the recordset,
    // so neither may outlive what it reads.
    grdAmbal->setModel(nullptr);
    m_modelIzvestaja.reset();
    m_izvestaj->close();
    if (index == 0) {
        // The header grid gets a new model only if tab 1 took the old one away; coming back from
        // the report tab it keeps the model it has.
        if (!grid->model() && m_rs0->isOpen()) {
            m_model0 = std::make_unique<ado::RecordsetModel>(m_rs0.get());
            grid->setModel(m_model0.get());
            grid->retrieveFields();
        }
    } else if (index == 1) {
        grid->setModel(nullptr);
        m_model0.reset();
    } else if (index == 2) {
        // The report opens on the current document's location and partner.
        txtIzv[kObjekat]->setText(txtZagl[3]->text());
        txtIzv[kOdPartnera]->setText(txtZagl[1]->text());
        // The period is proposed only while the start date is empty, so a typed period survives a
        // change of tabs. With an empty start the end date is overwritten too.
        if (txtIzv[kOdDatuma]->text().isEmpty()) {
            // toInt gives 0 for text that is no number, and the current year then stands in:
            // "2024" proposes 1 January 2024, an empty year 1 January of this year.
            const int godina = app::appState().Godina.toInt();
            txtIzv[kOdDatuma]->setText(QDate(godina > 0 ? godina : QDate::currentDate().year(), 1, 1)
                                           .toString(formatDatuma()));
            txtIzv[kDoDatuma]->setText(QDate::currentDate().toString(formatDatuma()));
        }
        txtIzv[kObjekat]->setFocus();
        grdAmbal->hide();
    }
}

// Checks one criterion and reports whether a query may use it. It also has effects: a date is
// rewritten in its field, and a found code leaves its name in m_nazivSifre. Location and partners
// always pass.
bool frmAmbal::proveriKriterijum(int index)
{
    if (index == kOdDatuma || index == kDoDatuma) {
        const auto d = MojModul::ProcitajUnetiDatum(txtIzv[index]->text().trimmed());
        if (!d)
            return false;
        // The date goes back in the set format, and cmdStanje_Click reads it again from that text.
        txtIzv[index]->setText(d->toString(formatDatuma()));
        return true;
    }
    // An empty code passes and leaves the report open to every code; m_nazivSifre then keeps its
    // earlier value.
    if (index != kAmbalaza || txtIzv[kAmbalaza]->text().trimmed().isEmpty())
        return true;
    // Without a connection the code counts as not found.
    const auto naziv = m_con ? am::NazivSifre(*m_con, txtIzv[kAmbalaza]->text()) : std::nullopt;
    if (!naziv) {
        app::statusText(QStringLiteral("Šifra ambalaže nije ispravna"));
        return false;
    }
    m_nazivSifre = *naziv;
    app::statusText(QStringLiteral("Ambalaža: ") + *naziv);
    return true;
}

// Buttons 0 and 1 run the balance and the card; 2 prints what the grid holds, with no check and no
// new query.
void frmAmbal::cmdStanje_Click(int index)
{
    if (index == 2) {
        MojModul::StampajTabelu(grdAmbal, grdAmbal->caption(), true, 0);
        return;
    }
    // No query runs with a criterion that does not pass its check.
    for (int i : {kOdDatuma, kDoDatuma, kAmbalaza})
        if (!proveriKriterijum(i)) {
            // The first criterion that fails, in the order of the loop, gets the focus.
            txtIzv[i]->setFocus();
            return;
        }
    am::Kriterijum k;
    k.objekat = txtIzv[kObjekat]->text();
    k.partnerOd = txtIzv[kOdPartnera]->text();
    k.partnerDo = txtIzv[kDoPartnera]->text();
    k.odTekst = txtIzv[kOdDatuma]->text();
    k.doTekst = txtIzv[kDoDatuma]->text();
    // Dereferenced without a test, which rests on the loop above having passed both dates.
    k.odDatuma = *MojModul::ProcitajUnetiDatum(k.odTekst);
    k.doDatuma = *MojModul::ProcitajUnetiDatum(k.doTekst);
    int sifra = 0;
    // Looked up again for the number, which the check does not keep. The name comes from the check
    // just made, so the two belong to the same code.
    if (!txtIzv[kAmbalaza]->text().trimmed().isEmpty() && am::NazivSifre(*m_con, txtIzv[kAmbalaza]->text(), &sifra)) {
        k.sifra = sifra;
        k.nazivSifre = m_nazivSifre;
    }
    const am::Upit u = index == 0 ? am::UpitStanja(k) : am::UpitKartice(k);
    // The grid and the model let go of m_izvestaj before it is opened with another query.
    grdAmbal->setModel(nullptr);
    m_modelIzvestaja.reset();
    QString why;
    if (!am::Otvori(*m_con, u, *m_izvestaj, why)) {
        MojModul::PrijaviGresku(QStringLiteral("frmAmbal.cmdStanje_Click"), 0, why, true, true, m_con);
        return;
    }
    m_modelIzvestaja = std::make_unique<ado::RecordsetModel>(m_izvestaj.get());
    // The columns vary with the criteria, for instance a leading Objekat when a location is given,
    // so they are read anew for each report.
    grdAmbal->clearColumns();
    grdAmbal->setModel(m_modelIzvestaja.get());
    grdAmbal->retrieveFields();
    // The print button takes its title from this caption.
    grdAmbal->setCaption(u.naslov);
    grdAmbal->show();
}

} // namespace vrk::goods
