/*
 * Keeps one recordset, rs0, over the takings table and shows it in an editable grid whose footers
 * are sums queried from the database. Changing the store or the dates, or storing a new entry,
 * leads to KreirajPazare, which builds the filter, opens the list, completes the table's
 * structure, binds the grid and adds up. The trade book transfer and the deletion work on the
 * table directly and then reopen the query the list had. The order to keep is odvezi, close, open,
 * vezi, SaberiPazare, because the grid's model and helper hold raw pointers to rs0. After
 * construction Prikaz has to run first, since it opens the database and builds the columns.
 */
#include "retail/takings/frmPazariPDVns.h"
#include "db/SirinaObjekta.h"

#include "core/launch/RunControls.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/clsUser.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/TemplateUpgrade.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"
#include "retail/books/frmPazar.h"
#include "retail/takings/Pazari.h"
#include "retail/takings/frmPazariPDVU.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/KnjigaGridTasteri.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/util/MojModulForme.h"
#include "platform/core/VbFormat.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::retail {

namespace {

// Shared by the two ways a duplicate can arise: a row typed into the grid and a closing entered
// through the dialog.
const QString kDupliranje =
    QStringLiteral("Dupliranje stavki nije dozvoljeno, unesite drugu kasu ako unosite pazare sa više kasa");
const QString kNaslovUnosa = QStringLiteral("Unos pazara");
// Position of the computed column in kKolone, the one entry with an empty field name. The fetch
// handler, the lock in PodesiGrid and the footers in SaberiPazare use it, so it must move with the
// table of columns.
constexpr int kUkupnoRacuni = 10;

// The connection is asked for at each use and not kept in the form. It can be null, so the callers
// test it before they work.
ado::Connection* radna()
{
    return db::runState().conBaza;
}

// A tie goes to the even digit: 1234.565 becomes 1234.56, while 1234.575 becomes 1234.58.
QString iznosFootera(Money m)
{
    return VbFormat::money(m.rounded(2, Rounding::HalfEven), QStringLiteral("#,##0.00"));
}

} // namespace

// Builds the controls only. No list is loaded and the grid has no columns until Prikaz runs.
frmPazariPDVns::frmPazariPDVns(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPazariPDVns"));
    setWindowTitle(QStringLiteral("Evidencija pazara"));
    // A closed window deletes itself, so a caller must not use its pointer after that. Qt defers
    // the deletion to the event loop, which is why Prikaz and KreirajPazare can still return
    // normally after calling close().
    setAttribute(Qt::WA_DeleteOnClose);
    napraviKontrole();
}

frmPazariPDVns::~frmPazariPDVns()
{
    // Closing moves the focus out of a box: its leaving must not reload a
    // window that is going.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->disconnect(this);
    for (QComboBox* c : findChildren<QComboBox*>())
        c->disconnect(this);
    // A window destroyed by its parent gets no closeEvent, so the release is repeated here. The
    // grid and its helper let go of rs0 before it is closed.
    odvezi();
    if (rs0)
        rs0->close();
}

void frmPazariPDVns::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    m_frame1 = new QGroupBox(QStringLiteral("Opcije"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    auto* red = new QHBoxLayout(m_frame1);
    const char* opcije[] = {"&Svi objekti", "&Objekat"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(opcije[i]), m_frame1);
        b->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // Listens to clicked and not toggled: setChecked in Prikaz and in Option1_Click does not
        // emit it, so setting the option from code neither loads the list twice nor enters the
        // handler again.
        connect(b, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        m_opt[size_t(i)] = b;
        red->addWidget(b);
    }
    m_txtObjekat = new QLineEdit(m_frame1);
    m_txtObjekat->setObjectName(QStringLiteral("txtObjekat"));
    m_txtObjekat->setMaxLength(db::kSirinaObjekta);
    connect(m_txtObjekat, &QLineEdit::editingFinished, this, [this] { txtObjekat_Validate(); });
    red->addWidget(m_txtObjekat);
    m_cboObjekat = new QComboBox(m_frame1);
    m_cboObjekat->setObjectName(QStringLiteral("cboObjekat"));
    // The activated signal comes from the user's choice alone, so filling the combo from code does
    // not load the list.
    connect(m_cboObjekat, qOverload<int>(&QComboBox::activated), this, [this] { cboObjekat_Validate(); });
    red->addWidget(m_cboObjekat, 1);
    red->addWidget(new QLabel(QStringLiteral("Od datuma:"), m_frame1));
    for (int i = 0; i < 2; ++i) {
        auto* e = new QLineEdit(m_frame1);
        e->setObjectName(QStringLiteral("txtDatum_%1").arg(i));
        connect(e, &QLineEdit::editingFinished, this, [this, i] { txtDatum_Validate(i); });
        m_txtDatum[size_t(i)] = e;
        red->addWidget(e);
    }
    const auto dugme = [this, red](const QString& ime, const QString& natpis, const QString& savet) {
        auto* b = new QPushButton(natpis, m_frame1);
        b->setObjectName(ime);
        b->setToolTip(savet);
        // With auto-default off, Enter on a focused button is no click. The key travels up to
        // keyPressEvent, which moves the focus on.
        b->setAutoDefault(false);
        red->addWidget(b);
        return b;
    };
    m_btnUnos = dugme(QStringLiteral("btnUnos"), QStringLiteral("&Unos"), QStringLiteral("Unos novog pazara"));
    connect(m_btnUnos, &QPushButton::clicked, this, [this] { UnosPazara(); });
    const char* tk[][2] = {{"Upis u &TK", "Upis pazara u trgovačku knjigu"},
                           {"&Knjiži", "Knjiženje pazara u finansijsko knjigovodstvo i upis u knjigu izlaznih faktura"},
                           {"K&ontrola", "Kontrola unosa u tabeli pazara"}};
    for (int i = 0; i < 3; ++i) {
        m_btnUpisTK[size_t(i)] = dugme(QStringLiteral("btnUpisTK_%1").arg(i), QString::fromUtf8(tk[i][0]),
                                       QString::fromUtf8(tk[i][1]));
        connect(m_btnUpisTK[size_t(i)], &QPushButton::clicked, this, [this, i] { btnUpisTK_Click(i); });
    }
    m_cmdPrepis = dugme(QStringLiteral("cmdPrepis"), QStringLiteral("Prepis"),
                        QStringLiteral("Prepis pazara iz kase (paragon blokova i faktura)"));
    // FilterPazara switches this button on once both a start date and a store are given.
    m_cmdPrepis->setEnabled(false);
    connect(m_cmdPrepis, &QPushButton::clicked, this, [this] { PrepisPazaraIzKase(); });
    const char* strane[][2] = {{"|<", "Prva stavka tabele"}, {">|", "Poslednja stavka tabele"}};
    for (int i = 0; i < 2; ++i) {
        m_cmdPage[size_t(i)] = dugme(QStringLiteral("cmdPage_%1").arg(i), QString::fromUtf8(strane[i][0]),
                                     QString::fromUtf8(strane[i][1]));
        connect(m_cmdPage[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdPage_Click(i); });
    }
    m_cmdStampa = dugme(QStringLiteral("cmdStampa"), QStringLiteral("Štam&pa"), QString());
    connect(m_cmdStampa, &QPushButton::clicked, this, [this] { cmdStampa_Click(); });
    m_cmdCancel = dugme(QStringLiteral("cmdCancel"), QStringLiteral("&Izlaz (Esc)"), QString());
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    glavni->addWidget(m_frame1);

    auto* sredina = new QHBoxLayout;
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("gridKnjige"));
    sredina->addWidget(m_grid, 1);
    napraviOkvirKnjizenja();
    sredina->addWidget(m_fraKnjizi);
    glavni->addLayout(sredina, 1);
    poveziGrid();
    resize(667, 383);
}

