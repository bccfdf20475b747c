// The turnover overview window: controls, opening on its own connection,
// the selection, the sales-and-stock table and its preset, the grid's
// layout and the print.
#include "goods/reports/frmPregledPrometa.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/PuniListu.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/util/MojModulForme.h"
#include "ui/util/SearchModule.h"

#include <QtGui/QCloseEvent>
#include <QtSql/QSqlQuery>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

#include <map>

namespace vrk::goods {

namespace {

// Indexed by iPeriod: 0 is the summed view without a period and has no name. Used for the grid's
// period column and for the label on the print.
const char* const kJedinice[5] = {"", "Dan", "Nedelja", "Mjesec", "Kvartal"};

// Shows the wait cursor for as long as the object lives. Tying it to scope means that each early
// return of UcitajPregled restores the cursor, and Qt stacks override cursors, so nested loads
// stay balanced.
struct Pescanik
{
    Pescanik() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Pescanik() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

// Builds the controls into the frame's panel and connects them; no data is read here. The
// connection and the category lists come in Prikaz, so a window that has only been constructed
// cannot load anything yet.
frmPregledPrometa::frmPregledPrometa(QWidget* parent) : OkvirIzvestaja(parent)
{
    setObjectName(QStringLiteral("frmPregledPrometa"));
    setWindowTitle(QStringLiteral("Pregled prometa"));
    // Locations are typed as a list: the frame's location pair is not used.
    for (QRadioButton* o : Option1)
        o->hide();
    txtObjekat->hide();
    cboObjekat->hide();
    // A label's access key leads to its box.
    auto labela = [this](const QString& t, QWidget* kutija) {
        auto* l = new QLabel(t, Picture1);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(kutija);
        return l;
    };
    auto kutija = [this](const QString& ime) {
        auto* e = new QLineEdit(Picture1);
        e->setObjectName(ime);
        return e;
    };
    auto kvacica = [this](const QString& natpis, const QString& ime, const QString& savet = {}) {
        auto* c = new QCheckBox(natpis, Picture1);
        c->setObjectName(ime);
        c->setToolTip(savet);
        return c;
    };
    txtObj = kutija(QStringLiteral("txtObj"));
    txtObj->setText(QStringLiteral("01"));
    panel->addWidget(labela(QStringLiteral("&Objekti (odvojeno zarezom)"), txtObj), 0, 0);
    panel->addWidget(txtObj, 0, 1, 1, 2);
    txtKupac = kutija(QStringLiteral("txtKupac"));
    txtKupac->setProperty("Tag", QStringLiteral("Partner"));
    panel->addWidget(labela(QStringLiteral("&Partner F4"), txtKupac), 2, 0);
    panel->addWidget(txtKupac, 2, 1);
    txtDobavljac = kutija(QStringLiteral("txtDobavljac"));
    panel->addWidget(labela(QStringLiteral("Dobavljač"), txtDobavljac), 2, 2);
    panel->addWidget(txtDobavljac, 2, 3);
    const QString natpisi[2] = {QStringLiteral("&Grupa:"), QStringLiteral("&Kategorija:")};
    // Index 0 is the group and index 1 the category throughout the class: the text box, the combo
    // box and the label share it.
    for (int i = 0; i < 2; ++i) {
        txtKat[i] = kutija(QStringLiteral("txtKat_%1").arg(i));
        cboKat[i] = new QComboBox(Picture1);
        cboKat[i]->setObjectName(QStringLiteral("cboKat_%1").arg(i));
        cboKat[i]->setToolTip(QStringLiteral("Selektujte kategoriju artikla"));
        panel->addWidget(labela(natpisi[i], txtKat[i]), 3 + i, 0);
        panel->addWidget(txtKat[i], 3 + i, 1);
        panel->addWidget(cboKat[i], 3 + i, 2, 1, 2);
        // The activated signal comes only from a choice by the user. Selecting an entry from code,
        // as PuniKategorije and cmdSTT_Click do, therefore leaves the typed code alone. Picking
        // the first entry writes its item data, "0".
        connect(cboKat[i], qOverload<int>(&QComboBox::activated), this, [this, i](int k) {
            if (k >= 0)
                txtKat[i]->setText(cboKat[i]->itemData(k).toString());
        });
    }
    chkPromet = kvacica(QStringLiteral("Samo sa prometom"), QStringLiteral("chkPromet"));
    chkBezProdaje = kvacica(QStringLiteral("Nije imalo prodaje"), QStringLiteral("chkBezProdaje"));
    chkInterni = kvacica(QStringLiteral("Interni"), QStringLiteral("chkInterni"),
                         QStringLiteral("Uključi u izveštaj i interne prenose između objekata"));
    chkTezina = kvacica(QStringLiteral("Težina"), QStringLiteral("chkTezina"));
    chkPoObj = kvacica(QStringLiteral("Po obj."), QStringLiteral("chkPoObj"), QStringLiteral("Pregled STT izveštaja po objektima"));
    // The five boxes fill columns 4 to 8 of the row that also holds the group boxes.
    int kol = 4;
    for (QCheckBox* c : {chkPromet, chkBezProdaje, chkInterni, chkTezina, chkPoObj})
        panel->addWidget(c, 3, kol++);
    auto* okvir = new QGroupBox(QStringLiteral(" Pregled "), Picture1);
    okvir->setObjectName(QStringLiteral("Frame1"));
    auto* ol = new QHBoxLayout(okvir);
    auto* grupa = new QButtonGroup(this);
    const char* opcije[5] = {"Zbirno", "Dnevni", "Nedeljni", "Mjesečni", "Kvartalni"};
    for (int i = 0; i < 5; ++i) {
        Opt[i] = new QRadioButton(QString::fromUtf8(opcije[i]), okvir);
        Opt[i]->setObjectName(QStringLiteral("Opt_%1").arg(i));
        grupa->addButton(Opt[i], i);
        ol->addWidget(Opt[i]);
        // The clicked signal is not sent by setChecked, so checking the first button below does
        // not start a load. Code that changes the button itself must set iPeriod too, as
        // cmdSTT_Click does.
        connect(Opt[i], &QRadioButton::clicked, this, [this, i] {
            iPeriod = i;
            UcitajPregled();
        });
    }
    Opt[0]->setChecked(true);
    chkRedosled = kvacica(QStringLiteral("Redosled"), QStringLiteral("chkRedosled"));
    // Stays disabled until PreIzbora sees one of the two summed tabs.
    chkRedosled->setEnabled(false);
    ol->addWidget(chkRedosled);
    panel->addWidget(okvir, 4, 4, 1, 7);
    txtKatStt = kutija(QStringLiteral("txtKatStt"));
    txtKatStt->setText(QStringLiteral("228"));
    txtKatStt->setToolTip(QStringLiteral("Default kategorija za STT izveštaj"));
    cmdSTT = new QPushButton(QStringLiteral("STT"), Picture1);
    cmdSTT->setObjectName(QStringLiteral("cmdSTT"));
    cmdSTT->setAutoDefault(false);
    cmdSTT->setToolTip(QStringLiteral("Export u Excel za report STT (sales to trade)"));
    panel->addWidget(txtKatStt, 2, 4);
    panel->addWidget(cmdSTT, 2, 5);
    cmdPage[0]->setToolTip(QStringLiteral("Prva stavka u pregledu"));
    cmdPage[3]->setToolTip(QStringLiteral("Poslednja stavka"));

    // The order matters: a tab's position plus one is its number in PostaviKolone, izvestaj and
    // cmdStampa_Click. Moving a tab means changing the tests there as well.
    const char* kartice[6][2] = {{"&1. Po artiklima", "Pregled prometa po artiklima"},
                                 {"&2. Po grupama", "Pregled prometa po grupama"},
                                 {"&3. Po kategorijama", "Pregled prometa po kategorijama"},
                                 {"&4. Po grupama sumirano", "Po grupama sumirano"},
                                 {"&5. Po kategorijama sumirano", "Po kategorijama sumirano"},
                                 {"&6. Prodaja i stanje", "Prodaja za period i stanje zaliha"}};
    for (const auto& k : kartice) {
        const int i = TabStrip1->addTab(QString::fromUtf8(k[0]));
        TabStrip1->setTabToolTip(i, QString::fromUtf8(k[1]));
    }
    TabStrip1->setCurrentIndex(-1);
    connect(chkRedosled, &QCheckBox::clicked, this, &frmPregledPrometa::UcitajPregled);
    connect(cmdSTT, &QPushButton::clicked, this, &frmPregledPrometa::cmdSTT_Click);
    connect(cmdStampa, &QPushButton::clicked, this, &frmPregledPrometa::cmdStampa_Click);
}

frmPregledPrometa::~frmPregledPrometa() = default;

// Registers the factory that opens the window by name. When Prikaz fails it has already told the
// user and closed the window, so the result just carries a null form.
void frmPregledPrometa::registruj()
{
    app::registrujFormu(QStringLiteral("frmPregledPrometa"), [](const QVariantList&, bool) {
        // Checked first because Prikaz opens a second connection from the settings of the running
        // database.
        if (!db::runState().conBaza)
            return app::Ishod::greska(0, QStringLiteral("Nije otvorena nijedna baza."));
        auto* f = new frmPregledPrometa;
        app::Ishod i;
        i.forma = f->Prikaz() ? f : nullptr;
        return i;
    });
}

// Opens the window's own connection, applies the options, fills the category lists and only then
// shows the window. A failure in the connection or the lists ends in one message, and the window
// closes without having been shown.
bool frmPregledPrometa::Prikaz()
{
    conPregled = std::make_unique<ado::Connection>();
    bool ok = conPregled->open(db::runState().KonekcijaBaze);
    if (app::opcije().OpcijaUstar)
        chkInterni->setChecked(true);
    cmdSTT->setVisible(app::opcije().OpcijaOmra);
    txtKatStt->setVisible(app::opcije().OpcijaOmra);
    if (ok) {
        MojModul::PostaviFontForme(this);
        MojModulGrid::PostaviFontKontrole(gridPrikaz, false);
        PuniKategorije();
        // PuniKategorije puts an "all" entry into each list it manages to read, so even an empty
        // table gives a count of 1. A count of 0 means that the query itself failed.
        ok = cboKat[0]->count() > 0 && cboKat[1]->count() > 0;
    }
    if (!ok) {
        MojModul::PrikaziPoruku(MojModul::SaRecimaVeze(QStringLiteral("Nepravilno otvaranje izveštaja"), conPregled ? conPregled.get() : db::runState().conBaza), 0);
        close();
        return false;
    }
    bUcitan = true;
    app::prikaziFormu(this);
    show();
    return true;
}

// Level 4 of the table fills the category box and level 2 the group box. It stops at the first
// failed query, leaving that box empty, which Prikaz takes as a failed opening.
void frmPregledPrometa::PuniKategorije()
{
    const struct
    {
        int nivo;
        const char* prva;
        int lista;
    } liste[] = {{4, "Sve kategorije", 1}, {2, "Sve grupe", 0}};
    for (const auto& l : liste) {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("Select * From Kategorije where nivo=%1 Order By Kategorija").arg(l.nivo), *conPregled,
                     ado::CursorType::Static, ado::LockType::ReadOnly)) {
            conPregled->clearErrors();
            return;
        }
        MojModul::PuniListu(cboKat[l.lista], QStringLiteral("Kategorija"), &rs, 0,
                            {QStringLiteral("Kategorija"), QStringLiteral("Ime")});
        // Inserted after the filling so that it lands at index 0. Filter relies on this position:
        // an index above 0 means a real choice.
        cboKat[l.lista]->insertItem(0, QString::fromLatin1(l.prva), 0);
        cboKat[l.lista]->setCurrentIndex(0);
    }
}

// Gathers the conditions for preparing the source. A date that cannot be read is skipped, so the
// filter keeps its own default for that end of the range.
FilterPregleda frmPregledPrometa::Filter() const
{
    FilterPregleda f;
    if (auto d = MojModul::ProcitajUnetiDatum(txtDatum[0]->text().trimmed()))
        f.od = *d;
    if (auto d = MojModul::ProcitajUnetiDatum(txtDatum[1]->text().trimmed()))
        f.doDana = *d;
    f.objekti = txtObj->text();
    f.omra = app::opcije().OpcijaOmra;
    f.partner = txtKupac->text();
    // A category takes precedence over a group, and only one of them is passed on. The combo box
    // decides whether the condition applies, while the number comes from the text box: with a
    // category selected and "228" typed, kategorija is 228 and grupa is left untouched. Text that
    // is not a number gives 0.
    if (cboKat[1]->currentIndex() > 0)
        f.kategorija = txtKat[1]->text().toInt();
    else if (cboKat[0]->currentIndex() > 0)
        f.grupa = txtKat[0]->text().toInt();
    f.interni = chkInterni->isChecked();
    f.poObjektima = chkPoObj->isChecked();
    f.dialect = conPregled ? conPregled->dialect() : ado::Dialect::Sqlite;
    return f;
}

// Has to run before Ucitaj for the same tab choice, since it leaves the mark that Ucitaj consumes.
// The order box makes sense only on the summed tabs 4 and 5.
void frmPregledPrometa::PreIzbora(int vrsta)
{
    chkRedosled->setEnabled(vrsta == 4 || vrsta == 5);
    m_izTaba = true;
}

void frmPregledPrometa::Ucitaj()
{
    // The mark is read and cleared at once, so it counts for a single load. Choosing tab 6 leads
    // to ZaDorvin; a later Ucitaj without a new tab choice goes through UcitajPregled, even while
    // tab 6 is current.
    const bool izTaba = m_izTaba;
    m_izTaba = false;
    if (izTaba && iVrsta == 6)
        ZaDorvin();
    else
        UcitajPregled();
}

// Prepares the source from Filter, builds the query for the current kind and period, and shows its
// result. The two halves are separate so that cmdSTT_Click can have the source prepared without
// showing a result.
void frmPregledPrometa::UcitajPregled()
{
    Pescanik pescanik;
    if (!MojModul::OtvoriRadnuBazu() || !conPregled || !conPregled->ensureOpen()) {
        MojModul::PrikaziPoruku(MojModul::SaRecimaVeze(QStringLiteral("Baza podataka nije trenutno dostupna!"), conPregled ? conPregled.get() : db::runState().conBaza), 0);
        close();
        return;
    }
    // The grid lets go of the old result before that recordset is closed; in the other order it
    // would still be displaying rows of a closed recordset.
    gridPrikaz->setModel(nullptr);
    if (rsRekap)
        rsRekap->close();
    // The source must be prepared before the query is opened, and on the same connection. Errors
    // left over from this step are cleared so that the later check sees only the outcome of the
    // query itself.
    napraviIzvorPregleda(*conPregled, Filter());
    conPregled->clearErrors();
    UlazPregleda u;
    u.vrsta = iVrsta;
    u.period = iPeriod;
    u.redosled = chkRedosled->isChecked();
    u.poObjektima = chkPoObj->isChecked();
    u.tezina = chkTezina->isChecked();
    u.promet = chkPromet->isChecked();
    u.bezProdaje = chkBezProdaje->isChecked();
    u.dobavljac = txtDobavljac->text();
    u.dialect = conPregled->dialect();
    const UpitPregleda upit = upitPregleda(u);
    // Empty SQL means that there is no query for this combination of kind and options.
    if (upit.sql.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Ovaj izveštaj još nije definisan"), 0);
        return;
    }
    // Set by cmdSTT_Click: the source is ready and the grid is left empty for ZaDorvin to fill.
    if (bSamoIzvor)
        return;
    // Held locally until the query has opened, so rsRekap is replaced only by a usable result.
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(upit.sql, *conPregled, ado::CursorType::Static, ado::LockType::ReadOnly, upit.parametri)) {
        // The kind of error has to be read before clearErrors wipes it. A missing table means that
        // this database cannot serve the report at all, so the window closes.
        const bool nema = conPregled->lastErrorKind() == ado::ErrorKind::MissingTable;
        conPregled->clearErrors();
        if (nema) {
            MojModul::PrikaziPoruku(QStringLiteral("Baza podataka ne sadrži potrebne upite za izveštaje iz Robnog"), 0);
            close();
        }
        return;
    }
    rsRekap = std::move(rs);
    PostaviKolone(sNaslov);
}

