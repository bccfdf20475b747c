/*
 * Lets the user enter quantities for the items of one location and hands the rows back as a
 * recordset held in memory. Prikaz runs the whole path: pripremi loads the items into rsPrenos and
 * binds both grids to it, exec shows the dialog, and zavrsi unbinds the grids and gives the
 * recordset away. Both tabs share that one recordset and differ by its filter: the first follows
 * the panel, the second shows rows with a quantity. Edits sit in the current row until potvrdi
 * writes them, so it runs before the second tab's filter and before leaving. A filter or sort
 * still set at the end goes to the caller with the recordset.
 */
#include "goods/views/frmPrenosArt.h"

#include "core/registry/Forme.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/util/IzborArtikala.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

using T = ado::DataType;

// One field of the recordset in memory. The length matters for the text types; numbers carry 0.
struct Polje
{
    const char* ime;
    T tip;
    int duzina;
};
// The names must match those used in pripremi, in the grid columns and in the "Kolicina > 0"
// filter, since fields are found by name. "Kategorija" and "Grupa" have no grid column.
const Polje kPolja[] = {
    {"Sifra", T::Integer, 0},      {"Artikal", T::VarWChar, 13}, {"Barkod", T::VarWChar, 13},
    {"Naziv", T::VarWChar, 100},   {"JM", T::VarWChar, 3},       {"Stanje", T::Double, 0},
    {"Cena", T::Currency, 0},      {"Pakovanje", T::Double, 0},  {"Paketa", T::Double, 0},
    {"Kolicina", T::Double, 0},    {"Kategorija", T::Integer, 0}, {"Grupa", T::Integer, 0},
};

} // namespace

frmPrenosArt::frmPrenosArt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrenosArt"));
    setWindowTitle(QStringLiteral("Prenos artikala"));
    setSizeGripEnabled(true);
    napraviKontrole();
}

// The grids are child widgets and are deleted by the base class, after the members of this class.
// Without this step they would still refer to models that are already gone.
frmPrenosArt::~frmPrenosArt()
{
    grid->setModel(nullptr);
    grid2->setModel(nullptr);
}

// Builds and connects the controls only; the lists and the rows come with pripremi.
void frmPrenosArt::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* p = new QGridLayout(Picture1);
    p->setContentsMargins(0, 0, 0, 0);
    cboGrupa = new QComboBox(Picture1);
    cboGrupa->setObjectName(QStringLiteral("cboGrupa"));
    cboKat = new QComboBox(Picture1);
    cboKat->setObjectName(QStringLiteral("cboKat"));
    chkLink = new QCheckBox(QStringLiteral("Veza grupa"), Picture1);
    chkLink->setObjectName(QStringLiteral("chkLink"));
    txtFilter = new QLineEdit(Picture1);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    comIzlaz = new QPushButton(QStringLiteral("&Izlaz"), Picture1);
    comIzlaz->setObjectName(QStringLiteral("comIzlaz"));
    // In a dialog, Enter in a text field presses an auto-default button; here that would close the
    // window while the user types a filter.
    comIzlaz->setAutoDefault(false);
    auto oznaka = [this](const QString& t, QWidget* w) {
        auto* l = new QLabel(t, Picture1);
        // The buddy makes the letter after "&" in the label move the focus to the control.
        l->setBuddy(w);
        return l;
    };
    p->addWidget(oznaka(QStringLiteral("&Grupa artikla"), cboGrupa), 0, 0);
    p->addWidget(cboGrupa, 1, 0);
    p->addWidget(oznaka(QStringLiteral("&Kategorija"), cboKat), 0, 1);
    p->addWidget(cboKat, 1, 1);
    p->addWidget(chkLink, 1, 2);
    p->addWidget(oznaka(QStringLiteral("&Filter po nazivu, šifri ili barkodu"), txtFilter), 0, 3);
    p->addWidget(txtFilter, 1, 3);
    p->addWidget(comIzlaz, 1, 4);
    glavni->addWidget(Picture1);
    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid2 = new DataGrid(this);
    grid2->setObjectName(QStringLiteral("grid2"));
    // Matches the first tab, which is the one selected at the start.
    grid2->hide();
    glavni->addWidget(grid, 1);
    glavni->addWidget(grid2, 1);
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("&1. Izbor artikala"));
    TabStrip1->addTab(QStringLiteral("&2. Izabrani artikli"));
    glavni->addWidget(TabStrip1);

    // activated fires only when the user picks an entry. Code that sets the index itself, as the
    // Escape key does, has to call the handler too.
    connect(cboGrupa, qOverload<int>(&QComboBox::activated), this, [this](int) { cboGrupa_Click(); });
    connect(cboKat, qOverload<int>(&QComboBox::activated), this, [this](int) { Filtriraj(); });
    connect(txtFilter, &QLineEdit::textChanged, this, [this] { Filtriraj(); });
    connect(comIzlaz, &QPushButton::clicked, this, &frmPrenosArt::comIzlaz_Click);
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int) { TabStrip1_Click(); });
    // The old value and the cancel flag are not passed on, so the handler cannot refuse an edit.
    connect(grid, &DataGrid::beforeColUpdate, this,
            [this](int k, const QVariant&, const QVariant& nova, bool*) { grid_BeforeColUpdate(k, nova); });
    // Message 1 is the one grid_BeforeColUpdate posts to have the row written after the edit.
    connect(grid, &DataGrid::postEvent, this, [this](int poruka) {
        if (poruka == 1)
            potvrdi();
    });
    connect(grid, &DataGrid::headClick, this, &frmPrenosArt::grid_HeadClick);
}