// Fills a two-column layout from the top: rows 0 to 2 hold the dates, 3 to 5 the order boxes, 6
// the check box, 7 to 12 the options and 13 the two buttons. The row numbers are computed from
// these counts, so a box added in the middle shifts everything below it.
void frmPazariPDVns::napraviOkvirKnjizenja()
{
    m_fraKnjizi = new QGroupBox(QStringLiteral("Knjiži pazare u finansijsko i upis u knjigu I-RAČ"), this);
    m_fraKnjizi->setObjectName(QStringLiteral("fraKnjizi"));
    auto* m = new QGridLayout(m_fraKnjizi);
    const char* datumi[] = {"Od datuma:", "do datuma:", "datuma naloga:"};
    for (int i = 0; i < 3; ++i) {
        m_lblDatum1[size_t(i)] = new QLabel(QString::fromUtf8(datumi[i]), m_fraKnjizi);
        m_lblDatum1[size_t(i)]->setObjectName(QStringLiteral("lblDatum1_%1").arg(i));
        m->addWidget(m_lblDatum1[size_t(i)], i, 0);
        auto* e = new QLineEdit(m_fraKnjizi);
        e->setObjectName(QStringLiteral("txtDatum1_%1").arg(i));
        connect(e, &QLineEdit::editingFinished, this, [this, i] {
            // The signal arrives while the focus is still on its way to another control, and
            // focusing the box at once could be overridden by that move. The queued call runs
            // after it has ended. The box itself is the context object, so the call is dropped if
            // the box is destroyed first.
            if (!txtDatum1_Validate(i))
                QMetaObject::invokeMethod(m_txtDatum1[size_t(i)], [e = m_txtDatum1[size_t(i)]] { e->setFocus(); },
                                          Qt::QueuedConnection);
        });
        m_txtDatum1[size_t(i)] = e;
        m->addWidget(e, i, 1);
    }
    const char* nalozi[] = {"Broj Naloga:", "Konto Prelaznog računa:", "Vrsta Naloga:"};
    for (int i = 0; i < 3; ++i) {
        m_lblNalog[size_t(i)] = new QLabel(QString::fromUtf8(nalozi[i]), m_fraKnjizi);
        m_lblNalog[size_t(i)]->setObjectName(QStringLiteral("lblNalog_%1").arg(i));
        m->addWidget(m_lblNalog[size_t(i)], 3 + i, 0);
        auto* e = new QLineEdit(m_fraKnjizi);
        e->setObjectName(QStringLiteral("txtNalog_%1").arg(i));
        m_txtNalog[size_t(i)] = e;
        m->addWidget(e, 3 + i, 1);
    }
    m_txtNalog[1]->setToolTip(QStringLiteral("Unesite konto prelaznog računa za knjiženje pazara (na ovaj konto knjižite "
                                             "pazare iz izvoda)"));
    m_check1 = new QCheckBox(QStringLiteral("ili Nalog za svaki datum (29mmdd)"), m_fraKnjizi);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m->addWidget(m_check1, 6, 0, 1, 2);
    const char* opcije[] = {"&1. Knjiži Prelazni račun pojedinačno za svaki datum",
                            "&2. Knjiži PDV pojedinačno za svaki datum",
                            "&3. Knjiži realizaciju pojedinačno za svaki datum",
                            "&4. Upis u PDV knjigu I-RAČ pojedinačno za svaki dan",
                            "&5. Knjiži razduženje objekta i nabavnu vrednost",
                            "&6. Knjiži nabavnu vrednost/realizaciju prebijeno"};
    for (int i = 0; i < 6; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(opcije[i]), m_fraKnjizi);
        c->setObjectName(QStringLiteral("chkOpcijeKnj_%1").arg(i));
        m_chkOpcijeKnj[size_t(i)] = c;
        m->addWidget(c, 7 + i, 0, 1, 2);
    }
    m_chkOpcijeKnj[5]->setToolTip(QStringLiteral("Ako se opcija uključi onda se na dugovnu stranu nab.vr. knjiži samo "
                                                 "nabavna vrednost bez PDVa a ako se isključi PDV se knjiži na "
                                                 "potražnu stranu"));
    const char* kontir[] = {"Knjiži", "Odustani"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(kontir[i]), m_fraKnjizi);
        b->setObjectName(QStringLiteral("cmdKontir_%1").arg(i));
        b->setAutoDefault(false);
        m_cmdKontir[size_t(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { cmdKontir_Click(i); });
        m->addWidget(b, 13, i);
    }
    m_fraKnjizi->hide();
}

