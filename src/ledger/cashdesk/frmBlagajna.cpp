/*
 * Shows and edits the journals of a cash desk: a header recordset (rs0) driven by the navigator,
 * and a line recordset (rsStavke) that is reopened whenever the current header changes. m_broj
 * ties the two together and is the key for line queries and totals. Totals are calculated from the
 * database, not from the grid, and kept in m_zbir, from which the footers, the balance panel and
 * the printout are filled. Prikaz opens the data first and lays out the grid's columns after it,
 * so the handlers have to cope with recordsets or columns that do not exist yet. Vouchers are
 * entered in a separate dialog working on the same line recordset, after which lines and totals
 * are read again.
 */
#include "ledger/cashdesk/frmBlagajna.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/NextNumbers.h"
#include "db/RunState.h"
#include "db/SacuvaneStavke.h"
#include "db/Vrednosti.h"
#include "goods/modRobno.h"
#include "ledger/cashdesk/frmBlagajna1.h"
#include "platform/core/VbFormat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/security/Users.h"
#include "platform/widgets/LeaveCheck.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace vrk::ledger {

namespace bl = blagajna;

namespace {

// The same text begins both the opening query and the resync command, so a refreshed row brings
// the same columns. The trailing space lets a clause be appended.
const QString kUpit = QStringLiteral("Select Blagajne0.* from Blagajne0 ");

// The panel's amounts, "#,##0.00" through the program's formatter, with
// its decimal comma and thousands points as every other amount shows.
QString iznos(const Money& m)
{
    return VbFormat::money(m, QStringLiteral("#,##0.00"));
}

} // namespace

// Builds controls and nothing else. The connection is opened in Prikaz, so a form that was
// constructed but not shown has no recordsets.
frmBlagajna::frmBlagajna(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBlagajna"));
    // Closing the window deletes the object, so it must be created with new, and pointers to it
    // are dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Blagajnički DNEVNIK"));
    napraviKontrole();
}

// Takes things down from the user to the used: grids let go of their models, models go before the
// recordsets they point to, and recordsets before the connection. The grids are child widgets
// deleted later, by the base class, so without this they would outlive their models.
frmBlagajna::~frmBlagajna()
{
    if (grdStavke)
        grdStavke->setModel(nullptr);
    if (grid)
        grid->setModel(nullptr);
    m_modelStavke.reset();
    m_model0.reset();
    rsStavke.reset();
    rs0.reset();
    con.reset();
}

