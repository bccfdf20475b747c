/*
 * Drives a window in which one read-only grid shows whichever cash-flow display was asked for
 * last. Each display takes the same path: pocni unbinds the grid and starts a fresh recordset,
 * CashFlowPodaci supplies the SQL, otvori runs it and binds the result, and then come column
 * formats, the shared grid tool and the footer totals. The recordset, its model and the current
 * display kind are shared by these steps, so their order matters. Prikaz must succeed before the
 * displays are used, because it creates the data object they ask for statements.
 */
#include "ledger/cashflow/frmCashFlow.h"

#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/grid/GridAlat.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::ledger {

namespace {

// Reads the working connection afresh at each call and may give null, so both callers test it
// before use.
ado::Connection* veza()
{
    return db::runState().conBaza;
}

const QString kNaslov = QStringLiteral("Cash Flow");

} // namespace

frmCashFlow::frmCashFlow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCashFlow"));
    setWindowTitle(kNaslov);
    napravi();
}

frmCashFlow::~frmCashFlow()
{
    // The shared grid tool must not keep this window's grid or rows.
    auto& alat = MojModulGrid::cGrid();
    // The tool is shared between windows, so it is dropped only while it points at this grid; one
    // bound elsewhere stays.
    if (alat && alat->grdTabela() == m_grid)
        alat.reset();
    // The unique_ptr members are destroyed before QWidget deletes its children, so without this
    // the grid would outlive the model it is bound to.
    m_grid->setModel(nullptr);
}

void frmCashFlow::napravi()
{
    auto* glavni = new QVBoxLayout(this);
    m_picture1 = new QWidget(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    auto* bar = new QHBoxLayout(m_picture1);
    bar->setContentsMargins(0, 0, 0, 0);
    glavni->addWidget(m_picture1);
    auto dugme = [this, bar](const char* ime, const QString& tekst) {
        auto* b = new QPushButton(tekst, m_picture1);
        b->setObjectName(QLatin1String(ime));
        bar->addWidget(b);
        return b;
    };
    m_option1 = new QRadioButton(QStringLiteral("OutFlow"), m_picture1);
    m_option1->setObjectName(QStringLiteral("Option1"));
    m_option1->setChecked(true);
    m_option2 = new QRadioButton(QStringLiteral("InFlow"), m_picture1);
    m_option2->setObjectName(QStringLiteral("Option2"));
    m_cboMes = new QComboBox(m_picture1);
    m_cboMes->setObjectName(QStringLiteral("cboMes"));
    // The item text equals its index, so the index can serve directly as the month number; 0
    // stands for all months.
    for (int m = 0; m <= 12; ++m)
        m_cboMes->addItem(QString::number(m));
    // Adding the first item to an empty combo selects it, so the selection is cleared here to
    // start with no month chosen.
    m_cboMes->setCurrentIndex(-1);
    bar->addWidget(m_option1);
    bar->addWidget(m_option2);
    bar->addWidget(m_cboMes);
    QPushButton* konta = dugme("cmdKonta", QStringLiteral("Po Kontima"));
    QPushButton* analiticki = dugme("cmdAnaliticki", QStringLiteral("Analitički"));
    QPushButton* sve = dugme("cmdSve", QStringLiteral("Sve"));
    QPushButton* excel = dugme("cmdExcel", QStringLiteral("&Excel"));
    QPushButton* suma = dugme("cmdSuma", QStringLiteral("Sum"));
    QPushButton* cashFlow = dugme("cmdCashFlow", QStringLiteral("CashFlow"));
    QPushButton* izlaz = dugme("cmdIzlaz", QStringLiteral("Izlaz"));
    bar->addStretch(1);
    // These buttons are shown only together with the option buttons and the month box; the list,
    // export and exit buttons stay visible regardless.
    m_prosireni = {konta, analiticki, sve, suma};
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setAllowAddNew(false);
    m_grid->setAllowUpdate(false);
    m_grid->setAllowDelete(false);
    m_grid->setColumnFooters(true);
    glavni->addWidget(m_grid, 1);

    connect(cashFlow, &QPushButton::clicked, this, [this] { cmdCashFlow_Click(); });
    // Switching the direction always leads to the account pivot, even when the partner pivot or
    // the line list was on display. The radio button is already switched when clicked arrives, so
    // prikazi reads the new direction.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(konta), static_cast<QAbstractButton*>(m_option1),
                               static_cast<QAbstractButton*>(m_option2)})
        connect(b, &QAbstractButton::clicked, this, [this] { prikazi(PrikazCashFlow::PivotKonta); });
    connect(analiticki, &QPushButton::clicked, this, [this] { prikazi(PrikazCashFlow::PivotPartneri); });
    connect(sve, &QPushButton::clicked, this, [this] { prikazi(PrikazCashFlow::Stavke); });
    // The activated signal comes only from a choice by the user, and also when the same month is
    // picked again, so setting the index in code runs no query.
    connect(m_cboMes, &QComboBox::activated, this, [this] { cboMes_Click(); });
    connect(suma, &QPushButton::clicked, this, [this] { cmdSuma_Click(); });
    connect(excel, &QPushButton::clicked, this, [this] { cmdExcel_Click(); });
    connect(izlaz, &QPushButton::clicked, this, [this] { close(); });
}