// Connected once, before any column or recordset exists. The handlers therefore test rs0 each time
// they need it and look the fields up by name.
void frmPazariPDVns::poveziGrid()
{
    m_grid->setColumnFooters(true);
    m_grid->setHeadLines(2);
    m_grid->setFootLines(1);
    // Runs before the row is stored, so the user's mark and the cleared TKOk are set in the same
    // row the user has edited.
    connect(m_grid, &DataGrid::beforeUpdate, this, [this](bool*) {
        if (!rs0 || !rs0->isOpen())
            return;
        if (clsUser* u = app::cUser())
            u->SetUser(rs0.get(), m_grid);
        // An edited row goes into the trade book again.
        rs0->setValue(QStringLiteral("TKOk"), 0);
    });
    // The footers are summed by a query, not from the cells, so they can be refreshed only after
    // the row is in the table.
    connect(m_grid, &DataGrid::afterUpdate, this, [this] { SaberiPazare(); });
    connect(m_grid, &DataGrid::error, this, [this](int broj, bool* poruka, const QString& sqlState) {
        // SQLSTATE 23000 reports an integrity violation and 2601 is SQL Server's number for a
        // duplicate in a unique index. Either one is enough, as drivers differ in what they pass
        // on. Clearing the flag keeps the grid's own message from following this one.
        if (sqlState == QLatin1String("23000") || broj == 2601) {
            *poruka = false;
            MojModul::PrikaziPoruku(kDupliranje, MsgInformation, kNaslovUnosa);
        }
    });
    connect(m_grid, &DataGrid::beforeDelete, this, [this](bool* cancel) { brisanje(cancel); });
    // On the empty new row the cursor is sent back to the first column, so entry begins with the
    // store. The test for column 0 also stops the handler when its own move raises the signal
    // again.
    connect(m_grid, &DataGrid::rowColChanged, this, [this](int, int) {
        if (m_grid->isNewRowCurrent() && m_grid->currentColumn() != 0)
            m_grid->setCurrentColumn(0);
    });
    // Supplies the total of the invoices, which has no field in the table. Racuni 120.00, RacuniNS
    // 55.00 and RacuniSS 0 show as 175.00. If one of the three cannot be read as an amount, the
    // cell shows the word greska and not a partial sum.
    connect(m_grid, &DataGrid::unboundColumnFetch, this, [this](int red, int kolona, QVariant* v) {
        if (kolona != kUkupnoRacuni || !rs0 || !rs0->isOpen())
            return;
        const int r = rs0->fields().indexOf(QStringLiteral("Racuni"));
        const int ns = rs0->fields().indexOf(QStringLiteral("RacuniNS"));
        const int ss = rs0->fields().indexOf(QStringLiteral("RacuniSS"));
        // Without these two fields no total can be formed and the cell is left as the grid passed
        // it.
        if (r < 0 || ns < 0)
            return;
        const auto a = MojModul::ProcitajIznos(rs0->valueAt(red, r));
        const auto b = MojModul::ProcitajIznos(rs0->valueAt(red, ns));
        // A list without the RacuniSS field counts it as zero, so the other two still give a
        // total.
        const auto c = ss < 0 ? std::optional<Money>(Money()) : MojModul::ProcitajIznos(rs0->valueAt(red, ss));
        *v = a && b && c ? QVariant((*a + *b + *c).toDouble()) : QVariant(QStringLiteral("greska"));
    });
    MojModulGrid::KnjigaTasteri t;
    t.zbir = [this] { SaberiPazare(); };
    // m_cGrid is made anew at each binding, so the key handler reads the member when the key is
    // pressed. A pointer captured here would dangle after the next reload.
    t.filter = [this] {
        if (m_cGrid)
            m_cGrid->FilterBar();
    };
    t.naslovStampe = QStringLiteral("Evidencija pazara");
    t.ctrlS = false;
    MojModulGrid::PoveziTastereKnjige(m_grid, this, t);
}

