/*
 * Shows one kind of the book of issued invoices from table ira in a modal grid, with filters,
 * editing, deletion, renumbering and printing. Prikaz prepares the window through Otvori and then
 * runs it; OtvoriDb is the one path that builds the filter, upgrades the table and opens the
 * recordset, and filter changes come back to it. Rows arrive in the background, so code that needs
 * the whole book first calls dovrsiCitanje. The grid, the menus and the row dialog share the
 * recordset rs0 on the connection m_con, which zatvori releases in a fixed order.
 */
#include "vat/forms/frmK_IRAC.h"

#include "core/launch/PodrskaIAzuriranje.h"
#include "core/launch/PrateciProgrami.h"
#include "core/registry/DeljeniObjekti.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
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
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/clsGrid.h"
#include "ui/util/MojModulForme.h"
#include "vat/PDVPr.h"
#include "vat/forms/PDVPrStampa.h"
#include "vat/forms/frmK_IRAC1.h"

#include <QtCore/QEventLoop>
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
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "vat/BrisanjeKnjizenja.h"

namespace vrk::vat {

// Kept as a replaceable function rather than a direct call, so that PresetPerioda can be run
// against a chosen day.
std::function<QDate()> frmK_IRAC::danas = [] { return QDate::currentDate(); };

namespace {

const QString kNaslovProzora = QStringLiteral("Knjiga Izlaznih Računa (I-RAČ)");
const QString kNaslovFiltera = QStringLiteral("Knjiga izlaznih računa (I-RAČ) - ");
const QString kKnjiga = QStringLiteral("Knjiga I-Rač");
// The rows of the book read at once when it opens, and the time each later
// part of the reading may take before the window answers again.
constexpr int kRedovaOdjednom = 500;
constexpr int kDeoCitanjaMs = 100;

// Tries the formats in order and returns an invalid date when none fits. A two-digit year is read
// by Qt as 19yy, so years before 1950 are moved up a century: "5.3.24" parses as 1924 and becomes
// 2024, while "5.3.50" stays 1950.
QDate citajDatum(const QString& t)
{
    const QString s = t.trimmed();
    for (const char* f : {"d.M.yyyy", "d.M.yyyy.", "d.M.yy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(s, QLatin1String(f));
        if (d.isValid()) {
            if (qstrcmp(f, "d.M.yy") == 0 && d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

} // namespace

// Covers the same kinds 1 to 4 that the registered opener lets through; another number gives a
// null string, which leaves the window caption without an ending.
QString frmK_IRAC::NaslovKnjige(int tip)
{
    switch (tip) {
    case 1: return QStringLiteral("za isporuke proizvoda i usluge");
    case 2: return QStringLiteral("za primljene avanse");
    case 3: return QStringLiteral("za krajnju potrošnju / diskont");
    case 4: return QStringLiteral("za uličnu prodaju");
    default: return {};
    }
}

// Builds only the widgets and menus. The connection, the recordset and the columns come later in
// Otvori, because they depend on the kind of book.
frmK_IRAC::frmK_IRAC(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmK_IRAC"));
    setModal(true);
    napraviKontrole();
    napraviMenije();
}

// Covers a dialog that is destroyed without a close event. After an ordinary close zatvori runs
// here a second time, so its steps have to bear being repeated.
frmK_IRAC::~frmK_IRAC()
{
    zatvori();
}

// The numbers in the object names and in the captured i are the same indexes that the click
// handlers switch on, so the order of the tables below must match those switches.
void frmK_IRAC::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    m_meni = new QMenuBar(this);
    glavni->setMenuBar(m_meni);
    auto* filteri = new QGridLayout;
    const auto polje = [&](const QString& ime, const QString& natpis, int kol) {
        auto* l = new QLabel(natpis, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(ime);
        l->setBuddy(e);
        filteri->addWidget(l, 0, kol);
        filteri->addWidget(e, 0, kol + 1);
        // The filter boxes have no signal of their own connected; eventFilter watches them lose
        // the focus and runs their validation.
        e->installEventFilter(this);
        return e;
    };
    m_txtDatum[0] = polje(QStringLiteral("txtDatum_0"), QStringLiteral("Od &Datuma:"), 0);
    m_txtDatum[1] = polje(QStringLiteral("txtDatum_1"), QStringLiteral("do:"), 2);
    m_txtKupac = polje(QStringLiteral("txtKupac"), QStringLiteral("Kupac:"), 4);
    m_txtObjekat = polje(QStringLiteral("txtObjekat"), QStringLiteral("Objekat:"), 6);
    const char* opcije[] = {"&1.Sve stope", "&2. Opšta stopa", "&3. Niža stopa"};
    for (int i = 0; i < 3; ++i) {
        m_optKnjiga[size_t(i)] = new QRadioButton(QString::fromUtf8(opcije[i]), this);
        m_optKnjiga[size_t(i)]->setObjectName(QStringLiteral("optKnjiga_%1").arg(i));
        filteri->addWidget(m_optKnjiga[size_t(i)], 1, i * 2, 1, 2);
        connect(m_optKnjiga[size_t(i)], &QRadioButton::clicked, this, [this, i] { optKnjiga_Click(i); });
    }
    m_optKnjiga[0]->setChecked(true);
    m_chkFilterStope = new QCheckBox(QStringLiteral("&Filter"), this);
    m_chkFilterStope->setObjectName(QStringLiteral("chkFilterStope"));
    m_chkFilterStope->setToolTip(
        QStringLiteral("Filtriraj samo stavke koje su po Opštoj ili Nižoj stopi ako su uključene ove opcije"));
    // Stays hidden while all rates are shown; optKnjiga_Click reveals it once a single rate is
    // picked.
    m_chkFilterStope->setVisible(false);
    connect(m_chkFilterStope, &QCheckBox::clicked, this, [this] { chkFilterStope_Click(); });
    filteri->addWidget(m_chkFilterStope, 1, 6);
    m_cmdHelp = new QPushButton(QStringLiteral("?"), this);
    m_cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    m_cmdHelp->setToolTip(QStringLiteral("Šta je ovo? (klikni ovde da vidiš)"));
    connect(m_cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    filteri->addWidget(m_cmdHelp, 1, 7);
    m_lblTitle[0] = new QLabel(QStringLiteral("I-RAČ"), this);
    m_lblTitle[0]->setObjectName(QStringLiteral("lblTitle_0"));
    filteri->addWidget(m_lblTitle[0], 0, 8, 2, 1);
    glavni->addLayout(filteri);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("gridKnjige"));
    glavni->addWidget(m_grid, 1);

    auto* dugmad = new QHBoxLayout;
    const char* akcije[][2] = {{"&Novi", "Dodaj novi račun u knjigu"},
                               {"&QrCode", "Skeniraj QrCode i importuj u knjigu IZLAZNIH računa"},
                               {"Štam&pa", "Štampa knjige"},
                               {"&Izvještaj", "Štampa knjige"},
                               {"&Excel", "Export tabele u Excel"}};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(akcije[i][0]), this);
        b->setObjectName(QStringLiteral("cmdAkcija_%1").arg(i));
        b->setToolTip(QString::fromUtf8(akcije[i][1]));
        // Without this a focused button would take Enter as a click, as push buttons in a QDialog
        // do by default. Here Enter is meant to move on to the next control, see keyPressEvent.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAkcija_Click(i); });
        m_cmdAkcija[size_t(i)] = b;
        dugmad->addWidget(b);
    }
    const char* strane[][2] = {{"|<", "Prva stavka tabele"}, {">|", "Poslednja stavka tabele"}, {"Σ", "Zbir tabele"}};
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

// An entry's place in the table is the index its handler receives. Separators and the submenu use
// up places too: in the first menu 4 and 7 are separators and 12 is the filter submenu, so the
// Excel export is 13. Inserting an entry in the middle shifts the cases of mnuRac_Click and also
// the items primeniPrava enables by number.
void frmK_IRAC::napraviMenije()
{
    m_mnuRac0 = m_meni->addMenu(QStringLiteral("&Račun"));
    m_mnuRac0->setObjectName(QStringLiteral("mnuRac0"));
    const char* rac[][2] = {{"&1. Novi", "Ctrl+N"},       {"&2. Izmena", ""},         {"&3. Brisanje", "Ctrl+T"},
                            {"&4. Renumeracija", ""},      {"-", ""},                  {"&5. Štampa", "Ctrl+P"},
                            {"&6. Obračun poreza", ""},    {"-", ""},                  {"Prvi zapis", "Ctrl+F1"},
                            {"Zadnji zapis", "Ctrl+F2"},   {"Traži", ""},              {"Zbir knjige", "F9"},
                            {"Filter", ""},                {"Export u Excel", "Ctrl+F5"}};
    for (int i = 0; i < 14; ++i) {
        QAction* a;
        if (qstrcmp(rac[i][0], "-") == 0) {
            a = m_mnuRac0->addSeparator();
        } else if (i == 12) {
            // The submenu's own action is stored in the array like the others but gets no click
            // handler; its three entries report to mnuFilt_Click instead.
            QMenu* filt = m_mnuRac0->addMenu(QStringLiteral("Filter"));
            filt->setObjectName(QStringLiteral("mnuFilt"));
            a = filt->menuAction();
            const char* f[] = {"Svu Računi", "Samo računi sa PDV", "Računi bez PDV"};
            for (int j = 0; j < 3; ++j) {
                QAction* fa = filt->addAction(QString::fromUtf8(f[j]));
                fa->setObjectName(QStringLiteral("mnuFilt_%1").arg(j));
                // The entries are checkable but not in an exclusive group, so mnuFilt_Click has to
                // clear the other two marks itself.
                fa->setCheckable(true);
                fa->setChecked(j == 0);
                connect(fa, &QAction::triggered, this, [this, j] { mnuFilt_Click(j); });
                m_mnuFilt[size_t(j)] = fa;
            }
        } else {
            a = m_mnuRac0->addAction(QString::fromUtf8(rac[i][0]));
            if (*rac[i][1])
                a->setShortcut(QKeySequence(QString::fromLatin1(rac[i][1])));
            connect(a, &QAction::triggered, this, [this, i] { mnuRac_Click(i); });
        }
        a->setObjectName(QStringLiteral("mnuRac_%1").arg(i));
        m_mnuRac[size_t(i)] = a;
    }
    m_mnuObr0 = m_meni->addMenu(QStringLiteral("&Obrada"));
    m_mnuObr0->setObjectName(QStringLiteral("mnuObr0"));
    const char* obr[][2] = {{"&1. Upis PDV broja za kupce", ""},
                            {"&2. Traženje kupaca", "F4"},
                            {"&3. Kalkulator", "F5"},
                            {"-", ""},
                            {"&4. Knjiženje računa u finansijsko", ""}};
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

void frmK_IRAC::Prikaz(int tip)
{
    if (!Otvori(tip))
        return;
    exec();
    // Closed before the whole book was read: the rest is not needed.
    if (rs0 && rs0->isFetching())
        rs0->cancelFetch();
    app::Tajmer100();
}

// The order matters. The period and lTip are set before OtvoriDb, whose filter reads them, and
// PostaviKolone comes after it, because the upgrade there finds out which columns the table has.
// Returns false only when OtvoriDb gave the window up; a failed read still opens it, with an empty
// grid.
bool frmK_IRAC::Otvori(int tip)
{
    PresetPerioda();
    auto& o = app::opcije();
    // While locking is on, the lock date is taken afresh from the row of the working year in
    // Period. A failed query, a missing row or a null date leaves the value already held in the
    // options.
    if (o.Zakljucaj && db::runState().conBaza) {
        QSqlQuery q;
        if (db::runState().conBaza->select(q, QStringLiteral("SELECT PdvDatumDo FROM Period WHERE Godina = ?"),
                                           {app::appState().Godina.toInt()})
            && q.next() && !q.value(0).isNull())
            o.PdvDatumDo = MojModul::NzDatum(q.value(0));
    }
    lTip = tip;
    m_cGrid.reset();
    setWindowTitle(kNaslovProzora + QStringLiteral(" - ") + NaslovKnjige(lTip));
    MojModul::PostaviFontForme(this);
    // A coloured copy of the title serves as its shadow. It is placed behind the original and
    // outside the layout, and resizeEvent keeps it two pixels to the right and below.
    m_lblTitle[1] = new QLabel(m_lblTitle[0]->text(), this);
    m_lblTitle[1]->setObjectName(QStringLiteral("lblTitle_1"));
    m_lblTitle[1]->setStyleSheet(QStringLiteral("color: #00FFFF"));
    m_lblTitle[1]->lower();
    m_lblTitle[1]->show();
    poveziGrid();
    OtvoriDb();
    if (m_zatvoren)
        return false;
    // Choosing a rate makes sense only when the table has the columns of the lower rate. Without
    // them the three buttons are hidden and the view is always the one for all rates.
    if (m_kolone.pdv06) {
        m_chkFilterStope->setChecked(false);
        m_chkFilterStope->setVisible(false);
    } else {
        for (QRadioButton* b : m_optKnjiga)
            b->setVisible(false);
    }
    PostaviKolone();
    m_grid->setVisible(true);
    return true;
}

// Sets only the start of the period. With the limit option on and the working year current, up to
// the 17th the previous month is taken: 10 March 2024 gives "1.02.2024" and 18 March gives
// "1.03.2024". On 10 January the month drops to 0 and the box stays empty. A working year other
// than the current one, say 2023, gives "1.12.2023". With the option off nothing is filled in.
void frmK_IRAC::PresetPerioda()
{
    const QDate d = danas();
    const QString godina = app::appState().Godina;
    if (!app::opcije().PdvDatumOgranici) {
        if (godina == QString::number(d.year()))
            m_txtDatum[0]->clear();
        return;
    }
    if (godina == QString::number(d.year())) {
        m_txtDatum[0]->clear();
        int mesec = d.month();
        if (d.day() <= 17)
            --mesec;
        if (mesec >= 1)
            m_txtDatum[0]->setText(QStringLiteral("1.%1.%2").arg(mesec, 2, 10, QLatin1Char('0')).arg(godina));
    } else {
        m_txtDatum[0]->setText(QStringLiteral("1.12.") + godina);
    }
}

// Handlers that get a bool pointer can veto the grid's step through it. Those that read or write
// the current row first finish the background reading, since the recordset must be complete before
// it is edited or its position relied on.
void frmK_IRAC::poveziGrid()
{
    DataGrid* g = m_grid;
    connect(g, &DataGrid::doubleClicked, this, [this] {
        if (m_pravoIzmene)
            mnuRac_Click(1);
    });
    connect(g, &DataGrid::beforeColEdit, this, [this](int, int, bool* cancel) {
        dovrsiCitanje();
        if (app::opcije().Zakljucaj && !prazna() && zakljucanRed()) {
            *cancel = true;
            MojModul::PrikaziPoruku(porukaZakljucano(false), MsgOkOnly);
        }
    });
    // The delete goes through only when the row is not locked, the lookup of its postings
    // succeeded, the user agreed and the row has no posting. A failed lookup cancels without a
    // question, because it is then unknown what the row would leave behind. A posted row is vetoed
    // here even after a "Yes" and removed by brisiSaKnjizenjem instead.
    connect(g, &DataGrid::beforeDelete, this, [this](bool* cancel) {
        dovrsiCitanje();
        if (app::opcije().Zakljucaj && zakljucanRed()) {
            *cancel = true;
            MojModul::PrikaziPoruku(porukaZakljucano(true), MsgOkOnly);
        } else if (const std::optional<QStringList> nalozi = knjizenjeReda(); !nalozi) {
            *cancel = true;
        } else {
            QString pitanje = QStringLiteral("Brisanje računa iz knjige izlaznih računa");
            if (!nalozi->isEmpty())
                pitanje += QLatin1Char('\n') + porukaKnjizenja(QStringLiteral("Račun"), *nalozi);
            if (MojModul::PrikaziPoruku(pitanje, MsgYesNo | MsgQuestion | MsgDefaultButton2) != MsgYes) {
                *cancel = true;
            } else if (!nalozi->isEmpty()) {
                // The grid's own delete would leave the posting behind.
                *cancel = true;
                brisiSaKnjizenjem();
            }
        }
        if (*cancel)
            m_grid->setFocus();
    });
    // Stamps the user's number on the row just before it is stored, so the change carries whoever
    // made it last. With user number 0 the field is left as it was.
    connect(g, &DataGrid::beforeUpdate, this, [this](bool*) {
        dovrsiCitanje();
        if (rs0 && app::appState().KorisnikId != 0)
            rs0->setValue(QStringLiteral("Operater"), int(app::appState().KorisnikId));
    });
    connect(g, &DataGrid::newRowStarted, this, [this] {
        dovrsiCitanje();
        m_grid->setCurrentColumn(0);
        if (!rs0)
            return;
        // The kind has to be set by the program: its column is hidden in the grid, and the book is
        // chosen by lTip. The number comes from the same table and kind over the window's own
        // connection.
        rs0->setValue(QStringLiteral("Tip"), lTip);
        rs0->setValue(QStringLiteral("RedBroj"), PDVPr::DajRedBroj(QString(), QStringLiteral("ira"), lTip, m_con.get()));
    });
    connect(g, &DataGrid::mouseDown, this, [this](int dugme, int, const QPoint&) {
        if (dugme != Qt::LeftButton)
            m_mnuRac0->popup(QCursor::pos());
    });
    connect(g, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* swallow) {
        // Marked as swallowed so that the grid does not also treat Ctrl+F as its own key.
        if (e->key() == Qt::Key_F && (e->modifiers() & Qt::ControlModifier)) {
            *swallow = true;
            dovrsiCitanje();
            MojModulGrid::UkljuciFilterGrida(false, m_grid, rs0.get());
        }
    });
    connect(g, &DataGrid::error, this, [this](int broj, bool* prikazi, const QString&) {
        // Both tests mean the same code: 0xC350 is 50000, which read as a signed 16-bit number is
        // 50000 - 65536 = -15536. That error is shown with the database's text in place of the
        // grid's message, and code 0 is silenced. Other codes leave the grid's message to appear.
        if (broj == 0xC350 || broj == -15536) {
            *prikazi = false;
            const QString tekst = rs0 ? rs0->lastError().description : QString();
            MojModul::PrikaziPoruku(QStringLiteral("Baza podataka Vraća grešku zbog ograničenja: ") + QLatin1Char(' ')
                                    + tekst);
        } else if (broj == 0) {
            *prikazi = false;
        }
    });
}

// Not a plain test: it first waits for the rest of the book, so that the count is final. A
// recordset that is missing or closed counts as empty.
bool frmK_IRAC::prazna()
{
    dovrsiCitanje();
    return !rs0 || !rs0->isOpen() || rs0->recordCount() == 0;
}

// The lock date itself is still open: with 1.3.2024 a row of 29.2.2024 is locked and one of
// 1.3.2024 is not. A row or a limit without a valid date locks nothing. Whether locking is
// switched on at all is not tested here, so callers check Zakljucaj first.
bool frmK_IRAC::zakljucanRed()
{
    if (prazna() || rs0->eof() || rs0->bof())
        return false;
    const QDate d = MojModul::NzDatum(rs0->value(QStringLiteral("Datum")));
    return d.isValid() && app::opcije().PdvDatumDo.isValid() && d < app::opcije().PdvDatumDo;
}

QString frmK_IRAC::porukaZakljucano(bool brisanje) const
{
    return (brisanje ? QStringLiteral("Nije dozvoljeno brisanje dokumenta za datume pre ")
                     : QStringLiteral("Nije dozvoljena izmena dokumenta za datume pre "))
           + app::opcije().PdvDatumDo.toString(QStringLiteral("dd.MM.yyyy"));
}

// Both conditions are needed. Before the dialog is shown no child widget is visible, so visibility
// alone would give 0 during Otvori even for a table that has the lower rate columns.
int frmK_IRAC::opcija() const
{
    if (!m_optKnjiga[1]->isVisible() && !m_kolone.pdv06)
        return 0;
    for (int i = 0; i < 3; ++i)
        if (m_optKnjiga[size_t(i)]->isChecked())
            return i;
    return 0;
}

// Collects the boxes, menu marks and rate buttons into one structure and hands it to the free
// function of the same name, which returns the condition and its values separately. OtvoriDb
// passes those values to the query as parameters.
void frmK_IRAC::NapraviFilter(bool naslov)
{
    IraFilterPolja p;
    const QString od = m_txtDatum[0]->text().trimmed(), doD = m_txtDatum[1]->text().trimmed();
    // An empty box and a text that cannot be read both end as an invalid date.
    p.odDatuma = od.isEmpty() ? QDate() : citajDatum(od);
    p.doDatuma = doD.isEmpty() ? QDate() : citajDatum(doD);
    p.kupac = m_txtKupac->text().trimmed();
    const QString obj = m_txtObjekat->text().trimmed();
    if (!obj.isEmpty()) {
        // Normally made by txtObjekat_Validate; created here only when the filter is built before
        // that has run.
        if (!m_objekat) {
            m_objekat = std::make_unique<master::Objekat>(m_con.get());
            m_objekat->setObjekat(obj);
        }
        p.objekat = obj;
        // For an object of this type the filter also gets a list of codes. They come quoted and
        // separated by commas, and are stripped to bare text with doubled quotes made single:
        // 'A1','B''2' gives A1 and B'2.
        if (m_objekat->Tip() == 11)
            for (QString s : m_objekat->ObjektiPC.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                s = s.trimmed();
                if (s.startsWith(QLatin1Char('\'')))
                    s = s.mid(1, s.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
                p.objektiPC << s;
            }
    }
    // 0 stands for all invoices, 1 for those with VAT and 2 for those without; the rates below use
    // 0, 1 and 2 in the same way for all, general and lower.
    p.pdv = m_mnuFilt[1]->isChecked() ? 1 : m_mnuFilt[2]->isChecked() ? 2 : 0;
    p.filterStope = m_chkFilterStope->isChecked();
    p.stope = m_optKnjiga[1]->isChecked() ? 1 : m_optKnjiga[2]->isChecked() ? 2 : 0;
    m_filter = vat::NapraviFilter(lTip, p, m_kolone.pdv06);
    // The caption names the chosen rate only for tables that have the lower rate columns;
    // otherwise the one set in Otvori stays.
    if (naslov && m_kolone.pdv06)
        setWindowTitle(kNaslovFiltera + NaslovKnjige(lTip) + SufiksStope(p));
}

// Can be called again at any time to refresh the book. The grid is detached first and a running
// read is cancelled before the recordset is closed, so nothing reads from it while it is replaced.
// The table is upgraded before the SELECT, because the filter and the columns depend on what
// NadogradiIra reports in m_kolone.
void frmK_IRAC::OtvoriDb()
{
    if (!MojModul::OtvoriRadnuBazu() || !db::connectionFor(m_con)) {
        MojModul::PrikaziPoruku(MojModul::SaRecimaVeze(QStringLiteral("Baza podataka nije trenutno dostupna!"), db::runState().conBaza), MsgCritical);
        // reject() alone is not enough when this happens during Otvori: exec() has not started yet
        // and would still show the dialog. The flag makes Otvori return false, so Prikaz never
        // gets there.
        m_zatvoren = true;
        reject();
        return;
    }
    m_grid->setModel(nullptr);
    if (!rs0)
        rs0 = std::make_unique<ado::Recordset>();
    NapraviFilter();
    if (rs0->isFetching())
        rs0->cancelFetch();
    rs0->close();
    QString greska;
    const IraOtvaranje ishod = NadogradiIra(*m_con, app::appState().Godina, m_kolone, &greska);
    if (ishod == IraOtvaranje::NemaTabele) {
        MojModul::PrikaziPoruku(QStringLiteral("Tabela za unos knjige ulaznih računa ne postoji u bazi podataka"),
                                MsgCritical);
        PDVPr::BazaPdvAcces(*m_con);
        m_zatvoren = true;
        reject();
        return;
    }
    // The filter may name the columns the upgrade has just added; the
    // caption follows the columns found at the refresh before.
    NapraviFilter(false);
    // A book of a year may hold a hundred thousand rows: the grid shows the
    // first ones at once and the rest follow in slices of the event loop.
    rs0->setFetchSlice(kDeoCitanjaMs);
    // After a failed upgrade the query is not tried at all. The message prefers the upgrade's own
    // text and falls back on the connection's last error. The window stays open with no model on
    // the grid, so the user can change the filter or leave.
    if (ishod == IraOtvaranje::Greska
        || !rs0->openAsync(QStringLiteral("SELECT * FROM ira WHERE %1 ORDER BY RedBroj").arg(m_filter.uslov), *m_con,
                           ado::LockType::Optimistic, kRedovaOdjednom, m_filter.vrednosti)) {
        MojModul::PrijaviGresku(QStringLiteral("IRAC.OtvoriDb"), 0,
                                greska.isEmpty() ? m_con->lastErrorText() : greska, true, true);
        return;
    }
    rs0->setUpdateResync(15);
    // The first part is read before the grid shows the book.
    if (rs0->isFetching() && rs0->recordCount() == 0) {
        // Either signal ends the wait: the first part arriving, or the end of a book that has no
        // rows to report. User input is held back meanwhile, so a click or key cannot close the
        // window or start another refresh inside this loop.
        QEventLoop petlja;
        connect(rs0.get(), &ado::Recordset::fetchProgress, &petlja, &QEventLoop::quit);
        connect(rs0.get(), &ado::Recordset::fetchComplete, &petlja, &QEventLoop::quit);
        petlja.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // One model serves every refresh. It is a child of the dialog and is only pointed at the
    // recordset again.
    if (!m_model)
        m_model = new ado::RecordsetModel(rs0.get(), this);
    else
        m_model->setRecordset(rs0.get());
    m_grid->setModel(m_model);
    // Comes last and runs at each refresh, so the rights are set again on the grid that has just
    // been given its model.
    primeniPrava();
}

// Waits in a local event loop until the last row is in, and returns at once when nothing is being
// read. User input is excluded, so the caller's row and window are still there afterwards.
void frmK_IRAC::dovrsiCitanje()
{
    if (!rs0 || !rs0->isFetching())
        return;
    QEventLoop petlja;
    connect(rs0.get(), &ado::Recordset::fetchComplete, &petlja, &QEventLoop::quit);
    // Asked again after connecting: if the read had already ended, its signal would never come and
    // the loop would not return.
    if (rs0->isFetching())
        petlja.exec(QEventLoop::ExcludeUserInputEvents);
}

// A superuser gets all three rights; for others levels 4, 3 and 2 of the same key decide on
// deleting, changing and adding. The right to add also governs renumbering and the whole second
// menu. The three flags are kept because the double click and mnuRac_Click test them again.
void frmK_IRAC::primeniPrava()
{
    if (app::prava().PravoSuperuser) {
        m_pravoBrisanja = m_pravoIzmene = m_pravoUnosa = true;
    } else {
        m_pravoBrisanja = app::imaPravo(QStringLiteral("DUDEdoror"), 4);
        m_pravoIzmene = app::imaPravo(QStringLiteral("DUDEdoror"), 3);
        m_pravoUnosa = app::imaPravo(QStringLiteral("DUDEdoror"), 2);
    }
    m_grid->setAllowDelete(m_pravoBrisanja);
    m_mnuRac[2]->setEnabled(m_pravoBrisanja);
    m_grid->setAllowUpdate(m_pravoIzmene);
    m_mnuRac[1]->setEnabled(m_pravoIzmene);
    m_grid->setAllowAddNew(m_pravoUnosa);
    m_mnuRac[0]->setEnabled(m_pravoUnosa);
    m_mnuRac[3]->setEnabled(m_pravoUnosa);
    m_cmdAkcija[0]->setVisible(m_pravoUnosa);
    m_mnuObr0->setEnabled(m_pravoUnosa);
    // Has to follow the general part, which may just have enabled the renumbering that is switched
    // off here.
    if (app::opcije().MDobro) {
        m_cmdAkcija[1]->setEnabled(false);
        m_cmdAkcija[1]->setVisible(false);
        m_mnuRac[3]->setEnabled(false);
    }
}

// Rebuilds all the columns from the table's layout and the chosen rate, so it must run after
// OtvoriDb has filled m_kolone. The order of the calls is the order on the screen, and the column
// groups at the end count on it.
void frmK_IRAC::PostaviKolone()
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
    dodaj(QStringLiteral("Red. Broj"), QStringLiteral("RedBroj"), 600, {}, DataGridColumn::General);
    dodaj(QStringLiteral("Datum"), QStringLiteral("Datum"), 960, QStringLiteral("dd.MM.yy"), DataGridColumn::General);
    dodaj(QStringLiteral("Racun br."), QStringLiteral("Dokument"), 1100, {}, DataGridColumn::General);
    dodaj(QStringLiteral("Naziv i sjedište kupca"), QStringLiteral("Naziv"), 2880, {}, DataGridColumn::Left);
    dodaj(app::appState().Godina.toInt() >= 2006 ? QStringLiteral("PDV Broj") : QStringLiteral("PIB"),
          QStringLiteral("PIB"), 1200, {}, DataGridColumn::Left);
    iznos("Iznos sa PDV", "IznosRn");
    iznos("Ne podleže PDV", "NePodl");
    iznos("Odlobođene PDV", "Oslob");
    iznos("Isporuke po 0% stopi", "Nulta");
    // View 0 shows all rates, 1 the general and 2 the lower one. Tables without the lower rate
    // columns use their own short set, whatever the view.
    const int view = m_kolone.pdv06 ? opcija() : 0;
    if (!m_kolone.pdv06) {
        iznos("Osnovica obveznici", "OsnObvez");
        iznos("Porez obveznici", "PorObvez");
        iznos("Osnovica kr.potr.", "OsnPotr");
        iznos("Porez kr.potr.", "PorPotr");
    } else if (view == 0) {
        iznos("Isporuke po nižoj stopi", "OsnovicaNS");
        iznos("Osnovica obveznici", "OsnObvez");
        iznos("Porez obveznici", "PorObvez");
        iznos("Osn. obveznici NS", "OsnObvezNS");
        iznos("Porez obv. NS", "PorObvezNS");
        iznos("Osnovica kr.potr.", "OsnPotr");
        iznos("Porez kr.potr.", "PorPotr");
        iznos("Osnov kr. potr. NS", "OsnPotrNS");
        iznos("Porez kr.potr. NS", "PorPotrNS");
    } else if (view == 1) {
        iznos("Isporuke po nižoj stopi", "OsnovicaNS");
        iznos("Osnovica obveznici", "OsnObvez");
        iznos("Porez obveznici", "PorObvez");
        iznos("Osnovica kr.potr.", "OsnPotr");
        iznos("Porez kr.potr.", "PorPotr");
    } else {
        iznos("Isporuke po nižoj stopi", "OsnovicaNS");
        iznos("Osn. obveznici NS", "OsnObvezNS");
        iznos("Porez obv. NS", "PorObvezNS");
        iznos("Osn. kr.potr. NS", "OsnPotrNS");
        iznos("Porez kr.potr. NS", "PorPotrNS");
    }
    // These columns appear with all rates and with the lower rate, but not when only the general
    // rate is shown.
    if (m_kolone.pdv25 && view != 1) {
        iznos("Isporuke po 15% stopi", "OsnovicaSS");
        iznos("Osn. obveznici 15", "OsnObvezSS");
        iznos("Porez obv. 15", "PorObvezSS");
        iznos("Osn. kr.potr. 15", "OsnPotrSS");
        iznos("Porez kr.potr. 15", "PorPotrSS");
    }
    if (m_kolone.hk) {
        iznos("HK", "HK");
        iznos("PDV HK", "PDVHK");
    }
    dodaj(QStringLiteral("Obj"), QStringLiteral("Objekat"), 500, {}, DataGridColumn::Left);
    // Bound but hidden: the fields stay part of the grid's row without taking up room. They still
    // count in columnCount.
    dodaj(QStringLiteral("Protokol"), QStringLiteral("Protokol"), 0, {}, DataGridColumn::General, false);
    dodaj(QStringLiteral("Tip"), QStringLiteral("Tip"), 0, {}, DataGridColumn::General, false);
    // The first five columns, 0 to 4, form the customer's group and the rest the amounts, so a
    // column added before the amounts must move both bounds. With all rates and neither the 15%
    // nor the HK columns there are 5 + 4 + 9 + 3 = 17 columns, and the second group runs from 5 to
    // 16.
    const int n = g->columnCount();
    // The customer's part stays in place while the amounts scroll.
    g->setColumnGroups({DataGrid::ColumnGroup{QStringLiteral("Opis knjizenja (Podaci o kupcu)"), 0, 4, 5, 0},
                        DataGrid::ColumnGroup{QStringLiteral("Iznos"), 5, n - 1, 0, 9}},
                       true);
    g->setHeadLines(2);
    g->setVisible(true);
    g->setCurrentColumn(0);
}

// The buttons, the double click and the menu all come through here, so the checks stand in one
// place. In an empty book only a new invoice is possible. The indexes follow the table in
// napraviMenije; its separators and the filter submenu have no case.
void frmK_IRAC::mnuRac_Click(int index)
{
    dovrsiCitanje();
    if (!rs0 || !rs0->isOpen())
        return;
    if (prazna() && index != 0)
        return;
    switch (index) {
    case 0: novi(true); break;
    case 1: if (m_pravoIzmene) novi(false); break;
    case 2: if (m_pravoBrisanja) brisi(); break;
    case 3: renumeracija(); break;
    case 5: StampaKnjige(); break;
    case 6: PDVPr::StampaObracuna(m_txtDatum[0]->text(), m_txtDatum[1]->text()); break;
    case 8: cmdPage_Click(0); break;
    case 9: cmdPage_Click(1); break;
    case 10: app::otvoriFormu(QStringLiteral("frmTrazenje"), {QVariant::fromValue(static_cast<QObject*>(this))}, true); break;
    case 11: ZbirKnjige(); break;
    case 13: IzvozUExcel(); break;
    default: break;
    }
}

// Unlike the invoice menu this one also works on an empty book, so upisPdvBroja makes its own
// check before touching a row.
void frmK_IRAC::mnuObr_Click(int index)
{
    dovrsiCitanje();
    switch (index) {
    case 0: upisPdvBroja(); break;
    case 1:
        app::cPartnerVeza().Napravi();
        app::otvoriFormu(QStringLiteral("Partner.Trazi"), {QString()});
        break;
    case 2: MojModul::PokreniKalkulator(); break;
    case 4: app::otvoriFormu(QStringLiteral("frmKnjiziURA"), {false, lTip}, true); break;
    default: break;
    }
    // Takes back one waiting cursor if a called step has left it set; Qt ignores the call when
    // there is none.
    QApplication::restoreOverrideCursor();
}

// The marks are set before the refresh because NapraviFilter reads them. The columns do not depend
// on this filter, so they are not rebuilt.
void frmK_IRAC::mnuFilt_Click(int index)
{
    for (int i = 0; i < 3; ++i)
        m_mnuFilt[size_t(i)]->setChecked(i == index);
    OtvoriDb();
}

void frmK_IRAC::cmdAkcija_Click(int index)
{
    dovrsiCitanje();
    switch (index) {
    case 0: mnuRac_Click(0); break;
    // The kind of book travels in the text after a semicolon, for example "IRA;3" for the third
    // kind.
    case 1: MojModul::SkenirajQrKod(QStringLiteral("IRA;") + QString::number(lTip)); break;
    case 2: StampaKnjige(); break;
    case 3: Izvestaj(); break;
    case 4: IzvozUExcel(); break;
    default: break;
    }
}

void frmK_IRAC::cmdPage_Click(int index)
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

// Picking a single rate also ticks the filter box, and going back to all rates clears it.
// setChecked does not emit clicked, so chkFilterStope_Click is not set off and the book is read
// only once. The columns follow the refresh, since both depend on the chosen rate.
void frmK_IRAC::optKnjiga_Click(int index)
{
    m_optKnjiga[size_t(index)]->setChecked(true);
    m_chkFilterStope->setVisible(index != 0);
    m_chkFilterStope->setChecked(index != 0);
    OtvoriDb();
    PostaviKolone();
}

void frmK_IRAC::chkFilterStope_Click()
{
    OtvoriDb();
}

void frmK_IRAC::cmdHelp_Click()
{
    MojModul::PrikaziPoruku(
        QStringLiteral("Od 2006 uvedena niža stopa PDV-a da bi prevazišli problem izgleda knjiga i potrebe ispravne "
                       "poreske evidencije morali smo da uvedemo ove opcije za prikaz i štampu knjiga. Prema tome ako "
                       "Vam treba knjiga za sve stope birate opciju 1, ako želite prikaz samo Opšte stope opcija 2 a "
                       "za prikaz i štampu snižene stope opciju 3. Za štampu propisane knjige koristite opciju "
                       "*Izveštaj*"),
        MsgInformation);
}

// Works in two steps: while a row is being edited it only drops the change, in the grid and in the
// recordset, and the next call closes the window. The recordset is asked for its edit mode only
// when it stands on a row.
void frmK_IRAC::cmdCancel_Click()
{
    if (m_grid->isEditing() || m_grid->isRowChanged()) {
        m_grid->cancelEdit();
        if (rs0 && rs0->isOpen() && !rs0->eof() && !rs0->bof() && rs0->editMode() != ado::EditMode::None)
            rs0->cancelUpdate();
        return;
    }
    reject();
}

// Returning false lets the focus go, which happens here in every case. Text that cannot be read is
// cleared, and only a valid date is rewritten in the common format and refreshes the book.
bool frmK_IRAC::txtDatum_Validate(int index)
{
    QLineEdit* e = m_txtDatum[size_t(index)];
    if (e->text().trimmed().isEmpty())
        return false;
    const QDate d = citajDatum(e->text());
    if (!d.isValid()) {
        e->clear();
        return false;
    }
    e->setText(MojModul::FormatDatum(d));
    OtvoriDb();
    return false;
}

bool frmK_IRAC::txtKupac_Validate()
{
    OtvoriDb();
    return false;
}

// True means the object was not accepted: the focus goes back to the box and the book is not read
// again. An empty box is valid and refreshes the book without the object filter.
bool frmK_IRAC::txtObjekat_Validate()
{
    const QString t = m_txtObjekat->text().trimmed();
    if (!t.isEmpty()) {
        if (!m_objekat)
            m_objekat = std::make_unique<master::Objekat>(m_con.get());
        m_objekat->setObjekat(t);
        if (!m_objekat->ObjekatOk) {
            m_txtObjekat->setFocus();
            return true;
        }
    }
    OtvoriDb();
    return false;
}

// The row dialog works directly on this window's recordset, so the grid and the dialog share one
// current row. The empty last argument means that the invoice does not belong to a journal order.
void frmK_IRAC::novi(bool bNovi)
{
    frmK_IRAC1 f(this);
    f.Prikaz(rs0.get(), lTip, bNovi, m_kolone.pdv06, m_kolone.pdv25, QString());
}

// The menu's delete, with the same checks as the grid's own in poveziGrid: the lock, then the
// postings, then the question. The two paths must be kept in step, because each calls the
// recordset or the grid by itself.
void frmK_IRAC::brisi()
{
    if (app::opcije().Zakljucaj && zakljucanRed()) {
        MojModul::PrikaziPoruku(porukaZakljucano(true), MsgOkOnly);
        m_grid->setFocus();
        return;
    }
    const std::optional<QStringList> nalozi = knjizenjeReda();
    if (!nalozi)
        return;
    QString pitanje = QStringLiteral("Brisanje računa iz knjige");
    if (!nalozi->isEmpty())
        pitanje += QLatin1Char('\n') + porukaKnjizenja(QStringLiteral("Račun"), *nalozi);
    if (MojModul::PrikaziPoruku(pitanje, MsgYesNo | MsgQuestion, kKnjiga) == MsgYes) {
        // A plain deleteRow would remove only the book's row and leave its posting in the journal.
        if (!nalozi->isEmpty()) {
            brisiSaKnjizenjem();
            return;
        }
        if (!rs0->deleteRow()) {
            MojModul::PrikaziPoruku(QStringLiteral("Baza podataka Vraća grešku zbog ograničenja: ") + QLatin1Char(' ')
                                    + rs0->lastError().description);
            return;
        }
        m_grid->setFocus();
    }
    // Reached after a delete and also after a "No": the cursor moves on by one row, and from the
    // last row it wraps to the first.
    rs0->moveNext();
    if (rs0->eof())
        rs0->moveFirst();
}

// Has three answers: an empty list when the row has no posting, the orders when it has, and no
// value when the lookup failed, on which callers give up the delete. A row still being added
// counts as not posted, as does standing on no row.
std::optional<QStringList> frmK_IRAC::knjizenjeReda()
{
    if (!rs0 || !m_con || rs0->eof() || rs0->bof() || rs0->editMode() == ado::EditMode::Add)
        return QStringList();
    const qint32 kljuc = kljucRedaKnjige(*m_con, QStringLiteral("ira"), MojModul::NzCeo(rs0->value(QStringLiteral("Record"))));
    std::optional<QStringList> nalozi = naloziKljuca(*m_con, kljuc);
    // The error is cleared so that it does not turn up again in a later report over the same
    // connection.
    if (!nalozi)
        m_con->clearErrors();
    return nalozi;
}

// Removes the row together with its posting through BrisiRedKnjige, not through the recordset,
// which is why the rows have to be read again afterwards. The user's consent is the caller's
// business.
void frmK_IRAC::brisiSaKnjizenjem()
{
    // The key is taken first, while the recordset still stands on the row; the requery below loses
    // that position.
    const qint32 record = MojModul::NzCeo(rs0->value(QStringLiteral("Record")));
    if (rs0->editMode() != ado::EditMode::None)
        rs0->cancelUpdate();
    const bool obrisan = BrisiRedKnjige(*m_con, QStringLiteral("ira"), record);
    // The book is read again whatever happened: the rows stay as stored.
    rs0->requery();
    if (obrisan && rs0->recordCount() > 0)
        rs0->moveFirst();
    m_grid->setFocus();
}

// Changes the numbers of many rows directly in the table, hence the two questions and the closing
// of the recordset beforehand. The lock date is passed only while locking is on; otherwise an
// invalid date is. OtvoriDb follows after success and failure alike, because the grid has no model
// by then.
void frmK_IRAC::renumeracija()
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
    m_grid->setModel(nullptr);
    if (rs0->isFetching())
        rs0->cancelFetch();
    rs0->close();
    const auto& o = app::opcije();
    if (!Renumeracija(*m_con, lTip, o.Zakljucaj ? o.PdvDatumDo : QDate()))
        MojModul::PrijaviGresku(QStringLiteral("IRAC.Renumeracija"), 0, m_con->lastErrorText(), true, true);
    OtvoriDb();
}

// The capitalised function of nearly the same name does the work in the database. The rest keeps
// the user's place: the number of the current row is remembered, the book is read again and the
// row is looked up by it.
void frmK_IRAC::upisPdvBroja()
{
    const auto& o = app::opcije();
    UpisPdvBroja(*m_con, o.Zakljucaj ? o.PdvDatumDo : QDate());
    if (prazna())
        return;
    const QVariant redBroj = rs0->value(QStringLiteral("RedBroj"));
    rs0->requery();
    // From the first row the requery stands on: an empty bookmark finds nothing.
    if (rs0->find(QStringLiteral("RedBroj = ") + QString::number(redBroj.toInt())))
        m_grid->setCurrentRow(int(rs0->absolutePosition() - 1));
}

// Enter moves to the next control, where QDialog would look for a default button. Escape goes
// through cmdCancel_Click, so that it first drops an open edit and does not close the window at
// once.
void frmK_IRAC::keyPressEvent(QKeyEvent* e)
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

// Losing the focus stands for the end of input in a filter box. The event is always passed on, so
// the boxes behave as usual besides.
bool frmK_IRAC::eventFilter(QObject* o, QEvent* e)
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

void frmK_IRAC::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The shadow label is made only in Otvori, so a resize before that finds none.
    if (m_lblTitle[1] && m_lblTitle[0])
        m_lblTitle[1]->move(m_lblTitle[0]->pos() + QPoint(2, 2));
}

void frmK_IRAC::closeEvent(QCloseEvent* e)
{
    zatvori();
    QDialog::closeEvent(e);
}

// Goes from the user of a thing to the thing itself: the grid lets go of the model, the reading
// stops, the recordset closes, and the object that holds the raw connection pointer is dropped
// before the connection is closed. The tests for null and for a running read let it be called from
// both the close event and the destructor.
void frmK_IRAC::zatvori()
{
    if (m_grid)
        m_grid->setModel(nullptr);
    m_cGrid.reset();
    if (rs0 && rs0->isFetching())
        rs0->cancelFetch();
    if (rs0)
        rs0->close();
    m_objekat.reset();
    MojModul::ZatvoriKonekciju(m_con);
    MojModul::OtvoriRadnuBazu();
}

} // namespace vrk::vat