bool frmCashFlow::Prikaz()
{
    ado::Connection* con = veza();
    if (!con)
        return false;
    m_podaci = std::make_unique<CashFlowPodaci>(*con);
    // The result is not tested: a failure has been reported by then, and the list is still
    // attempted.
    m_podaci->napraviTabele();
    m_upit = CashFlowPodaci::predlozeniUpit(app::appState().NoviKontniPlan, con->dialect());
    m_podaci->napraviPoglede();
    // BankOut stands for the whole set of views here. Its presence is read once, before the list
    // is opened, and decides whether the extended controls are visible during this opening.
    const bool prosiren = m_podaci->postojiPogled(QStringLiteral("BankOut"));
    for (QWidget* w : {static_cast<QWidget*>(m_option1), static_cast<QWidget*>(m_option2),
                       static_cast<QWidget*>(m_cboMes)})
        w->setVisible(prosiren);
    for (QPushButton* b : m_prosireni)
        b->setVisible(prosiren);
    cmdCashFlow_Click();
    app::prikaziFormu(this);
    return true;
}

QString frmCashFlow::smer() const
{
    return m_option1->isChecked() ? QStringLiteral("OutFlow") : QStringLiteral("InFlow");
}

// The order is the rule here: the grid lets go of the model, the model is destroyed, and only then
// is the recordset it points to closed and replaced. Ends with a recordset that is not yet open,
// which otvori expects.
void frmCashFlow::pocni(PrikazCashFlow prikaz)
{
    m_prikaz = prikaz;
    m_grid->setModel(nullptr);
    m_grid->clearColumns();
    m_model.reset();
    if (m_rs)
        m_rs->close();
    m_rs = std::make_unique<ado::Recordset>();
}

bool frmCashFlow::otvori(const QString& sql)
{
    ado::Connection* con = veza();
    if (!con || !m_rs->open(sql, *con, ado::CursorType::Static, ado::LockType::ReadOnly)) {
        // The display stays empty; what the database said is in the report.
        MojModul::PrijaviGresku(QStringLiteral("frmCashFlow"), 0, con ? con->lastErrorText() : QString(), true,
                                true, con);
        // Leaving no recordset is how cmdExcel_Click later knows that there is nothing to export.
        m_rs.reset();
        return false;
    }
    // The model holds a plain pointer to the recordset, so m_rs must outlive it; pocni keeps to
    // this.
    m_model = std::make_unique<ado::RecordsetModel>(m_rs.get());
    m_grid->setModel(m_model.get());
    return true;
}