// The order of kKolone is a contract: kUkupnoRacuni, the footers in SaberiPazare and the column
// groups below all address columns by position. Inserting a column means renumbering all of them.
void frmPazariPDVns::PodesiGrid()
{
    m_grid->clearColumns();
    struct Kolona
    {
        const char* natpis;
        const char* polje;
    };
    static const Kolona kKolone[] = {
        {"Objekat", "Objekat"}, {"Kasa", "Kasa"}, {"Datum", "Datum"}, {"Pazar", "Pazar"}, {"Ukupan PDV", "UkPdv"},
        {"Ukupno gotovina", "Ukupno"}, {"Iznos po NS", "IznosNS"}, {"Iznos po visoj stopi", "Iznos"},
        {"Pdv NS", "PdvNS"}, {"Pdv VS", "PDV"}, {"Ukupno računi", ""}, {"Računi po nižoj st.", "RacuniNS"},
        {"Računi po Višoj st.", "Racuni"}, {"PDV Racuni NS", "PDVRacuniNS"}, {"PDV racuni VS", "PDVRacuni"},
        {"Popust", "Popust"}, {"Storno", "Storno"}, {"Iznos po SS", "IznosSS"}, {"Pdv SS", "PDVSs"},
        {"Računi po srednjoj st.", "RacuniSS"}, {"PDV Racuni SS", "PDVRacuniSs"}};
    for (int i = 0; i < int(std::size(kKolone)); ++i) {
        DataGridColumn* c = m_grid->addColumn(QString::fromUtf8(kKolone[i].natpis), QString::fromUtf8(kKolone[i].polje));
        if (i < 2) {
            // The store code has the same limit here as in the filter box, so a code typed in the
            // grid can also be typed there.
            c->setMaxLength(i == 0 ? db::kSirinaObjekta : 3);
            c->setWidth(600);
        } else if (i == 2) {
            c->setWidth(1000);
        } else {
            c->setNumberFormat(QStringLiteral("Fixed"));
            c->setAlignment(DataGridColumn::Right);
            c->setWidth(1100);
        }
    }
    // The cell is computed and has no field to store an edit in.
    m_grid->column(kUkupnoRacuni)->setLocked(true);
    m_grid->setAllowAddNew(true);
    m_grid->setAllowUpdate(true);
    m_grid->setAllowDelete(true);
    // Three panes: the row's key and totals, the cash, the invoices.
    QList<DataGrid::ColumnGroup> g;
    // The second and third values are the first and last column of a group. The ranges 0 to 4, 5
    // to 9, 10 to 16 and 17 to 20 cover the 21 columns without gap or overlap, and must go on
    // doing so when columns change.
    g.append({QStringLiteral(" "), 0, 4, 5, 0});
    g.append({QStringLiteral("Pazar u gotovini"), 5, 9, 5, 0});
    g.append({QStringLiteral("Pazar od računa"), 10, 16, 0, 1});
    g.append({QStringLiteral("Srednja stopa"), 17, 20, 0, 1});
    m_grid->setColumnGroups(g, true);
}

// Shows the window and loads the first list. The steps depend on each other: the stores are read
// before anything is shown, the database is opened before a query needs it, and the columns exist
// before the list is bound and summed.
bool frmPazariPDVns::Prikaz()
{
    m_objekat = std::make_unique<master::Objekat>();
    m_objekat->setTip(3);
    const bool su = app::prava().PravoSuperuser;
    // The posting options are only hidden from ordinary users. The boxes still exist and keep
    // their state.
    for (QCheckBox* c : m_chkOpcijeKnj)
        c->setVisible(su);
    MojModul::PostaviFontForme(this);
    MojModulGrid::PostaviFontKontrole(m_grid, false);
    // With no store to offer the register is of no use, so it closes before it was shown.
    if (!m_objekat->ObjekatIni(m_cboObjekat, m_txtObjekat, 0)) {
        close();
        return false;
    }
    app::prikaziFormu(this);
    // A fallback for the case that the call above left the window hidden.
    if (!isVisible())
        show();
    MojModul::OtvoriRadnuBazu();
    // Setting the option from code does not run Option1_Click, so the box and the combo are
    // cleared and disabled by hand to match the choice of all stores.
    m_opt[0]->setChecked(true);
    m_txtObjekat->clear();
    m_txtObjekat->setEnabled(false);
    m_cboObjekat->setEnabled(false);
    if (app::opcije().OpcijaUstar)
        m_btnUpisTK[0]->hide();
    PodesiGrid();
    return KreirajPazare();
}

// Reads the boxes afresh at each call, so whoever changes a box from code must do it before the
// reload. It also has a side effect: it decides whether the copy from the till is enabled.
QString frmPazariPDVns::FilterPazara()
{
    UslovPazara u;
    u.od = m_txtDatum[0]->text();
    u.doDatuma = m_txtDatum[1]->text();
    u.jedanObjekat = m_opt[1]->isChecked();
    u.objekat = m_txtObjekat->text();
    // The same two values PrepisPazaraIzKase insists on. The end date does not matter, since one
    // day is copied.
    m_cmdPrepis->setEnabled(!u.od.trimmed().isEmpty() && !u.objekat.trimmed().isEmpty());
    ado::Connection* con = radna();
    return retail::FilterPazara(u, con ? int(con->dialect()) : 0);
}

// Has to come before rs0 is closed or reopened, or the grid would go on reading rows that are
// gone. The model object itself is kept for the next binding.
void frmPazariPDVns::odvezi()
{
    m_grid->setModel(nullptr);
    m_cGrid.reset();
}

// Called after a successful opening. The model is created once and later only pointed at the
// recordset again, while the grid helper is replaced each time.
void frmPazariPDVns::vezi()
{
    if (!m_model)
        m_model = new ado::RecordsetModel(rs0.get(), this);
    else
        m_model->setRecordset(rs0.get());
    m_grid->setModel(m_model);
    m_cGrid = GridAlat::napravi();
    if (m_cGrid) {
        m_cGrid->setBTrazi(false);
        m_cGrid->setRsGrid(rs0.get());
        m_cGrid->setGrdTabela(m_grid);
    }
}

