/*
 * Runs the computation of a report and shows its stored rows: KreirajBilans hands the form's
 * inputs to KreiranjeBilansa, UcitajBilans then reads table Bilans into a grid whose amounts can
 * be edited, and Stampa prints the result. Prikaz has to come first, because it fills the combo,
 * creates m_run and sets the default period. m_txtBilans holds the code that loading, running and
 * printing share. m_inicijalizovan keeps the combo's signals from loading rows while it is being
 * filled.
 */
#include "ledger/balance/forms/frmBilans.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "db/ErrorReport.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "ledger/balance/KreiranjeBilansa.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/LeaveCheck.h"
#include "reports/window/frmIzvestaji.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::ledger {

namespace {

// One function object is shared by all forms of this class. It is created at first use, so it can
// be set before a form exists.
std::function<void(reports::frmIzvestaji&)>& priprema()
{
    static std::function<void(reports::frmIzvestaji&)> p;
    return p;
}

ado::Connection* veza()
{
    return db::runState().conBaza;
}

const QString kDefinicije = QStringLiteral("Bilansi.xml");

// The report of a code and its extended form; empty for a code the file
// has no report for.
std::pair<QString, QString> izvestaj(const QString& kod)
{
    if (kod == u"BS")
        return {QStringLiteral("BilansStanja"), QStringLiteral("BilansStanjaProsiren")};
    if (kod == u"BU")
        return {QStringLiteral("BilansUspjeha"), QStringLiteral("BilansUspjehaProsiren")};
    // This report has one name for both forms, so ticking chkProsiren changes the rows it is given
    // and not the layout.
    if (kod == u"BN")
        return {QStringLiteral("BilansNovTokova"), QStringLiteral("BilansNovTokova")};
    return {};
}

void status(const QString& tekst)
{
    // Without a status panel the text is silently dropped.
    if (app::StatusPanel* p = app::statusPanel())
        p->setText(tekst);
}

} // namespace

frmBilans::frmBilans(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBilans"));
    setWindowTitle(QStringLiteral("Kreiranje bilansa"));
    napravi();
}

frmBilans::~frmBilans()
{
    // The base class deletes the grid after the members are gone, so it must let go of m_model
    // here.
    m_grid->setModel(nullptr);
}

// The function applies to the whole process: Stampa calls it on each new report window before
// anything is printed. An empty function turns it off.
void frmBilans::postaviPripremuIzvestaja(std::function<void(reports::frmIzvestaji&)> p)
{
    priprema() = std::move(p);
}

void frmBilans::napravi()
{
    auto* glavni = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    glavni->addLayout(g);
    auto dugme = [this](const char* ime, const char* tekst) {
        auto* b = new QPushButton(QString::fromUtf8(tekst), this);
        b->setObjectName(QLatin1String(ime));
        return b;
    };
    m_cboBilans = new QComboBox(this);
    m_cboBilans->setObjectName(QStringLiteral("cboBilans"));
    m_txtBilans = new QLineEdit(this);
    m_txtBilans->setObjectName(QStringLiteral("txtBilans"));
    m_txtBilans->setMaxLength(2);
    m_txtBilans->setReadOnly(true);
    g->addWidget(new QLabel(QStringLiteral("Bilans"), this), 0, 0);
    g->addWidget(m_cboBilans, 0, 1, 1, 3);
    g->addWidget(m_txtBilans, 0, 4);
    const char* oznake[2] = {"za period", "do"};
    for (int i = 0; i < 2; ++i) {
        m_txt[size_t(i)] = new QLineEdit(this);
        m_txt[size_t(i)]->setObjectName(QStringLiteral("txt_%1").arg(i));
        g->addWidget(new QLabel(QLatin1String(oznake[i]), this), 1, 2 * i);
        g->addWidget(m_txt[size_t(i)], 1, 2 * i + 1);
        // True in odbij refuses the leave, so a date that cannot be read keeps the user in the
        // field.
        connect(LeaveCheck::of(m_txt[size_t(i)]), &LeaveCheck::validate, this,
                [this, i](bool* odbij) { *odbij = !txt_Validate(i); });
    }
    const char* opcije[2] = {"Bez poc stanja", "Bez zakljucnog naloga"};
    for (int i = 0; i < 2; ++i) {
        m_chk[size_t(i)] = new QCheckBox(QLatin1String(opcije[i]), this);
        m_chk[size_t(i)]->setObjectName(QStringLiteral("chk_%1").arg(i));
        g->addWidget(m_chk[size_t(i)], 2, 2 * i, 1, 2);
    }
    m_chkProsiren = new QCheckBox(QStringLiteral("Prosiren"), this);
    m_chkProsiren->setObjectName(QStringLiteral("chkProsiren"));
    g->addWidget(m_chkProsiren, 2, 4);
    m_cmbZaok = new QComboBox(this);
    m_cmbZaok->setObjectName(QStringLiteral("cmbZaok"));
    // The index of the chosen item, not its text, goes to the computation and to FormatGrida, so
    // the order of these items matters.
    m_cmbZaok->addItems(stavkeZaokruzivanja());
    g->addWidget(new QLabel(QStringLiteral("zaokruživanje"), this), 3, 0);
    g->addWidget(m_cmbZaok, 3, 1);
    m_comGo = dugme("comGo", "&Kreiraj");
    m_comStampa = dugme("comStampa", "Š&tampa");
    m_comIzlaz = dugme("comIzlaz", "&Izlaz");
    g->addWidget(m_comGo, 3, 2);
    g->addWidget(m_comStampa, 3, 3);
    g->addWidget(m_comIzlaz, 3, 4);
    m_progressBar1 = new QProgressBar(this);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setValue(0);
    glavni->addWidget(m_progressBar1);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    glavni->addWidget(m_grid, 1);

    connect(m_cboBilans, &QComboBox::currentIndexChanged, this, [this] { cboBilans_Click(); });
    connect(m_cmbZaok, &QComboBox::currentIndexChanged, this, [this] { FormatGrida(); });
    connect(m_comGo, &QPushButton::clicked, this, [this] { KreirajBilans(); });
    connect(m_comStampa, &QPushButton::clicked, this, [this] { Stampa(); });
    connect(m_comIzlaz, &QPushButton::clicked, this, [this] { close(); });
}