// Runs from the constructor, before con, rs0 and rsStavke exist. Anything triggered from here,
// such as tbsOpcije_Click at the end, has to work with null recordsets.
void frmBlagajna::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    Navigator = new RecordNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    glavni->addWidget(Navigator);
    tbsOpcije = new QTabBar(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    tbsOpcije->addTab(QStringLiteral("&1. Tabela"));
    // The tab data, not the caption, is what tbsOpcije_Click compares, so the visible text and its
    // shortcut can change without touching the logic.
    tbsOpcije->setTabData(0, QStringLiteral("Tabela"));
    tbsOpcije->setTabToolTip(0, QStringLiteral("Tabelarni prikaz dnevnika"));
    tbsOpcije->addTab(QStringLiteral("&2. Unos Dnevnika"));
    tbsOpcije->setTabData(1, QStringLiteral("Detalji"));
    tbsOpcije->setTabToolTip(1, QStringLiteral("Unos i izmena jednog dnevnika"));
    tbsOpcije->setToolTip(
        QStringLiteral("Izbor načina prikaza podataka. Unos / izmene su moguće jedino preko 2. Detalji"));
    glavni->addWidget(tbsOpcije);
    // The panel's index equals the index of its tab; tbsOpcije_Click relies on this when it shows
    // one and hides the other.
    for (int i = 0; i < 2; ++i) {
        picOkvir[i] = new QWidget(this);
        picOkvir[i]->setObjectName(QStringLiteral("picOkvir_%1").arg(i));
        glavni->addWidget(picOkvir[i], 1);
    }
    grid = new DataGrid(picOkvir[0]);
    grid->setObjectName(QStringLiteral("grid"));
    (new QVBoxLayout(picOkvir[0]))->addWidget(grid);

    auto* l1 = new QVBoxLayout(picOkvir[1]);
    Okvir = new QGroupBox(picOkvir[1]);
    Okvir->setObjectName(QStringLiteral("Okvir"));
    auto* z = new QGridLayout(Okvir);
    const char* natpisi[3] = {"Blagajna:", "Dnevnik broj:", "Za period od do datuma:"};
    // This order fixes the box indexes used by the checks: 0 is the desk, 1 the journal number, 2
    // the first day and 3 the last day.
    const char* polja[4] = {"Blagajna", "Dnevnik", "OdDatuma", "DoDatuma"};
    for (int i = 0; i < 4; ++i) {
        txtZagl[i] = new QLineEdit(Okvir);
        txtZagl[i]->setObjectName(QStringLiteral("txtZagl_%1").arg(i));
        txtZagl[i]->setProperty("DataField", QLatin1String(polja[i]));
        txtZagl[i]->installEventFilter(this);
        // A box whose text is refused keeps the focus: checked before it
        // is left by Tab, Enter or a click, never after, so two refused
        // boxes do not take the focus from each other.
        connect(LeaveCheck::of(txtZagl[i]), &LeaveCheck::validate, this,
                [this, i](bool* odbij) { *odbij = !txtZagl_Validate(i); });
    }
    txtZagl[1]->setToolTip(QStringLiteral("Broj dnevnika (0 je početno stanje)"));
    // Three captions serve four boxes, because both dates stand in the third row, in columns 1 and
    // 2.
    for (int i = 0; i < 3; ++i)
        z->addWidget(new QLabel(QLatin1String(natpisi[i]), Okvir), i, 0);
    z->addWidget(txtZagl[0], 0, 1);
    z->addWidget(txtZagl[1], 1, 1);
    z->addWidget(txtZagl[2], 2, 1);
    z->addWidget(txtZagl[3], 2, 2);
    const char* dugmad[3] = {"Uplatnica", "Isplatnica", "Stampa"};
    const char* saveti[3] = {"Unos uplatnica", "Unos isplatnica", "Stampa uplatnice/isplatnica"};
    auto* d = new QHBoxLayout;
    // The button's index is the argument of CmdUplIspl_Click: 0 enters a pay-in, 1 a pay-out, 2
    // prints the current line's voucher.
    for (int i = 0; i < 3; ++i) {
        CmdUplIspl[i] = new QPushButton(QLatin1String(dugmad[i]), Okvir);
        CmdUplIspl[i]->setObjectName(QStringLiteral("CmdUplIspl_%1").arg(i));
        CmdUplIspl[i]->setToolTip(QLatin1String(saveti[i]));
        connect(CmdUplIspl[i], &QPushButton::clicked, this, [this, i] { CmdUplIspl_Click(i); });
        d->addWidget(CmdUplIspl[i]);
    }
    cmdKnjizi = new QPushButton(QStringLiteral("&Knjiži"), Okvir);
    cmdKnjizi->setObjectName(QStringLiteral("cmdKnjizi"));
    cmdKnjizi->setToolTip(QStringLiteral("Knjizenje dnevnik u glavnu knjigu"));
    cmdZbir = new QPushButton(QStringLiteral("Sum"), Okvir);
    cmdZbir->setObjectName(QStringLiteral("cmdZbir"));
    cmdZbir->setToolTip(QStringLiteral("Stanje Blagajne"));
    d->addWidget(cmdKnjizi);
    d->addWidget(cmdZbir);
    z->addLayout(d, 3, 0, 1, 3);
    l1->addWidget(Okvir);
    grdStavke = new DataGrid(picOkvir[1]);
    // Closing the lines writes the line being typed in them.
    Navigator->setLinesGrid(grdStavke);
    grdStavke->setObjectName(QStringLiteral("grdStavke"));
    grdStavke->installEventFilter(this);
    if (grdStavke->view())
        grdStavke->view()->installEventFilter(this);
    l1->addWidget(grdStavke, 1);

    fraStanje = new QGroupBox(QStringLiteral("Stanje Blagajne"), this);
    fraStanje->setObjectName(QStringLiteral("fraStanje"));
    auto* s = new QGridLayout(fraStanje);
    const char* redovi[4] = {"Prethodni Saldo:", "Promet Blagajničkog dnevnika:", "Ukupne uplate/isplate:",
                             "Novi Saldo:"};
    // The labels are stored row by row, three to a row, so the cell at row 1, column 2 is
    // lblStanje[5]. Column 0 holds the captions.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            // The captions contain a letter outside Latin-1 and are therefore read as UTF-8,
            // unlike the plain ASCII texts above.
            auto* l = new QLabel(c == 0 ? QString::fromUtf8(redovi[r]) : QString(), fraStanje);
            l->setObjectName(QStringLiteral("lblStanje_%1").arg(r * 3 + c));
            lblStanje[r * 3 + c] = l;
            s->addWidget(l, r, c);
        }
    // These six cells are the ones ZbirDnevnika fills. Cells 2 and 10 stay empty, since the
    // previous and the new balance are single amounts.
    for (int i : {1, 4, 5, 7, 8, 11})
        lblStanje[i]->setText(QStringLiteral("0.00"));
    // The panel stays hidden until cmdZbir_Click shows it; a mouse press on it hides it again in
    // eventFilter.
    fraStanje->hide();
    fraStanje->installEventFilter(this);
    glavni->addWidget(fraStanje);

    // The window sees the keys of its other controls first: Enter moves on,
    // Esc goes to the navigator.  The header boxes and the lines grid keep
    // their own handling.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || w == grdStavke || grdStavke->isAncestorOf(w))
            continue;
        if (std::find(std::begin(txtZagl), std::end(txtZagl), w) != std::end(txtZagl))
            continue;
        // The loop sees the widgets that exist at this moment. A control created after it is not
        // in m_kljuceviForme and gets neither the Enter nor the Esc handling.
        w->installEventFilter(this);
        m_kljuceviForme.insert(w);
    }

    connect(cmdKnjizi, &QPushButton::clicked, this, &frmBlagajna::cmdKnjizi_Click);
    connect(cmdZbir, &QPushButton::clicked, this, &frmBlagajna::cmdZbir_Click);
    connect(tbsOpcije, &QTabBar::currentChanged, this, &frmBlagajna::tbsOpcije_Click);
    connect(Navigator, &RecordNavigator::beforeSave, this, &frmBlagajna::preUpisa);
    connect(Navigator, &RecordNavigator::afterAction, this, &frmBlagajna::posleAkcije);
    connect(Navigator, &RecordNavigator::beforeAction, this, &frmBlagajna::preAkcije);
    connect(Navigator, &RecordNavigator::actionError, this,
            [](const QString& code, const QString& opis, const QString&, const QString&) {
                MojModul::PrikaziPoruku(opis + u' ' + code, 0);
            });
    connect(grdStavke, &DataGrid::doubleClicked, this, &frmBlagajna::grdStavke_DblClick);
    connect(grdStavke, &DataGrid::newRowStarted, this, &frmBlagajna::grdStavke_OnAddNew);
    connect(grdStavke, &DataGrid::afterColUpdate, this, &frmBlagajna::grdStavke_AfterColEdit);
    connect(grdStavke, &DataGrid::rowColChanged, this, &frmBlagajna::grdStavke_RowColChange);
    connect(grdStavke, &DataGrid::keyPressed, this, &frmBlagajna::grdStavke_KeyPress);
    connect(grdStavke, &DataGrid::postEvent, this, &frmBlagajna::grdStavke_PostEvent);
    // A line stored from the grid changes the sums, so they are calculated again, but not yet
    // written to the header.
    connect(grdStavke, &DataGrid::afterUpdate, this, [this] { ZbirDnevnika(false); });
    tbsOpcije->setCurrentIndex(1);
    // The tab bar signals a change of index and nothing else. The direct call makes the panels
    // agree with the tab in either case, and a repeated run just sets the same state.
    tbsOpcije_Click(1);
}

// ---- opening -------------------------------------------------------------------------------------

