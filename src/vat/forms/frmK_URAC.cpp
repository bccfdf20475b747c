/*
 * Builds and runs the dialog that shows one kind of the incoming-invoice book, table ura, in an
 * editable grid. Otvori presets the period, then OtvoriDb connects, prepares the table, builds the
 * WHERE clause from the filter fields and puts the recordset rs0 behind the grid; PostaviKolone
 * follows because it depends on the column flags found there. Leaving a filter field or
 * renumbering goes through OtvoriDb again. Menu items, buttons and grid events meet in
 * mnuRac_Click and a few handlers that test user rights, the VAT lock date and existing postings
 * before a row changes. The order in zatvori matters: grid, recordset, then connection.
 */
#include "vat/forms/frmK_URAC.h"

#include "core/launch/PodrskaIAzuriranje.h"
#include "core/launch/PrateciProgrami.h"
#include "core/registry/DeljeniObjekti.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/clsUser.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/WorkingConnection.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/KnjigaGridTasteri.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/clsGrid.h"
#include "ui/util/MojModulForme.h"
#include "vat/PDVPr.h"
#include "vat/forms/PDVPrStampa.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "vat/BrisanjeKnjizenja.h"

namespace vrk::vat {

// PresetPerioda takes today's date from here, so assigning another function changes the day for
// which the period is worked out.
std::function<QDate()> frmK_URAC::danas = [] { return QDate::currentDate(); };

namespace {

const QString kNaslovProzora = QStringLiteral("Knjiga Ulaznih Računa (U-RAČ)");
const QString kNaslovFiltera = QStringLiteral("Knjiga ulaznih računa (U-RAČ) - ");
const QString kKnjiga = QStringLiteral("Knjiga U-Rač");

// Tries the formats in order and returns the first valid date, or an invalid QDate when none fits.
// The four-digit year comes before the two-digit one, so 5.3.2024 is settled by the first format
// and 5.3.24 falls through to the third.
QDate citajDatum(const QString& t)
{
    const QString s = t.trimmed();
    for (const char* f : {"d.M.yyyy", "d.M.yyyy.", "d.M.yy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(s, QLatin1String(f));
        if (d.isValid()) {
            // Qt reads a two-digit year as 19yy. Years below 1950 are moved up a century: 5.3.24
            // is read as 1924 and becomes 2024, while 5.3.75 stays 1975.
            if (qstrcmp(f, "d.M.yy") == 0 && d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

} // namespace

// Gives the part of the window title that depends on the kind of book. A kind outside 1 to 7 gives
// an empty string, so the title then ends after its dash.
QString frmK_URAC::NaslovKnjige(int tip)
{
    switch (tip) {
    case 1: return QStringLiteral("za primljene proizvode i usluge");
    case 2: return QStringLiteral("za date avanse");
    case 3: return QStringLiteral("za vlastitu potrošnju");
    case 4: return QStringLiteral("za uvozne dažbine");
    case 5: return QStringLiteral("otkup od poljoprivrednika");
    case 6: return QStringLiteral("za usluge inostranih lica");
    case 7: return QStringLiteral("evidencija iskorišćenih kontrolnih markica");
    default: return {};
    }
}

// Only widgets and menus are made here. There is no connection, recordset or grid signal until
// Otvori runs, so handlers that can fire earlier have to cope with a null rs0.
frmK_URAC::frmK_URAC(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmK_URAC"));
    setModal(true);
    setWindowTitle(kNaslovProzora);
    napraviKontrole();
    napraviMenije();
}

// closeEvent runs the same cleanup, so zatvori may be entered twice for one dialog and must
// tolerate members that are already released.
frmK_URAC::~frmK_URAC()
{
    zatvori();
}

void frmK_URAC::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    m_meni = new QMenuBar(this);
    glavni->setMenuBar(m_meni);
    auto* filteri = new QGridLayout;
    // Puts a label and its field side by side in row 0, the field one column to the right of the
    // label, which is why the callers pass 0, 2, 4 and 6.
    const auto polje = [&](const QString& ime, const QString& labela, const QString& natpis, int kol) {
        auto* l = new QLabel(natpis, this);
        l->setObjectName(labela);
        auto* e = new QLineEdit(this);
        e->setObjectName(ime);
        l->setBuddy(e);
        filteri->addWidget(l, 0, kol);
        filteri->addWidget(e, 0, kol + 1);
        // eventFilter sees the loss of focus through this and starts the field's validation; a
        // field without it would never reload the book.
        e->installEventFilter(this);
        return e;
    };
    m_txtDatum[0] = polje(QStringLiteral("txtDatum_0"), QStringLiteral("Label1_0"), QStringLiteral("Od datuma:"), 0);
    m_txtDatum[1] = polje(QStringLiteral("txtDatum_1"), QStringLiteral("Label1_1"), QStringLiteral("do:"), 2);
    m_txtKupac = polje(QStringLiteral("txtKupac"), QStringLiteral("Label1_2"), QStringLiteral("Dobavljač:"), 4);
    m_txtObjekat = polje(QStringLiteral("txtObjekat"), QStringLiteral("Label1_3"), QStringLiteral("Objekat:"), 6);
    m_chkKnjige = new QCheckBox(QStringLiteral("&Sve Knjige"), this);
    m_chkKnjige->setObjectName(QStringLiteral("chkKnjige"));
    m_chkKnjige->setToolTip(QStringLiteral("Ako je čekirano onda se štampaju svi tipovi knjiga u jednom izveštaju"));
    filteri->addWidget(m_chkKnjige, 1, 0, 1, 2);
    m_lblTitle[0] = new QLabel(QStringLiteral("U-RAČ"), this);
    m_lblTitle[0]->setObjectName(QStringLiteral("lblTitle_0"));
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(16);
    f.setBold(true);
    m_lblTitle[0]->setFont(f);
    filteri->addWidget(m_lblTitle[0], 0, 8, 2, 1);
    glavni->addLayout(filteri);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("gridKnjige"));
    glavni->addWidget(m_grid, 1);

    auto* dugmad = new QHBoxLayout;
    const char* akcije[][2] = {{"&Novi", "Dodaj novi račun u knjigu"},
                               {"&QrCode", "Skeniraj QrCode i importuj u knjigu ulaznih računa"},
                               {"Štam&pa", "Štampa knjige"},
                               {"I&zvještaj", "Štampa knjige"},
                               {"&Excel", "Export tabele u Excel"}};
    // The index is the contract with cmdAkcija_Click, and primeniPrava also addresses buttons 0
    // and 1 by it. Reordering the table means changing both.
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(akcije[i][0]), this);
        b->setObjectName(QStringLiteral("cmdAkcija_%1").arg(i));
        b->setToolTip(QString::fromUtf8(akcije[i][1]));
        // QDialog would otherwise let Enter press an auto-default button, while here Enter has to
        // reach keyPressEvent and move the focus.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAkcija_Click(i); });
        m_cmdAkcija[size_t(i)] = b;
        dugmad->addWidget(b);
    }
    const char* strane[][2] = {{"|<", "Prva stavka tabele"}, {">|", "Poslednja stavka tabele"}, {"Sum", "Zbir tabele"}};
    // Indexes 0, 1 and 2 are first row, last row and totals in cmdPage_Click.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(strane[i][0]), this);
        b->setObjectName(QStringLiteral("cmdPage_%1").arg(i));
        b->setToolTip(QString::fromUtf8(strane[i][1]));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdPage_Click(i); });
        m_cmdPage[size_t(i)] = b;
        dugmad->addWidget(b);
    }
    dugmad->addStretch();
    m_cmdCancel = new QPushButton(QStringLiteral("&Izlaz (Esc)"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setAutoDefault(false);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    dugmad->addWidget(m_cmdCancel);
    glavni->addLayout(dugmad);
    resize(1000, 600);
}

void frmK_URAC::napraviMenije()
{
    m_mnuRac0 = m_meni->addMenu(QStringLiteral("&Računi"));
    m_mnuRac0->setObjectName(QStringLiteral("mnuRac0"));
    const char* rac[][2] = {{"&1. Novi", "Ctrl+N"},
                            {"&2. Izmena", "Ctrl+I"},
                            {"&3. Brisanje", "Ctrl+T"},
                            {"&4. Renumeracija", ""},
                            {"Prebaci u drugu knjigu", ""},
                            {"-", ""},
                            {"&5. Štampa", "Ctrl+P"},
                            {"&6. Obračun poreza", ""},
                            {"-", ""},
                            {"Prvi zapis", "Ctrl+F1"},
                            {"Zadnji zapis", "Ctrl+F2"},
                            {"Traži", ""},
                            {"&Zbir knjige", "F9"},
                            {"&Export u Excel", ""},
                            {"Prikaz naloga i opisa", ""},
                            {"Skeniraj &QrCode", ""}};
    // The position in the table is the index used by mnuRac_Click and primeniPrava. Separators
    // take a position too (5 and 8), so &5. Štampa is index 6, not 5.
    for (int i = 0; i < 16; ++i) {
        QAction* a;
        if (qstrcmp(rac[i][0], "-") == 0) {
            a = m_mnuRac0->addSeparator();
        } else {
            a = m_mnuRac0->addAction(QString::fromUtf8(rac[i][0]));
            // An empty second string means the item has no shortcut.
            if (*rac[i][1])
                a->setShortcut(QKeySequence(QString::fromLatin1(rac[i][1])));
            connect(a, &QAction::triggered, this, [this, i] { mnuRac_Click(i); });
        }
        a->setObjectName(QStringLiteral("mnuRac_%1").arg(i));
        m_mnuRac[size_t(i)] = a;
    }
    m_mnuObr0 = m_meni->addMenu(QStringLiteral("&Obrada"));
    m_mnuObr0->setObjectName(QStringLiteral("mnuObr0"));
    const char* obr[][2] = {{"&1. Upis PDV broja za dobavljače", ""},
                            {"&2. Dobavljači", "F4"},
                            {"&3. Kalkulator", "F5"},
                            {"-", ""},
                            {"&4. Knjiži račune u finansijsko", ""}};
    // Same numbering rule as above: the separator holds index 3, so posting to finance is index 4
    // in mnuObr_Click.
    for (int i = 0; i < 5; ++i) {
        QAction* a;
        if (qstrcmp(obr[i][0], "-") == 0) {
            a = m_mnuObr0->addSeparator();
        } else {
            a = m_mnuObr0->addAction(QString::fromUtf8(obr[i][0]));
            if (*obr[i][1])
                a->setShortcut(QKeySequence(QString::fromLatin1(obr[i][1])));
            connect(a, &QAction::triggered, this, [this, i] { mnuObr_Click(i); });
        }
        a->setObjectName(QStringLiteral("mnuObr_%1").arg(i));
        m_mnuObr[size_t(i)] = a;
    }
}

// The modal loop starts only when the book could be opened; the call after it runs in both cases.
void frmK_URAC::Prikaz(int tip)
{
    if (Otvori(tip))
        exec();
    app::Tajmer100();
}

// The order matters. The period is set first because OtvoriDb reads the date fields, and m_tip is
// set before anything that filters or titles by it. The result is false only when OtvoriDb marked
// the dialog as closed, and Prikaz then doesn't show it.
bool frmK_URAC::Otvori(int tip)
{
    PresetPerioda();
    m_cGrid.reset();
    auto& o = app::opcije();
    // The lock date as the year's row keeps it now: another workstation may
    // have filed a return since the program started.
    if (o.Zakljucaj && db::runState().conBaza) {
        QSqlQuery q;
        // If the query fails, finds no row for the year or finds a null, the lock date already
        // held in the options stays in force.
        if (db::runState().conBaza->select(q, QStringLiteral("SELECT PdvDatumDo FROM Period WHERE Godina = ?"),
                                           {app::appState().Godina.toInt()})
            && q.next() && !q.value(0).isNull())
            o.PdvDatumDo = MojModul::NzDatum(q.value(0));
    }
    m_tip = tip;
    setWindowTitle(kNaslovProzora + QStringLiteral(" - ") + NaslovKnjige(m_tip));
    MojModul::PostaviFontForme(this);
    MojModulGrid::PostaviFontKontrole(m_grid, false);
    // The second title label also marks the first opening. Its white copy and the grid connections
    // are made once; running poveziGrid again for the same dialog would connect the handlers twice
    // and, for example, ask the delete question twice.
    if (!m_lblTitle[1]) {
        m_lblTitle[1] = new QLabel(m_lblTitle[0]->text(), this);
        m_lblTitle[1]->setObjectName(QStringLiteral("lblTitle_1"));
        m_lblTitle[1]->setFont(m_lblTitle[0]->font());
        m_lblTitle[1]->setStyleSheet(QStringLiteral("color: white"));
        m_lblTitle[1]->lower();
        m_lblTitle[1]->show();
        poveziGrid();
    }
    OtvoriDb();
    if (m_zatvoren)
        return false;
    // Has to come after OtvoriDb, which fills m_kolone; the flags decide which tax-rate columns
    // exist.
    PostaviKolone();
    m_grid->setVisible(true);
    return true;
}

// Presets the filter period and leaves the end date empty. Without PdvDatumOgranici the current
// year is shown from its start. With it, for working year 2024, 10.5.2024 gives 1.04.2024 and
// 20.5.2024 gives 1.05.2024. When the working year isn't the calendar year, the start becomes 1
// December of the working year.
void frmK_URAC::PresetPerioda()
{
    m_txtDatum[1]->clear();
    const QDate d = danas();
    const QString godina = app::appState().Godina;
    const bool ogranici = app::opcije().PdvDatumOgranici;
    if (godina == QString::number(d.year())) {
        m_txtDatum[0]->clear();
        if (!ogranici)
            return;
        // Until the 17th the previous month's return is still being made;
        // early in the year the whole year is shown.
        int mesec = d.month();
        // Month 0 stands for no start date. On 10 January or 10 February the field stays empty, on
        // 10 March the start is 1.02., and on 20 February it is 1.02. as well, because after the
        // 17th the current month is used.
        if (d.day() <= 17)
            mesec = mesec <= 2 ? 0 : mesec - 1;
        if (mesec >= 1)
            m_txtDatum[0]->setText(QStringLiteral("1.%1.%2").arg(mesec, 2, 10, QLatin1Char('0')).arg(godina));
    } else if (ogranici) {
        m_txtDatum[0]->setText(QStringLiteral("1.12.") + godina);
    }
}

// Connects the grid's events to the rules of the book. The handlers read m_tip, m_con and rs0 when
// they fire, so they keep working after OtvoriDb has reloaded the rows.
void frmK_URAC::poveziGrid()
{
    DataGrid* g = m_grid;
    connect(g, &DataGrid::doubleClicked, this, [this] { mnuRac_Click(1); });
    // Stops an edit before it begins when the row's date lies before the lock date, so no
    // half-changed row has to be undone.
    connect(g, &DataGrid::beforeColEdit, this, [this](int, int, bool* cancel) {
        if (zakljucanRed()) {
            *cancel = true;
            MojModul::PrikaziPoruku(porukaZakljucano(false), MsgOkOnly);
        }
    });
    // Deleting from the grid follows the same rules as brisi. A locked row, a failed lookup of
    // postings and an answer other than Yes each cancel the delete. The grid removes the row
    // itself only when the lookup succeeded, found no postings and the user agreed.
    connect(g, &DataGrid::beforeDelete, this, [this](bool* cancel) {
        if (zakljucanRed()) {
            *cancel = true;
            MojModul::PrikaziPoruku(porukaZakljucano(true), MsgOkOnly);
        } else if (const std::optional<QStringList> nalozi = knjizenjeReda(); !nalozi) {
            *cancel = true;
        } else {
            QString pitanje = QStringLiteral("Brisanje računa iz Knjige ulaznih računa");
            if (!nalozi->isEmpty())
                pitanje += QLatin1Char('\n') + porukaKnjizenja(QStringLiteral("Račun"), *nalozi);
            // The second button is the default, so pressing Enter by habit doesn't delete the
            // invoice.
            if (MojModul::PrikaziPoruku(pitanje, MsgYesNo | MsgQuestion | MsgDefaultButton2,
                                        QStringLiteral("Knjiga Ulaznih računa"))
                != MsgYes) {
                *cancel = true;
            } else if (!nalozi->isEmpty()) {
                // The grid's own delete would leave the posting behind.
                *cancel = true;
                brisiSaKnjizenjem();
            }
        }
        m_grid->setFocus();
    });
    connect(g, &DataGrid::beforeUpdate, this, [this](bool*) {
        if (app::cUser())
            app::cUser()->SetUser(nullptr, m_grid);
    });
    connect(g, &DataGrid::newRowStarted, this, [this] {
        m_grid->setCurrentColumn(0);
        if (!rs0)
            return;
        // The row needs its kind and a serial number before it can be
        // written; the next one of the kind is what the entry form gives.
        rs0->setValue(QStringLiteral("Tip"), m_tip);
        rs0->setValue(QStringLiteral("RedBroj"), PDVPr::DajRedBroj(QString(), QStringLiteral("ura"), m_tip, m_con.get()));
    });
    // A button other than the left one opens the invoice menu at the cursor, so the context menu
    // and the menu bar share the same actions and their enabled state.
    connect(g, &DataGrid::mouseDown, this, [this](int dugme, int, const QPoint&) {
        if (dugme != Qt::LeftButton)
            m_mnuRac0->popup(QCursor::pos());
    });
    // Error number 0 is kept from being displayed; other numbers leave the grid's own choice
    // untouched.
    connect(g, &DataGrid::error, this, [](int broj, bool* prikazi, const QString&) {
        if (broj == 0)
            *prikazi = false;
    });
    MojModulGrid::KnjigaTasteri t;
    t.zbir = [this] { ZbirKnjige(); };
    t.filter = [this] { filterGrida(); };
    // Ctrl+P is the menu's text print.
    t.ctrlS = false;
    MojModulGrid::PoveziTastereKnjige(g, this, t);
}

// The helper is created on first use, since Otvori and zatvori discard it, and it is pointed at
// rs0 and the grid again on each call.
void frmK_URAC::vezaGrida()
{
    if (!m_cGrid)
        m_cGrid = std::make_unique<clsGrid>();
    m_cGrid->setRsGrid(rs0.get());
    m_cGrid->setGrdTabela(m_grid);
}

void frmK_URAC::filterGrida()
{
    vezaGrida();
    MojModulGrid::UkljuciFilterGrida(false, m_grid, rs0.get());
}

// Treats a missing, a closed and a rowless recordset alike, so callers can test it before touching
// the current row.
bool frmK_URAC::prazna() const
{
    return !rs0 || !rs0->isOpen() || rs0->recordCount() == 0;
}

// Decides whether the current row is locked. The comparison is strict: with a lock date of
// 1.4.2024, a row dated 31.3.2024 is locked and one dated 1.4.2024 is not. With locking switched
// off, no current row, or either date invalid, the answer is false.
bool frmK_URAC::zakljucanRed() const
{
    const auto& o = app::opcije();
    if (!o.Zakljucaj || prazna() || rs0->eof() || rs0->bof())
        return false;
    const QDate d = MojModul::NzDatum(rs0->value(QStringLiteral("Datum")));
    return d.isValid() && o.PdvDatumDo.isValid() && d < o.PdvDatumDo;
}

QString frmK_URAC::porukaZakljucano(bool brisanje) const
{
    return (brisanje ? QStringLiteral("Nije dozvoljeno brisanje dokument za datume pre ")
                     : QStringLiteral("Nije dozboljena izmena za dokument za datume pre "))
           + app::opcije().PdvDatumDo.toString(QStringLiteral("dd.MM.yyyy"));
}

// Turns the filter fields into values for the WHERE clause. A date that can't be read counts the
// same as an empty one, an invalid QDate. m_con must already be connected, because an Objekat may
// be created on it here.
UraFilterPolja frmK_URAC::poljaFiltera()
{
    UraFilterPolja p;
    const QString od = m_txtDatum[0]->text().trimmed(), doD = m_txtDatum[1]->text().trimmed();
    p.odDatuma = od.isEmpty() ? QDate() : citajDatum(od);
    p.doDatuma = doD.isEmpty() ? QDate() : citajDatum(doD);
    p.dobavljac = m_txtKupac->text().trimmed();
    const QString obj = m_txtObjekat->text().trimmed();
    if (!obj.isEmpty()) {
        // Normally txtObjekat_Validate has loaded the object already; this covers a filter built
        // before that has happened.
        if (!m_objekat) {
            m_objekat = std::make_unique<master::Objekat>(m_con.get());
            m_objekat->setObjekat(obj);
        }
        p.objekat = obj;
        if (m_objekat->Tip() == 11)
            for (QString s : m_objekat->ObjektiPC.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                s = s.trimmed();
                // The list may hold items written as SQL literals, and the plain value is wanted.
                // From 'O''1', 2 the split gives two items: the first loses its outer quotes and
                // has the doubled quote halved, giving O'1, and the second stays 2.
                if (s.startsWith(QLatin1Char('\'')))
                    s = s.mid(1, s.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
                p.objektiPC << s;
            }
    }
    return p;
}

// Kind 0 is passed in place of m_tip when the filter shouldn't be tied to the kind of book. The
// title depends on m_kolone, so NadogradiUra must have run before.
void frmK_URAC::NapraviFilter(bool saTipom)
{
    m_filter = NapraviFilterUra(saTipom ? m_tip : 0, poljaFiltera());
    if (m_kolone.pdv06)
        setWindowTitle(kNaslovFiltera + NaslovKnjige(m_tip));
}

// The one way rows get into the grid, used on opening, after a filter change and after
// renumbering. No connection or no table sets m_zatvoren and rejects the dialog. Too few fields or
// a failed query is reported, and the dialog isn't rejected.
void frmK_URAC::OtvoriDb()
{
    if (!MojModul::OtvoriRadnuBazu() || !db::connectionFor(m_con)) {
        MojModul::PrikaziPoruku(MojModul::SaRecimaVeze(QStringLiteral("Baza podataka nije trenutno dostupna!"), db::runState().conBaza), MsgCritical);
        m_zatvoren = true;
        reject();
        return;
    }
    // The grid lets go of the model before the recordset closes, so it can't ask for rows that are
    // no longer there.
    m_grid->setModel(nullptr);
    if (!rs0)
        rs0 = std::make_unique<ado::Recordset>();
    rs0->close();
    QString greska;
    // Fills m_kolone, which NapraviFilter and later PostaviKolone depend on, so it can't be moved
    // below them.
    const UraOtvaranje ishod = NadogradiUra(*m_con, app::appState().Godina, m_kolone, &greska);
    if (ishod == UraOtvaranje::NemaTabele) {
        MojModul::PrikaziPoruku(QStringLiteral("Tabela za unos knjige ulaznih računa ne postoji u bazi podataka"),
                                MsgCritical);
        m_zatvoren = true;
        reject();
        return;
    }
    if (ishod == UraOtvaranje::PremaloPolja)
        greska = QStringLiteral("Tabela ura nema polja knjige ulaznih računa");
    NapraviFilter(true);
    // The test short-circuits: the query isn't sent when the table was found unfit. The filter's
    // values travel separately from the SQL text, as parameters of open.
    if (ishod != UraOtvaranje::Ok
        || !rs0->open(QStringLiteral("SELECT * FROM ura%1 ORDER BY RedBroj").arg(WhereUra(m_filter)), *m_con,
                      ado::CursorType::Static, ado::LockType::Optimistic, m_filter.vrednosti)) {
        // A message from preparing the table takes precedence; the connection's error text is used
        // only when there is none.
        if (greska.isEmpty())
            greska = m_con->lastErrorText();
        rs0->close();
        MojModul::PrijaviGresku(QStringLiteral("URAC.OtvoriDb"), 0, greska, true, true);
        return;
    }
    rs0->setUpdateResync(15);
    // One model lives as long as the dialog, which owns it as its parent. Later reloads only point
    // it at the recordset again.
    if (!m_model)
        m_model = new ado::RecordsetModel(rs0.get(), this);
    else
        m_model->setRecordset(rs0.get());
    m_grid->setModel(m_model);
    primeniPrava();
}

// Works out the three rights and applies them to grid, menus and buttons. The flags are kept
// because the click handlers test them again. A superuser has all three; others need level 4 to
// delete, 3 to change and 2 to add.
void frmK_URAC::primeniPrava()
{
    if (app::prava().PravoSuperuser) {
        m_pravoBrisanja = m_pravoIzmene = m_pravoUnosa = true;
    } else {
        m_pravoBrisanja = app::imaPravo(QStringLiteral("DUDEdoror"), 4);
        m_pravoIzmene = app::imaPravo(QStringLiteral("DUDEdoror"), 3);
        m_pravoUnosa = app::imaPravo(QStringLiteral("DUDEdoror"), 2);
    }
    m_grid->setAllowDelete(m_pravoBrisanja);
    m_grid->setAllowUpdate(m_pravoIzmene);
    m_grid->setAllowAddNew(m_pravoUnosa);
    m_mnuRac[0]->setEnabled(m_pravoUnosa);
    m_mnuRac[1]->setEnabled(m_pravoIzmene);
    m_mnuRac[2]->setEnabled(m_pravoBrisanja);
    m_mnuRac[3]->setEnabled(m_pravoUnosa);
    m_mnuRac[4]->setEnabled(m_pravoUnosa);
    m_cmdAkcija[0]->setVisible(m_pravoUnosa);
    m_mnuObr0->setEnabled(m_pravoUnosa);
    m_mnuObr0->menuAction()->setEnabled(m_pravoUnosa);
    // The actions are switched one by one as well, so the F4 and F5 shortcuts follow the right to
    // add.
    for (QAction* a : m_mnuObr)
        a->setEnabled(m_pravoUnosa);
    // Comes after the rights because it overrides them: renumbering goes off even for a user who
    // was just given it, and renumeracija tests the same option.
    if (app::opcije().MDobro) {
        m_cmdAkcija[1]->setEnabled(false);
        m_cmdAkcija[1]->setVisible(false);
        m_mnuRac[3]->setEnabled(false);
    }
}

// Rebuilds the columns from nothing, so it can be repeated for another kind of book. The order is
// fixed by the groups at the end: positions 0 to 6 describe the supplier and the amounts begin at
// 7, so a column added among the first seven shifts both ranges.
void frmK_URAC::PostaviKolone()
{
    DataGrid* g = m_grid;
    g->clearColumns();
    const auto dodaj = [&](const QString& naslov, const QString& polje, int sirina, const QString& format, int poravnanje,
                           bool vidljiva = true) {
        DataGridColumn* c = g->addColumn(naslov, polje);
        c->setWidth(sirina);
        c->setNumberFormat(format);
        c->setAlignment(poravnanje);
        c->setVisible(vidljiva);
        return c;
    };
    const auto iznos = [&](const char* naslov, const char* polje) {
        dodaj(QString::fromUtf8(naslov), QLatin1String(polje), 1100, QStringLiteral("0.00"), DataGridColumn::Right);
    };
    const QString datum = QStringLiteral("dd.MM.yyyy");
    dodaj(QStringLiteral("Red. Broj"), QStringLiteral("RedBroj"), 600, {}, DataGridColumn::General);
    dodaj(QStringLiteral("Datum"), QStringLiteral("Datum"), 900, datum, DataGridColumn::General);
    dodaj(QStringLiteral("Datum prijema"), QStringLiteral("DatumPrijema"), 900, datum, DataGridColumn::General);
    dodaj(QStringLiteral("Račun br."), QStringLiteral("Dokument"), 960, {}, DataGridColumn::General);
    dodaj(QStringLiteral("Datum računa"), QStringLiteral("DatumFakture"), 900, datum, DataGridColumn::General);
    dodaj(QStringLiteral("Naziv i sedište dobavljača"), QStringLiteral("Naziv"), 2880, {}, DataGridColumn::Left);
    // Comparing as text works because the years have four digits: "2005" sorts before "2006".
    dodaj(app::appState().Godina < QLatin1String("2006") ? QStringLiteral("PIB") : QStringLiteral("PDV Broj"),
          QStringLiteral("PIB"), 1200, {}, DataGridColumn::Left);
    iznos("Iznos bez PDV", "Osnovica");
    iznos("Iznos Računa", "IznosRn");
    iznos("Pretporez Ukupno", "PorUku");
    iznos("Može se odbiti", "PorOdbi");
    iznos("Ne Može se odbiti", "PorNeOdbi");
    if (m_kolone.pdv06) {
        iznos("Osnovica opšta st.", "OsnovicaOS");
        iznos("Porez OS", "PdvOs");
        iznos("Osnovica niža st.", "OsnovicaNS");
        iznos("Porez Niža st.", "PdvNS");
    }
    if (m_kolone.pdv25) {
        iznos("Osnovica Snižena st.", "OsnovicaSS");
        iznos("Porez Sniž st.", "PdvSS");
    }
    dodaj(QStringLiteral("Obj"), QStringLiteral("Objekat"), 500, {}, DataGridColumn::Left);
    dodaj(QStringLiteral("Protokol"), QStringLiteral("Protokol"), 0, {}, DataGridColumn::General, false);
    // The hidden column carries the kind of book as its default value, so a row added in the grid
    // belongs to the book on screen.
    dodaj(QStringLiteral("Tip"), QStringLiteral("Tip"), 0, {}, DataGridColumn::General, false)->setDefaultValue(m_tip);
    dodaj(QStringLiteral("Nalog"), QStringLiteral("Nalog"), 500, {}, DataGridColumn::General, false);
    dodaj(QStringLiteral("Napomena"), QStringLiteral("Napomena"), 500, {}, DataGridColumn::General, false);
    dodaj(QStringLiteral("Konto"), QStringLiteral("Konto"), 500, {}, DataGridColumn::General, false);
    // Counted after the optional columns. With both flags set there are 24 columns and the second
    // group runs from 7 to 23; with neither there are 18 and it ends at 17.
    const int n = g->columnCount();
    // The supplier's part stays in place while the amounts scroll.
    g->setColumnGroups({DataGrid::ColumnGroup{QStringLiteral("Opis knjizenja (Podaci o dobavljacu)"), 0, 6, 7, 0},
                        DataGrid::ColumnGroup{QStringLiteral("Iznos"), 7, n - 1, 0, 9}},
                       true);
    g->setHeadLines(2);
    g->setColumnFooters(true);
    g->setVisible(true);
    g->setCurrentColumn(0);
}

// Common entry for the menu, the double click on the grid and the new-invoice button. An open
// recordset is required, and in an empty book only adding gets through, since the other commands
// expect a row.
void frmK_URAC::mnuRac_Click(int index)
{
    if (!rs0 || !rs0->isOpen())
        return;
    if (prazna() && index != 0)
        return;
    // Rights are tested again here because a double click calls this directly and doesn't pass
    // through the disabled menu item. Indexes 5 and 8 are separators and have no case.
    switch (index) {
    case 0: if (m_pravoUnosa) novi(true); break;
    case 1: if (m_pravoIzmene) novi(false); break;
    case 2: if (m_pravoBrisanja) brisi(); break;
    case 3: if (m_pravoUnosa) renumeracija(); break;
    case 4: if (m_pravoUnosa) premesti(); break;
    case 6: StampaKnjige(); break;
    case 7: PDVPr::StampaObracuna(m_txtDatum[0]->text(), m_txtDatum[1]->text()); break;
    case 9: cmdPage_Click(0); break;
    case 10: cmdPage_Click(1); break;
    case 11: app::otvoriFormu(QStringLiteral("frmTrazenje"), {QVariant::fromValue(static_cast<QObject*>(this))}, true); break;
    case 12: ZbirKnjige(); break;
    case 13: IzvozUExcel(); break;
    case 14: prikazNaloga(); break;
    case 15: MojModul::SkenirajQrKod(QStringLiteral("URA;") + QString::number(m_tip)); break;
    default: break;
    }
}

void frmK_URAC::mnuObr_Click(int index)
{
    if (!m_pravoUnosa)
        return;
    switch (index) {
    case 0: upisPdvBroja(); break;
    case 1:
        app::cPartnerVeza().Napravi();
        app::otvoriFormu(QStringLiteral("Partner.Trazi"), {QString()});
        break;
    case 2: MojModul::PokreniKalkulator(); break;
    case 4: app::otvoriFormu(QStringLiteral("frmKnjiziURA"), {true, m_tip}, true); break;
    default: break;
    }
}

void frmK_URAC::cmdAkcija_Click(int index)
{
    switch (index) {
    case 0: mnuRac_Click(0); break;
    case 1: MojModul::SkenirajQrKod(QStringLiteral("URA;") + QString::number(m_tip)); break;
    case 2: StampaKnjige(); break;
    case 3: Izvestaj(); break;
    case 4: IzvozUExcel(); break;
    default: break;
    }
}

// Serves the buttons and the menu's first and last row items; an index other than 0 or 1 means
// totals.
void frmK_URAC::cmdPage_Click(int index)
{
    if (prazna())
        return;
    if (index == 0)
        m_grid->moveFirst();
    else if (index == 1)
        m_grid->moveLast();
    else
        ZbirKnjige();
}

// Drops the edit in two layers, first the grid's open cell, then the recordset's pending change.
// The second needs a current row that really is being edited, hence the chain of tests.
void frmK_URAC::odustaniOdIzmene()
{
    m_grid->cancelEdit();
    if (rs0 && rs0->isOpen() && !rs0->eof() && !rs0->bof() && rs0->recordCount() > 0
        && rs0->editMode() != ado::EditMode::None)
        rs0->cancelUpdate();
}

// The first press during an edit only abandons the edit; the dialog closes on the next one, when
// nothing is pending.
void frmK_URAC::cmdCancel_Click()
{
    if (m_grid->isEditing() || m_grid->isRowChanged()) {
        odustaniOdIzmene();
        return;
    }
    reject();
}

// Only a readable date reloads the book; an unreadable one is wiped. The result is false on every
// path, so focus is never held in the field.
bool frmK_URAC::txtDatum_Validate(int index)
{
    QLineEdit* e = m_txtDatum[size_t(index)];
    if (e->text().trimmed().isEmpty())
        return false;
    const QDate d = citajDatum(e->text());
    if (!d.isValid()) {
        e->clear();
        return false;
    }
    // The field is rewritten before the reload because poljaFiltera reads its text again: 5.3.24
    // becomes 05.03.2024.
    e->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    OtvoriDb();
    return false;
}

bool frmK_URAC::txtKupac_Validate()
{
    OtvoriDb();
    return false;
}

// Returns true when the object isn't accepted: focus goes back to the field and the book keeps its
// present rows. Empty text needs no lookup and reloads at once. The object loaded here is the one
// poljaFiltera later asks for its type and list.
bool frmK_URAC::txtObjekat_Validate()
{
    if (!m_objekat)
        m_objekat = std::make_unique<master::Objekat>(m_con.get());
    const QString t = m_txtObjekat->text().trimmed();
    if (!t.isEmpty()) {
        m_objekat->setObjekat(t);
        if (!m_objekat->ObjekatOk) {
            m_txtObjekat->setFocus();
            return true;
        }
    }
    OtvoriDb();
    return false;
}

// Opens the entry form to add (true) or change (false) an invoice. The recordset travels as a bare
// void pointer and stays owned by this dialog, so it must not be replaced while the form uses it.
void frmK_URAC::novi(bool bNovi)
{
    app::otvoriFormu(QStringLiteral("frmK_URAC1"),
                     {QVariant::fromValue(static_cast<void*>(rs0.get())), m_tip, bNovi, m_kolone.pdv06, m_kolone.pdv25,
                      QString()},
                     true);
}

// Deletes the current row after the lock test, the lookup of postings and the question, in that
// order. A posted invoice is removed by brisiSaKnjizenjem, an unposted one directly from the
// recordset.
void frmK_URAC::brisi()
{
    if (rs0->eof() || rs0->bof())
        return;
    // A row of a period whose return is filed stays as it was filed.
    if (zakljucanRed()) {
        MojModul::PrikaziPoruku(porukaZakljucano(true), MsgOkOnly);
        m_grid->setFocus();
        return;
    }
    const std::optional<QStringList> nalozi = knjizenjeReda();
    // No value means the postings couldn't be read. Nothing is deleted then, as an invoice with
    // postings can't be told from one without.
    if (!nalozi)
        return;
    QString pitanje = QStringLiteral("Brisanje računa iz knjige");
    if (!nalozi->isEmpty())
        pitanje += QLatin1Char('\n') + porukaKnjizenja(QStringLiteral("Račun"), *nalozi);
    if (MojModul::PrikaziPoruku(pitanje, MsgYesNo | MsgQuestion, kKnjiga) != MsgYes)
        return;
    if (!nalozi->isEmpty()) {
        brisiSaKnjizenjem();
        return;
    }
    if (!rs0->deleteRow())
        return;
    m_grid->setFocus();
    // Leaves the deleted position. Past the end it falls back to the last row, unless the book has
    // just become empty.
    rs0->moveNext();
    if (rs0->eof() && rs0->recordCount() > 0)
        rs0->moveLast();
}

// The result has three meanings: no value when the lookup failed, an empty list when there are no
// postings, otherwise the postings found. A row still being added isn't stored yet, so it counts
// as having none.
std::optional<QStringList> frmK_URAC::knjizenjeReda()
{
    if (!rs0 || !m_con || rs0->eof() || rs0->bof() || rs0->editMode() == ado::EditMode::Add)
        return QStringList();
    const qint32 kljuc = kljucRedaKnjige(*m_con, QStringLiteral("ura"), MojModul::NzCeo(rs0->value(QStringLiteral("Record"))));
    std::optional<QStringList> nalozi = naloziKljuca(*m_con, kljuc);
    // The failure is passed on through the empty optional, so the connection's error list is
    // cleared and doesn't turn up in a later message.
    if (!nalozi)
        m_con->clearErrors();
    return nalozi;
}

void frmK_URAC::brisiSaKnjizenjem()
{
    // The key is read first, because cancelling the edit and reading the book again can both
    // change the current row.
    const qint32 record = MojModul::NzCeo(rs0->value(QStringLiteral("Record")));
    if (rs0->editMode() != ado::EditMode::None)
        rs0->cancelUpdate();
    const bool obrisan = BrisiRedKnjige(*m_con, QStringLiteral("ura"), record);
    // The book is read again whatever happened: the rows stay as stored.
    rs0->requery();
    if (obrisan && rs0->recordCount() > 0)
        rs0->moveFirst();
    m_grid->setFocus();
}

// Asks twice, because the serial numbers of the whole kind are rewritten and not just the rows in
// the current filter.
void frmK_URAC::renumeracija()
{
    if (app::opcije().MDobro)
        return;
    if (MojModul::PrikaziPoruku(QStringLiteral("Renumeracija računa po datumu dokumenta"), MsgYesNo | MsgQuestion, kKnjiga)
            != MsgYes
        || MojModul::PrikaziPoruku(QStringLiteral("Redni brojevi u knjizi računa će biti promenjeni. Da li ste sigurni "
                                                  "da želite renumeraciju"),
                                   MsgYesNo | MsgQuestion, kKnjiga)
               != MsgYes)
        return;
    // Grid and recordset let go of the rows before their numbers change underneath; OtvoriDb
    // attaches both again whether or not the renumbering succeeded.
    m_grid->setModel(nullptr);
    rs0->close();
    // The numbers stay as they were on a failure; the user is told so.
    if (!RenumeracijaUra(*m_con, m_tip))
        MojModul::PrijaviGresku(QStringLiteral("URAC.Renumeracija"), 0, m_con->lastErrorText(), true, true);
    OtvoriDb();
}

// Moves the current invoice to another kind of book. A pending edit blocks it, because the update
// below would otherwise store that edit too. The question is prefilled with the row's present
// kind.
void frmK_URAC::premesti()
{
    if (rs0->eof() || rs0->bof() || rs0->editMode() != ado::EditMode::None)
        return;
    // Moving a row of a filed period would change the return filed.
    if (zakljucanRed()) {
        MojModul::PrikaziPoruku(porukaZakljucano(false), MsgOkOnly);
        m_grid->setFocus();
        return;
    }
    QString odgovor = QString::number(MojModul::NzCeo(rs0->value(QStringLiteral("Tip")), 0));
    if (!MessageService::instance().inputText(
            QStringLiteral("Prebacivanje stavke u drugi tip knjige;1 - roba i usluge;2 - dati avansi;"
                           "3 - vlastita potrošnja;4 - uvoz")
                .replace(QLatin1Char(';'), QLatin1Char('\n')),
            QStringLiteral("Knjiga U-Rac"), odgovor))
        return;
    // Zero means the answer isn't a kind the row can be moved to, and the row is left alone.
    const int novi = TipPremestanja(odgovor);
    if (novi == 0)
        return;
    // The serial number is taken from the target kind, as the old one belongs to the series the
    // row is leaving.
    const qint32 redBroj = PDVPr::DajRedBroj(QString(), QStringLiteral("ura"), novi);
    rs0->setValue(QStringLiteral("Tip"), novi);
    rs0->setValue(QStringLiteral("RedBroj"), redBroj);
    if (!rs0->update()) {
        // Kind and number change together or not at all: after a failed write both pending values
        // are dropped.
        rs0->cancelUpdate();
        return;
    }
    rs0->resync();
    if (m_model)
        m_model->setRecordset(rs0.get());
}

// Reads the book again after the PDV numbers were written and returns to the row the user was on.
// The serial number is noted before requery, which loses the position.
void frmK_URAC::upisPdvBroja()
{
    if (!m_con || !UpisPdvBrojaUra(*m_con) || prazna())
        return;
    const QVariant redBroj = rs0->value(QStringLiteral("RedBroj"));
    rs0->requery();
    if (m_model)
        m_model->setRecordset(rs0.get());
    // ADO's Find searches onward from the current row, so it has to start at the first.
    rs0->moveFirst();
    // The recordset counts positions from 1 and the grid counts rows from 0: position 5 is grid
    // row 4.
    if (rs0->find(QStringLiteral("RedBroj = ") + QString::number(redBroj.toInt())))
        m_grid->setCurrentRow(int(rs0->absolutePosition() - 1));
}

// Flips the two columns separately, each from its own present state. PostaviKolone creates them
// hidden, so the first call shows both.
void frmK_URAC::prikazNaloga()
{
    for (const char* ime : {"Nalog", "Napomena"})
        if (DataGridColumn* c = m_grid->column(QLatin1String(ime)))
            c->setVisible(!c->isVisible());
}

// Enter moves to the next field as Tab would. Esc is taken over from QDialog, which would close at
// once, so that cmdCancel_Click can first abandon an open edit.
void frmK_URAC::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Runs a field's validation when it loses focus; the return values aren't used. The object field
// is checked a moment later through the timer, after the focus change is finished, because it may
// set the focus back to itself. The event still goes on to the base class.
bool frmK_URAC::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        if (o == m_txtDatum[0] || o == m_txtDatum[1])
            txtDatum_Validate(o == m_txtDatum[0] ? 0 : 1);
        else if (o == m_txtKupac)
            txtKupac_Validate();
        else if (o == m_txtObjekat)
            QTimer::singleShot(0, this, [this] { txtObjekat_Validate(); });
    }
    return QDialog::eventFilter(o, e);
}

// The white copy of the title isn't in a layout, so it has to follow the original by hand, two
// pixels right and down, to look like a shadow.
void frmK_URAC::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (m_lblTitle[1] && m_lblTitle[0])
        m_lblTitle[1]->move(m_lblTitle[0]->pos() + QPoint(2, 2));
}

void frmK_URAC::closeEvent(QCloseEvent* e)
{
    zatvori();
    QDialog::closeEvent(e);
}

// Releases things in order of dependence: the grid's model, the recordset, the Objekat that was
// given a bare pointer to m_con, and only then the connection itself.
void frmK_URAC::zatvori()
{
    if (m_grid)
        m_grid->setModel(nullptr);
    m_cGrid.reset();
    if (rs0)
        rs0->close();
    m_objekat.reset();
    MojModul::ZatvoriKonekciju(m_con);
    MojModul::OtvoriRadnuBazu();
    // The window the book was opened over comes back if it was minimised.
    if (QWidget* w = parentWidget() ? parentWidget()->window() : nullptr; w && w->isMinimized())
        w->showNormal();
}

} // namespace vrk::vat