// Leaves the grid unbound whether it succeeds or not: the caller calls vezi once it is content
// with the result. The same Recordset object is reused, so a failed opening leaves rs0 present but
// closed, which is why other methods test isOpen as well as null.
bool frmPazariPDVns::otvoriListu(const QString& sql)
{
    odvezi();
    if (!rs0)
        rs0 = std::make_unique<ado::Recordset>();
    rs0->close();
    ado::Connection* con = radna();
    if (!con)
        return false;
    if (!rs0->open(sql, *con, ado::CursorType::Static, ado::LockType::Optimistic))
        return false;
    // Each saved row is read again, so the table's defaults show.
    rs0->setUpdateResync(15);
    return true;
}

// Opens the list and repairs the table on the way, starting again after each repair. The flags
// allow a repair once, so the loop ends even when a change has no visible effect. A table that has
// PdvNS but lacks IznosSS and UkPdv takes three passes: the first adds IznosSS, the second UkPdv,
// and the third finds both and leaves the loop.
bool frmPazariPDVns::KreirajPazare()
{
    ado::Connection* con = radna();
    // Kept in the member because SaberiPazare sums with the same condition, so the footers match
    // the rows on show.
    m_filter = FilterPazara();
    if (!con)
        return false;
    const QString sql = QStringLiteral("Select * From Pazari") + m_filter + QStringLiteral(" Order by Objekat, Datum, Kasa");
    bool kreirana = false, ukPdv = false, srednja = false;
    for (;;) {
        // Old errors are dropped so that the kind tested below belongs to this opening.
        con->clearErrors();
        if (!otvoriListu(sql)) {
            // Only a missing table is answered by making one, and only once. If that fails,
            // control falls through to the report, which then shows the errors of the creation.
            if (con->lastErrorKind() == ado::ErrorKind::MissingTable && !kreirana) {
                con->clearErrors();
                kreirana = true;
                if (KreirajTabeluPazara(*con))
                    continue;
            }
            if (!con->errors().isEmpty())
                MojModul::PrijaviGresku(QStringLiteral("KreirajPazare"), 0, con->lastErrorText(), true, true, con);
            return false;
        }
        // This upgrade does not go on to another pass: the window closes whatever the outcome, and
        // the user opens the register again.
        if (!MojModul::PostojiPolje(rs0.get(), QStringLiteral("PdvNS"))) {
            // The list is closed before the table is altered, since an open one could stand in the
            // way of the change.
            rs0->close();
            // A failed upgrade is tried again at the next opening.
            DodajKoloneNS(*con);
            con->clearErrors();
            app::statusText(QStringLiteral("Struktura tabele pazara promenjena ..."));
            close();
            return false;
        }
        if (!MojModul::PostojiPolje(rs0.get(), QStringLiteral("IznosSS"))) {
            rs0->close();
            if (srednja || !db::dodajPazariSrednjaStopa(*con)) {
                MojModul::PrijaviGresku(QStringLiteral("KreirajPazare"), 0, con->lastErrorText(), true, true, con);
                return false;
            }
            srednja = true;
            continue;
        }
        if (!MojModul::PostojiPolje(rs0.get(), QStringLiteral("UkPdv"))) {
            rs0->close();
            if (ukPdv || !DodajUkPdv(*con)) {
                MojModul::PrijaviGresku(QStringLiteral("KreirajPazare"), 0, con->lastErrorText(), true, true, con);
                return false;
            }
            ukPdv = true;
            continue;
        }
        break;
    }
    // Reached only with the structure complete, so the grid is never bound to a list that lacks a
    // column checked above.
    vezi();
    SaberiPazare();
    return true;
}

// Gets the totals from the database by m_filter, so a row not yet stored is not in them. The two
// arrays are read in step: the value at one index belongs in the column at the same index, as
// z.iznosNS in fourth place goes to column 6. An entry added to one needs its partner in the
// other.
void frmPazariPDVns::SaberiPazare()
{
    ado::Connection* con = radna();
    ZbirPazara z;
    const int kolone[] = {3, 5, 7, 6, 9, 12, 11, 14, kUkupnoRacuni, 15, 17, 19};
    // When no sums can be had the footers are emptied, as totals of an earlier list would mislead.
    if (!con || !retail::SaberiPazare(*con, m_filter, z)) {
        for (int c : kolone)
            if (m_grid->column(c))
                m_grid->column(c)->setFooterText(QString());
        return;
    }
    const Money sume[] = {z.pazar,     z.ukupno,    z.iznos,  z.iznosNS, z.pdv,     z.racuni,
                          z.racuniNS, z.pdvRacuni, z.ukupnoRac, z.popust, z.iznosSS, z.racuniSS};
    for (int i = 0; i < int(std::size(sume)); ++i)
        if (m_grid->column(kolone[i]))
            m_grid->column(kolone[i])->setFooterText(iznosFootera(sume[i]));
}

// Store, till and date together identify a row. If the filter keeps the row out of the list,
// nothing is found and the current row stays as it is.
void frmPazariPDVns::pozicioniraj(const QString& objekat, const QString& kasa, const QDate& datum)
{
    if (!rs0 || !rs0->isOpen())
        return;
    const int o = rs0->fields().indexOf(QStringLiteral("Objekat"));
    const int k = rs0->fields().indexOf(QStringLiteral("Kasa"));
    const int d = rs0->fields().indexOf(QStringLiteral("Datum"));
    for (qint64 i = 0; i < rs0->recordCount(); ++i)
        if (MojModul::NzTekst(rs0->valueAt(i, o)) == objekat && MojModul::NzTekst(rs0->valueAt(i, k)) == kasa
            && MojModul::NzDatum(rs0->valueAt(i, d)) == datum) {
            m_grid->setCurrentRow(int(i));
            return;
        }
}