bool frmBlagajna::otvoriZaglavlja()
{
    // Each attempt starts with a new recordset, because OtvoriDB calls this a second time after
    // creating the tables. Nothing may hold on to rs0 before the last attempt has succeeded.
    rs0 = std::make_unique<ado::Recordset>();
    rs0->setUpdateResync(15);
    // Sorted by desk and then by journal, so neighbouring rows need not have neighbouring values
    // of Broj.
    if (!rs0->open(kUpit + QStringLiteral(" Order by Blagajne0.Blagajna, Blagajne0.Dnevnik"), *con,
                   ado::CursorType::Static, ado::LockType::Optimistic))
        return false;
    rs0->setUniqueTable(QStringLiteral("Blagajne0"));
    // The question mark takes the row's key. Broj identifies a header across all desks, so it is
    // enough to find the one row to refresh.
    rs0->setResyncCommand(kUpit + QStringLiteral(" WHERE Blagajne0.Broj = ? "));
    return true;
}

// Connects, opens the headers, creates the tables if they are absent, reads the user's rights and
// hands the recordset to the navigator. On false the form has no usable data and Prikaz discards
// it.
bool frmBlagajna::OtvoriDB()
{
    con = std::make_unique<ado::Connection>();
    if (db::runState().KonekcijaBaze.isEmpty() || !con->open(db::runState().KonekcijaBaze)) {
        // What the connection says (a server away, a password missing)
        // tells the cashier what happened and what to do.
        const QString zasto = con->lastErrorText();
        MojModul::PrikaziPoruku(QStringLiteral("Greska u pristupu podacima kod otvaranja forme")
                                    + (zasto.isEmpty() ? QString() : QStringLiteral(".\n") + zasto),
                                0);
        return false;
    }
    if (!otvoriZaglavlja()) {
        // Asked after the headers have failed to open, so an ordinary opening does not pay for the
        // check.
        if (bl::nemaTabele(*con)) {
            // An older database: the cash desk's tables are made on first use.
            if (!bl::KreirajBlagajne(*con)) {
                MojModul::PrikaziPoruku(QStringLiteral("Tabele za unos blagajne nisu pravilno kreirane, molimo vas "
                                                       "izadjite iz maske za unos i ponovo udjite."),
                                        0);
                return false;
            }
            MojModul::PrikaziPoruku(QStringLiteral("Odgovarajuce tabele za unos blagajne kreirane, molimo vas "
                                                   "izadjite iz maske za unos i ponovo udjite."),
                                    0);
            // Drops the errors left by the first failed opening, so they are not mistaken for the
            // result of the second one.
            con->clearErrors();
            // One retry and no more; the user has by now been told to leave the form and come in
            // again.
            if (!otvoriZaglavlja())
                return false;
        } else {
            const QString state = con->errors().isEmpty() ? QString() : con->errors().first().sqlState;
            MojModul::PrijaviGresku(QStringLiteral("Blagajna.OtvoriDB"), state.toInt(),
                                    QStringLiteral("Greska u pristupu podacima kod otvaranja blagajne,  ")
                                        + con->lastErrorText(),
                                    true, true);
            return false;
        }
    }
    // A superuser gets all three rights without a lookup. The flags must be set before
    // pokaziDugmad and setPermissions below, which both read them.
    if (app::prava().PravoSuperuser) {
        m_pravoBrisanje = m_pravoIzmena = m_pravoDodavanje = true;
    } else {
        m_pravoBrisanje = app::imaPravo(QStringLiteral("FinBlagajna"), 4);
        m_pravoIzmena = app::imaPravo(QStringLiteral("FinBlagajna"), 3);
        m_pravoDodavanje = app::imaPravo(QStringLiteral("FinBlagajna"), 2);
    }
    pokaziDugmad(true);
    // From here on the lines follow the header. The connection belongs to this particular
    // recordset object, so it is made after the retry above, which replaces rs0.
    connect(rs0.get(), &ado::Recordset::moveComplete, this, [this] { otvoriStavke(); });
    Navigator->setPermissions(m_pravoBrisanje, m_pravoIzmena, m_pravoDodavanje);
    Navigator->setLinesButtonVisible(true);
    Navigator->setKeyColumn(QStringLiteral("Broj"));
    Navigator->setRecordset(rs0.get());
    // Opens the lines even if handing over the recordset caused no move. If a move has already
    // opened them for this journal, otvoriStavke returns at once.
    otvoriStavke();
    return true;
}

// Returns whether the form was shown. After false the form is already scheduled for deletion, so
// the caller must not use it any more.
bool frmBlagajna::Prikaz()
{
    // The lines grid stays out of sight while the data is opened; rasporediStavke shows it when
    // its columns are ready.
    grdStavke->hide();
    if (!OtvoriDB()) {
        deleteLater();
        return false;
    }
    rasporediStavke();
    app::prikaziFormu(this);
    return true;
}

// False is used while a header is being entered, when there is no stored journal to add vouchers
// to. The posting and voucher buttons also need the right to add; printing a voucher does not. The
// sum button is disabled rather than hidden.
void frmBlagajna::pokaziDugmad(bool vidljiva)
{
    cmdZbir->setEnabled(vidljiva);
    CmdUplIspl[2]->setVisible(vidljiva);
    for (QPushButton* b : {cmdKnjizi, CmdUplIspl[0], CmdUplIspl[1]})
        b->setVisible(vidljiva && m_pravoDodavanje);
}