void frmCashFlow::cmdCashFlow_Click()
{
    pocni(PrikazCashFlow::Lista);
    // m_upit goes in by reference and comes back as the text the user confirmed, so a later
    // request starts from that text and not from the proposal.
    const auto pogled = m_podaci ? m_podaci->osigurajCashFlow(m_upit) : CashFlowPodaci::Pogled::Odustao;
    if (pogled != CashFlowPodaci::Pogled::Postoji && pogled != CashFlowPodaci::Pogled::Napravljen) {
        m_rs.reset();
        return;
    }
    m_grid->setCaption(kNaslov);
    // Without the extended controls no month is ever chosen: the whole year.
    if (!otvori(m_podaci->naredba(PrikazCashFlow::Lista, true, m_cboMes->currentIndex())))
        return;
    if (m_grid->columnCount() > 1)
        m_grid->column(1)->setWidth(2440);
    // Columns 8 and 9 are the debit and credit amounts of the list; the bounds test allows for a
    // confirmed query that yields fewer columns.
    for (int i : {8, 9})
        if (i < m_grid->columnCount()) {
            m_grid->column(i)->setWidth(1020);
            m_grid->column(i)->setNumberFormat(QStringLiteral("0.00"));
            m_grid->column(i)->setAlignment(DataGridColumn::Right);
        }
    vezaAlata();
    podnozja();
}

void frmCashFlow::prikazi(PrikazCashFlow prikaz)
{
    pocni(prikaz);
    const bool odliv = m_option1->isChecked();
    m_grid->setCaption(smer());
    // Month 0 means all months: the month box affects only the list and the monthly display.
    if (!otvori(m_podaci->naredba(prikaz, odliv, 0)))
        return;
    if (prikaz == PrikazCashFlow::Stavke) {
        for (const char* ime : {"Duguje", "Potrazuje"})
            if (DataGridColumn* c = m_grid->column(QLatin1String(ime)))
                c->setNumberFormat(QStringLiteral("#,##0.00"));
    } else {
        if (m_grid->columnCount() > 1)
            m_grid->column(1)->setWidth(2440);
        // The amounts begin after the account and its name at column 2, or after the partner and
        // its name as well at column 4.
        if (prikaz == PrikazCashFlow::PivotKonta)
            formatiraj(2, 1020, QStringLiteral("0.00"));
        else
            formatiraj(4, 960, QStringLiteral("0.00"));
    }
    vezaAlata();
    podnozja();
}

void frmCashFlow::formatiraj(int od, int sirina, const QString& format)
{
    for (int i = od; i < m_grid->columnCount(); ++i) {
        DataGridColumn* c = m_grid->column(i);
        c->setWidth(sirina);
        c->setNumberFormat(format);
        c->setAlignment(DataGridColumn::Right);
    }
}

// Month 0 gives the whole year under the plain title, while 3 gives "Cash Flow za Mjesec 3". Both
// directions appear side by side, so the option buttons play no part.
void frmCashFlow::cboMes_Click()
{
    if (m_cboMes->currentIndex() < 0) {
        showMessage(QStringLiteral("Selektujte mjesec za koji želite prikaz"), MsgInformation);
        return;
    }
    pocni(PrikazCashFlow::Mesecni);
    const QString tekst = m_cboMes->currentText();
    const int mesec = tekst.toInt();
    m_grid->setCaption(mesec >= 1 ? QStringLiteral("Cash Flow za Mjesec ") + tekst : kNaslov);
    if (!otvori(m_podaci->naredba(PrikazCashFlow::Mesecni, true, mesec)))
        return;
    for (const char* ime : {"InFlow", "OutFlow"})
        if (DataGridColumn* c = m_grid->column(QLatin1String(ime)))
            c->setNumberFormat(QStringLiteral("#,##0.00"));
    if (m_grid->columnCount() > 2)
        m_grid->column(2)->setWidth(3000);
    // The main window's grid tools act on this display too.
    vezaAlata();
    podnozjaMeseca();
}

// Makes a new shared tool for the current recordset and grid, replacing whatever it served before.
// It must run after otvori, since each display has its own recordset.
void frmCashFlow::vezaAlata()
{
    auto& alat = MojModulGrid::cGrid();
    alat = GridAlat::napravi();
    if (!alat)
        return;
    alat->setRsGrid(m_rs.get());
    alat->setGrdTabela(m_grid);
}