// Shows the sales-and-stock table for tab 6 and for the STT button. The query receives only the
// per-location flag, no dates or filter, which is why cmdSTT_Click runs UcitajPregled first to
// prepare the source.
void frmPregledPrometa::ZaDorvin()
{
    // Detached first, because replacing rsRekap further down destroys the recordset the grid was
    // showing.
    gridPrikaz->setModel(nullptr);
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(upitProdajeIStanja(chkPoObj->isChecked()), *conPregled, ado::CursorType::Static,
                  ado::LockType::ReadOnly)) {
        // The text is taken while the connection still holds the error; the clearing waits until
        // the report has been made.
        const QString t = conPregled->lastErrorText();
        MojModul::PrijaviGresku(QStringLiteral("ZaDorvin"), 0, t, true, true, conPregled.get());
        conPregled->clearErrors();
        return;
    }
    rsRekap = std::move(rs);
    PostaviKolone(sNaslov);
}

// Puts the result into the grid, then sums, formats and hands it to the grid helper. The result
// must be shown first, because both the footers and the formatting look up the grid's columns.
void frmPregledPrometa::PostaviKolone(const QString& naslov)
{
    PrikaziRezultat(naslov);
    // Captions are compared in upper case, so the entries of this list and the next must be upper
    // case: a column "PrVrednost" is found as "PRVREDNOST".
    static const QStringList tekst = {QStringLiteral("SIFRA"),      QStringLiteral("NAZIV"),    QStringLiteral("NAZIV ARTIKLA"),
                                      QStringLiteral("PAKOVANJE"),  QStringLiteral("GRUPA"),    QStringLiteral("KATEGORIJA"),
                                      QStringLiteral("PRODPAK"),    QStringLiteral("DOBAVLJAC"), QStringLiteral("SKU"),
                                      QStringLiteral("OBJEKAT")};
    static const QStringList glavni = {QStringLiteral("NABAVKA"),    QStringLiteral("PRODAJA"),    QStringLiteral("POCSTANJE"),
                                       QStringLiteral("RABAT"),      QStringLiteral("VRNABAVKE"),  QStringLiteral("PRVREDNOST"),
                                       QStringLiteral("ZALIHE")};
    // These are field names, used both to find the grid column and to read the value, unlike the
    // upper-case captions above.
    const QStringList zbirovi = {QStringLiteral("PocStanje"),  QStringLiteral("Nabavka"), QStringLiteral("Prodaja"),
                                 QStringLiteral("VrNabavke"),  QStringLiteral("PrVrednost"), QStringLiteral("Rabat"),
                                 QStringLiteral("VrPocSt")};
    std::map<QString, Money> zbir;
    if (rsRekap && rsRekap->recordCount() > 0) {
        // The summing walks a clone, which has a position of its own, so the current row in the
        // grid does not move.
        const std::unique_ptr<ado::Recordset> kopija = rsRekap->clone();
        QStringList ima;
        // Fields vary with the query; keeping only those with a column avoids asking the recordset
        // for a field it does not have.
        for (const QString& p : zbirovi)
            if (gridPrikaz->column(p))
                ima << p;
        for (kopija->moveFirst(); !kopija->eof(); kopija->moveNext())
            for (const QString& p : ima)
                zbir[p] += MojModul::NzIznos(kopija->value(p));
    }
    const int tab = TabStrip1->currentIndex() + 1;
    // Tabs 1 to 3 total the quantities as well as the amounts. The other tabs total only the four
    // amounts, although all the sums have been computed.
    const QStringList podnozja = tab >= 1 && tab <= 3 ? zbirovi
                                                      : QStringList{QStringLiteral("VrPocSt"), QStringLiteral("VrNabavke"),
                                                                    QStringLiteral("PrVrednost"), QStringLiteral("Rabat")};
    // Looking up a name that was not summed adds a zero entry to the map, so an empty result gets
    // zero totals instead of stale or missing footers.
    for (const QString& p : podnozja)
        if (DataGridColumn* c = gridPrikaz->column(p))
            c->setFooterText(VbFormat::money(zbir[p], QStringLiteral("#,##0.00")));
    // Text columns fit their content, the main figures get a narrower fixed width, and a column in
    // neither list is treated as a number with a wider one. A new text column must therefore be
    // added to the first list, or it will be right-aligned and given a number format.
    for (int k = 0; k < gridPrikaz->columnCount(); ++k) {
        DataGridColumn* c = gridPrikaz->column(k);
        const QString ime = c->caption().toUpper();
        if (tekst.contains(ime)) {
            gridPrikaz->autoSizeColumn(k);
        } else if (glavni.contains(ime)) {
            c->setWidth(1040);
            c->setAlignment(Qt::AlignRight);
            c->setNumberFormat(QStringLiteral("#,##0.00"));
        } else if (ime == QLatin1String("PERIOD")) {
            c->setWidth(800);
            c->setAlignment(Qt::AlignLeft);
            // The general heading gives way to the chosen unit: iPeriod 2 turns it into "Nedelja".
            // With 0 the caption stays as it is.
            if (iPeriod >= 1 && iPeriod <= 4)
                c->setCaption(QString::fromLatin1(kJedinice[iPeriod]));
        } else {
            c->setWidth(1320);
            c->setAlignment(Qt::AlignRight);
            c->setNumberFormat(QStringLiteral("#,##0.00"));
        }
    }
    auto& alat = MojModulGrid::cGrid();
    // A fresh helper is made after each load because it is given a plain pointer to the recordset,
    // which stays owned by rsRekap and is replaced by the next load.
    alat = GridAlat::napravi();
    if (alat) {
        alat->setRsGrid(rsRekap.get());
        alat->setGrdTabela(gridPrikaz);
    }
}