// Rebuilds the columns of the lines grid. Their positions are used as plain numbers in other
// methods: 2 is the kind, 6 the description, 7 the pay-in, 8 the pay-out and 9 the hidden journal
// key. Inserting or moving a column means changing those methods too.
void frmBlagajna::rasporediStavke()
{
    grdStavke->hide();
    grdStavke->clearColumns();
    struct K { const char* naslov; const char* polje; int sirina; };
    // Widths are in twips, counted as 15 to a pixel in sirinaOpisa, so 1440 is 96 pixels.
    const K kolone[10] = {{"Red Broj", "RedBroj", 650},     {"Datum", "Datum", 840},
                          {"Uplata / Isplata", "Promena", 1440}, {"Broj", "BrojPromene", 650},
                          {"Konto", "Konto", 1200},          {"Partner", "Partner", 975},
                          {"Opis", "Opis", 1200},            {"Uplata", "Uplata", 1040},
                          {"Isplata", "Isplata", 1040},      {"Broj", "Broj", 0}};
    for (const K& k : kolone) {
        DataGridColumn* c = grdStavke->addColumn(QString::fromUtf8(k.naslov), QLatin1String(k.polje));
        c->setWidth(k.sirina);
    }
    // The table stores 1 or 2 while the grid shows the short text, which is why
    // grdStavke_AfterColEdit accepts both forms.
    grdStavke->column(2)->setValueItems({{1, QStringLiteral("Upl")}, {2, QStringLiteral("Ispl")}}, true);
    grdStavke->column(2)->setAlignment(Qt::AlignCenter);
    grdStavke->column(3)->setNumberFormat(QStringLiteral("0"));
    grdStavke->column(3)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i : {7, 8}) {
        grdStavke->column(i)->setNumberFormat(QStringLiteral("#,##0.00"));
        grdStavke->column(i)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    grdStavke->column(7)->setBackColor(QColor(192, 255, 192));
    grdStavke->column(8)->setBackColor(QColor(255, 255, 192));
    grdStavke->column(9)->setVisible(false);
    grdStavke->column(9)->setAllowFocus(false);
    grdStavke->setColumnFooters(true);
    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowUpdate(false);
    grdStavke->setAllowDelete(false);
    grdStavke->show();
    sirinaOpisa();
    // Repeated here although opening the lines has already done it: the new columns have no footer
    // text yet.
    ZbirDnevnika(false);
}

// Gives the description whatever width the other visible columns leave. With a grid of 1000
// pixels, 15000 - 600 - 7835 leaves 6565 twips. With 600 pixels just 565 would remain, so the
// minimum of 1200 applies.
void frmBlagajna::sirinaOpisa()
{
    // A resize can arrive before rasporediStavke has built the columns.
    if (!grdStavke || grdStavke->columnCount() < 10)
        return;
    const int twip = 15;
    int ostalo = grdStavke->width() * twip - 600;
    for (int i = 0; i < grdStavke->columnCount(); ++i)
        if (i != 6 && grdStavke->column(i)->isVisible())
            ostalo -= grdStavke->column(i)->width();
    grdStavke->column(6)->setWidth(std::max(1200, ostalo));
}

void frmBlagajna::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sirinaOpisa();
}

// Brings the lines into step with the current header. It is called on every move of rs0 and after
// a save, so it has to be cheap when nothing has changed.
void frmBlagajna::otvoriStavke()
{
    if (!rs0 || !rs0->isOpen())
        return;
    const bool naRedu = !rs0->bof() && !rs0->eof();
    const qint32 broj = naRedu ? MojModul::NzCeo(rs0->value(QStringLiteral("Broj")), 1) : 0;
    // The same journal with open lines is left alone, which keeps the current line and any entry
    // in it. A caller that wants a real reread must reset rsStavke first, as stavkeKaoSacuvane
    // does.
    if (naRedu && broj == m_broj && rsStavke && rsStavke->isOpen())
        return;
    // Zero in m_broj means that there is no current header, and ZbirDnevnika stops on it. A header
    // whose Broj reads as 0 is therefore given 1.
    m_broj = naRedu ? (broj == 0 ? 1 : broj) : 0;
    // The grid lets go of the model and the model goes before its recordset is replaced, since the
    // model works through a plain pointer to it.
    grdStavke->setModel(nullptr);
    m_modelStavke.reset();
    rsStavke = std::make_unique<ado::Recordset>();
    const QString sql = QStringLiteral("Select Blagajne.* from Blagajne where Blagajne.Broj = ") + QString::number(m_broj);
    if (!rsStavke->open(sql, *con, ado::CursorType::Static, ado::LockType::Optimistic))
        return;
    rsStavke->setUniqueTable(QStringLiteral("Blagajne"));
    // A line is identified by journal and line number, in the order of the question marks. For
    // journal 12 the condition reads Broj = 12 AND Broj = ? and RedBroj = ?, so the opening query
    // can be extended as it is.
    rsStavke->setResyncCommand(sql + QStringLiteral(" AND Blagajne.Broj = ? and Blagajne.RedBroj = ? "));
    m_modelStavke = std::make_unique<ado::RecordsetModel>(rsStavke.get());
    grdStavke->setModel(m_modelStavke.get());
    ZbirDnevnika(false);
}

// ---- navigator ------------------------------------------------------------------------------------

