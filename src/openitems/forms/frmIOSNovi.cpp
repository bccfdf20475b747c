// The open-items window: opening, the filter area, the tabs and keys, the
// six views, the row colours and the footer totals.
#include "openitems/forms/frmIOSNovi.h"

#include "core/launch/RunControls.h"
#include "core/schema/Konta.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "db/Vrednosti.h"
#include "master/partners/Partner.h"
#include "openitems/engine/clsIOS.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/FormatMarks.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridStil.h"
#include "platform/widgets/LeaveCheck.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace vrk::openitems {

namespace {

const QString kDokument = QStringLiteral("Dokument");
const QString kPartner = QStringLiteral("Partner");
const QString kDuguje = QStringLiteral("Duguje");
const QString kPotrazuje = QStringLiteral("Potrazuje");
const QString kStatus = QStringLiteral("Status");
const QString kValuta = QStringLiteral("Valuta");

// The keys stand in tab order. Building the tab bar stores each as its tab's data, and the views
// are told apart by key from then on, so a tab that moves needs its key moved at the same index
// here.
const char* const kKljucevi[6] = {"otv", "sve", "zatv", "rac", "upl", "kart"};

// Index of a field by name, ignoring case. A null recordset and a missing field both give -1,
// which callers read as "column not there"; a view without that column then still works.
int polje(const ado::Recordset* rs, const QString& ime)
{
    if (!rs)
        return -1;
    for (int i = 0; i < rs->fieldCount(); ++i)
        if (rs->field(i).name().compare(ime, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Reads by row position, so the recordset's current row does not move. A missing column (k of -1)
// and a value that cannot be read as an amount both count as zero, which lets the totals run over
// rows with empty cells.
Money iznosAt(const ado::Recordset* rs, qint64 p, int k)
{
    return k < 0 ? Money() : MojModul::ProcitajIznos(rs->valueAt(p, k)).value_or(Money());
}

// "0.00": two decimals in the program's mark, no thousands separator.
QString dveDecimale(Money m) { return m.rounded(2, Rounding::HalfEven).toString(2, FormatMarks::defaults().decimal); }

// True when there is a current row to read. The null test comes first, so callers may pass m_rs0
// before a view has rows.
bool naRedu(const ado::Recordset* rs) { return rs && rs->isOpen() && !rs->bof() && !rs->eof(); }

// Text of a field in the current row, empty when there is no row or no such field. Callers compare
// the result directly, without testing the row first.
QString tekst(const ado::Recordset* rs, const QString& ime)
{
    return naRedu(rs) && polje(rs, ime) >= 0 ? MojModul::NzTekst(rs->value(ime)) : QString();
}

// The wait cursor for the length of a scope. Qt stacks override cursors, so each set needs its own
// restore; doing that in the destructor also covers the early return in PrikaziSel.
struct Pokazivac
{
    Pokazivac() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Pokazivac() { QApplication::restoreOverrideCursor(); }
};

// Finds today's layout of a table by name. Without one the conversion stops before it renames
// anything.
std::optional<db::TableDef> sablon(const QString& ime)
{
    for (const db::TableDef& t : db::templates::openItemsTables())
        if (t.name().compare(ime, Qt::CaseInsensitive) == 0)
            return t;
    return std::nullopt;
}

// A payment table made again in today's layout, its rows kept and given
// the account: the embedded database changes no key in place.
bool prepraviTabelu(ado::Connection& c, const QString& ime, const QString& konto)
{
    // A table that does not exist needs no conversion and counts as success, as does one that
    // already has Konto. The conversion can therefore be run again without harm.
    if (!db::catalogHasRelation(c, ime, db::RelationKind::Table))
        return true;
    // The old column names are read before the rename, while the table still answers to this name.
    // They are needed again below to find the columns both layouts share.
    const QStringList stare = db::catalogColumns(c, ime);
    if (stare.contains(QStringLiteral("Konto"), Qt::CaseInsensitive))
        return true;
    const std::optional<db::TableDef> def = sablon(ime);
    if (!def)
        return false;
    const QString stara = ime + QStringLiteral("_Stara");
    if (!c.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(ime, stara)))
        return false;
    // Indexes keep their names when SQLite renames a table, and index names are unique in the
    // database. The old ones have to go before the new table is made, or its indexes could meet
    // names already taken. Those with no SQL text are SQLite's own for keys and unique columns;
    // they cannot be dropped by hand and leave with the table.
    ado::Recordset ix;
    QStringList indeksi;
    if (!ix.open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"),
                 c, ado::CursorType::Static, ado::LockType::ReadOnly, {stara}))
        return false;
    for (; !ix.eof(); ix.moveNext())
        indeksi << ix.value(0).toString();
    // The names are collected first and the list closed before the first DROP, because SQLite
    // refuses to change the schema under a statement that is still reading.
    ix.close();
    for (const QString& i : indeksi)
        if (!c.execute(QStringLiteral("DROP INDEX \"%1\"").arg(i)))
            return false;
    if (!db::createTableIfMissing(c, *def))
        return false;
    // Just the columns present in both layouts are copied. Konto cannot be among them, since a
    // table that had it returned earlier, so adding it to the INSERT below never names it twice.
    QStringList zajednicke;
    for (const db::ColumnDef& k : def->columns())
        if (stare.contains(k.name, Qt::CaseInsensitive))
            zajednicke << k.name;
    const QString kolone = zajednicke.join(QStringLiteral(", "));
    // With shared columns A and B this becomes INSERT INTO UplateKup (A, B, Konto) SELECT A, B, ?
    // FROM UplateKup_Stara, the account bound to the parameter. The old table is dropped only
    // after the copy has succeeded.
    return c.execute(QStringLiteral("INSERT INTO %1 (%2, Konto) SELECT %2, ? FROM %3").arg(ime, kolone, stara), {konto})
           && c.execute(QStringLiteral("DROP TABLE %1").arg(stara));
}

// Payment tables of an older layout, without the account: both get it
// and the prepared links are emptied, all or nothing.
bool dodajKontoUplatama(ado::Connection& c)
{
    // One transaction spans both tables and the links. SQLite rolls back schema changes too, so a
    // failure halfway brings back the old names, indexes and rows.
    ado::Transaction tr(c);
    if (!tr.isActive())
        return false;
    // Customer payments get the customer account and supplier payments the supplier account. The
    // second table is not touched when the first one fails.
    bool ok = prepraviTabelu(c, QStringLiteral("UplateKup"), app::konta().KontoKupci)
              && prepraviTabelu(c, QStringLiteral("UplateDob"), app::konta().KontoDobavljaci);
    // The links are emptied even when UplateK already has Konto; without the column the table is
    // also dropped and made anew. A database with no UplateK skips this step.
    if (ok && db::catalogHasRelation(c, QStringLiteral("UplateK"), db::RelationKind::Table)) {
        ok = c.execute(QStringLiteral("DELETE FROM UplateK"));
        if (ok && !db::catalogColumns(c, QStringLiteral("UplateK")).contains(QStringLiteral("Konto"), Qt::CaseInsensitive))
            ok = c.execute(QStringLiteral("DROP TABLE UplateK")) && db::createTableIfMissing(c, db::templates::uplateKTable());
    }
    // A commit that fails falls through to the rollback and is reported like any other failed
    // step.
    if (ok && tr.commit())
        return true;
    tr.rollback();
    return false;
}

} // namespace

// The window's progress bar as the engine sees it.
class frmIOSNovi::Napredak final : public app::TrakaNapretka
{
public:
    // The bar is a child widget of the window; this adapter only points to it and does not delete
    // it.
    explicit Napredak(QProgressBar* b) : m_b(b) {}
    int Max() const override { return m_b->maximum(); }
    void setMax(int max) override { m_b->setMaximum(max); }
    int Value() const override { return m_b->value(); }
    void setValue(int value) override { m_b->setValue(value); }
    void setVisible(bool visible) override { m_b->setVisible(visible); }

private:
    QProgressBar* m_b;
};

// Lends the engine the progress bar. The window keeps ownership through m_napredak, so the
// engine's pointer is good only while that object lives. Without an engine nothing happens.
void frmIOSNovi::postaviNapredak()
{
    if (m_ios)
        m_ios->pbPuniIos = m_napredak.get();
}

// Builds the controls only; the engine and the rows come with Prikaz. Until then m_ios is null,
// which is why the handlers test it. The window deletes itself when closed, so it must be created
// with new, and a pointer to it is not to be used after the close.
frmIOSNovi::frmIOSNovi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmIOSNovi"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Izvodi otvorenih stavki"));
    napravi();
}