// Sets the controls to the STT preset, prepares the source with them and shows the sales-and-stock
// table. The dates are left as the user entered them.
void frmPregledPrometa::cmdSTT_Click()
{
    // Fewer than three characters cannot be a list of locations: the default "01" is replaced,
    // while "01,02" is kept.
    if (txtObj->text().size() < 3)
        txtObj->setText(objektiStt(chkPoObj->isChecked()));
    chkTezina->setChecked(true);
    txtKat[1]->setText(txtKatStt->text());
    const int i = SearchModule::TraziUListi(cboKat[1], txtKatStt->text(), 0, false);
    cboKat[1]->setCurrentIndex(i);
    txtKupac->clear();
    txtDobavljac->clear();
    chkPromet->setChecked(false);
    chkInterni->setChecked(false);
    // setChecked does not send clicked, so the period and the load that normally follow the button
    // are done by hand here.
    if (!Opt[0]->isChecked()) {
        Opt[0]->setChecked(true);
        iPeriod = 0;
        UcitajPregled();
    }
    // The flag covers just this one call of UcitajPregled, which then stops after preparing the
    // source; ZaDorvin fills the grid. It must be lowered again, or later loads would end with an
    // empty grid.
    bSamoIzvor = true;
    UcitajPregled();
    ZaDorvin();
    bSamoIzvor = false;
}