void frmPrenosArt::PuniListe()
{
    ado::Connection& c = *db::runState().conBaza;
    ui::puniKategorije(cboKat, c, 4, QStringLiteral("Sve kategorije"));
    ui::puniKategorije(cboGrupa, c, 2, QStringLiteral("Sve grupe"));
}

// Narrows the categories to the chosen group, but only while the link box is checked; otherwise
// the category list and its selection stay as they are.
void frmPrenosArt::PuniKategorije(const QString& sGrupa)
{
    if (!chkLink->isChecked())
        return;
    ui::puniKategorije(cboKat, *db::runState().conBaza, 4, QStringLiteral("Sve kategorije"), sGrupa);
}

// Reads the items that have stock data at the location and at least one document line of the kinds
// fitting its type. The inner joins leave out items lacking either. An item may occur on many
// document lines; grouping by all selected columns folds these repeats into one row.
void frmPrenosArt::UcitajArtikle(ado::Recordset& rsUpit)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ado::Connection& c = *db::runState().conBaza;
    // A location that is not there reads as a warehouse named "?".
    QString naziv = QStringLiteral("?");
    int tip = 2;
    QSqlQuery q;
    if (c.select(q, QStringLiteral("SELECT Naziv, Tip FROM Objekat WHERE Objekat = ?"), {SifraObjekta}) && q.next()) {
        naziv = MojModul::NzTekst(q.value(0));
        tip = MojModul::NzCeo(q.value(1));
    }
    c.clearErrors();
    setWindowTitle(QStringLiteral("Prenos artikala - ") + naziv);
    // The kinds of document depend on the type: 2 takes 120 and 125, anything else takes 105. Only
    // these fixed texts are put into the SQL; the location goes in as a parameter.
    const QString vrste = tip == 2 ? QStringLiteral("120, 125") : QStringLiteral("105");
    rsUpit.open(QStringLiteral("SELECT a.Sifra, a.Artikal, a.Barkod, a.NazivArtikla, a.Jm, a.Kategorija, a.Grupa, "
                               "a.Pakovanje, s.Zalihe, s.Cena "
                               "FROM ((RobnoStavke rs INNER JOIN Robno r ON rs.Protokol = r.Protokol) "
                               "INNER JOIN Artikli a ON rs.Sifra = a.Sifra) INNER JOIN Stanje s ON a.Sifra = s.Sifra "
                               "WHERE s.Objekat = ? AND r.Promena IN (%1) "
                               "GROUP BY a.Sifra, a.Artikal, a.Barkod, a.NazivArtikla, a.Jm, a.Kategorija, a.Grupa, "
                               "a.Pakovanje, s.Zalihe, s.Cena ORDER BY a.Sifra")
                    .arg(vrste),
                c, ado::CursorType::Static, ado::LockType::ReadOnly, {SifraObjekta});
    QApplication::restoreOverrideCursor();
}

