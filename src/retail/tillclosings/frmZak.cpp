/*
 * Browses the register closings on a connection of its own and posts, exports or hands on what it
 * shows. Prikaz() must run first: it opens the connection and loads the stores, registers and
 * their first and last closing days. Moving in the store grid narrows the registers, and either
 * grid refreshes the day labels. cmdPrikaz_Click() turns the current store, register and date
 * choices into a filter over ZakKasa, and UcitajSume() fetches the matching footer sums with a
 * separate query. Posting then works on the store that was displayed, day by day.
 */
#include "retail/tillclosings/frmZak.h"

#include "core/registry/GlavniProzor.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/SqlLiterals.h"
#include "db/Vrednosti.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "retail/tillclosings/PazarKase.h"
#include "retail/tillclosings/frmBon.h"
#include "retail/tillclosings/modCCR.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/clsGrid.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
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

// Used for the labels and boxes and also inside the date literals of the recordset filter, so a
// change here reaches the filtering too.
const QString kDatum = QStringLiteral("dd.MM.yyyy");
constexpr int kNajviseDana = 31;

// The closings grid: the table's 28 columns in their order.
const char* const kKolone[][2] = {
    {"Objekat", ""},           {"Kasa", ""},          {"Datum", "dd.mm.yyyy hh:mm"}, {"ZakDan", "dd.mm.yyyy"},
    {"Zakljucenje", ""},       {"Total", "#,##0.00"}, {"Porez", "#,##0.00"},         {"PrometA", "0.00"},
    {"IznosA", "#,##0.00"},    {"PorezA", "#,##0.00"}, {"PrometB", "0.00"},          {"IznosB", "#,##0.00"},
    {"PorezB", "#,##0.00"},    {"PrometC", "0.00"},   {"IznosC", "#,##0.00"},         {"PorezC", "#,##0.00"},
    {"BrRacuna", ""},          {"BrProdaja", ""},     {"BrPopusta", ""},              {"Popusti", ""},
    {"BrStorna", ""},          {"Storna", ""},        {"Gotovina", ""},               {"Kartice", ""},
    {"Kredit", ""},            {"Cek", ""},           {"PosSerijskiBroj", ""},        {"PosFM", ""},
};
// Runs parallel to kKolone: entry i is the caption of field i. An entry added or moved in one must
// be in the other, and the loop in napraviKontrole() counts 28.
const char* const kNatpisi[] = {"Objekat",     "Kasa",        "Datum",       "Zak. dan",    "Zakljucenje", "Total",
                                "Porez",       "PrometA",     "IznosA",      "PorezA",      "PrometB",     "IznosB",
                                "PorezB",      "PrometC",     "IznosC",      "PorezC",      "Br. računa",  "Br. prodaja",
                                "Br. popusta", "Popusti",     "Br. storna",  "Storna",      "Gotovina",    "Kartice",
                                "Kredit",      "Ček",         "PosSerijskiBroj", "PosFM"};

// Doubles single quotes so that a value can stand inside a quoted filter literal: A'1 becomes
// A''1. The callers add the outer quotes.
QString navodnik(const QString& s)
{
    return QString(s).replace(u'\'', QStringLiteral("''"));
}

// An empty box and an unreadable text both give no value. The filters then leave that limit out,
// while posting refuses to start.
std::optional<QDate> datum(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return MojModul::ProcitajUnetiDatum(t);
}

// Reads a field of the grid's current row by moving the recordset there. A negative row, meaning
// none is current, counts as the first; row 0 is record 1. With no records, or a row past the last
// one, the result is an empty string.
QString vrednostReda(DataGrid* g, ado::Recordset* rs, const QString& polje)
{
    if (!rs || !rs->isOpen() || rs->recordCount() == 0)
        return {};
    const int red = std::max(0, g->currentRow());
    if (red >= rs->recordCount())
        return {};
    rs->setAbsolutePosition(red + 1);
    return MojModul::NzTekst(rs->value(polje));
}

} // namespace

frmZak::frmZak(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmZak"));
    setWindowTitle(QStringLiteral("Pregled Z traka sa kasa"));
    setAttribute(Qt::WA_DeleteOnClose);
    napraviKontrole();
}