void frmBlagajna::posleAkcije(int action)
{
    // The list's tab while a journal is entered or its lines are open would
    // show the list under them, and a click there would leave the line
    // being typed: the tabs wait for browsing, as in the other documents.
    tbsOpcije->setEnabled(Navigator->formMode() == RecordNavigator::BrowseMode);
    // The buttons are shown first and hidden again at the end if the form is in entry, so each
    // action ends in a state that depends on the mode and not on what was shown before.
    pokaziDugmad(true);
    switch (action) {
    case RecordNavigator::AddNew: {
        // Broj over every desk, Dnevnik within the configured one.
        const QString kasa = app::konta().KontoBlagajna;
        // Both numbers are proposals. They are remembered in m_predlog because the final ones are
        // settled in preAkcije, when the header is stored and another workstation may have taken
        // them.
        m_predlog.broj = MojModul::DajSledeciBroj(*con, QStringLiteral("Blagajne0"));
        m_predlog.dnevnik = bl::SledeciDnevnik(*con, kasa);
        rs0->setValue(QStringLiteral("Broj"), m_predlog.broj);
        rs0->setValue(QStringLiteral("Dnevnik"), m_predlog.dnevnik);
        rs0->setValue(QStringLiteral("Blagajna"), kasa);
        rs0->setValue(QStringLiteral("OdDatuma"), QDate::currentDate());
        rs0->setValue(QStringLiteral("DoDatuma"), QDate::currentDate());
        // A new journal has no turnover; the amounts start as zero rather than null.
        rs0->setValue(QStringLiteral("PrometUplata"), QVariant::fromValue(Money()));
        rs0->setValue(QStringLiteral("PrometIsplata"), QVariant::fromValue(Money()));
        // The values were put straight into the recordset, so the navigator has to be told to show
        // the row again.
        Navigator->showCurrentRow();
        break;
    }
    case RecordNavigator::Lines: {
        // The lock needs all of this: the option is on, the user is no superuser, there is a
        // current header and it is marked as posted.
        if (app::opcije().Zabrana && !app::prava().PravoSuperuser && !rs0->bof() && !rs0->eof()
            && MojModul::NzDaNe(rs0->value(QStringLiteral("Knjizeno")))) {
            // The mark alone does not lock the journal. If its entry is no longer found in the
            // ledger, the lines open again according to the user's rights.
            if (modRobno::PostojiUFinansijskom(MojModul::NzCeo(rs0->value(QStringLiteral("Protokol"))))) {
                grdStavke->setAllowAddNew(false);
                grdStavke->setAllowUpdate(false);
                grdStavke->setAllowDelete(false);
                QApplication::beep();
                app::statusText(QStringLiteral("DOKUMENT JE ZAKLJUCEN I NISU DOZVOLJENE NIKAKVE IZMENE"));
            } else {
                grdStavke->setAllowAddNew(m_pravoDodavanje);
                grdStavke->setAllowUpdate(m_pravoIzmena);
                grdStavke->setAllowDelete(m_pravoBrisanje);
            }
        }
        // The same action arrives when the lines are opened and when they are closed; browse mode
        // here means they have just been closed.
        if (Navigator->formMode() == RecordNavigator::BrowseMode) {
            // Vouchers another workstation stored into this journal, or
            // changed, while its lines were open here are in its totals.
            stavkeKaoSacuvane();
            // Closing the lines is the point where the totals are written into the header. The
            // check below reads the m_zbir this call has filled, so the order matters.
            ZbirDnevnika(true);
            // A negative balance is a warning and undoes nothing: the lines are already stored.
            // The balance panel is then opened to show where the minus comes from.
            if (m_zbir.noviSaldo() < Money()) {
                MojModul::PrikaziPoruku(QStringLiteral("Blagajna nije u ravnoteži, pojaviče Vam se minus ako "
                                                       "zaključite ovaj unos"),
                                        16);
                cmdZbir_Click();
            }
        }
        break;
    }
    case RecordNavigator::Save:
        // A newly stored header has its own Broj, so the lines of the previous journal must give
        // way. After a change to an existing header the call finds the same journal and does
        // nothing.
        otvoriStavke();
        break;
    case RecordNavigator::Print:
        StampaDnevnika();
        break;
    default:
        break;
    }
    if (Navigator->formMode() == RecordNavigator::EntryMode)
        pokaziDugmad(false);
}

void frmBlagajna::preAkcije(int action)
{
    // A new journal takes its numbers under the lock here, and the
    // navigator's own write then finds the row saved.  A refused one stays
    // in entry as typed, told why in the program's words.
    if (action != RecordNavigator::Save || !rs0 || rs0->editMode() != ado::EditMode::Add)
        return;
    QString poruka;
    // The proposal goes along with the row, and poruka can be filled on success as well as on
    // failure, so it is looked at in both cases.
    if (!bl::SacuvajNovoZaglavlje(*rs0, m_predlog, &poruka)) {
        // m_predlog is kept on this path, so the user can correct the entry and save again with
        // the same proposal.
        Navigator->cancelAction();
        MojModul::PrikaziPoruku(poruka, MsgExclamation);
        return;
    }
    // The proposal has been used up; the next new journal gets its own in posleAkcije.
    m_predlog = {};
    if (!poruka.isEmpty())
        MojModul::PrikaziPoruku(poruka, MsgInformation);
}

void frmBlagajna::preUpisa(bool* odbij)
{
    // A click on "Upis" leaves no box: the journal's dates get the check of
    // leaving their boxes, the box holding the focus first, and a refused
    // one keeps (or gets) the focus, with its reason in the status bar, and
    // nothing is stored.  A date of the working year in a box not being
    // typed is not checked again: the first day's check would copy it over
    // the last day.
    const bool odKraja = txtZagl[3]->hasFocus();
    // With the focus in the last day's box the order is 3, 2; in any other case it is 2, 3.
    for (int i : {odKraja ? 3 : 2, odKraja ? 2 : 3}) {
        QLineEdit* e = txtZagl[i];
        const auto d = MojModul::ProcitajUnetiDatum(e->text());
        const bool uGodini = d && QString::number(d->year()) == app::appState().Godina;
        // A date that passes here is skipped without a call. Everything else goes through
        // txtZagl_Validate, which also writes the date into the row.
        if ((uGodini && !e->hasFocus()) || txtZagl_Validate(i))
            continue;
        *odbij = true;
        e->setFocus();
        return;
    }
}

// Returns whether the box may be left. It is more than a check: an accepted first day changes the
// last day and both fields of the row, so it must not be called just to ask.
bool frmBlagajna::txtZagl_Validate(int index)
{
    const QString t = txtZagl[index]->text();
    if (index == 0) {
        if (t.trimmed().isEmpty()) {
            app::statusText(QStringLiteral("Morate uneti broj dnevnika"));
            return false;
        }
        return true;
    }
    if (index < 2)
        return true;
    const auto d = MojModul::ProcitajUnetiDatum(t);
    if (!d)
        return false;
    // The row is filled before the year is checked, so box and row agree even when the date is
    // refused and has to be corrected.
    if (rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof()) {
        // The first day is also taken as the last. Entering 5 March in box 2 gives a journal from
        // 5 March to 5 March; for a longer period the last day is typed afterwards, and typing the
        // first day again overwrites it.
        if (index == 2) {
            rs0->setValue(QStringLiteral("OdDatuma"), *d);
            txtZagl[3]->setText(txtZagl[2]->text());
        }
        rs0->setValue(QStringLiteral("DoDatuma"), *d);
    }
    // The text also serves as a mark: below, the status bar is cleared if it still shows exactly
    // this message, and messages from elsewhere stay.
    static const QString godina = QStringLiteral("Niste u tekućoj godini");
    if (QString::number(d->year()) != app::appState().Godina) {
        app::statusText(godina);
        return false;
    }
    // The date is mended: the reason it was refused for goes.
    if (app::statusPanel() && app::statusPanel()->text() == godina)
        app::statusText(QString());
    return true;
}

// ---- buttons ----------------------------------------------------------------------------------------