void frmCashFlow::podnozja()
{
    QList<int> kolone;
    int prvi = 0;
    if (m_prikaz == PrikazCashFlow::PivotKonta || m_prikaz == PrikazCashFlow::PivotPartneri) {
        prvi = m_prikaz == PrikazCashFlow::PivotKonta ? 2 : 4;
        // Thirteen amounts follow: twelve months and the row total. In the account pivot month m
        // is column 2 + m - 1, so April is column 5 and the total is column 14; in the partner
        // pivot the total is column 16.
        for (int i = prvi; i < prvi + 13; ++i)
            kolone << i;
    } else {
        for (const char* ime : {"Duguje", "Potrazuje"})
            kolone << m_rs->fields().indexOf(QLatin1String(ime));
    }
    // Old footers are cleared first, so when saberi gives up at a null or missing field no total
    // from before remains.
    for (int i = 0; i < m_grid->columnCount(); ++i)
        m_grid->column(i)->setFooterText(QString());
    const std::optional<QList<Money>> sume = CashFlowPodaci::saberi(*m_rs, kolone);
    if (!sume)
        return;
    for (int k = 0; k < kolone.size(); ++k)
        if (kolone[k] < m_grid->columnCount())
            m_grid->column(kolone[k])->setFooterText(VbFormat::money((*sume)[k], QStringLiteral("0.00")));
}

void frmCashFlow::podnozjaMeseca()
{
    const QList<int> kolone{m_rs->fields().indexOf(QStringLiteral("InFlow")),
                            m_rs->fields().indexOf(QStringLiteral("OutFlow"))};
    const std::optional<QList<Money>> sume = CashFlowPodaci::saberi(*m_rs, kolone);
    // Column 2 carries the net flow, so it must exist along with both amount columns. With the
    // amounts in columns 3 and 4 the grid needs at least five columns; otherwise no footer is
    // written.
    if (!sume || m_grid->columnCount() <= std::max({kolone[0], kolone[1], 2}))
        return;
    const QString format = QStringLiteral("#,##0.00");
    m_grid->column(kolone[0])->setFooterText(VbFormat::money((*sume)[0], format));
    m_grid->column(kolone[1])->setFooterText(VbFormat::money((*sume)[1], format));
    // Net flow is inflow less outflow: 800.00 in and 300.00 out show "Total Flow: 500.00" under
    // the account name.
    m_grid->column(2)->setFooterText(QStringLiteral("Total Flow: ") + VbFormat::money((*sume)[0] - (*sume)[1], format));
}

void frmCashFlow::cmdSuma_Click()
{
    // A failed statement has already been reported by suma, so an empty result ends quietly
    // without a box of partial figures. With an opening balance of 250.00, inflow 800.00 and
    // outflow 300.00 the box shows a flow of 500.00 and 750.00 with the opening balance.
    const std::optional<SumaCashFlow> s = m_podaci ? m_podaci->suma() : std::nullopt;
    if (!s)
        return;
    const QString f = QStringLiteral("#,##0.00");
    const QString crlf = QStringLiteral("\r\n");
    const QString tekst = QStringLiteral("Početno stanje: ") + VbFormat::money(s->pocetno, f) + crlf
                          + QStringLiteral("Priliv (Cash INFlow): ") + VbFormat::money(s->priliv, f) + crlf
                          + QStringLiteral("Odliv (Cash OUTFlow): ") + VbFormat::money(s->odliv, f) + crlf
                          + QStringLiteral("Total Cash Flow: ") + VbFormat::money(s->ukupno(), f) + crlf
                          + QStringLiteral("Total Cash Flow + Poč.stanje ") + VbFormat::money(s->saPocetnim(), f)
                          + crlf;
    showMessage(tekst, MsgInformation);
}

void frmCashFlow::cmdExcel_Click()
{
    // A display that never opened has nothing to export.
    if (!m_rs || !m_rs->isOpen())
        return;
    // Another window may have taken the shared tool since this display opened, so it is bound
    // again to make the export use this grid.
    vezaAlata();
    if (auto& alat = MojModulGrid::cGrid())
        alat->ExportUExcel(QStringLiteral("Cash Flow - ") + m_grid->caption());
}

void frmCashFlow::registruj()
{
    app::registrujFormu(QStringLiteral("frmCashFlow"), [](const QVariantList&, bool) {
        auto* f = new frmCashFlow;
        // The window has no parent and deletes itself on closing. When Prikaz returns false it was
        // never shown and will not be closed, so it is deleted by hand.
        f->setAttribute(Qt::WA_DeleteOnClose, true);
        if (!f->Prikaz())
            delete f;
        return app::Ishod::ok();
    });
}

} // namespace vrk::ledger