// Prepares everything the dialog shows, without opening it. An empty location becomes "01". The
// lists are filled before the grids are bound.
void frmPrenosArt::pripremi(const QString& sObjekta)
{
    SifraObjekta = sObjekta.isEmpty() ? QStringLiteral("01") : sObjekta;
    ado::Recordset rsUpit;
    rsPrenos = std::make_unique<ado::Recordset>();
    PuniListe();
    UcitajArtikle(rsUpit);
    // A recordset without a data source gets its structure first: fields can be appended only
    // while it is closed.
    for (const Polje& p : kPolja)
        rsPrenos->appendField(QString::fromLatin1(p.ime), int(p.tip), p.duzina);
    rsPrenos->open();
    // If the query failed, rsPrenos is still open with its fields but no rows, so the dialog shows
    // empty grids.
    if (rsUpit.isOpen()) {
        const auto v = [&rsUpit](const char* ime) { return rsUpit.value(QString::fromLatin1(ime)); };
        for (rsUpit.moveFirst(); !rsUpit.eof(); rsUpit.moveNext()) {
            rsPrenos->addNew();
            rsPrenos->setValue(QStringLiteral("Sifra"), v("Sifra"));
            rsPrenos->setValue(QStringLiteral("Artikal"), v("Artikal"));
            rsPrenos->setValue(QStringLiteral("Barkod"), v("Barkod"));
            rsPrenos->setValue(QStringLiteral("Naziv"), v("NazivArtikla"));
            rsPrenos->setValue(QStringLiteral("JM"), v("Jm"));
            rsPrenos->setValue(QStringLiteral("Stanje"), MojModul::NzBroj(v("Zalihe")));
            rsPrenos->setValue(QStringLiteral("Cena"), QVariant::fromValue(MojModul::ZaokruziIznos(v("Cena"), 2)));
            rsPrenos->setValue(QStringLiteral("Pakovanje"), v("Pakovanje"));
            // Packages and quantity start at zero, so the second tab is empty until the user
            // enters something.
            rsPrenos->setValue(QStringLiteral("Paketa"), 0.0);
            rsPrenos->setValue(QStringLiteral("Kolicina"), 0.0);
            rsPrenos->setValue(QStringLiteral("Kategorija"), v("Kategorija"));
            rsPrenos->setValue(QStringLiteral("Grupa"), v("Grupa"));
            (void)rsPrenos->update();  // a row held in memory only
        }
    }
    // Both grids get the same columns from one table, except that the second leaves out
    // "Pakovanje": eight columns in the first, seven in the second.
    for (DataGrid* g : {grid, grid2}) {
        g->clearColumns();
        // Some captions end in a space, so code that looks for a column should use the field name,
        // as grid_BeforeColUpdate does.
        const struct
        {
            const char* natpis;
            const char* polje;
            const char* format;
        } kolone[] = {{"Sifra", "Sifra", ""},        {"Barkod", "Barkod", ""},
                      {"Naziv", "Naziv", ""},        {"Zalihe ", "Stanje", ""},
                      {"Cena ", "Cena", "#,##0.00"}, {"Pakovanje", "Pakovanje", "Fixed"},
                      {"Paketa ", "Paketa", ""},     {"Kolicina ", "Kolicina", "#0.00"}};
        for (const auto& k : kolone) {
            if (g == grid2 && QLatin1String(k.polje) == QLatin1String("Pakovanje"))
                continue;
            DataGridColumn* c = g->addColumn(QString::fromLatin1(k.natpis), QString::fromLatin1(k.polje));
            if (*k.format)
                c->setNumberFormat(QString::fromLatin1(k.format));
            // The code names the row's item: typed over, the caller's line
            // would name another item or none at all.
            if (QLatin1String(k.polje) == QLatin1String("Sifra"))
                c->setLocked(true);
        }
    }
    // Two models over one recordset: a quantity entered in one grid belongs to the same row in the
    // other, and a filter acts on both.
    m_model = std::make_unique<ado::RecordsetModel>(rsPrenos.get());
    m_model2 = std::make_unique<ado::RecordsetModel>(rsPrenos.get());
    grid->setModel(m_model.get());
    grid2->setModel(m_model2.get());
    // Moving to the first row needs a row to move to, so an empty recordset is left alone.
    if (rsPrenos->recordCount() > 0)
        rsPrenos->moveFirst();
    {
        // Without the blocker a change of tab would run TabStrip1_Click in the middle of the
        // preparation.
        const QSignalBlocker b(TabStrip1);
        TabStrip1->setCurrentIndex(0);
    }
    MojModul::PostaviFontForme(this);
}