// Takes a till's closing from the dialog, computes the amounts, stores the row and shows it in the
// list. The row is written by UpisiPazar and not through rs0, so the list has to be loaded again.
// Nothing is written until the date and all the amounts have been read.
void frmPazariPDVns::UnosPazara()
{
    // The till of the current row is proposed, or 1 when there is no row.
    QString kasa = QStringLiteral("1");
    if (rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof())
        kasa = MojModul::NzTekst(rs0->value(QStringLiteral("Kasa")));
    auto dlg = std::make_unique<frmPazariPDVU>(this);
    if (!dlg->Prikaz(m_txtObjekat->text(), kasa) || !dlg->bOk)
        return;
    ado::Connection* con = radna();
    // Clears the connection's errors after reporting, so that they are not taken for those of the
    // next operation.
    const auto greska = [&](const QString& tekst, const ado::Connection* c = nullptr) {
        MojModul::PrijaviGresku(QStringLiteral("UnosPazara"), 0, tekst, true, false, c);
        if (con)
            con->clearErrors();
    };
    if (!con)
        return greska(QStringLiteral("Baza podataka nije trenutno dostupna!"));
    const QString objekat = dlg->txtObjekat()->text().trimmed();
    const QString kasaUnos = dlg->txtKasa()->text().trimmed();
    const auto datum = MojModul::ProcitajUnetiDatum(dlg->txtDatum()->text().trimmed());
    if (!datum)
        return greska(QStringLiteral("Neispravan datum: ") + dlg->txtDatum()->text());
    std::array<Money, frmPazariPDVU::kBrojIznosa> x{};
    // One unreadable amount ends the entry with a message naming its text, before anything is
    // stored.
    for (int i = 0; i < frmPazariPDVU::kBrojIznosa; ++i) {
        const auto v = frmPazar::procitajIznos(dlg->txtPazar(i)->text());
        if (!v)
            return greska(QStringLiteral("Neispravan iznos: ") + dlg->txtPazar(i)->text());
        x[size_t(i)] = *v;
    }
    ZakljucenjeKase z;
    z.p = x[0];
    z.v = x[1];
    z.r = x[2];
    z.vr = x[3];
    z.n = x[4];
    z.nr = x[5];
    // Hidden boxes are written as 0 whatever they hold.
    if (app::opcije().OpcijaUstar) {
        z.popust = x[6];
        z.storno = x[7];
    }
    z.s = x[8];
    z.sr = x[9];
    z.stopa = app::opcije().Stopa;
    z.stopa2 = app::opcije().Stopa2;
    z.stopa3 = app::opcije().Stopa3;
    // An empty result means the amounts could not be computed, so the entry stops with a message
    // about the VAT rate.
    const auto iznosi = IzracunajPazar(z);
    if (!iznosi)
        return greska(QStringLiteral("Stopa PDV-a nije zadata"));
    if (!UpisiPazar(*con, objekat, kasaUnos, *datum, *iznosi)) {
        // The key refuses a second row of the day's till; say so, the log
        // alone would leave the user guessing.
        if (con->lastErrorKind() == ado::ErrorKind::DuplicateKey)
            MojModul::PrikaziPoruku(kDupliranje, MsgInformation, kNaslovUnosa);
        return greska(con->lastErrorText(), con);
    }
    // The store, till and date were copied out above, so the dialog can go before the reload,
    // which may close this window.
    dlg.reset();
    if (KreirajPazare())
        pozicioniraj(objekat, kasaUnos, *datum);
}

// Replaces the list with the rows the check finds faulty, over all stores and dates. Clearing the
// boxes from code emits no editingFinished, so it causes no reload in between.
void frmPazariPDVns::KontrolaPazara()
{
    m_txtDatum[0]->clear();
    m_txtDatum[1]->clear();
    m_txtObjekat->clear();
    // An edit still open is stored first, so the check sees what the user has typed.
    if (m_grid->isRowChanged())
        m_grid->commitRow();
    if (rs0 && rs0->isOpen())
        if (!rs0->updateBatch())
            MojModul::PrijaviGresku(QStringLiteral("frmPazariPDVns"), rs0->lastError().number, rs0->lastError().description, true, true);
    ado::Connection* con = radna();
    if (!con || !otvoriListu(KontrolaPazaraSql())) {
        if (con)
            con->clearErrors();
        // The list can still be open when there was no connection to run the check on. It is then
        // bound again and stays in view.
        if (rs0 && rs0->isOpen())
            vezi();
        return;
    }
    if (rs0->recordCount() == 0) {
        MojModul::PrikaziPoruku(QStringLiteral("Svi pazari su ispravno uneti"), MsgInformation);
        KreirajPazare();
        return;
    }
    // SaberiPazare sums by m_filter, so the condition is replaced to go with the list of the
    // check. It stays in force until KreirajPazare builds a new one.
    m_filter = QStringLiteral(" where round_he(Ukupno - (Iznos + Iznos0 + IznosNS), 4) <> 0");
    vezi();
    SaberiPazare();
}

// Without a connection the result is 0.
qint32 frmPazariPDVns::SledeciProtokol()
{
    ado::Connection* con = radna();
    return con ? retail::SledeciProtokol(*con) : 0;
}