// Takes things down from the users to the used: grids, models, recordsets, the command and, last,
// the connection. The grids and models are children that the base class destroys later, so they
// must no longer point at the rows by then.
frmZak::~frmZak()
{
    for (QWidget* w : findChildren<QWidget*>())
        w->removeEventFilter(this);
    for (DataGrid* g : {m_grdZak, m_grdKase, m_grdObjekti})
        g->setModel(nullptr);
    for (ado::RecordsetModel* m : {m_modelZak, m_modelKasa, m_modelObjekat})
        if (m)
            m->setRecordset(nullptr);
    for (auto* rs : {&m_rstZak, &m_rstKasa, &m_rstObjekat, &m_rsDanObjekat, &m_rsDanKasa, &m_rsSume})
        MojModul::ZatvoriRecordset(*rs);
    m_cmdSume.reset();
    MojModul::ZatvoriKonekciju(m_con);
}

void frmZak::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    auto* vrh = new QHBoxLayout;

    auto* fraOpcije = new QGroupBox(QStringLiteral("Opcije pregleda"), this);
    fraOpcije->setObjectName(QStringLiteral("fraOpcije"));
    auto* o = new QVBoxLayout(fraOpcije);
    const char* opcije[] = {"Sintetički (Po objektima)", "Analitički (Po kasama)"};
    for (int i = 0; i < 2; ++i) {
        m_optOpcija[size_t(i)] = new QRadioButton(QString::fromUtf8(opcije[i]), fraOpcije);
        m_optOpcija[size_t(i)]->setObjectName(QStringLiteral("optOpcija_%1").arg(i));
        // Both buttons send toggled when the choice changes, so the handler reads the state of the
        // buttons and takes no argument.
        connect(m_optOpcija[size_t(i)], &QRadioButton::toggled, this, [this] { optOpcija_Click(); });
        o->addWidget(m_optOpcija[size_t(i)]);
    }
    vrh->addWidget(fraOpcije);

    auto* fraFilter = new QGroupBox(QStringLiteral("&Filter"), this);
    fraFilter->setObjectName(QStringLiteral("fraFilter"));
    auto* f = new QGridLayout(fraFilter);
    const char* filteri[] = {"Datum:", "Interval:"};
    for (int i = 0; i < 2; ++i) {
        m_optFilter[size_t(i)] = new QRadioButton(QString::fromUtf8(filteri[i]), fraFilter);
        m_optFilter[size_t(i)]->setObjectName(QStringLiteral("optFilter_%1").arg(i));
        // The button being switched off sends the signal too; the one switched on is the one that
        // counts.
        connect(m_optFilter[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optFilter_Click(i);
        });
        f->addWidget(m_optFilter[size_t(i)], i, 0);
    }
    for (int i = 0; i < 3; ++i) {
        m_txtFilter[size_t(i)] = new QLineEdit(fraFilter);
        m_txtFilter[size_t(i)]->setObjectName(QStringLiteral("txtFilter_%1").arg(i));
        // Box 0 is the single day, on row 0. Boxes 1 and 2 are the start and end of the interval,
        // on row 1 in columns 1 and 2.
        f->addWidget(m_txtFilter[size_t(i)], i == 0 ? 0 : 1, i == 2 ? 2 : 1);
    }
    vrh->addWidget(fraFilter);

    auto* dani = new QGridLayout;
    const char* natpisi[] = {"Prvo zak. na dan:", "Pos. zak. na dan:"};
    for (int i = 0; i < 6; ++i) {
        m_lblZakDan[size_t(i)] = new QLabel(i < 2 ? QString::fromUtf8(natpisi[i]) : QString(), this);
        m_lblZakDan[size_t(i)]->setObjectName(QStringLiteral("lblZakDan_%1").arg(i));
    }
    // Rows: first and last day; columns: caption, the store's, the register's.
    dani->addWidget(m_lblZakDan[0], 0, 0);
    dani->addWidget(m_lblZakDan[1], 1, 0);
    dani->addWidget(m_lblZakDan[2], 0, 1);
    dani->addWidget(m_lblZakDan[3], 1, 1);
    // Indexes 4 and 5 are crossed: 5 holds the register's first day and 4 its last, and
    // rstKasa_MoveComplete() fills them that way.
    dani->addWidget(m_lblZakDan[5], 0, 2);
    dani->addWidget(m_lblZakDan[4], 1, 2);
    vrh->addLayout(dani);

    m_chkRazduzi = new QCheckBox(QStringLiteral("Razduzi objekat "), this);
    m_chkRazduzi->setObjectName(QStringLiteral("chkRazduzi"));
    vrh->addWidget(m_chkRazduzi);
    const auto dugme = [this, vrh](const QString& ime, const QString& natpis) {
        auto* b = new QPushButton(natpis, this);
        b->setObjectName(ime);
        b->setAutoDefault(false);
        vrh->addWidget(b);
        return b;
    };
    m_cmdPrikaz = dugme(QStringLiteral("cmdPrikaz"), QStringLiteral("Prikaz"));
    m_cmdKnjizi = dugme(QStringLiteral("cmdKnjizi"), QStringLiteral("Knjiži"));
    m_cmdXls = dugme(QStringLiteral("cmdXls"), QStringLiteral("Izvoz u &Excel"));
    m_cmdBon = dugme(QStringLiteral("cmdBon"), QStringLiteral("Fiskalni &Bon"));
    connect(m_cmdPrikaz, &QPushButton::clicked, this, [this] { cmdPrikaz_Click(); });
    connect(m_cmdKnjizi, &QPushButton::clicked, this, [this] { cmdKnjizi_Click(); });
    connect(m_cmdXls, &QPushButton::clicked, this, [this] { cmdXls_Click(); });
    connect(m_cmdBon, &QPushButton::clicked, this, [this] { cmdBon_Click(); });
    glavni->addLayout(vrh);

    auto* sredina = new QHBoxLayout;
    m_grdObjekti = new DataGrid(this);
    m_grdObjekti->setObjectName(QStringLiteral("TDBGrid1_2"));
    m_grdKase = new DataGrid(this);
    m_grdKase->setObjectName(QStringLiteral("TDBGrid1_1"));
    for (DataGrid* g : {m_grdObjekti, m_grdKase}) {
        g->setAllowUpdate(false);
        g->setAllowAddNew(false);
        g->setAllowDelete(false);
        sredina->addWidget(g);
    }
    m_grdObjekti->addColumn(QStringLiteral("Objekat"), QStringLiteral("Objekat"));
    m_grdObjekti->addColumn(QStringLiteral("Naziv"), QStringLiteral("Naziv"));
    m_grdKase->addColumn(QStringLiteral("Kasa"), QStringLiteral("Kasa"));
    connect(m_grdObjekti, &DataGrid::rowColChanged, this, [this] { rstObjekat_MoveComplete(); });
    connect(m_grdKase, &DataGrid::rowColChanged, this, [this] { rstKasa_MoveComplete(); });
    m_grdZak = new DataGrid(this);
    m_grdZak->setObjectName(QStringLiteral("TDBGrid2"));
    m_grdZak->setAllowUpdate(false);
    m_grdZak->setAllowAddNew(false);
    m_grdZak->setAllowDelete(false);
    m_grdZak->setColumnFooters(true);
    for (int i = 0; i < 28; ++i) {
        DataGridColumn* c = m_grdZak->addColumn(QString::fromUtf8(kNatpisi[i]), QLatin1String(kKolone[i][0]));
        if (*kKolone[i][1])
            c->setNumberFormat(QLatin1String(kKolone[i][1]));
    }
    sredina->addWidget(m_grdZak, 4);
    glavni->addLayout(sredina, 1);
    for (QLineEdit* e : m_txtFilter)
        e->installEventFilter(this);
    resize(1100, 600);
}