bool frmBilans::Prikaz()
{
    ado::Connection* con = veza();
    if (!con)
        return false;
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!con->select(q, QStringLiteral("SELECT Bilans, Opis FROM Bilansi"))) {
        // A server away is told in the connection's words.
        const ado::ErrorKind k = con->lastErrorKind();
        // Other failures end the opening with no message from here.
        if (k == ado::ErrorKind::Unreachable || k == ado::ErrorKind::LostConnection)
            MojModul::PrijaviGresku(QStringLiteral("frmBilans.Prikaz"), 0, con->lastErrorText(), true, true, con);
        return false;
    }
    QList<std::pair<QString, QString>> bilansi;
    while (q.next())
        bilansi.append({q.value(0).toString(), q.value(1).toString()});
    if (bilansi.isEmpty()) {
        showMessage(QStringLiteral("Nemate nijedan definisan bilans!"), MsgOkOnly);
        return false;
    }
    // The code is kept beside the item: a code of one letter stays itself.
    for (const auto& [kod, opis] : bilansi)
        m_cboBilans->addItem(opis + QStringLiteral(" - ") + kod, kod);
    // The first item added may already be current, and then this emits no signal, so the code box
    // is set by hand.
    m_cboBilans->setCurrentIndex(0);
    m_txtBilans->setText(m_cboBilans->currentData().toString());
    m_run = std::make_unique<KreiranjeBilansa>(*con);
    // The positions are loaded once for the life of the form, and a failure ends the opening
    // before the window is shown.
    if (!m_run->ucitajPozicije())
        return false;
    // Called directly, because cboBilans_Click loads nothing until m_inicijalizovan is set at the
    // end.
    UcitajBilans();
    const QString godina = app::appState().Godina;
    const int g = godina.toInt();
    const QDate danas = QDate::currentDate();
    m_txt[0]->setText(MojModul::FormatDatum(QDate(g, 1, 1)));
    // A past business year ends on its last day, the current one today. For example, year 2020
    // opened in 2021 gives the whole of 2020, while opened during 2020 it gives the first of
    // January up to that day.
    m_txt[1]->setText(MojModul::FormatDatum(danas.year() > g ? QDate(g, 12, 31) : danas));
    // A change of index runs FormatGrida through the signal, so the rows loaded above take the
    // format of the default rounding.
    m_cmbZaok->setCurrentIndex(PodrazumevanoZaokruzivanje);
    app::prikaziFormu(this);
    m_inicijalizovan = true;
    return true;
}

void frmBilans::cboBilans_Click()
{
    m_txtBilans->setText(m_cboBilans->currentData().toString());
    if (m_inicijalizovan)
        UcitajBilans();
}