// Releases the list for the time of the transfer and opens it again afterwards, also when the
// transfer failed.
void frmPazariPDVns::UpisTK()
{
    ado::Connection* con = radna();
    if (!con || !rs0)
        return;
    // Taken before the recordset is closed. Reopening this text and not a new filter brings back
    // the same list, also when it was the one made by KontrolaPazara.
    const QString upit = rs0->source();
    odvezi();
    rs0->close();
    // One transaction: a failure leaves the takings and the book as they were.
    QStringList preskoceni;
    if (!retail::UpisTK(*con, nullptr, &preskoceni))
        MojModul::PrijaviGresku(QStringLiteral("UpisTK"), 0, con->lastErrorText(), true, true, con);
    else if (!preskoceni.isEmpty())
        MojModul::PrikaziPoruku(preskoceni.join(u'\n'), MsgInformation);
    con->clearErrors();
    const QString sql = upit.isEmpty() ? QStringLiteral("Select * From Pazari") + m_filter
                                             + QStringLiteral(" Order by Objekat, Datum, Kasa")
                                       : upit;
    // On failure the grid stays unbound and empty.
    if (!otvoriListu(sql))
        return;
    vezi();
    SaberiPazare();
    m_grid->moveLast();
}

// Copies one day of one store from the till into the takings. Without a store or a readable start
// date it ends silently. The day is read and compared with what is stored before anything is
// written.
void frmPazariPDVns::PrepisPazaraIzKase()
{
    const QString objekat = m_txtObjekat->text().trimmed();
    const QString datumTekst = m_txtDatum[0]->text().trimmed();
    if (objekat.isEmpty() || datumTekst.isEmpty())
        return;
    const auto datum = MojModul::ProcitajUnetiDatum(datumTekst);
    if (!datum)
        return;
    if (MojModul::PrikaziPoruku(QStringLiteral("Prepis pazara iz kase za datum ") + m_txtDatum[0]->text(), MsgYesNo)
        != MsgYes)
        return;
    ado::Connection* con = radna();
    if (!con)
        return;
    const auto greska = [con] {
        MojModul::PrijaviGresku(QStringLiteral("PrepisPazaraIzKase"), 0, con->lastErrorText(), true, true, con);
        con->clearErrors();
    };
    DanIzKase dan;
    if (!ProcitajDanIzKase(*con, objekat, *datum, dan))
        return greska();
    bool ok = true;
    // An empty result means either that the day has no takings yet or that the query failed. The
    // ok flag tells the two apart, and a failure must not pass for a free day.
    const auto postoji = PostojeciPazar(*con, objekat, *datum, &ok);
    if (!ok)
        return greska();
    bool prepisi = false;
    if (postoji) {
        // An equal amount means the day was already copied. With 500.00 stored, 500.00 at the till
        // ends here, while 520.00 leads to the question and, after a yes, to overwriting.
        if (*postoji == dan.kasa1.pazar) {
            MojModul::PrikaziPoruku(QStringLiteral("Pazar za ovaj dan postoji i nije ga moguće ponovo prepisivati"),
                                    MsgInformation);
            return;
        }
        if (MojModul::PrikaziPoruku(QStringLiteral("Pazar za ovaj dan postoji ali se iznos razlikuju, da upišem ponovo "
                                                   "pazar iz kase"),
                                    MsgYesNo | MsgQuestion)
            != MsgYes)
            return;
        prepisi = true;
    }
    if (!UpisiDanIzKase(*con, objekat, *datum, dan, prepisi))
        return greska();
    MojModul::PrikaziPoruku(QStringLiteral("Prepisan pazar za ") + m_txtDatum[0]->text(), MsgInformation);
    // The second till's row is selected only after a first copy in which that till had takings.
    // Otherwise the row of till 1 is selected.
    if (KreirajPazare())
        pozicioniraj(objekat, !prepisi && !dan.kasa2.pazar.isZero() ? QStringLiteral("2") : QStringLiteral("1"), *datum);
}

// Answers each delete request of the grid with a cancel and removes the row itself. A refusal or
// an error therefore leaves the row in view, and after success it disappears with the reload.
void frmPazariPDVns::brisanje(bool* cancel)
{
    // The row goes with its trade-book lines in one transaction, not
    // through the grid.
    *cancel = true;
    if (!rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof())
        return;
    const bool uKnjizi = MojModul::NzDaNe(rs0->value(QStringLiteral("TKOk")));
    if (uKnjizi) {
        // No is the default button, so a hasty Enter deletes nothing. The second question is asked
        // only after a yes to the first.
        const int dugmad = MsgYesNo | MsgQuestion | MsgDefaultButton2;
        if (MojModul::PrikaziPoruku(QStringLiteral("Pazar je upisan u trgovačku knjigu i nije preporčljivo brisanje. "
                                                   "Potvrdite brisanje"),
                                    dugmad, kNaslovUnosa)
                != MsgYes
            || MojModul::PrikaziPoruku(QStringLiteral("Da li ste stvarno sigurni da želite brisanje"), dugmad, kNaslovUnosa)
                   != MsgYes)
            return;
    }
    ado::Connection* con = radna();
    if (!con)
        return;
    // Noted before the reload, which loses the position.
    const int red = m_grid->currentRow();
    // The protocol number is passed on only for a row marked as entered in the trade book, and is
    // 0 for the others.
    const qint32 protokol = uKnjizi ? MojModul::NzCeo(rs0->value(QStringLiteral("Protokol"))) : 0;
    if (!BrisiPazar(*con, MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))),
                    MojModul::NzTekst(rs0->value(QStringLiteral("Kasa"))),
                    MojModul::NzDatum(rs0->value(QStringLiteral("Datum"))), protokol)) {
        MojModul::PrijaviGresku(QStringLiteral("frmPazariPDVns.Brisanje"), 0, con->lastErrorText(), true, true, con);
        con->clearErrors();
        return;
    }
    const QString upit = rs0->source();
    if (otvoriListu(upit)) {
        vezi();
        SaberiPazare();
        // The row that moved up takes the selection, or the last one if the end was deleted: with
        // row 4 removed and 4 rows left, min(4, 3) selects row 3. An empty list has nothing to
        // select.
        if (m_grid->rowCount() > 0)
            m_grid->setCurrentRow(std::min(red, m_grid->rowCount() - 1));
    }
}