// Reports the last error of the window's own connection, or an empty text if there is none yet.
// The connection passed to PrijaviGresku() is the shared one.
void frmZak::prijavi(const QString& izvor)
{
    MojModul::PrijaviGresku(izvor, -1, m_con ? m_con->lastErrorText() : QString(), true, true, db::runState().conBaza);
}

// Loads the lists and shows the window. A failure is reported, closes the window and returns
// false; closing also deletes the object, so the caller must then drop its pointer.
bool frmZak::Prikaz()
{
    m_con = std::make_unique<ado::Connection>();
    if (!m_con->open(db::runState().KonekcijaBaze)) {
        prijavi(QStringLiteral("frmZak.Form_Load"));
        close();
        return false;
    }
    // The views over the closings, made when the book lacks them.
    if (!zakljucenja::KreirajPogledeKase(*m_con)) {
        prijavi(QStringLiteral("frmZak.Form_Load"));
        close();
        return false;
    }
    const auto otvori = [this](std::unique_ptr<ado::Recordset>& rs, const QString& sql) {
        rs = std::make_unique<ado::Recordset>();
        return rs->open(sql, *m_con, ado::CursorType::Static, ado::LockType::ReadOnly);
    };
    // The chain stops at the first query that fails to open, so the error reported belongs to that
    // query.
    if (!otvori(m_rstKasa, QStringLiteral("SELECT Objekat, Kasa FROM KasaPoObjektu ORDER BY Objekat, Kasa"))
        || !otvori(m_rstObjekat, QStringLiteral("SELECT Objekat, Naziv FROM ObjekatSaKasama ORDER BY Objekat"))
        || !otvori(m_rsDanObjekat, QStringLiteral("SELECT * FROM ZakDanObjekat"))
        || !otvori(m_rsDanKasa, QStringLiteral("SELECT * FROM ZakDanKasa"))) {
        prijavi(QStringLiteral("frmZak.Form_Load"));
        close();
        return false;
    }
    modCCR::KreirajKomandu(m_cmdSume, m_con.get(), ado::CommandType::Text);
    m_modelKasa = new ado::RecordsetModel(m_rstKasa.get(), this);
    m_grdKase->setModel(m_modelKasa);
    m_modelObjekat = new ado::RecordsetModel(m_rstObjekat.get(), this);
    m_grdObjekti->setModel(m_modelObjekat);
    m_optOpcija[0]->setChecked(true);
    m_optFilter[0]->setChecked(true);
    optFilter_Click(0);
    m_cmdKnjizi->setEnabled(false);
    // Called directly so that the first store's registers and days are in place before the window
    // appears, without waiting for a move in the grid.
    rstObjekat_MoveComplete();
    app::prikaziFormu(this);
    if (!isVisible())
        show();
    return true;
}