// Describes the conditions for the heading of the print. The text boxes decide whether a group or
// category is mentioned, but the name comes from the combo box, without its trailing spaces.
QString frmPregledPrometa::opisUslova() const
{
    QString s;
    auto desno = [](QString t) {
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    };
    if (!txtObj->text().isEmpty())
        s += QStringLiteral("Objekti: ") + txtObj->text().trimmed() + QStringLiteral("; ");
    if (!txtKat[0]->text().isEmpty())
        s += QStringLiteral("Robna grupa: ") + desno(cboKat[0]->currentText()) + QStringLiteral("; ");
    if (!txtKat[1]->text().isEmpty())
        s += QStringLiteral("Kategorija: ") + desno(cboKat[1]->currentText()) + QStringLiteral("; ");
    if (!txtKupac->text().isEmpty())
        s += QStringLiteral("Kupac: ") + txtKupac->text() + QStringLiteral("; ");
    if (!txtDobavljac->text().isEmpty())
        s += QStringLiteral("Dobavljač: ") + txtDobavljac->text() + QStringLiteral("; ");
    if (!txtDatum[0]->text().isEmpty())
        s += QStringLiteral(" Od datuma: ") + txtDatum[0]->text();
    if (!txtDatum[1]->text().isEmpty())
        s += QStringLiteral(" Do datuma: ") + txtDatum[1]->text();
    if (iPeriod > 0)
        s += QStringLiteral(" Pogled: ") + Opt[iPeriod]->text();
    return s;
}