void frmBilans::UcitajBilans()
{
    ado::Connection* con = veza();
    if (!con)
        return;
    const QString kod = m_txtBilans->text();
    // The model points to the recordset and the grid to the model, so they are released from the
    // grid inwards. Replacing m_rsBilans first would leave the model with a dangling pointer.
    m_grid->setModel(nullptr);
    m_model.reset();
    m_rsBilans = std::make_unique<ado::Recordset>();
    // primeniZnakBilansa must succeed before the rows are opened, so that they are read after its
    // work. If either step fails, the grid stays unbound and the connection's text is reported.
    if (!primeniZnakBilansa(*con, kod)
        || !m_rsBilans->open(QStringLiteral("SELECT * FROM Bilans WHERE Bilans = ? ORDER BY AOP, Grupa, Podgrupa"), *con,
                             ado::CursorType::Static, ado::LockType::Optimistic, {kod})) {
        MojModul::PrijaviGresku(QStringLiteral("frmBilans.UcitajBilans"), 0, con->lastErrorText(), true, true, con);
        return;
    }
    m_model = std::make_unique<ado::RecordsetModel>(m_rsBilans.get());
    m_grid->clearColumns();
    m_grid->setModel(m_model.get());
    // The columns were cleared above, so their widths, formats and locks have to be set again.
    FormatGrida();
}

void frmBilans::FormatGrida()
{
    // The rounding signal and the window's activation can call this while no rows are bound.
    if (!m_model)
        return;
    static const QStringList iznosi{QStringLiteral("Iznos"), QStringLiteral("Saldo"), QStringLiteral("Duguje"),
                                    QStringLiteral("PocIznos"), QStringLiteral("Potrazuje")};
    const int z = m_cmbZaok->currentIndex();
    // Index 2 gives "#,##0.00", so 1234.5 is shown with two decimals; index 1 gives three and
    // index 3 one, and any other index shows whole numbers. Just the display changes, not the
    // stored amount.
    const QString sufiks = z == 1 ? QStringLiteral(".000") : z == 2 ? QStringLiteral(".00") : z == 3 ? QStringLiteral(".0") : QString();
    for (int i = 0; i < m_grid->columnCount(); ++i) {
        DataGridColumn* c = m_grid->column(i);
        m_grid->autoSizeColumn(i);
        // Amounts can be corrected in the grid, while the other columns are locked so that the
        // keys and texts of the rows stay as computed.
        if (iznosi.contains(c->dataField(), Qt::CaseInsensitive)) {
            c->setNumberFormat(QStringLiteral("#,##0") + sufiks);
            c->setAlignment(DataGridColumn::Right);
            c->setLocked(false);
        } else {
            c->setLocked(true);
            if (c->dataField().compare(QLatin1String("Opis"), Qt::CaseInsensitive) != 0)
                c->setAlignment(DataGridColumn::Center);
        }
        // The margin is added to the width that autoSizeColumn has just set, so repeated calls do
        // not make the column grow.
        c->setWidth(c->width() + 150);
    }
    if (m_grid->columnCount() > 0)
        m_grid->column(0)->setVisible(false);
}

bool frmBilans::txt_Validate(int i)
{
    const auto d = MojModul::ProcitajUnetiDatum(m_txt[size_t(i)]->text());
    if (!d)
        return false;
    // An accepted date is rewritten in the common format; a refused one stays as typed, for the
    // user to correct.
    m_txt[size_t(i)]->setText(MojModul::FormatDatum(*d));
    return true;
}

bool frmBilans::KreirajBilans()
{
    // The period is kept nowhere but in the text of the two boxes, so it is parsed again for each
    // run.
    const auto od = MojModul::ProcitajUnetiDatum(m_txt[0]->text());
    const auto doDatuma = MojModul::ProcitajUnetiDatum(m_txt[1]->text());
    if (!m_run || !od || !doDatuma) {
        showMessage(QStringLiteral("Period bilansa nije ispravno unet."), MsgExclamation);
        return false;
    }
    UlazBilansa u;
    u.bilans = m_txtBilans->text();
    u.od = *od;
    u.doDatuma = *doDatuma;
    u.bezPocetnog = m_chk[0]->isChecked();
    u.bezZakljucnog = m_chk[1]->isChecked();
    u.prosiren = m_chkProsiren->isChecked();
    u.zaokruzivanje = m_cmbZaok->currentIndex();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_run->napredak = [this](int v, int max) {
        m_progressBar1->setMaximum(max);
        m_progressBar1->setValue(v);
        // The run holds up the event loop, so the bar is painted at once; a plain update would
        // wait until the run is over.
        m_progressBar1->repaint();
    };
    const bool ok = m_run->KreirajBilans(u);
    QApplication::restoreOverrideCursor();
    // The rows are loaded again after a failed run too, so that the grid shows what the table
    // holds now.
    UcitajBilans();
    return ok;
}