QString frmZak::tekuciObjekat() const
{
    return vrednostReda(m_grdObjekti, m_rstObjekat.get(), QStringLiteral("Objekat"));
}

// The row number refers to the registers left by the store filter, so rstObjekat_MoveComplete()
// must have set that filter for the current store.
QString frmZak::tekucaKasa() const
{
    return vrednostReda(m_grdKase, m_rstKasa.get(), QStringLiteral("Kasa"));
}

void frmZak::rstObjekat_MoveComplete()
{
    // A grid signal can arrive before Prikaz() has loaded the data; it is then ignored.
    if (!m_rstKasa || !m_modelKasa || !m_rsDanObjekat)
        return;
    const QString o = tekuciObjekat();
    const QString f = QStringLiteral("Objekat='") + navodnik(o) + QLatin1Char('\'');
    m_rsDanObjekat->setFilter(f);
    m_rstKasa->setFilter(f);
    // The recordset is the same object, but its filter has changed; handing it over again makes
    // the model take up the new rows.
    m_modelKasa->setRecordset(m_rstKasa.get());
    const bool ima = m_rsDanObjekat->recordCount() > 0;
    if (ima)
        m_rsDanObjekat->moveFirst();
    m_lblZakDan[2]->setText(ima ? VbFormat::value(m_rsDanObjekat->value(QStringLiteral("PrviZakDan")), kDatum) : QString());
    m_lblZakDan[3]->setText(ima ? VbFormat::value(m_rsDanObjekat->value(QStringLiteral("PosZakDan")), kDatum) : QString());
    // Another store means another current register, so its days are refreshed here and do not
    // depend on a signal from the register grid.
    rstKasa_MoveComplete();
}

void frmZak::rstKasa_MoveComplete()
{
    if (!m_rsDanKasa)
        return;
    // Register codes repeat from store to store: the days are the register's
    // in the current store.
    m_rsDanKasa->setFilter(uslovMesta(tekuciObjekat(), tekucaKasa()));
    const bool ima = m_rsDanKasa->recordCount() > 0;
    if (ima)
        m_rsDanKasa->moveFirst();
    // Without a matching row the labels are blanked, so the days of the previous register do not
    // linger.
    m_lblZakDan[5]->setText(ima ? VbFormat::value(m_rsDanKasa->value(QStringLiteral("PrviZakDan")), kDatum) : QString());
    m_lblZakDan[4]->setText(ima ? VbFormat::value(m_rsDanKasa->value(QStringLiteral("PosZakDan")), kDatum) : QString());
}