void frmBlagajna::CmdUplIspl_Click(int index)
{
    if (!rs0 || rs0->bof() || rs0->eof() || !rsStavke)
        return;
    const QString blag = MojModul::NzTekst(rs0->value(QStringLiteral("Blagajna")));
    const qint32 dn = MojModul::NzCeo(rs0->value(QStringLiteral("Dnevnik")));
    // Printing needs a current line, while a new voucher can be entered into a journal that has
    // none.
    if (index == 2) {
        if (rsStavke->bof() || rsStavke->eof())
            return;
        frmBlagajna1 d(this);
        d.StampaUplatnica(blag, dn, MojModul::NzCeo(rsStavke->value(QStringLiteral("BrojPromene"))),
                          MojModul::NzCeo(rsStavke->value(QStringLiteral("Promena"))));
        return;
    }
    frmBlagajna1 d(this);
    // The first argument tells pay-in from pay-out. The last one is true for a new voucher;
    // grdStavke_DblClick passes false for an existing one.
    d.Prikaz(index == 0, blag, dn, rsStavke.get(), true);
    posleUplatnice();
}

void frmBlagajna::grdStavke_DblClick()
{
    // The dialog works on the same recordset as the grid, so a line that is new or half typed in
    // the grid must not be opened in it.
    if (Navigator->formMode() != RecordNavigator::LinesMode || !rsStavke || rsStavke->bof() || rsStavke->eof()
        || grdStavke->isNewRowCurrent() || rsStavke->editMode() != ado::EditMode::None)
        return;
    frmBlagajna1 d(this);
    d.Prikaz(MojModul::NzCeo(rsStavke->value(QStringLiteral("Promena"))) == 1,
             MojModul::NzTekst(rs0->value(QStringLiteral("Blagajna"))),
             MojModul::NzCeo(rs0->value(QStringLiteral("Dnevnik"))), rsStavke.get(), false);
    posleUplatnice();
}

// After a voucher's dialog.  The totals are read from the journal as
// stored, lines another workstation saved into it meanwhile included (its
// voucher may be why this one's number changed): the grid reads them too,
// so that the lines it shows add up to the totals under it, and stays on
// the line it was on.
void frmBlagajna::posleUplatnice()
{
    // The totals are shown but not stored here; storing waits until the lines are closed or the
    // journal is posted.
    ZbirDnevnika(false);
    stavkeKaoSacuvane();
}

void frmBlagajna::stavkeKaoSacuvane()
{
    // A line being typed would be lost in a reread, so nothing is done during an edit.
    if (!con || !rsStavke || !rsStavke->isOpen() || m_broj == 0 || rsStavke->editMode() != ado::EditMode::None)
        return;
    // When the comparison finds the lines as stored, the grid keeps its model and its place and
    // the reread below is spared.
    if (db::stavkeKaoSacuvane(*con, *rsStavke,
                              {QStringLiteral("Blagajne"),
                               {{QStringLiteral("Broj"), m_broj}},
                               {QStringLiteral("RedBroj"), QStringLiteral("BrojPromene"), QStringLiteral("Uplata"),
                                QStringLiteral("Isplata")}}))
        return;
    // The line number is remembered before the recordset goes, since positions can shift when
    // lines are added or deleted elsewhere. An invalid value means there was no current line.
    const QVariant red = rsStavke->bof() || rsStavke->eof() ? QVariant() : rsStavke->value(QStringLiteral("RedBroj"));
    grdStavke->setModel(nullptr);
    m_modelStavke.reset();
    // Without this reset otvoriStavke would see the same journal still open and return without
    // reading.
    rsStavke.reset();
    otvoriStavke();
    if (!rsStavke || !rsStavke->isOpen() || !red.isValid())
        return;
    for (rsStavke->moveFirst(); !rsStavke->eof(); rsStavke->moveNext())
        if (MojModul::NzCeo(rsStavke->value(QStringLiteral("RedBroj"))) == red.toInt())
            return;
    // The remembered line is gone, for example deleted on another workstation, so the last line
    // becomes current.
    rsStavke->moveLast();
}

void frmBlagajna::cmdKnjizi_Click()
{
    if (!rs0 || rs0->bof() || rs0->eof())
        return;
    if (MojModul::PrikaziPoruku(QStringLiteral("Knjiženje dnevnika blagajne u finansijsko"), 4 + 32,
                                QStringLiteral("Blagajna"))
        != 6)
        return;
    // The totals are stored and the header row refreshed first, so the posting form receives a row
    // with the current amounts.
    ZbirDnevnika(true);
    // The recordsets are passed as plain pointers and stay owned by this form. They are valid
    // while the form lives, and the one for the lines until otvoriStavke replaces it.
    app::otvoriFormu(QStringLiteral("frmBlagajnaFin"),
                     {QVariant::fromValue<void*>(rs0.get()), QVariant::fromValue<void*>(rsStavke.get())}, true);
}

// Calculates afresh before showing, so the panel does not present sums from before another
// workstation's entry. posleAkcije also calls it after the warning about a minus.
void frmBlagajna::cmdZbir_Click()
{
    ZbirDnevnika(false);
    fraStanje->show();
    fraStanje->raise();
}

void frmBlagajna::tbsOpcije_Click(int index)
{
    for (int i = 0; i < 2; ++i) {
        picOkvir[i]->setEnabled(i == index);
        picOkvir[i]->setVisible(i == index);
    }
    if (tbsOpcije->tabData(index).toString() == QLatin1String("Tabela")) {
        // The list's model exists while its tab is shown. The second condition keeps a repeated
        // call from building it again.
        if (rs0 && !m_model0) {
            m_model0 = std::make_unique<ado::RecordsetModel>(rs0.get());
            grid->setModel(m_model0.get());
        }
        grid->show();
    } else {
        // Detached before the model is destroyed, as in the destructor.
        grid->setModel(nullptr);
        m_model0.reset();
        grid->hide();
    }
}