QString frmBilans::naslov(const QString& kod) const
{
    const QString od = m_txt[0]->text();
    const QString doDatuma = m_txt[1]->text();
    // BS describes a single day and uses the end date alone, while BU and BN name both ends of the
    // period. Any other code has no heading.
    if (kod == u"BS")
        return QStringLiteral("NA DAN ") + doDatuma + QStringLiteral(" GOD.");
    if (kod == u"BU" || kod == u"BN")
        return QStringLiteral("u periodu od  ") + od + QStringLiteral("  do  ") + doDatuma + QStringLiteral("  god.");
    return QString();
}

void frmBilans::Stampa()
{
    const QString kod = m_txtBilans->text();
    const bool prosiren = m_chkProsiren->isChecked();
    const auto [obican, prosireni] = izvestaj(kod);
    // An empty name, which izvestaj gives for an unknown code, leads to the plain table print
    // below, whether or not the extended form is ticked.
    const QString ime = prosiren ? prosireni : obican;
    const QString uslov = naslov(kod);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* w = new reports::frmIzvestaji;
    // The hook must run before the first print call, so that its settings apply to this window.
    if (priprema())
        priprema()(*w);
    if (ime.isEmpty()) {
        // A report the definitions have no print for: its rows as a table.
        if (m_rsBilans)
            w->PrintRecordset(m_rsBilans.get(), m_cboBilans->currentText(), true, 1);
        if (!m_rsBilans || m_rsBilans->recordCount() == 0)
            status(QStringLiteral("Nema podataka za prikaz"));
    } else if (prosiren) {
        // The extended rows are those of a run made now; a failed one prints nothing.
        ado::Recordset rs;
        // The order of the conditions matters: the run fills the extended rows before they are
        // opened. KreirajBilans sets a wait cursor of its own, and since Qt stacks override
        // cursors, restoring it leaves the one set above in place.
        if (KreirajBilans() && veza() && rs.open(QStringLiteral("SELECT * FROM BilansProsiren ORDER BY AOP, Konto DESC"), *veza(),
                              ado::CursorType::Static, ado::LockType::Optimistic)) {
            // Set before printing, so that rows with a zero Saldo stay out of the report.
            rs.setFilter(QStringLiteral("Saldo <> 0"));
            w->ParametarDodaj(QStringLiteral("lblUslov"), uslov);
            w->Prikaz(ime, &rs, QString(), kDefinicije, false);
            if (rs.recordCount() == 0)
                status(QStringLiteral("Nema podataka za prikaz"));
        }
    } else if (m_rsBilans) {
        w->bSubreport = true;
        w->ParametarDodaj(QStringLiteral("lblUslov"), uslov);
        // The clone has its own current row, so printing does not move the one the grid shows.
        std::unique_ptr<ado::Recordset> kopija = m_rsBilans->clone();
        w->Prikaz(ime, kopija.get(), QString(), kDefinicije, false);
        if (m_rsBilans->recordCount() == 0)
            status(QStringLiteral("Nema podataka za prikaz"));
    }
    // The branches above all come through here, printed or not. An early return would skip otpusti
    // and leave the wait cursor on.
    w->otpusti();
    QApplication::restoreOverrideCursor();
}

void frmBilans::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool frmBilans::event(QEvent* e)
{
    // The format is applied again whenever the window becomes active, and the event still goes on
    // to the base class, which needs it for its own handling.
    if (e->type() == QEvent::WindowActivate)
        FormatGrida();
    return QWidget::event(e);
}

void frmBilans::registruj()
{
    app::registrujFormu(QStringLiteral("frmBilans"), [](const QVariantList&, bool) {
        // The form has no parent: it deletes itself when closed, and one that did not open is
        // deleted here. The answer is ok in both cases.
        auto* f = new frmBilans;
        f->setAttribute(Qt::WA_DeleteOnClose, true);
        if (!f->Prikaz()) {
            delete f;
            return app::Ishod::ok();
        }
        return app::Ishod::ok();
    });
}

} // namespace vrk::ledger