// Store 01 and register 2 give Objekat='01' And Kasa='2'. The closings, the sums and the
// register's days share this condition, so all three mean the same place.
QString frmZak::uslovMesta(const QString& objekat, const QString& kasa) const
{
    return QStringLiteral("Objekat='") + navodnik(objekat) + QStringLiteral("' And Kasa='") + navodnik(kasa)
           + QLatin1Char('\'');
}

void frmZak::optOpcija_Click()
{
    // The choice is just remembered; the rows on screen change at the next cmdPrikaz_Click().
    m_poKasama = m_optOpcija[1]->isChecked();
}

void frmZak::optFilter_Click(int index)
{
    for (int i = 0; i < 3; ++i) {
        // Index 0 enables box 0 alone: for i = 1 the test is true == false. Index 1 turns this
        // round and enables boxes 1 and 2.
        const bool on = (index == 0) == (i == 0);
        m_txtFilter[size_t(i)]->setEnabled(on);
        m_txtFilter[size_t(i)]->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    }
}

// Builds the filter from the current store, the register when the view is by register, and the
// dates. It also has a side effect: the single-day choice hides the posting button, and an
// interval with an end date shows it.
QString frmZak::UslovZakljucenja()
{
    const QString o = tekuciObjekat();
    QString u = m_poKasama ? uslovMesta(o, tekucaKasa()) : QStringLiteral("Objekat='") + navodnik(o) + QLatin1Char('\'');
    if (m_optFilter[0]->isChecked()) {
        // With the box empty no day is added, and the filter lets through all days of the chosen
        // place.
        if (const auto d = datum(m_txtFilter[0]))
            u += QStringLiteral(" And ZakDan =#") + d->toString(kDatum) + QLatin1Char('#');
        m_cmdKnjizi->setVisible(false);
    } else {
        const auto od = datum(m_txtFilter[1]);
        const auto doDana = datum(m_txtFilter[2]);
        // Each end is optional: with just the start filled in, the interval has no upper limit.
        if (od)
            u += QStringLiteral(" And ZakDan >=#") + od->toString(kDatum) + QLatin1Char('#');
        if (doDana) {
            u += QStringLiteral(" And ZakDan <=#") + doDana->toString(kDatum) + QLatin1Char('#');
            m_cmdKnjizi->setVisible(true);
        }
    }
    return u;
}

void frmZak::cmdPrikaz_Click()
{
    // The new rows are opened before the old ones are released, so a failed read leaves the
    // present display as it was.
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(QStringLiteral("SELECT * FROM ZakKasa ORDER BY Objekat, Kasa, ZakDan, Zakljucenje"), *m_con,
                  ado::CursorType::Static, ado::LockType::ReadOnly)) {
        prijavi(QStringLiteral("frmZak.cmdPrikaz"));
        return;
    }
    // The grid and the model let go first, because the assignment below destroys the recordset
    // they point at.
    m_grdZak->setModel(nullptr);
    if (m_modelZak)
        m_modelZak->setRecordset(nullptr);
    m_rstZak = std::move(rs);
    // The query above reads the whole table; this condition narrows it in memory.
    const QString uslov = UslovZakljucenja();
    if (!m_rstZak->setFilter(uslov)) {
        prijavi(QStringLiteral("frmZak.cmdPrikaz"));
        return;
    }
    // Posting uses this store and not the grid's current one, so moving to another store after the
    // display does not change the store that gets posted.
    m_objekatPrikaza = tekuciObjekat();
    if (!m_modelZak)
        m_modelZak = new ado::RecordsetModel(m_rstZak.get(), this);
    else
        m_modelZak->setRecordset(m_rstZak.get());
    m_grdZak->setModel(m_modelZak);
    UcitajSume();
    // This is one of two conditions for posting: UslovZakljucenja() decides whether the button is
    // visible at all.
    m_cmdKnjizi->setEnabled(m_rstZak->recordCount() > 0);
}