// The grid lets go of its model before the row copy and the other members are destroyed, so
// nothing is drawn from rows that are already gone.
frmIOSNovi::~frmIOSNovi()
{
    odvezi();
    m_cRs.reset();
}

// ---- building ------------------------------------------------------------------

void frmIOSNovi::napravi()
{
    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(0, 0, 0, 0);
    glavni->setSpacing(0);
    auto* meni = new QMenuBar(this);
    glavni->setMenuBar(meni);
    // One after the other: as arguments of one call they would be added in
    // whatever order the compiler evaluates them.
    QMenu* stavke = meni->addMenu(QStringLiteral("Stavke"));
    QMenu* izvestaji = meni->addMenu(QStringLiteral("Izveštaji"));
    QMenu* izlaz = meni->addMenu(QStringLiteral("Izlaz"));
    napraviMeni(stavke, izvestaji, izlaz);

    picVrh = new QWidget(this);
    picVrh->setObjectName(QStringLiteral("picVrh"));
    auto* g = new QGridLayout(picVrh);
    g->setContentsMargins(4, 4, 4, 4);
    const int duzine[7] = {8, 8, 8, 6, 10, 10, 2};
    const char* oznake[7] = {"Partner", "Partner", "Partner", "Putnik", "Partner", "Partner", "Partner"};
    // The box number i is what napustiPolje switches on, so a box's place in this array fixes its
    // meaning: 0 account, 1 and 2 the partner range, 3 the rep, 4 and 5 the two dates, 6 the value
    // passed to setZatvaraNa.
    for (int i = 0; i < 7; ++i) {
        auto* t = new QLineEdit(picVrh);
        t->setObjectName(QStringLiteral("txtIos_%1").arg(i));
        t->setMaxLength(duzine[i]);
        t->setProperty("Tag", QString::fromLatin1(oznake[i]));
        t->installEventFilter(this);
        txtIos[size_t(i)] = t;
        connect(LeaveCheck::of(t), &LeaveCheck::validate, this, [this, i](bool* c) { napustiPolje(i, c); });
    }
    // The account code lives in this hidden box. izborKonta fills it from the list, and leaving
    // the partner box sends it to the engine again.
    txtIos[0]->hide();
    cboKonto = new QComboBox(picVrh);
    cboKonto->setObjectName(QStringLiteral("cboKonto"));
    cboPutnik = new QComboBox(picVrh);
    cboPutnik->setObjectName(QStringLiteral("cboPutnik"));
    cboPutnik->installEventFilter(this);
    cmbMesto = new QComboBox(picVrh);
    cmbMesto->setObjectName(QStringLiteral("cmbMesto"));
    for (QComboBox* c : {cboPutnik, cmbMesto})
        c->setToolTip(QStringLiteral("Prikaz kupaca za izabrano mjesto"));
    lblNaziv = new QLabel(QStringLiteral("Naziv kupca (F4 za traženje)"), picVrh);
    lblNaziv->setObjectName(QStringLiteral("lblNaziv"));
    Check1 = new QCheckBox(QString(QChar(0x03A3)), picVrh);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(QStringLiteral("Ako je uključeno onda se automatski sabiraju tabele"));

    const struct
    {
        const char* natpis;
        const char* opis;
    } dugmad[12] = {{"Štam&pa IOS-a", ""},
                    {"&Zatvaranje  (F9)", "Povezivanje stavki ios-a (racuna sa uplatama)"},
                    {"\xce\xa3", ""},
                    {"&Izlaz (esc)", "IZLAZ iz IOS-a"},
                    {"Opomene", ""},
                    {"&Otvori", "Otvaranje računa, tj. brisanje veze računa i uplata."},
                    {"&Ažuriraj", "Obeležavanje faktura i kalkulacija kao plaćenih za zatvorene stavke."},
                    {"Specifikacija", "Specifikacija dugovanja po dospeću računa"},
                    {"Kompenzacija", "Pregled moguće kompenzacije za selektovanog partnera"},
                    {"Dospeće", "Specifikacija dospeća računa za naredni period"},
                    {"\xce\xa3", ""},
                    {"Prikaz", ""}};
    // The index is both the button's place in cmdIOS and the number given to cmdIOS_Click. The
    // order on screen is set separately, where the buttons are put into the row, so buttons can be
    // rearranged there without changing what they do.
    for (int i = 0; i < 12; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(dugmad[i].natpis), picVrh);
        b->setObjectName(QStringLiteral("cmdIOS_%1").arg(i));
        b->setToolTip(QString::fromUtf8(dugmad[i].opis));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdIOS_Click(i); });
        cmdIOS[size_t(i)] = b;
    }
    cmdIOS[1]->hide();
    cmdIOS[6]->hide();
    // The reminder button is enabled only by the open items view; PrikaziSel switches it off again
    // at the start of each display.
    cmdIOS[4]->setEnabled(false);

    auto natpis = [this](const char* t) { return new QLabel(QString::fromUtf8(t), picVrh); };
    // The access key of "&Konto:" leads to the account box.
    QLabel* lblKonto = natpis("&Konto:");
    lblKonto->setBuddy(cboKonto);
    g->addWidget(lblKonto, 0, 0);
    g->addWidget(cboKonto, 0, 1, 1, 3);
    g->addWidget(natpis("Partner:"), 1, 0);
    g->addWidget(txtIos[1], 1, 1);
    g->addWidget(natpis("do --"), 1, 2);
    g->addWidget(txtIos[2], 1, 3);
    g->addWidget(lblNaziv, 1, 4, 1, 3);
    g->addWidget(natpis("Putnik:"), 2, 0);
    g->addWidget(txtIos[3], 2, 1);
    g->addWidget(cboPutnik, 2, 2, 1, 2);
    g->addWidget(natpis("Mjesto:"), 2, 4);
    g->addWidget(cmbMesto, 2, 5, 1, 2);
    g->addWidget(natpis("Do datuma:"), 0, 4);
    g->addWidget(txtIos[4], 0, 5);
    g->addWidget(natpis("do Valute:"), 0, 6);
    g->addWidget(txtIos[5], 0, 7);
    g->addWidget(natpis("Zatvaranje na"), 1, 7);
    g->addWidget(txtIos[6], 1, 8);
    g->addWidget(Check1, 2, 7);
    auto* traka = new QHBoxLayout;
    for (int i : {11, 0, 1, 5, 6, 4, 7, 8, 9, 2, 10, 3})
        traka->addWidget(cmdIOS[size_t(i)]);
    traka->addStretch();
    g->addLayout(traka, 3, 0, 1, 9);
    picVrh->installEventFilter(this);
    glavni->addWidget(picVrh);

    tbsOpcije = new QTabBar(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    const char* tabovi[6][2] = {{"&1. Otvorene stavke", "Prikaz samo otvorenih stavki"},
                                {"&2. Sve stavke", "Sve stavke (koje se mogu povezati)"},
                                {"&3. Zatvorene stavke", "Prikaz zatvorenih stavki"},
                                {"&4. Samo Računi", "Prikaz samo računa - bez uplata"},
                                {"&5. Uplate", "Prikaz stavki uplata"},
                                {"&6. Kartica", "Kompletna finansijska kartica"}};
    for (int i = 0; i < 6; ++i) {
        const int t = tbsOpcije->addTab(QString::fromUtf8(tabovi[i][0]));
        tbsOpcije->setTabToolTip(t, QString::fromUtf8(tabovi[i][1]));
        tbsOpcije->setTabData(t, QString::fromLatin1(kKljucevi[i]));
    }
    tbsOpcije->installEventFilter(this);
    glavni->addWidget(tbsOpcije);

    grdIOS = new DataGrid(this);
    grdIOS->setObjectName(QStringLiteral("grdIOS"));
    grdIOS->setColumnFooters(true);
    grdIOS->setMultiSelect(DataGrid::MultiSelectExtended);
    grdIOS->setAllowAddNew(false);
    grdIOS->setAllowUpdate(false);
    grdIOS->setAllowDelete(false);
    glavni->addWidget(grdIOS, 1);
    // This label and the grid share the same place in the layout: a view without rows hides the
    // grid and shows the label, and the next display turns that round.
    picNema = new QLabel(QStringLiteral("Nema stavki !!!"), this);
    picNema->setObjectName(QStringLiteral("picNema"));
    picNema->setAlignment(Qt::AlignCenter);
    picNema->hide();
    glavni->addWidget(picNema, 1);
    pbBar = new QProgressBar(this);
    pbBar->setObjectName(QStringLiteral("pbBar"));
    pbBar->hide();
    glavni->addWidget(pbBar);
    sb1 = new QLabel(this);
    sb1->setObjectName(QStringLiteral("sb1"));
    sb1->setFrameShape(QFrame::StyledPanel);
    glavni->addWidget(sb1);
    m_napredak = std::make_unique<Napredak>(pbBar);
    napraviKolone();

    // The activated signal comes only from a choice by the user, not from setCurrentIndex. Filling
    // the list therefore does not run izborKonta by itself, and PopuniListe calls it.
    connect(cboKonto, qOverload<int>(&QComboBox::activated), this, [this](int i) { izborKonta(i); });
    connect(cmbMesto, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (m_ios)
            m_ios->Mesto = cmbMesto->currentText();
    });
    // textEdited reports typing but not setText. When the rep list writes its code into this box,
    // the list is not searched again in return.
    connect(txtIos[3], &QLineEdit::textEdited, this, [this](const QString& t) { putnikKucan(t); });
    // Connected after the tabs are added, since adding the first tab already changes the current
    // one. The engine test covers tab changes before Prikaz has run.
    connect(tbsOpcije, &QTabBar::currentChanged, this, [this](int) {
        if (m_ios)
            PrikaziSel();
    });
    // Column 7 has no field behind it. The grid asks for its value row by row, and otvoreno works
    // it out from the two amount columns.
    connect(grdIOS, &DataGrid::unboundColumnFetch, this, [this](int red, int kolona, QVariant* v) {
        if (kolona == 7)
            *v = QVariant::fromValue(otvoreno(red));
    });
    connect(grdIOS, &DataGrid::rowColChanged, this, [this](int, int) { promenaReda(); });
    connect(grdIOS, &DataGrid::headClick, this, [this](int k) { klikNaslova(k); });
    connect(grdIOS, &DataGrid::beforeColEdit, this, [this](int k, int, bool* c) { pripremiMenjanje(k, c); });
    connect(grdIOS, &DataGrid::beforeColUpdate, this,
            [this](int k, const QVariant& s, const QVariant& n, bool* c) { predPromenu(k, s, n, c); });
    connect(grdIOS, &DataGrid::beforeDelete, this, [this](bool* c) { predBrisanje(c); });
    connect(grdIOS, &DataGrid::postEvent, this, [this](int p) { porukaMreze(p); });
    connect(grdIOS, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* progutaj) {
        if (e->key() == Qt::Key_Insert) {
            *progutaj = true;
            ubaci();
        } else if (e->key() == Qt::Key_F && (e->modifiers() & Qt::ControlModifier)) {
            *progutaj = true;
            MojModulGrid::UkljuciFilterGrida(false, grdIOS);
        }
    });
    // The window sees the keys before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // Row colours by the payment status and the due date.
    postaviStilReda(grdIOS, [this](const QVariant& bm, StanjeCelije, StilCelije& stil) {
        if (!m_rs0 || !m_rs0->isOpen())
            return false;
        // The grid passes a bookmark, not a row number. After sorting or filtering the two differ,
        // so the bookmark is turned into a position first; a row no longer in view keeps the
        // default style.
        const qint64 p = m_rs0->positionOf(bm.toLongLong());
        if (p < 0)
            return false;
        const int ks = polje(m_rs0, kStatus), kv = polje(m_rs0, kValuta);
        const int st = ks < 0 ? 0 : int(MojModul::NzCeo(m_rs0->valueAt(p, ks)));
        const QVariant v = kv < 0 ? QVariant() : m_rs0->valueAt(p, kv);
        // Overdue means strictly before today: an invoice due on 10 March is not overdue on 10
        // March and is on 11 March. An empty or unreadable due date is not overdue.
        const bool dospelo = !MojModul::JePrazno(v) && v.toDate().isValid() && v.toDate() < QDate::currentDate();
        // Status 1 or -1 is green whatever the date. Status 3 is pink when overdue, otherwise
        // cyan. Any other status, a missing column included, is red when overdue, otherwise white.
        if (st == 1 || st == -1)
            stil.pozadina = QColor(0xC0, 0xFF, 0xC0);
        else if (st == 3)
            stil.pozadina = dospelo ? QColor(0xFF, 0xC0, 0xC0) : QColor(0x00, 0xFF, 0xFF);
        else
            stil.pozadina = dospelo ? QColor(0xFF, 0x80, 0x80) : QColor(0xFF, 0xFF, 0xFF);
        return true;
    });
}