// Finds a voucher in the open journal by its number and makes it current in both recordset and
// grid. The first match in line order wins, whether it is a pay-in or a pay-out.
void frmBlagajna::TraziPoBroju()
{
    if (!rsStavke || !rsStavke->isOpen())
        return;
    const QString t = MojModul::UnesiTekst(QStringLiteral("Traženje uplatnice po broju"), QStringLiteral("Traženje"));
    if (t.trimmed().isEmpty())
        return;
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    if (!ok)
        return;
    const qint64 pre = rsStavke->absolutePosition();
    // Values are read by position, so the current line does not move during the search. Here p
    // counts from 0 and the recordset from 1: a match at p = 4 is position 5 in the recordset and
    // row 4 in the grid.
    for (qint64 p = 0; p < rsStavke->recordCount(); ++p)
        if (MojModul::NzCeo(rsStavke->valueAt(p, rsStavke->field(QStringLiteral("BrojPromene")).index())) == n) {
            rsStavke->setAbsolutePosition(p + 1);
            grdStavke->setFocus();
            grdStavke->clearSelection();
            grdStavke->setCurrentRow(int(p));
            grdStavke->selectRow(int(p), false);
            return;
        }
    // Nothing was found, so the line from before the search stays current. A value that is not
    // above 0 means there was no such line.
    if (pre > 0)
        rsStavke->setAbsolutePosition(pre);
}

// ---- totals and print ----------------------------------------------------------------------------------

void frmBlagajna::ZbirDnevnika(bool bUpisi)
{
    // Cleared first, so without a journal, or after a failed calculation, the printout and the
    // check for a minus work with zeros and not with another journal's sums.
    m_zbir = bl::Zbir{};
    if (!con || m_broj == 0)
        return;
    if (!bl::IzracunajZbir(*con, m_broj, m_zbir))
        return;
    // The lines can be opened before the grid has its columns; the footers are then filled by the
    // call at the end of rasporediStavke.
    if (grdStavke->columnCount() >= 9) {
        grdStavke->column(7)->setFooterText(VbFormat::money(m_zbir.uplate, QStringLiteral("0.00")));
        grdStavke->column(8)->setFooterText(VbFormat::money(m_zbir.isplate, QStringLiteral("0.00")));
    }
    // The order of the conditions matters: the totals are written first, and the refresh follows
    // if that succeeded and the header is not being edited, because it would replace what is being
    // typed.
    if (bUpisi && bl::UpisiZbir(*con, m_broj, m_zbir) && rs0 && !rs0->bof() && !rs0->eof()
        && rs0->editMode() == ado::EditMode::None) {
        // The header row shows what was stored.
        rs0->resync();
        // A failed refresh does not spoil the stored totals, so its error is not left for the next
        // operation to find.
        rs0->clearError();
    }
    lblStanje[1]->setText(iznos(m_zbir.prethodniSaldo));
    lblStanje[4]->setText(iznos(m_zbir.uplate));
    lblStanje[5]->setText(iznos(m_zbir.isplate));
    lblStanje[7]->setText(iznos(m_zbir.ukupnoUplate()));
    lblStanje[8]->setText(iznos(m_zbir.ukupnoIsplate()));
    lblStanje[11]->setText(iznos(m_zbir.noviSaldo()));
    QPalette p = lblStanje[11]->palette();
    // Exactly zero counts as balanced and stays black.
    p.setColor(QPalette::WindowText, m_zbir.noviSaldo() < Money() ? Qt::red : Qt::black);
    lblStanje[11]->setPalette(p);
}

// Prints the current journal in a detailed or a short form. The balances come from m_zbir as last
// calculated and are not calculated again here.
void frmBlagajna::StampaDnevnika()
{
    if (!rs0 || rs0->bof() || rs0->eof())
        return;
    const int odgovor = MojModul::PrikaziPoruku(QStringLiteral("Detaljni ili skraćeni izgled blagajne"), 3,
                                                QStringLiteral("Izaberite izgled izveštaja"),
                                                QStringLiteral("Detaljni;Skraćeni"));
    // 6 chooses the detailed report and 7 the short one; any other answer leaves without printing.
    if (odgovor != 6 && odgovor != 7)
        return;
    const QString blag = MojModul::NzTekst(rs0->value(QStringLiteral("Blagajna")));
    const qint32 dn = MojModul::NzCeo(rs0->value(QStringLiteral("Dnevnik")));
    const QString f = db::runState().FormatDatuma;
    bl::Stampa s;
    s.naslov = QStringLiteral("Blagajnički dnevnik broj ") + QString::number(dn);
    s.uslov = QStringLiteral("Blagajna ") + blag + QStringLiteral(" Za period od: ")
              + MojModul::NzDatum(rs0->value(QStringLiteral("OdDatuma"))).toString(f) + QStringLiteral(" do ")
              + MojModul::NzDatum(rs0->value(QStringLiteral("DoDatuma"))).toString(f);
    s.parametri = {{QStringLiteral("UkUplate"), QVariant::fromValue(m_zbir.ukupnoUplate())},
                   {QStringLiteral("UkIsplate"), QVariant::fromValue(m_zbir.ukupnoIsplate())},
                   {QStringLiteral("PrethodniSaldo"), QVariant::fromValue(m_zbir.prethodniSaldo)},
                   {QStringLiteral("UkupanSaldo"), QVariant::fromValue(m_zbir.noviSaldo())}};
    if (odgovor == 6) {
        // The detailed report opens its own query, on the program's shared connection if there is
        // one and otherwise on this form's.
        ado::Connection* radna = db::runState().conBaza ? db::runState().conBaza : con.get();
        auto rs = std::make_shared<ado::Recordset>();
        if (!bl::OtvoriDnevnikDetaljni(*radna, *rs, blag, dn))
            return;
        s.izvestaj = QStringLiteral("BlagajnaDnevnikDetaljni");
        s.rs = std::move(rs);
    } else {
        if (!rsStavke)
            return;
        s.izvestaj = QStringLiteral("BlagajnaDnevnik");
        // A clone has its own current row, so the report can run through the lines without moving
        // the one selected in the grid. Ownership passes to the shared pointer.
        s.rs = std::shared_ptr<ado::Recordset>(rsStavke->clone().release());
    }
    bl::stampaj(s);
}

// ---- the lines grid's own entry -------------------------------------------------------------------