// The pending row is written first; then the grids let go of the models and the models of the
// recordset, and only then does ownership pass to the caller. Afterwards rsPrenos is null, which
// the other methods test for.
std::unique_ptr<ado::Recordset> frmPrenosArt::zavrsi()
{
    potvrdi();
    grid->setModel(nullptr);
    grid2->setModel(nullptr);
    m_model.reset();
    m_model2.reset();
    return std::move(rsPrenos);
}

// exec returns when the dialog closes. Its result is not looked at, so the caller gets the
// recordset whichever way the user left and has to pick the rows with a quantity itself.
std::unique_ptr<ado::Recordset> frmPrenosArt::Prikaz(const QString& sObjekta)
{
    pripremi(sObjekta);
    exec();
    return zavrsi();
}

// Writes the edits of the current row. Before the first row or after the last there is nothing to
// write, for instance when a filter leaves no rows.
void frmPrenosArt::potvrdi()
{
    if (rsPrenos && rsPrenos->isOpen() && !rsPrenos->bof() && !rsPrenos->eof())
        (void)rsPrenos->update();  // a row held in memory only
}

// A chosen category outranks the group: with both selected only the category is passed on and the
// group stays 0. The text is passed along in either case.
void frmPrenosArt::Filtriraj()
{
    if (!rsPrenos || !rsPrenos->isOpen())
        return;
    // Cleared first so that the new choice is made among all rows and not among those the last
    // filter left.
    rsPrenos->clearFilter();
    qint32 kategorija = 0, grupa = 0;
    if (cboKat->currentIndex() > 0)
        kategorija = cboKat->currentData().toInt();
    else if (cboGrupa->currentIndex() > 0)
        grupa = cboGrupa->currentData().toInt();
    // With no condition at all the recordset stays unfiltered, which the Escape key relies on when
    // it decides whether to close.
    if (!kategorija && !grupa && txtFilter->text().trimmed().isEmpty())
        return;
    rsPrenos->setFilter(ui::izaberiArtikle(*rsPrenos, kategorija, grupa, txtFilter->text()));
}

// Switches between the panel's filter and the rows with a quantity. On the second tab the panel is
// disabled, because using it would replace the quantity filter.
void frmPrenosArt::TabStrip1_Click()
{
    if (TabStrip1->currentIndex() == 0) {
        grid->show();
        grid->raise();
        grid2->hide();
        Picture1->setEnabled(true);
        Filtriraj();
    } else {
        grid2->show();
        grid2->raise();
        grid->hide();
        Picture1->setEnabled(false);
        if (rsPrenos && rsPrenos->isOpen()) {
            // The row being edited has to be written before the filter is set, or a quantity just
            // entered might not count towards it.
            potvrdi();
            rsPrenos->setFilter(QStringLiteral("Kolicina > 0"));
        }
    }
}