// Columns are addressed by number all over this window: 5 and 6 are the two amounts, 7 the
// computed open amount, 9 the due date, 10 the column that takes the difference when 7 is hidden.
// A column inserted in the middle shifts all those numbers, so new ones belong at the end.
void frmIOSNovi::napraviKolone()
{
    const struct
    {
        const char* natpis;
        const char* polje;
        const char* format;
    } kolone[17] = {{"Partner", "Partner", ""},     {"Naziv", "NazivFirme", ""},
                    {"VP", "VP", ""},               {"Dokument", "Dokument", ""},
                    {"Datum", "Datum", "dd/MM/yy"}, {"Duguje", "Duguje", "#,##0.00"},
                    {"Potrazuje", "Potrazuje", "#,##0.00"}, {"Otvoreno", "", "0.00"},
                    {"St", "Status", ""},           {"Valuta", "Valuta", "dd.MM.yy"},
                    {"Ovlašćenje", "AcNalog", ""},  {"Datum Upl.", "DatumUpl", ""},
                    {"IOS", "Protokol", ""},        {"Mesto", "Mesto", ""},
                    {"Telefon", "Telefon", ""},     {"Br.Naloga", "Nalog", ""},
                    {"Putnik", "Putnik", ""}};
    grdIOS->clearColumns();
    for (const auto& k : kolone) {
        DataGridColumn* c = grdIOS->addColumn(QString::fromUtf8(k.natpis), QString::fromLatin1(k.polje));
        c->setNumberFormat(QString::fromLatin1(k.format));
        // The first character of the format tells amounts from dates: "#,##0.00" and "0.00" are
        // aligned to the right, "dd/MM/yy" and an empty format are not.
        if (k.format[0] == '#' || k.format[0] == '0')
            c->setAlignment(DataGridColumn::Right);
    }
    // The last payment's date is a computed column, which the file database
    // hands over as its text: shown, like every date, in the program's date
    // format.
    grdIOS->column(11)->setNumberFormat(app::opcije().FormatDatuma);
    // Emptied cells are stored as nothing.
    grdIOS->column(9)->setEmptyAsNull(true);
    grdIOS->column(10)->setEmptyAsNull(true);
}