void frmBlagajna::grdStavke_OnAddNew()
{
    if (!rsStavke || rsStavke->editMode() != ado::EditMode::Add)
        return;
    rsStavke->setValue(QStringLiteral("Broj"), m_broj);
    // The next line number is read from the database at the moment the line is started.
    rsStavke->setValue(QStringLiteral("RedBroj"), bl::SledeciRedBroj(*con, m_broj));
    // The date starts as the first day of the journal's period and not as today, which may lie
    // outside it.
    if (rs0 && !rs0->bof() && !rs0->eof())
        rsStavke->setValue(QStringLiteral("Datum"), rs0->value(QStringLiteral("OdDatuma")));
    rsStavke->setValue(QStringLiteral("Uplata"), QVariant::fromValue(Money()));
    rsStavke->setValue(QStringLiteral("Isplata"), QVariant::fromValue(Money()));
    if (security::Users* u = app::appState().cUsers) {
        // Cutting at 20 characters can leave a space at the end, when the cut falls just after a
        // first name; the loop removes it.
        QString ime = u->Ime().left(20);
        while (!ime.isEmpty() && ime.back().isSpace())
            ime.chop(1);
        rsStavke->setValue(QStringLiteral("Blagajnik"), ime);
    }
}

void frmBlagajna::grdStavke_AfterColEdit(int column)
{
    // The kind is settled while a line is new. On a stored line this handler does not touch the
    // voucher number or the amounts.
    if (column != 2 || !rsStavke || rsStavke->editMode() != ado::EditMode::Add)
        return;
    const QVariant v = rsStavke->value(QStringLiteral("Promena"));
    // The cell can hold the shown text or the stored number. "Upl" and 1 give 1; "Ispl" and 2 give
    // 2, as does anything else.
    const int promena = v.toString() == QLatin1String("Upl") || v.toInt() == 1 ? 1 : 2;
    rsStavke->setValue(QStringLiteral("Promena"), promena);
    // The number is asked for by kind, so switching a new line from pay-in to pay-out gives it
    // another number.
    rsStavke->setValue(QStringLiteral("BrojPromene"), bl::SledeciBrojPromene(*con, promena));
    // The amount of the other kind is 0 and takes no focus.
    const int druga = promena == 1 ? 8 : 7;
    grdStavke->column(druga)->setAllowFocus(false);
    grdStavke->column(promena == 1 ? 7 : 8)->setAllowFocus(true);
    // If 500 was already typed as a pay-in and the kind is changed to pay-out, Uplata goes back to
    // 0 and the line does not count on both sides.
    rsStavke->setValue(promena == 1 ? QStringLiteral("Isplata") : QStringLiteral("Uplata"), QVariant::fromValue(Money()));
}

// Keeps the cursor on the kind until one is chosen and decides which amount can be entered on the
// line just reached.
void frmBlagajna::grdStavke_RowColChange(int, int lastColumn)
{
    const QString uputstvo = QStringLiteral("Za unos uplata pritisnite slovo U,  za unos isplata pritisnite slovo I");
    if (grdStavke->isNewRowCurrent()) {
        grdStavke->setCurrentColumn(2);
        app::statusText(uputstvo);
        return;
    }
    // Leaving the kind empty sends the cursor back to it, since the voucher number and the open
    // amount column depend on it.
    if (lastColumn == 2 && rsStavke && !rsStavke->bof() && !rsStavke->eof()
        && rsStavke->value(QStringLiteral("Promena")).isNull()) {
        app::statusText(uputstvo);
        grdStavke->setCurrentColumn(2);
    } else {
        app::statusText(QString());
    }
    const bool uplata = rsStavke && !rsStavke->bof() && !rsStavke->eof()
                        && MojModul::NzCeo(rsStavke->value(QStringLiteral("Promena"))) == 1;
    // The focus setting belongs to the column and not to the line, so it is set again on each
    // move. Without a pay-in, or with no line at all, the pay-out column is the open one.
    grdStavke->column(8)->setAllowFocus(!uplata);
    grdStavke->column(7)->setAllowFocus(uplata);
}

void frmBlagajna::grdStavke_KeyPress(QKeyEvent* k, bool* swallow)
{
    if (k->key() == Qt::Key_F && (k->modifiers() & Qt::ControlModifier)) {
        *swallow = true;
        TraziPoBroju();
    } else if (k->text() == QLatin1String("+") || k->text() == QLatin1String("*")) {
        *swallow = true;
    } else if (k->key() == Qt::Key_Escape) {
        // Read before the message is sent, because handling it ends the edit and would change the
        // answer.
        const bool uredjuje = grdStavke->isEditing() || grdStavke->isRowChanged();
        // The cancelling itself is done in grdStavke_PostEvent, which receives this same number.
        grdStavke->postMessage(27);
        // Esc therefore works in two steps: the first drops the change and stays in the grid, the
        // next one, with nothing changed, goes to the navigator.
        if (uredjuje)
            grdStavke->setFocus();
        else
            Navigator->setFocus();
        *swallow = true;
    } else if (k->key() == Qt::Key_PageDown && Navigator->isVisible()) {
        *swallow = true;
        Navigator->setFocus();
    }
}

void frmBlagajna::grdStavke_PostEvent(int message)
{
    if (message != 27)
        return;
    // The cell's editor is closed first and the pending row is dropped after it, so the typed text
    // has no row left to go into.
    grdStavke->cancelEdit();
    if (rsStavke && rsStavke->isOpen() && rsStavke->recordCount() > 0
        && rsStavke->editMode() != ado::EditMode::None) {
        if (!rsStavke->cancelUpdate())
            rsStavke->clearError();
    }
}

// ---- keys --------------------------------------------------------------------------------------------

bool frmBlagajna::eventFilter(QObject* watched, QEvent* event)
{
    int polje = -1;
    for (int i = 0; i < 4; ++i)
        if (watched == txtZagl[i])
            polje = i;
    // A press anywhere on the panel's own surface closes it, and the event goes no further.
    if (watched == fraStanje && event->type() == QEvent::MouseButtonPress) {
        fraStanje->hide();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Enter acts as Tab, so the box is left in the usual way and its check in txtZagl_Validate
        // still runs.
        if (polje >= 0 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            MojModul::PosaljiTab();
            return true;
        }
        // Returning true keeps the key from the control itself: Enter on a focused button moves on
        // and does not press it.
        if (m_kljuceviForme.contains(watched)) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                MojModul::PosaljiTab();
                return true;
            }
            if (k->key() == Qt::Key_Escape && Navigator) {
                Navigator->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vrk::ledger