// Builds the report name from the tab, with "g" for a period view and "p" for the changed order.
// Tab 4 by week with the order box ticked gives "PregledPrometaGSumgp"; tab 2 without a period
// gives "PregledPrometaGrupe". Tab 6 or no tab gives an empty name.
QString frmPregledPrometa::izvestaj() const
{
    const char* imena[5] = {"PregledPrometa", "PregledPrometaGrupe", "PregledPrometaKategorije", "PregledPrometaGSum",
                            "PregledPrometaKSum"};
    const int tab = TabStrip1->currentIndex() + 1;
    if (tab < 1 || tab > 5)
        return {};
    QString ime = QString::fromLatin1(imena[tab - 1]);
    if (iPeriod > 0) {
        ime += u'g';
        // Disabling a check box does not untick it, so a tick left from tab 4 or 5 must not count
        // once the box is disabled.
        if (chkRedosled->isChecked() && chkRedosled->isEnabled() && iVrsta > 3)
            ime += u'p';
    }
    return ime;
}

// Prints the result already loaded, without reading it again, so a load must have succeeded first.
void frmPregledPrometa::cmdStampa_Click()
{
    if (!rsRekap || !rsRekap->isOpen())
        return;
    const int tab = TabStrip1->currentIndex() + 1;
    if (tab == 6) {
        // The sales-and-stock table has no report of its own: the grid prints as a table.
        MojModul::StampajTabelu(gridPrikaz, TabStrip1->tabToolTip(5), true, 1);
        return;
    }
    // The names of the groups or categories, read once for the print.
    std::map<QString, QString> imena;
    // Only these two reports show a group or category name. The levels match PuniKategorije: 2 for
    // groups and 4 for categories.
    if (tab == 2 || tab == 3) {
        QSqlQuery q;
        if (conPregled->select(q, QStringLiteral("select Kategorija, Ime from kategorije where nivo=%1")
                                      .arg(tab == 2 ? 2 : 4)))
            while (q.next())
                imena[q.value(0).toString().trimmed()] = q.value(1).toString();
        conPregled->clearErrors();
    }
    // The section that carries the name is 7 with a period and 5 without, so the sections of the
    // report layouts must keep these numbers.
    const int sekcija = iPeriod > 0 ? 7 : 5;
    const bool pise = tab == 2 || tab == 3;
    Stampaj(izvestaj(), opisUslova(),
            {{QStringLiteral("PeriodLbl"), QString::fromLatin1(kJedinice[qBound(0, iPeriod, 4)])}},
            [imena, sekcija, pise](reports::Report* r) {
                if (!r || !pise)
                    return;
                QObject::connect(r, &reports::Report::sectionFormat, r, [r, imena, sekcija](int s) {
                    if (s != sekcija)
                        return;
                    reports::ReportField* kod = r->field(QStringLiteral("DataField"));
                    reports::ReportField* naziv = r->field(QStringLiteral("labGrupa"));
                    if (!kod || !naziv)
                        return;
                    // The code is trimmed here just as the keys were when read, so padding cannot
                    // prevent a match. An unknown code leaves the field's text as it was.
                    const auto it = imena.find(kod->value().toString().trimmed());
                    if (it != imena.end())
                        naziv->setText(it->second);
                });
            });
}

// The frame handles the closing before the window's own connection goes. The pointer is tested
// because the connection is created in Prikaz, not in the constructor.
void frmPregledPrometa::closeEvent(QCloseEvent* event)
{
    OkvirIzvestaja::closeEvent(event);
    if (conPregled)
        conPregled->close();
}

} // namespace vrk::goods