void frmZak::UcitajSume()
{
    std::optional<QDate> dan, od, doDana;
    if (m_optFilter[0]->isChecked()) {
        dan = datum(m_txtFilter[0]);
    } else {
        od = datum(m_txtFilter[1]);
        doDana = datum(m_txtFilter[2]);
    }
    // SqlSumeZakljucenja() takes the dialect as a number: 3 for Postgres, 1 for anything else.
    const int dialekt = m_con->dialect() == ado::Dialect::Postgres ? 3 : 1;
    m_cmdSume->setCommandText(modCCR::SqlSumeZakljucenja(m_poKasama, dan, od, doDana, dialekt));
    m_rsSume = std::make_unique<ado::Recordset>();
    if (!m_rsSume->open(m_cmdSume->commandText(), *m_con, ado::CursorType::Static, ado::LockType::ReadOnly)) {
        prijavi(QStringLiteral("frmZak.UcitajSume"));
        return;
    }
    const QString o = tekuciObjekat();
    // The query is given dates but no store, so its result is narrowed here to the place whose
    // rows are shown.
    m_rsSume->setFilter(m_poKasama ? uslovMesta(o, tekucaKasa())
                                   : QStringLiteral("Objekat='") + navodnik(o) + QLatin1Char('\''));
    PrikaziSume();
}

void frmZak::PrikaziSume()
{
    // Cleared first, so that a display without sums does not keep those of the one before.
    for (int k = 5; k <= 25; ++k)
        m_grdZak->column(k)->setFooterText(QString());
    if (!m_rsSume || m_rsSume->recordCount() == 0)
        return;
    m_rsSume->moveFirst();
    const QStringList& kolone = modCCR::KoloneSuma();
    for (int k = 5; k <= 25; ++k) {
        // Grid columns 5 to 25 run from Total to Cek: column 5 takes entry 0 of the list and
        // column 25 takes entry 20. KoloneSuma() therefore has to hold at least 21 names in the
        // grid's order.
        const QString& polje = kolone[k - 5];
        // Fields whose names start with Br are counts and show as whole numbers; the others are
        // amounts with two decimals.
        const bool broj = polje.startsWith(QLatin1String("Br"));
        const QVariant v = m_rsSume->value(polje);
        m_grdZak->column(k)->setFooterText(
            broj ? VbFormat::number(qint64(MojModul::NzBroj(v)), QStringLiteral("#,##0"))
                 : VbFormat::money(MojModul::NzIznos(v), QStringLiteral("#,##0.00")));
    }
}

// Posts the days of the interval that have closings, one procedure call per day, after the user
// has confirmed.
void frmZak::cmdKnjizi_Click()
{
    if (MojModul::PrikaziPoruku(QStringLiteral("Knjiženje svih pazara za izabrami period"), MsgYesNo,
                                QStringLiteral("Zaključenja"), QStringLiteral("Da;Ne"))
        != MsgYes)
        return;
    // The days of the interval need both its ends.
    const auto od = datum(m_txtFilter[1]);
    const auto doDana = datum(m_txtFilter[2]);
    if (!od || !doDana) {
        MojModul::PrikaziPoruku(QStringLiteral("Za knjiženje unesite oba datuma intervala"), MsgExclamation);
        return;
    }
    // Stays off until the next display. The loop below lets events through, and an enabled button
    // could start a second run inside the first.
    m_cmdKnjizi->setEnabled(false);
    QList<QDate> dani;
    {
        // The days are copied into a list, and the block ends the query before the procedure runs
        // on the same connection.
        QSqlQuery q;
        // Both ends are included, and a day comes once however many closings it has. Days without
        // closings do not appear and so are not posted.
        if (!m_con->select(q, QStringLiteral("Select ZakDan, Count(*) as br from ZakKasa where Objekat = ? and ZakDan Between ? "
                                             "and ? Group by ZakDan Order by ZakDan"),
                           {m_objekatPrikaza, *od, *doDana})) {
            prijavi(QStringLiteral("KnjizenjePazarasaPosa"));
            return;
        }
        while (q.next())
            dani << MojModul::NzDatum(q.value(0));
    }
    // Read once before the loop, so that a click on the box during the run cannot change the
    // choice halfway.
    const bool razduzi = m_chkRazduzi->isChecked();
    ado::Command cmd(m_con.get(), QStringLiteral("dbo.KnjizenjePazaraDan"), ado::CommandType::StoredProcedure);
    cmd.setCommandTimeout(90);
    int n = 0;
    for (const QDate& d : dani) {
        // The 31st day is still posted. With 40 days the counter reaches 32, the message comes up
        // and the loop ends with the first 31 done.
        if (++n > kNajviseDana) {
            MojModul::PrikaziPoruku(QStringLiteral("Maksimanlo možete knjižiti jedan mesec ili 31 dan"), MsgExclamation);
            break;
        }
        m_cmdKnjizi->setText(d.toString(QStringLiteral("dd.MM")));
        // The command is reused for each day, so the previous day's parameters are removed before
        // the new ones are added.
        MojModul::BrisiParametre(cmd);
        MojModul::ParamAdd(cmd, int(ado::DataType::DBDate), d.toString(QStringLiteral("yyyy-MM-dd")),
                           QStringLiteral("@DatumProdaje"));
        MojModul::ParamAdd(cmd, int(ado::DataType::VarWChar), m_objekatPrikaza, QStringLiteral("@Obj"), 10);
        MojModul::ParamAdd(cmd, int(ado::DataType::Boolean), razduzi, QStringLiteral("@RazduziObjekat"));
        m_con->clearErrors();
        // A failed day stops the run. Each day is a call of its own, and those before it have
        // already been executed.
        if (!cmd.execute()) {
            MojModul::PrijaviGresku(QStringLiteral("KnjizenjePazarasaPosa"), -1, m_con->lastErrorText(), true, true,
                                    db::runState().conBaza);
            return;
        }
        QApplication::processEvents();
    }
    m_cmdKnjizi->setText(QStringLiteral("Knjiži"));
    MojModul::PrikaziPoruku(QStringLiteral("Pazar proknjižen"), MsgInformation);
}