void frmPazariPDVns::btnUpisTK_Click(int index)
{
    switch (index) {
    case 0: UpisTK(); break;
    case 1: PripremiKnjizenje(); break;
    case 2: KontrolaPazara(); break;
    default: break;
    }
}

// The option is set here as well, so a call from code gives the same state as a click. For all
// stores the box is emptied before the reload, because the filter and the copy button both read
// it.
void frmPazariPDVns::Option1_Click(int index)
{
    m_opt[size_t(index)]->setChecked(true);
    const bool jedan = index == 1;
    if (!jedan)
        m_txtObjekat->clear();
    m_txtObjekat->setEnabled(jedan);
    m_cboObjekat->setEnabled(jedan);
    KreirajPazare();
}

// An empty box is accepted and loads nothing, and an unreadable date is wiped. A good date is
// written back in the standard form before the reload, since the filter takes the text of the box.
void frmPazariPDVns::txtDatum_Validate(int index)
{
    QLineEdit* e = m_txtDatum[size_t(index)];
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return;
    const auto d = MojModul::ProcitajUnetiDatum(t);
    if (!d) {
        e->clear();
        return;
    }
    e->setText(MojModul::FormatDatum(*d));
    KreirajPazare();
}

// Stricter than txtDatum_Validate: an empty box also counts as an error and gets the focus back.
// The first two boxes are copied to the register's own dates, so the list shows the range chosen
// for posting.
bool frmPazariPDVns::txtDatum1_Validate(int index)
{
    QLineEdit* e = m_txtDatum1[size_t(index)];
    const QString t = e->text().trimmed();
    const auto d = t.isEmpty() ? std::nullopt : MojModul::ProcitajUnetiDatum(t);
    if (!d)
        return false;
    e->setText(MojModul::FormatDatum(*d));
    if (index < 2) {
        m_txtDatum[size_t(index)]->setText(e->text());
        KreirajPazare();
        return true;
    }
    const auto& o = app::opcije();
    // Under either of these options the order's date sets the whole range: it is copied to both
    // ends in the frame and in the register, so a single day is listed.
    if (o.OpcijaSorvinaj || o.OpcijaUstar) {
        for (int i = 0; i < 2; ++i) {
            m_txtDatum1[size_t(i)]->setText(e->text());
            m_txtDatum[size_t(i)]->setText(e->text());
        }
        KreirajPazare();
    }
    // The order number is the text of the third order box followed by month and day: 29 and the
    // fifth of March give 290305.
    m_txtNalog[0]->setText(m_txtNalog[2]->text() + d->toString(QStringLiteral("MMdd")));
    return true;
}

void frmPazariPDVns::txtObjekat_Validate()
{
    if (!m_txtObjekat->text().trimmed().isEmpty())
        KreirajPazare();
}

void frmPazariPDVns::cboObjekat_Validate()
{
    KreirajPazare();
}

void frmPazariPDVns::cmdPage_Click(int index)
{
    if (!rs0 || !rs0->isOpen() || rs0->recordCount() == 0)
        return;
    if (index == 0)
        m_grid->moveFirst();
    else
        m_grid->moveLast();
}

void frmPazariPDVns::cmdStampa_Click()
{
    MojModul::StampajTabelu(m_grid, QStringLiteral("Evidencija Pazara"), true, 1);
}

// Returns true when there was something to drop. Three states are checked, since a change can be
// in the cell being typed, in the grid's row or in the recordset.
bool frmPazariPDVns::odbaciIzmene()
{
    // A row the database refused stays pending in the list until dropped.
    const bool naCekanju = rs0 && rs0->isOpen() && rs0->editMode() != ado::EditMode::None;
    if (!m_grid->isRowChanged() && !m_grid->isEditing() && !naCekanju)
        return false;
    // The grid gives up its edit first, then the recordset drops the pending values, and only if
    // it stands on a row.
    m_grid->cancelEdit();
    if (rs0 && rs0->isOpen() && !rs0->eof() && !rs0->bof() && rs0->recordCount() > 0)
        rs0->cancelUpdate();
    return true;
}

// Works in two steps: with changes pending the first press discards them, and the next one closes
// the window.
void frmPazariPDVns::cmdCancel_Click()
{
    if (!odbaciIzmene())
        close();
}

// Sees the keys the focused control did not use up. Escape behaves like the cancel button, and
// Enter moves to the next control.
void frmPazariPDVns::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Frees the list at once, as the object itself is deleted later. The destructor repeats the
// release, so both must tolerate a recordset already closed.
void frmPazariPDVns::closeEvent(QCloseEvent* e)
{
    odvezi();
    if (rs0)
        rs0->close();
    m_objekat.reset();
    QWidget::closeEvent(e);
}

} // namespace vrk::retail