// Null entries become separators but still take an index, so the numbers given to mnuIOS_Click and
// mnuIzv_Click match the places in these tables. Removing a separator would renumber the items
// after it.
void frmIOSNovi::napraviMeni(QMenu* stavke, QMenu* izvestaji, QMenu* izlaz)
{
    const char* s[15] = {"&1. Izbor konta/komitenta",
                         nullptr,
                         "&2. Zatvaranje",
                         "&3. Brisanje IOS-a",
                         "&4. Kreiranje IOS-a (prepis uplata)",
                         "&5. Kontrola Kartice - Uplate",
                         "&6. Kontrola faktura",
                         "&7. Ažuriraj status uplata",
                         "&8. Ažuriraj status uplata za SVE",
                         "&Kontrola i ažuriranje uplata",
                         nullptr,
                         "&9. Zatvaranje svih partnera",
                         "Prepis sa IOS-a na kartice",
                         nullptr,
                         "Traženje Kupaca/Dobavljača"};
    for (int i = 0; i < 15; ++i) {
        QAction* a = s[i] ? stavke->addAction(QString::fromUtf8(s[i])) : stavke->addSeparator();
        a->setObjectName(QStringLiteral("mnuIOS_%1").arg(i));
        if (s[i])
            connect(a, &QAction::triggered, this, [this, i] { mnuIOS_Click(i); });
        mnuIOS[size_t(i)] = a;
    }
    mnuIOS[2]->setShortcut(Qt::Key_F9);
    mnuIOS[14]->setShortcut(Qt::Key_F4);
    const char* z[12] = {"&1. Otvorene stavke", "&2. Opomene", "&3. IOS za opseg partnera", nullptr,
                         "&4. Zatvorene stavke", "&5. Pregled uplata", nullptr, "&6. Specifikacija IOS-a",
                         "&7. Dospeće računa", "&8. Kompenzacija", "Saberi sve iz Tabele", "Saberi jednog partnera"};
    for (int i = 0; i < 12; ++i) {
        QAction* a = z[i] ? izvestaji->addAction(QString::fromUtf8(z[i])) : izvestaji->addSeparator();
        a->setObjectName(QStringLiteral("mnuIzv_%1").arg(i));
        if (z[i])
            connect(a, &QAction::triggered, this, [this, i] { mnuIzv_Click(i); });
        mnuIzv[size_t(i)] = a;
    }
    mnuIzv[10]->setShortcut(Qt::Key_F8);
    mnuIzv[11]->setShortcut(Qt::Key_F7);
    mnuIzlaz = izlaz->addAction(QStringLiteral("Izlaz iz IOS-a"));
    mnuIzlaz->setObjectName(QStringLiteral("mnuIzlaz"));
    connect(mnuIzlaz, &QAction::triggered, this, [this] { close(); });
    // The shortcuts answer within this window.
    for (QAction* a : mnuIOS)
        if (!a->shortcut().isEmpty()) {
            // A shortcut with this context works around the widgets its action belongs to. The
            // action is therefore added to the window as well; with the menu alone it would not
            // answer while the focus is in the grid or a filter box.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
    for (QAction* a : mnuIzv)
        if (!a->shortcut().isEmpty()) {
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
}

// ---- opening ---------------------------------------------------------------------

bool frmIOSNovi::Prikaz(clsIOS* pcIOSa)
{
    m_ios = std::make_unique<clsIOS>();
    m_vlastitiMotor = !pcIOSa;
    connect(m_ios.get(), &clsIOS::Poruka, this, [this](const QString& t) { sb1->setText(t); });

    if (app::proveraPrava())
        PravoIzmene = app::imaPravo(QStringLiteral("IOS"), 1) || app::prava().PravoSuperuser;
    // Items 0 to 13 follow the right to change data. Item 14, the partner search, is left out of
    // the loop and stays available to everyone.
    for (int i = 0; i < 14; ++i)
        if (!mnuIOS[size_t(i)]->isSeparator())
            mnuIOS[size_t(i)]->setEnabled(PravoIzmene);
    for (int i : {1, 5, 6})
        cmdIOS[size_t(i)]->setEnabled(PravoIzmene);
    grdIOS->setAppearance(app::opcije().XpStil ? DataGrid::AppearanceThemed : DataGrid::Appearance3D);

    const QString format = db::runState().FormatDatuma;
    if (m_vlastitiMotor) {
        // The period defaults to documents up to today and due dates up to four months ahead.
        // addMonths stays inside the target month: from 31 October it gives the last day of
        // February.
        txtIos[4]->setText(QDate::currentDate().toString(format));
        txtIos[5]->setText(QDate::currentDate().addMonths(4).toString(format));
        m_ios->setDatum(txtIos[4]->text());
        m_ios->setValuta(txtIos[5]->text());
        txtIos[0]->setText(app::konta().KontoKupci);
        m_ios->setKonto(txtIos[0]->text());
        master::Partner* p = master::cPartner();
        if (!p)
            p = master::napraviCPartner();
        txtIos[1]->setText(p ? p->partner() : QString());
        txtIos[2]->setText(QStringLiteral("9999"));
        if (!ProveriKljucUplata()) {
            // Three causes get three messages: no connection object, where the engine keeps the
            // error text; a server that cannot be reached, where the connection has it; and
            // otherwise a missing or unsuitable table structure.
            const ado::ErrorKind k = m_ios->con ? m_ios->con->lastErrorKind() : ado::ErrorKind::None;
            if (!m_ios->con && !m_ios->greskaVeze().isEmpty())
                MojModul::PrijaviGresku(QStringLiteral("frmIOSNovi.Prikaz"), 0, m_ios->greskaVeze(), true, true);
            else if (k == ado::ErrorKind::Unreachable || k == ado::ErrorKind::LostConnection)
                MojModul::PrijaviGresku(QStringLiteral("frmIOSNovi.Prikaz"), 0, m_ios->con->lastErrorText(), true, true,
                                        m_ios->con);
            else
                MojModul::PrikaziPoruku(
                    QStringLiteral("Ne postoji odgovarajuća struktura baze podataka za rad sa ios ima"), MsgCritical);
            return false;
        }
    } else {
        // The caller's settings and a copy of its rows: its engine may go
        // as soon as the call returns.
        const QString f = db::runState().FormatDatuma;
        // Brings the caller's date text into this program's format. Text that is no date leaves
        // the box empty.
        const auto datum = [&f](const QString& s) {
            const std::optional<QDate> d = MojModul::ProcitajUnetiDatum(s);
            return d ? d->toString(f) : QString();
        };
        m_ios->setKonto(pcIOSa->Konto());
        m_ios->setZatvaraNa(pcIOSa->ZatvaraNa());
        m_ios->setPartner(pcIOSa->Partner());
        m_ios->setPartner2(pcIOSa->Partner2());
        m_ios->setPutnik(pcIOSa->Putnik());
        m_ios->setDatum(pcIOSa->Datum());
        m_ios->setValuta(pcIOSa->Valuta());
        m_ios->setTolerancija(pcIOSa->Tolerancija());
        m_ios->Mesto = pcIOSa->Mesto;
        txtIos[4]->setText(datum(pcIOSa->Datum()));
        txtIos[5]->setText(datum(pcIOSa->Valuta()));
        txtIos[0]->setText(pcIOSa->Konto());
        txtIos[1]->setText(pcIOSa->Partner());
        txtIos[2]->setText(pcIOSa->Partner2());
        txtIos[3]->setText(pcIOSa->Putnik());
        // The engine receives the copy, and m_rs0 merely points at what the engine holds. Whatever
        // replaces the engine's rows must also renew or clear m_rs0.
        if (ado::Recordset* r = pcIOSa->Recordset(); r && r->isOpen())
            m_ios->setRecordset(r->clone());
        m_rs0 = m_ios->Recordset();
        vezi();
    }
    TekuciPartner = txtIos[1]->text();
    PopuniListe();
    // izborKonta fills this box too, but PopuniListe returns before calling it when there is no
    // connection or no account, so the value is set here for all cases.
    txtIos[6]->setText(QString::number(m_ios->ZatvaraNa()));
    return true;
}

// True means the window may open. The query is there to see whether the table opens and which
// fields it has; its rows are not read.
bool frmIOSNovi::ProveriKljucUplata()
{
    ado::Connection* c = m_ios->con;
    if (!c)
        return false;
    ado::Recordset rs;
    const bool ok = rs.open(QStringLiteral("SELECT * FROM UplateKup WHERE Dnevnik = -22"), *c);
    if (!ok) {
        // A server away is no missing table: nothing is made, and the
        // caller tells the connection's words.
        const ado::ErrorKind k = c->lastErrorKind();
        if (k == ado::ErrorKind::Unreachable || k == ado::ErrorKind::LostConnection)
            return false;
        // The tables are made now; the user opens the window again.
        c->clearErrors();
        m_ios->KreirajStru();
        return false;
    }
    bool imaKonto = false;
    for (int i = 0; i < rs.fieldCount(); ++i)
        imaKonto = imaKonto || rs.field(i).name().compare(QLatin1String("Konto"), Qt::CaseInsensitive) == 0;
    rs.close();
    if (imaKonto)
        return true;
    // Only the SQLite file is converted here. On other databases the user is told and the window
    // still opens with the table as it is.
    if (c->dialect() != ado::Dialect::Sqlite) {
        MojModul::PrikaziPoruku(QStringLiteral("Struktura tabele Uplata mora da se izmeni. Trazite intervenciju Merolit"),
                                MsgCritical);
        return true;
    }
    // Success lets the window open at once. After a failed conversion the errors are cleared, the
    // engine is asked to create its structure, and false makes Prikaz tell the user.
    if (dodajKontoUplatama(*c))
        return true;
    c->clearErrors();
    m_ios->KreirajStru();
    return false;
}

// Fills the account, place and rep lists. Accounts are required: with none, the user is told and
// the other two lists are not read. A query that fails for places or reps leaves that list with
// its first "all" entry, and the error is cleared at the end.
void frmIOSNovi::PopuniListe()
{
    ado::Connection* c = m_ios ? m_ios->con : nullptr;
    if (!c)
        return;
    ado::Recordset rs;
    cboKonto->clear();
    if (!rs.open(QStringLiteral("SELECT Konto, Opis FROM KontniPlan WHERE IosAktivan <> 0 ORDER BY Konto"), *c)
        || rs.eof()) {
        c->clearErrors();
        MojModul::PrikaziPoruku(QStringLiteral("IMATE PROBLEM, NEMA NI JEDNOG KONTA KOJE MOZE DA IMA OTVORENE STAVKE"),
                                MsgCritical);
        return;
    }
    // Entry 0 is the fallback: when the engine's account is not in the list, the first account is
    // selected and izborKonta makes it the engine's account too.
    int izabran = 0;
    for (; !rs.eof(); rs.moveNext()) {
        // The code as text: leading zeros stay.
        const QString konto = MojModul::NzTekst(rs.value(0));
        if (konto == m_ios->Konto())
            izabran = cboKonto->count();
        // The bare code goes into the item data, so izborKonta does not have to cut it out of the
        // "code - name" text.
        cboKonto->addItem(konto + QStringLiteral(" - ") + MojModul::NzTekst(rs.value(1)), konto);
    }
    rs.close();
    cboKonto->setCurrentIndex(izabran);
    izborKonta(izabran);

    cmbMesto->clear();
    cmbMesto->addItem(QStringLiteral("[SVA]"));
    if (rs.open(QStringLiteral("SELECT DISTINCT Mesto FROM Partneri WHERE Mesto IS NOT NULL ORDER BY Mesto"), *c))
        for (; !rs.eof(); rs.moveNext())
            cmbMesto->addItem(MojModul::NzTekst(rs.value(0)));
    rs.close();
    cboPutnik->clear();
    cboPutnik->addItem(QStringLiteral("[SVI KOMERCIJALISTI]"));
    if (rs.open(QStringLiteral("SELECT Putnik, Ime FROM Putnici WHERE Putnik IS NOT NULL ORDER BY Putnik"), *c))
        for (; !rs.eof(); rs.moveNext())
            cboPutnik->addItem(MojModul::NzTekst(rs.value(0)) + QLatin1Char(' ') + MojModul::NzTekst(rs.value(1)));
    rs.close();
    c->clearErrors();
}

// ---- filter area -----------------------------------------------------------------

void frmIOSNovi::izborKonta(int indeks)
{
    if (!m_ios || indeks < 0)
        return;
    txtIos[0]->setText(cboKonto->itemData(indeks).toString());
    m_ios->setKonto(txtIos[0]->text());
    txtIos[6]->setText(QString::number(m_ios->ZatvaraNa()));
}

QString frmIOSNovi::putnikZaMotor() const
{
    // "[SV" of "[SVI KOMERCIJALISTI]" is every rep.
    const QString t = txtIos[3]->text().trimmed();
    // Leaving the rep list puts the first three characters of its entry into the box, so the "all"
    // entry arrives shortened. The opening bracket alone identifies it, and the engine gets an
    // empty rep.
    return t.startsWith(QLatin1Char('[')) ? QString() : t;
}

// Runs when a filter box is left and hands its value to the engine. Setting *zadrzi to true
// refuses the value; that happens for a rep whose name from the engine begins with "-1-" and for
// box 6 when it holds no whole number, an empty box included.
void frmIOSNovi::napustiPolje(int i, bool* zadrzi)
{
    if (!m_ios)
        return;
    QLineEdit* t = txtIos[size_t(i)];
    switch (i) {
    case 0: m_ios->setKonto(t->text()); break;
    case 1:
        // The account goes in before the partner, so the partner is set under the account the
        // window shows.
        m_ios->setKonto(txtIos[0]->text());
        m_ios->setPartner(t->text());
        TekuciPartner = t->text();
        if (t->text().isEmpty()) {
            lblNaziv->setText(QStringLiteral("Selektujte kupca za prikaz IOS-a"));
        } else {
            master::Partner* p = master::cPartner();
            lblNaziv->setText(p ? p->NazivPartnera() : QString());
        }
        break;
    case 2: m_ios->setPartner2(t->text()); break;
    case 3:
        m_ios->setPutnik(putnikZaMotor());
        if (m_ios->PutnikIme().startsWith(QLatin1String("-1-")))
            *zadrzi = true;
        break;
    case 4:
    case 5: {
        const QString s = t->text().trimmed();
        if (s.isEmpty()) {
            i == 4 ? m_ios->setDatum(QString()) : m_ios->setValuta(QString());
        } else if (MojModul::ProcitajUnetiDatum(s)) {
            i == 4 ? m_ios->setDatum(s) : m_ios->setValuta(s);
            // The date is read back from the engine, so the box shows it in the form the engine
            // keeps.
            t->setText(i == 4 ? m_ios->Datum() : m_ios->Valuta());
        }
        break;
    }
    case 6: {
        bool ok = false;
        const int n = t->text().trimmed().toInt(&ok);
        if (ok)
            m_ios->setZatvaraNa(n);
        else
            *zadrzi = true;
        break;
    }
    default: break;
    }
}

void frmIOSNovi::putnikKucan(const QString& tekst)
{
    // The added space makes the whole code match, not its beginning: typing 1 finds "1 Ime" but
    // not "12 Ime". When nothing matches, the list is left without a selection.
    const QString trazi = tekst.trimmed() + QLatin1Char(' ');
    for (int i = 0; i < cboPutnik->count(); ++i)
        if (cboPutnik->itemText(i).startsWith(trazi, Qt::CaseInsensitive)) {
            cboPutnik->setCurrentIndex(i);
            return;
        }
    cboPutnik->setCurrentIndex(-1);
}

// Sees the events of all child controls before they do. Returning true swallows an event; focus
// changes are only observed and go on to the control.
bool frmIOSNovi::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (auto* box = qobject_cast<QLineEdit*>(watched); box && (t == QEvent::FocusIn || t == QEvent::FocusOut)) {
        box->setStyleSheet(t == QEvent::FocusIn ? QStringLiteral("background-color: cyan")
                                                : QStringLiteral("background-color: white"));
        // Queued, because a mouse click that brings the focus places the cursor afterwards and
        // would undo a selection made at once.
        if (t == QEvent::FocusIn)
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (watched == cboPutnik && t == QEvent::FocusOut) {
        // The entry is the code, a space and the name, so three characters hold a code of up to
        // three; a shorter one loses its space by trimming, "12 Ime" giving "12".
        txtIos[3]->setText(cboPutnik->currentText().left(3).trimmed());
    } else if (watched == picVrh && t == QEvent::MouseButtonDblClick) {
        if (m_ios)
            m_ios->Specifikacija(QString(), QString());
        return true;
    } else if (watched == tbsOpcije && t == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // Digits choose a tab by distance from Key_1: 3 gives index 2, the closed items. 7 to 9
        // have no tab and are swallowed.
        if (k >= Qt::Key_1 && k <= Qt::Key_6) {
            tbsOpcije->setCurrentIndex(k - Qt::Key_1);
            return true;
        }
        if (k >= Qt::Key_7 && k <= Qt::Key_9)
            return true;
    } else if (t == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        // Focus may sit on a widget inside the grid, so the grid is looked up from the watched
        // widget. Enter and Escape are left to the grid while a cell is being edited, where they
        // belong to the editor; elsewhere Enter moves to the next control.
        const bool uMrezi = DataGrid::fromWidget(qobject_cast<QWidget*>(watched)) == grdIOS;
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(uMrezi && grdIOS->isEditing())) {
            focusNextChild();
            return true;
        }
        // Page Down shows the list as the "Prikaz" button does. Inside the grid the key keeps its
        // paging.
        if (e->key() == Qt::Key_PageDown && !uMrezi) {
            cmdIOS_Click(11);
            return true;
        }
        if (e->key() == Qt::Key_Escape && m_escVezan && !(uMrezi && grdIOS->isEditing())) {
            cmdIOS[3]->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmIOSNovi::closeEvent(QCloseEvent* e)
{
    // The rows go before the engine, because the grid model and m_rs0 point into what the engine
    // holds. With m_ios null afterwards, signals that still arrive find the handlers' engine test
    // and do nothing.
    zatvoriListu();
    m_ios.reset();
    m_zatvoren = true;
    e->accept();
}

// Releases the rows in the order of their dependence: the grid's model, the copy used for totals,
// the engine's recordset, and last the borrowed pointer. Freeing the engine's rows first would
// leave the model reading freed memory.
void frmIOSNovi::zatvoriListu()
{
    odvezi();
    m_cRs.reset();
    if (m_ios)
        m_ios->setRecordset(nullptr);
    m_rs0 = nullptr;
}

// ---- display -----------------------------------------------------------------------

QString frmIOSNovi::izabraniPrikaz() const
{
    return tbsOpcije->tabData(tbsOpcije->currentIndex()).toString();
}

void frmIOSNovi::izaberiPrikaz(const QString& kljuc)
{
    for (int i = 0; i < 6; ++i)
        if (kljuc == QLatin1String(kKljucevi[i])) {
            // currentChanged is not sent when the tab is already current, so that case displays
            // directly. In the other case the signal does it; calling PrikaziSel there too would
            // run the query twice.
            if (tbsOpcije->currentIndex() == i)
                PrikaziSel();
            else
                tbsOpcije->setCurrentIndex(i);
            return;
        }
}

void frmIOSNovi::vezi()
{
    odvezi();
    if (!m_rs0)
        return;
    // The grid's own move onto its first row at binding is no choice of
    // the user: the row selected before stays the one to come back to.
    const QSignalBlocker tiho(grdIOS);
    // The model reads m_rs0 without owning it. Its parent is the window, but odvezi deletes it
    // sooner, before each new binding and before the rows are released.
    m_model = new ado::RecordsetModel(m_rs0, this);
    grdIOS->setModel(m_model);
}

// Takes the model off the grid before deleting it. Signals are blocked so that the emptied grid
// reports no row change, which could overwrite the remembered partner and document.
void frmIOSNovi::odvezi()
{
    if (!grdIOS)
        return;
    const QSignalBlocker tiho(grdIOS);
    grdIOS->setModel(nullptr);
    delete m_model;
    m_model = nullptr;
}

void frmIOSNovi::greskaPrikaza()
{
    // Logged without a box; the view shows no rows.
    ado::Connection* c = m_ios ? m_ios->con : nullptr;
    // The error text is used before clearErrors wipes it; clearing keeps an old error from being
    // taken for one of the next statement.
    MojModul::PrijaviGresku(QStringLiteral("IOS.PrikaziSel"), 0, c ? c->lastErrorText() : QString(), true, false, c);
    if (c)
        c->clearErrors();
}

// Rebuilds the display for the current tab: release the old rows, reset the controls, let the
// engine fetch, then filter, unlock columns and bind the grid last. Views whose rows arrive later
// are finished by posleDolaska. An empty partner box leaves the present display as it is.
void frmIOSNovi::PrikaziSel()
{
    if (!m_ios)
        return;
    if (txtIos[1]->text().isEmpty()) {
        app::statusText(QStringLiteral("Selektujte konkretnog partnera za prikaz IOS.a"));
        return;
    }
    const QString v = izabraniPrikaz();
    QElapsedTimer sat;
    sat.start();
    {
        const Pokazivac pokazivac;
        odvezi();
        // These are the columns the card view hides, so every display begins with them visible.
        for (int k : {0, 1, 7, 11, 13, 14, 8})
            grdIOS->column(k)->setVisible(true);
        grdIOS->setCaption(QString());
        // The totals belong to the rows they were taken of: a new display
        // shows none until they are taken again (at once with automatic
        // totals on, otherwise when asked for).
        for (int k : {5, 6, 7, 10})
            grdIOS->column(k)->setFooterText(QString());
        // The grid was unbound above, so the old rows can be freed now. Clearing the engine's
        // recordset also keeps a failed query from showing the previous view's rows.
        m_cRs.reset();
        m_rs0 = nullptr;
        m_ios->setRecordset(nullptr);

        // The editing views paint column 10 white; it takes the ordinary colour again from column
        // 0, which none of them unlocks.
        grdIOS->column(10)->setBackColor(grdIOS->column(0)->backColor());
        grdIOS->setAllowUpdate(false);
        grdIOS->setAllowDelete(false);
        picNema->hide();
        cmdIOS[6]->hide();
        cmdIOS[0]->setText(QStringLiteral("Štampa"));
        cmdIOS[4]->setEnabled(false);

        m_ios->setDatum(txtIos[4]->text());
        m_ios->setValuta(txtIos[5]->text());
        // The open, all and closed views make the same engine call and differ in the tolerance
        // they pass. The settings are sent again each time, since the boxes may have changed since
        // the last display.
        const auto zajednicko = [this](Money tolerancija) {
            m_ios->setPartner(txtIos[1]->text());
            m_ios->setPartner2(txtIos[2]->text());
            m_ios->setTolerancija(tolerancija);
            m_ios->setPutnik(putnikZaMotor());
            m_ios->Ios2();
        };
        // Locks every column first and then frees the listed ones, so a column freed by an earlier
        // view does not stay editable. White marks the ones that can be typed into.
        const auto otkljucaj = [this](std::initializer_list<int> kolone, bool belo) {
            for (int k = 0; k < grdIOS->columnCount(); ++k)
                grdIOS->column(k)->setLocked(true);
            for (int k : kolone) {
                grdIOS->column(k)->setLocked(false);
                if (belo)
                    grdIOS->column(k)->setBackColor(Qt::white);
            }
        };
        if (v == QLatin1String("otv")) {
            zajednicko(Money::fromUnits(100));
            cmdIOS[0]->setText(QStringLiteral("Štampa IOS-a"));
            cmdIOS[4]->setEnabled(true);
        } else if (v == QLatin1String("sve")) {
            zajednicko(Money::fromInt(-100000000));
        } else if (v == QLatin1String("zatv")) {
            zajednicko(Money());
            cmdIOS[6]->show();
        } else if (v == QLatin1String("rac") || v == QLatin1String("kart")) {
            if (TekuciPartner.isEmpty())
                TekuciPartner = txtIos[1]->text();
            if (v == QLatin1String("rac"))
                m_ios->setPartner2(QString());
            // The invoice view limits the rows to the chosen rep, while the card shows the partner
            // with no rep given. Both follow TekuciPartner, the partner of the last selected row,
            // not necessarily the one in the box.
            if (!m_ios->IosKart(QString(), TekuciPartner, v == QLatin1String("rac") ? putnikZaMotor() : QString()))
                greskaPrikaza();
        } else if (v == QLatin1String("upl")) {
            if (!m_ios->IosUplate(QString(), QString()))
                greskaPrikaza();
        }
        m_rs0 = m_ios->Recordset();
        if (m_rs0 && m_rs0->isOpen()) {
            // Closed rows are filtered here only if they are already complete; otherwise
            // posleDolaska sets the filter. For invoices, the side that carries payments must be
            // zero: credit for customers, debit for suppliers.
            if (v == QLatin1String("zatv") && !m_rs0->isFetching())
                m_rs0->setFilter(QStringLiteral("Status = 1"));
            else if (v == QLatin1String("rac"))
                m_rs0->setFilter(m_ios->bKupci ? QStringLiteral("Potrazuje = 0") : QStringLiteral("Duguje = 0"));
        }
        if (PravoIzmene && (v == QLatin1String("rac") || v == QLatin1String("kart"))) {
            grdIOS->setAllowUpdate(true);
            if (v == QLatin1String("rac"))
                otkljucaj({10, 9, 16}, true);
            else
                otkljucaj({10, 9, 16, 3}, true);
        } else if (PravoIzmene && v == QLatin1String("upl")) {
            grdIOS->setAllowUpdate(true);
            grdIOS->setAllowDelete(true);
            grdIOS->column(8)->setLocked(false);
            grdIOS->column(3)->setLocked(false);
        }
        if (v == QLatin1String("kart")) {
            // The card belongs to one partner, so name, place and telephone would repeat on each
            // line; they go into the caption instead, read from the first row.
            for (int k : {0, 1, 7, 8, 11, 13, 14})
                grdIOS->column(k)->setVisible(false);
            if (naRedu(m_rs0) || (m_rs0 && m_rs0->isOpen() && m_rs0->recordCount() > 0)) {
                m_rs0->moveFirst();
                grdIOS->setCaption(tekst(m_rs0, QStringLiteral("NazivFirme")) + QStringLiteral(" - ")
                                   + tekst(m_rs0, QStringLiteral("Mesto")) + QStringLiteral(" tel.")
                                   + tekst(m_rs0, QStringLiteral("Telefon")));
                // Returns to the document selected in the previous view. If the card does not have
                // it, the search ends past the last row, so the first row is taken.
                if (!TekuciDokument.isEmpty()) {
                    bool nadjen = false;
                    for (; !m_rs0->eof(); m_rs0->moveNext())
                        if (tekst(m_rs0, kDokument) == TekuciDokument) {
                            nadjen = true;
                            break;
                        }
                    if (!nadjen)
                        m_rs0->moveFirst();
                }
            }
        }
        grdIOS->show();
        if (!m_rs0)
            return;
        // The statement's rows are told when they have arrived; the totals
        // are taken then, once.
        const bool stize = m_rs0->isFetching() || v == QLatin1String("otv") || v == QLatin1String("sve")
                           || v == QLatin1String("zatv");
        if (m_rs0->isOpen()) {
            // No rows yet is not the same as no rows: the "no items" label waits until nothing is
            // being fetched.
            if (m_rs0->recordCount() == 0 && !m_rs0->isFetching()) {
                picNema->show();
                grdIOS->hide();
            }
            if (Check1->isChecked() && !stize)
                Saberi(false);
        }
        // Single shot, so one display is finished once. The connection hangs on this recordset and
        // goes with it when the next display frees the rows.
        if (stize)
            connect(m_rs0, &ado::Recordset::fetchComplete, this, [this] { posleDolaska(); },
                    Qt::SingleShotConnection);
        vezi();
        // The main window's grid tools act on this grid.
        auto& alat = MojModulGrid::cGrid();
        if (!alat)
            alat = GridAlat::napravi();
        if (alat)
            alat->setGrdTabela(grdIOS);
    }
    // Seconds from the millisecond clock: 1234 ms shows as "T = 1.23 s". The inner block has ended
    // here, so the normal cursor is back.
    app::statusText(QStringLiteral("T = ") + QString::number(double(sat.elapsed()) / 1000.0, 'f', 2)
                    + QStringLiteral(" s"));
}

// Finishes a display once its rows are in. The filter comes first, since totals, the empty test
// and the row search must all see the filtered rows.
void frmIOSNovi::posleDolaska()
{
    if (!m_rs0 || !m_rs0->isOpen()) {
        if (Check1->isChecked())
            Saberi(false);
        return;
    }
    if (izabraniPrikaz() == QLatin1String("zatv") && !m_rs0->hasFilter())
        m_rs0->setFilter(QStringLiteral("Status = 1"));
    if (Check1->isChecked())
        Saberi(false);
    if (m_rs0->recordCount() == 0) {
        picNema->show();
        grdIOS->hide();
        return;
    }
    // The searches below move the current row and end past the last one when they find nothing, so
    // the position is kept to go back to. Without a current row it is the first.
    const qint64 zapamceno = naRedu(m_rs0) ? m_rs0->absolutePosition() : 1;
    const auto nadji = [this](const QString& ime, const QString& vrednost) {
        for (m_rs0->moveFirst(); !m_rs0->eof(); m_rs0->moveNext())
            if (tekst(m_rs0, ime) == vrednost)
                return true;
        return false;
    };
    // A remembered document decides alone: found or not, the partner is not searched for. The
    // partner is tried only without a document, and only if it differs from the start of the
    // range, where the list would begin anyway.
    if (!TekuciDokument.isEmpty()) {
        if (!nadji(kDokument, TekuciDokument))
            m_rs0->setAbsolutePosition(zapamceno);
        return;
    }
    if (TekuciPartner != txtIos[1]->text() && !nadji(kPartner, TekuciPartner))
        m_rs0->setAbsolutePosition(zapamceno);
}

// Open amount of a row, debit minus credit: 1200.00 and 500.00 give 700.00, and a row with more
// credit than debit comes out negative. The payments view and a row outside the list give zero.
Money frmIOSNovi::otvoreno(int red) const
{
    if (!m_rs0 || !m_rs0->isOpen() || red < 0 || red >= m_rs0->recordCount()
        || izabraniPrikaz() == QLatin1String("upl"))
        return Money();
    return iznosAt(m_rs0, red, polje(m_rs0, kDuguje)) - iznosAt(m_rs0, red, polje(m_rs0, kPotrazuje));
}

// Sums the rows into the footers, either all rows of the view or those of TekuciPartner. Without
// open rows the sums are zero and are still written, so old figures do not remain.
void frmIOSNovi::Saberi(bool bJedanPartner)
{
    Money dug, pot;
    if (m_rs0 && m_rs0->isOpen()) {
        // A copy of the rows, so the grid's row stays where it is.
        m_cRs = m_rs0->clone();
        if (bJedanPartner) {
            // The partner filter takes the place of the view's filter; the two are not combined.
            // Quotes in the code are doubled because it stands inside a quoted filter value.
            m_cRs->clearFilter();
            QString p = TekuciPartner;
            p.replace(QLatin1Char('\''), QStringLiteral("''"));
            m_cRs->setFilter(QStringLiteral("Partner = '") + p + QLatin1Char('\''));
        } else if (m_rs0->hasFilter()) {
            m_cRs->setFilter(m_rs0->filter());
        }
        // In the payments view only the payment side is summed, credit for customers and debit for
        // suppliers. The difference is then the payments total, with a minus sign for customers.
        const bool upl = izabraniPrikaz() == QLatin1String("upl");
        const int kd = polje(m_cRs.get(), kDuguje), kp = polje(m_cRs.get(), kPotrazuje);
        const qint64 n = m_cRs->recordCount();
        for (qint64 r = 0; r < n; ++r) {
            if (upl) {
                if (m_ios->bKupci)
                    pot += iznosAt(m_cRs.get(), r, kp);
                else
                    dug += iznosAt(m_cRs.get(), r, kd);
            } else {
                dug += iznosAt(m_cRs.get(), r, kd);
                pot += iznosAt(m_cRs.get(), r, kp);
            }
        }
    }
    grdIOS->column(5)->setFooterText(dveDecimale(dug));
    grdIOS->column(6)->setFooterText(dveDecimale(pot));
    // The difference stands under the open amount, or under column 10 in the card view, where
    // column 7 is hidden: 1500.00 debit and 900.00 credit show 600.00. Column 10 is cleared first
    // so that it keeps no figure from an earlier sum.
    grdIOS->column(10)->setFooterText(QString());
    grdIOS->column(grdIOS->column(7)->isVisible() ? 7 : 10)->setFooterText(dveDecimale(dug - pot));
}

void frmIOSNovi::prikaziPartnera(bool saMestom)
{
    QString t = QStringLiteral("Partner: ") + tekst(m_rs0, kPartner) + QLatin1Char(' ')
                + tekst(m_rs0, QStringLiteral("NazivFirme"));
    if (saMestom)
        t += QStringLiteral(" Mjesto: ") + tekst(m_rs0, QStringLiteral("Mesto"));
    t += QStringLiteral(" tel. ") + tekst(m_rs0, QStringLiteral("Telefon"));
    sb1->setText(t);
}

// Remembers the partner and document of the selected row. Both outlive the rows themselves, and
// the next view uses them to find its place. The status line is rewritten only when the partner
// changes, not on every step through one partner's documents.
void frmIOSNovi::promenaReda()
{
    if (!m_rs0 || !m_rs0->isOpen() || m_rs0->recordCount() == 0 || !naRedu(m_rs0))
        return;
    const QString p = tekst(m_rs0, kPartner);
    if (p != TekuciPartner) {
        TekuciPartner = p;
        prikaziPartnera(true);
    }
    TekuciDokument = tekst(m_rs0, kDokument);
}

void frmIOSNovi::ubaci()
{
    if (!naRedu(m_rs0))
        return;
    // The row is read in full before the view is switched, because the switch frees the recordset
    // it comes from. The card then opens for this partner and stops on this document.
    TekuciPartner = tekst(m_rs0, kPartner);
    TekuciDokument = tekst(m_rs0, kDokument);
    prikaziPartnera(false);
    izaberiPrikaz(QStringLiteral("kart"));
}

void frmIOSNovi::klikNaslova(int kolona)
{
    if (!naRedu(m_rs0))
        return;
    if (kolona == 9)
        m_rs0->setSort(QStringLiteral("VALUTA"));
    else if (kolona == 1)
        m_rs0->setSort(QStringLiteral("DOKUMENT"));
    else if (kolona == 2)
        m_rs0->setSort(QStringLiteral("DATUM"));
}

} // namespace vrk::openitems