// The categories are refilled before filtering, because Filtriraj reads the selection in cboKat.
// With no group selected the code passed is "0".
void frmPrenosArt::cboGrupa_Click()
{
    PuniKategorije(QString::number(cboGrupa->currentData().toInt()));
    Filtriraj();
}

// Keeps the last edit, then hides the window; for a modal dialog done ends the exec call in
// Prikaz.
void frmPrenosArt::comIzlaz_Click()
{
    potvrdi();
    hide();
    if (isModal())
        done(QDialog::Accepted);
}

// Works out the quantity from the number of packages: 3 packages of 12 give 36. It reacts to the
// "Paketa" column only, so a quantity typed directly stays as entered.
void frmPrenosArt::grid_BeforeColUpdate(int ColIndex, const QVariant& novaVrednost)
{
    DataGridColumn* c = grid->column(ColIndex);
    if (!c || c->dataField() != QLatin1String("Paketa") || !rsPrenos)
        return;
    const double paketa = MojModul::NzBroj(novaVrednost);
    // Zero packages leave the quantity untouched instead of clearing it.
    if (paketa == 0)
        return;
    const int red = grid->currentRow();
    // Goes by the bookmark because a filter or a sort makes the grid's row number differ from the
    // row's place in the recordset.
    if (red >= 0)
        rsPrenos->setBookmark(grid->bookmark(red).toLongLong());
    // Read after the move, so it belongs to the edited row. An item without a pack size gets an
    // empty quantity, not a computed one.
    const QVariant pakovanje = rsPrenos->value(QStringLiteral("Pakovanje"));
    rsPrenos->setValue(QStringLiteral("Kolicina"),
                       MojModul::JePrazno(pakovanje) ? QVariant() : QVariant(paketa * MojModul::NzBroj(pakovanje)));
    // The row is written once the grid has stored the packages too.
    grid->postMessage(1);
}

// Sorts by the field of the clicked column. The field name alone is passed, so a second click on
// the same heading asks for the same order.
void frmPrenosArt::grid_HeadClick(int ColIndex)
{
    if (DataGridColumn* c = grid->column(ColIndex); c && rsPrenos)
        rsPrenos->setSort(c->dataField());
}

// Escape is handled here because QDialog would reject the dialog at once: it first takes filters
// back, and with no filter set it leaves through comIzlaz_Click, which keeps the last edit.
void frmPrenosArt::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (rsPrenos && rsPrenos->hasFilter()) {
            // Back to the panel's filter: every group and no text (on the
            // second tab too, which then shows the panel's rows).
            cboGrupa->setCurrentIndex(0);
            // Setting the index in code does not fire activated, so the handler is called by hand;
            // it also refreshes the linked categories.
            cboGrupa_Click();
            txtFilter->clear();
            Filtriraj();
        } else {
            comIzlaz_Click();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

// Closing by the window frame does not pass through comIzlaz_Click, so the pending row is written
// here as well.
void frmPrenosArt::closeEvent(QCloseEvent* event)
{
    potvrdi();
    QDialog::closeEvent(event);
}

// Makes the dialog callable by name. The first argument is the location; if it is missing, the
// empty text makes pripremi use "01". The dialog lives only during the call, while release hands
// the recordset over to the result.
void frmPrenosArt::registruj()
{
    app::registrujFormu(QStringLiteral("frmPrenosArt.Prikaz"), [](const QVariantList& a, bool) {
        frmPrenosArt f;
        app::Ishod i;
        i.forma = f.Prikaz(a.value(0).toString()).release();
        return i;
    });
}

} // namespace vrk::goods