void frmZak::cmdXls_Click()
{
    // Before the first display there are no rows to export.
    if (!m_rstZak)
        return;
    clsGrid g;
    g.setRsGrid(m_rstZak.get());
    g.setGrdTabela(m_grdZak);
    g.ExportUExcel(QStringLiteral("Pregled Zakljucenja"));
}

void frmZak::cmdBon_Click()
{
    if (!m_rstZak || m_rstZak->recordCount() == 0)
        return;
    // frmBon receives the whole recordset, so the cursor is first set to the chosen row. Grid row
    // 3 is record 4; without a current row the first record is used.
    m_rstZak->setAbsolutePosition(std::max(0, m_grdZak->currentRow()) + 1);
    frmBon b(this);
    b.Prikaz(m_rstZak.get());
}

// Checks box i as the focus leaves it. Unchanged text passes at once, blanks count as empty, and a
// readable date is rewritten in kDatum. Anything else gives way to the saved text, and false tells
// eventFilter() to bring the focus back.
bool frmZak::txtFilter_Validate(int i)
{
    QLineEdit* e = m_txtFilter[size_t(i)];
    if (e->text() == m_sacuvano[size_t(i)])
        return true;
    const QString t = e->text().trimmed();
    if (t.isEmpty()) {
        e->clear();
        return true;
    }
    if (const auto d = MojModul::ProcitajUnetiDatum(t)) {
        e->setText(d->toString(kDatum));
        return true;
    }
    e->setText(m_sacuvano[size_t(i)]);
    return false;
}

bool frmZak::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 3; ++i) {
        QLineEdit* e = m_txtFilter[size_t(i)];
        if (watched != e)
            continue;
        if (event->type() == QEvent::FocusIn) {
            // The text found on entry is what an unreadable input falls back to.
            m_sacuvano[size_t(i)] = e->text();
        } else if (event->type() == QEvent::FocusOut) {
            // Qt is still moving the focus at this point, so it is taken back by a zero timer,
            // after the event is done.
            if (!txtFilter_Validate(i))
                QTimer::singleShot(0, e, [e] {
                    e->setFocus();
                    e->selectAll();
                });
            else
                m_sacuvano[size_t(i)] = e->text();
        } else if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Enter is consumed and the focus stays in the box. An unreadable date is replaced by
            // the saved text; a readable one is rewritten only when the box is left.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                const QString t = e->text().trimmed();
                if (e->text() != m_sacuvano[size_t(i)] && !t.isEmpty() && !MojModul::ProcitajUnetiDatum(t))
                    e->setText(m_sacuvano[size_t(i)]);
                e->selectAll();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vrk::retail
