/*
 * Runs the period's depreciation calculation through the registered procedure OSAmortizacijaKS,
 * shows the result or a recapitulation, posts it, prints it and exports it. Ucitaj has to succeed
 * first, as it sets the connection and the flags for columns a book may lack. A click goes through
 * cmdAmort, which checks the dates, to one step that does its database work under korak. The
 * recordset a step opens is detached from the connection and handed to prikazi; from there m_rs0
 * feeds the visible grid, saberiKolone, stampa and excel alike.
 */
#include "assets/depreciation/frmOSAmort.h"

#include "assets/depreciation/OSAmortKnjizenje.h"
#include "assets/depreciation/OSAmortRekapitulacija.h"
#include "assets/depreciation/OSAmortizacija.h"
#include "assets/reports/OSStampa.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/SqlSkripta.h"
#include "db/UserFolders.h"
#include "db/Vrednosti.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridIzgled.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/util/MojModulForme.h"
#include "platform/core/VbFormat.h"

#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QTimer>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <QtSql/QSqlQuery>

namespace vrk::assets {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kNaslov = s("Obračun amortizacije");
const QString kIzgled = s("Original");
const QString kFormat = s("dd.MM.yyyy");
// An asset counts as active while neither sale amount is filled; the date of disposal plays no
// part. Both columns have to be in the recordset, which aktivna tests before it sets this filter.
const QString kAktivna = s("ProdajnaVr = 0 and ProdajnaVrPG = 0");

// The designed columns of the list grid: caption, field, number.
const struct { const char* natpis; const char* polje; } kKolone[] = {
    {"Inv. Broj", "InvBroj"},
    {"Objekat", "Objekat"},
    {"Naziv", "Naziv"},
    {"Por. Grupa", "Grupa"},
    {"Konto", "Konto"},
    {"Datum Otudjenja", "DatumProd"},
    {"Broj Mjeseci kor.", "Meseci"},
    {"Amortizacija", "Amortizacija"},
    {"Nabavna Vrijednost", "NabavnaVr"},
    {"Ulaganja", "Ulaganja"},
    {"Amortizacija Pr.Godine", "OtpisanaVrPg"},
    {"Akumulisana amortizacija", "OtpisanaVr"},
    {"Sadasnja Vrijednost", "SadasnjaVr"},
    {"Otudjenje Pr. Godine", "ProdajnaVrPg"},
    {"Otudjenje", "ProdajnaVr"},
    {"Rezidualna Vrijednost", "RezidVr"},
    {"Osnovica", "Osnovica"},
    {"Datum Akt.", "DatumAktiviranja"},
    {"Vijek Trajanja", "Vijek"},
    {"Godišnja amortizacija", "AmortizGod"},
    {"Mjesečna amortizacija", "AmortizMes"},
    {"Amortizacija TG", "AmortizacijaTG"},
    {"Amortizacija Otudjenje", "AmortizacijaOtudjenje"},
    {"Revalorizaciona rezerva", "Reval"},
    {"Reval. rezerva / vijek", "RevalEfekat"},
    {"Konto otpis", "KontoOtpis"},
    {"Lokacija", "Lokacija"},
    {"Dobavljač", "Dobavljac"},
};

// The position in this list is the number that izabranaGrupa returns and Rekapitulacija takes, not
// the digit in the caption: "&0. Konto + Mj. troška" is 5, the value tested for posting and
// printing. A reordering would change what the buttons select.
const char* const kGrupe[] = {"&1. Konto",
                              "&2. Mjesta troška",
                              "&3. Poreske grupe",
                              "&4. Amortizacione grupe",
                              "&5. Komercijalne grupe",
                              "&0. Konto + Mj. troška",
                              "Po Godinama",
                              "Mesecima",
                              "Sredstvo"};

// Positions in kKolone: 7 to 16 run from Amortizacija to Osnovica, 19 to 24 from AmortizGod to
// RevalEfekat. Inserting a column means moving these bounds and the fixed numbers in
// napraviKoloneGrida and saberiKolone.
bool brojna(int kolona) { return (kolona >= 7 && kolona <= 16) || (kolona >= 19 && kolona <= 24); }

// Empty for text that is no date. obracun and knjizenje dereference the result without a test of
// their own, because cmdAmort has already tested both boxes.
std::optional<QDate> datumPolja(const QLineEdit* e) { return MojModul::ProcitajUnetiDatum(e->text().trimmed()); }

} // namespace

frmOSAmort::frmOSAmort(QWidget* parent) : QWidget(parent), m_rs0(std::make_unique<ado::Recordset>())
{
    setObjectName(s("frmOSAmort"));
    setWindowTitle(kNaslov);
    setAttribute(Qt::WA_DeleteOnClose);
    napraviKontrole();
}

frmOSAmort::~frmOSAmort()
{
    // The members m_model and m_rs0 go before the base class deletes the child grids, so the grids
    // let go of the model first. The shared export tool was given a plain pointer to m_rs0 and is
    // dropped only when it is still this window's.
    m_grdStavke->setModel(nullptr);
    m_grdPivot->setModel(nullptr);
    auto& alat = MojModulGrid::cGrid();
    if (alat && alat->rsGrid() == m_rs0.get())
        alat.reset();
}

void frmOSAmort::napraviKontrole()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_picture1 = new QWidget(this);
    m_picture1->setObjectName(s("Picture1"));
    auto* g = new QGridLayout(m_picture1);
    auto polje = [this, g](const char* ime, const char* natpis, int red, int kol) {
        g->addWidget(new QLabel(s(natpis), m_picture1), red, kol);
        auto* e = new QLineEdit(m_picture1);
        e->setObjectName(QLatin1String(ime));
        g->addWidget(e, red, kol + 1);
        return e;
    };
    m_txtGodina = polje("txtGodina", "Godina:", 0, 0);
    m_txtDatum[0] = polje("txtDatum_0", "Obračun od datuma:", 1, 0);
    m_txtDatum[1] = polje("txtDatum_1", "Do datuma:", 2, 0);
    m_txtMesec = polje("txtMesec", "ili za Mesec:", 3, 0);
    m_txtKonto = polje("txtKonto", "Konto:", 1, 2);
    m_txtObjekat = polje("txtObjekat", "Popisno mjesto:", 2, 2);
    m_txtObjekat->setMaxLength(10);
    m_chkAktivna = new QCheckBox(s("Aktivna"), m_picture1);
    m_chkAktivna->setObjectName(s("chkAktivna"));
    m_chkAktivna->setToolTip(s("Štampa obuhvata sredstva koja još imaju sadašnju vrijednost"));
    m_chkAktivna->setChecked(true);
    g->addWidget(m_chkAktivna, 3, 2);

    auto* frame = m_frame1 = new QGroupBox(s("Vrsta rekapitulacije"), m_picture1);
    frame->setObjectName(s("Frame1"));
    auto* fg = new QGridLayout(frame);
    const char* const savjeti[] = {
        "", "", "", "", "", "", "Rekapitulacija amortizacije po godinama na osnovu istorije osnovnih sredstava",
        "Rekapitulacija amortizacije po mesecima (tekuća godina)",
        "Rekapitulacija po istim sredstvima (ako ima više inventarskih brojeva)"};
    // Fills the frame in columns of five, so index 5 opens the second column. The clicked signal
    // is not sent by setChecked, so the initial choice below does not run izborGrupe.
    for (int i = 0; i < 9; ++i) {
        auto* o = new QRadioButton(s(kGrupe[i]), frame);
        o->setObjectName(s("optGrupa_%1").arg(i));
        o->setToolTip(s(savjeti[i]));
        fg->addWidget(o, i % 5, i / 5);
        connect(o, &QRadioButton::clicked, this, [this, i] { izborGrupe(i); });
        m_optGrupa << o;
    }
    m_optGrupa[0]->setChecked(true);
    g->addWidget(frame, 0, 4, 5, 1);

    auto dugme = [this](const QString& ime, const char* natpis, const char* savet) {
        auto* b = new QPushButton(s(natpis), m_picture1);
        b->setObjectName(ime);
        b->setToolTip(s(savet));
        b->setAutoDefault(false);
        return b;
    };
    const struct { const char* natpis; const char* savet; } akcije[] = {
        {"Obračun Knjigovodstveni", ""},
        {"Rekapitulacija", ""},
        {"Obračun u poreske svrhe", ""},
        {"Rekapitulacija", ""},
        {"Knjiži", "Upis obračuna u istoriju OS"}};
    // The index is the case number in cmdAmort. The first four buttons go into the bottom row,
    // while the fifth, Knjiži, sits in the frame beside the order number.
    for (int i = 0; i < 5; ++i) {
        QPushButton* b = dugme(s("cmdAmort_%1").arg(i), akcije[i].natpis, akcije[i].savet);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAmort(i); });
        m_cmdAmort << b;
    }
    m_cmdAmort[1]->setEnabled(false);
    m_cmdAmort[3]->setEnabled(false);
    m_cmdAmort[3]->hide();
    m_cmdAmort[4]->hide();
    m_txtNalog = new QLineEdit(s("OS"), frame);
    m_txtNalog->setObjectName(s("txtNalog"));
    m_txtNalog->setToolTip(s("Broj Naloga za knjiženje u Finansijsko"));
    m_txtNalog->setMaxLength(6);
    m_txtNalog->hide();
    fg->addWidget(m_cmdAmort[4], 5, 0);
    fg->addWidget(m_txtNalog, 5, 1);
    auto* dugmad = new QHBoxLayout;
    for (int i = 0; i < 4; ++i)
        dugmad->addWidget(m_cmdAmort[i]);
    m_cmdOAarh = dugme(s("cmdOAarh"), "OA snimi", "Snimi trenutni obračun amortizacije u arhivu za sledeću godinu");
    m_cmdOAarh->hide();
    m_cmdOApg = dugme(s("cmdOApg"), "OA arhiva", "Obračun amortizacije u poreske skvrhe prethodnih godina");
    QPushButton* stampaj = dugme(s("cmdStampa"), "Štampa", "");
    QPushButton* izvoz = dugme(s("cmdExcel"), "&Excel", "");
    QPushButton* izlaz = dugme(s("cmdIzlaz"), "&Izlaz", "");
    for (QPushButton* b : {m_cmdOAarh, m_cmdOApg, stampaj, izvoz, izlaz})
        dugmad->addWidget(b);
    g->addLayout(dugmad, 5, 0, 1, 5);
    layout->addWidget(m_picture1);

    for (DataGrid** grid : {&m_grdStavke, &m_grdPivot}) {
        *grid = new DataGrid(this);
        (*grid)->setAllowAddNew(false);
        (*grid)->setAllowUpdate(false);
        (*grid)->setAllowDelete(false);
        (*grid)->hide();
        layout->addWidget(*grid, 1);
    }
    m_grdStavke->setObjectName(s("grdStavke"));
    m_grdPivot->setObjectName(s("grdPivot"));
    m_grdStavke->setColumnFooters(true);
    napraviKoloneGrida();

    connect(m_chkAktivna, &QCheckBox::clicked, this, [this] { aktivna(); });
    connect(m_cmdOApg, &QPushButton::clicked, this, [this] { oaArhiva(); });
    connect(m_cmdOAarh, &QPushButton::clicked, this, [this] { oaSnimi(); });
    connect(stampaj, &QPushButton::clicked, this, [this] { stampa(); });
    connect(izvoz, &QPushButton::clicked, this, [this] { excel(); });
    connect(izlaz, &QPushButton::clicked, this, [this] { close(); });
    for (QLineEdit* e : {m_txtGodina, m_txtDatum[0], m_txtDatum[1], m_txtMesec})
        e->installEventFilter(this);
    MojModul::EnterKaoTab(this);
}

void frmOSAmort::napraviKoloneGrida()
{
    m_grdStavke->clearColumns();
    int i = 0;
    for (const auto& k : kKolone) {
        DataGridColumn* c = m_grdStavke->addColumn(s(k.natpis), QLatin1String(k.polje));
        if (brojna(i))
            c->setNumberFormat(s("Fixed"));
        if (i == 17)
            c->setNumberFormat(s("Short Date"));
        ++i;
    }
}

QString frmOSAmort::fajlIzgleda() const { return QDir(db::programFolder()).filePath(s("grdAmort.lay")); }

frmOSAmort* frmOSAmort::Prikaz()
{
    auto* f = new frmOSAmort;
    MojModul::PostaviFontForme(f);
    // When Ucitaj fails the window has not been shown yet and nothing would close it, so it is
    // deleted here and the caller gets null.
    if (!f->Ucitaj()) {
        delete f;
        return nullptr;
    }
    app::prikaziFormu(f);
    return f;
}

bool frmOSAmort::Ucitaj()
{
    m_con = db::runState().conBaza;
    if (!m_con || !m_con->ensureOpen())
        return false;
    const QString godina = app::appState().Godina;
    m_txtGodina->setText(godina);
    const QDate prvi(godina.toInt(), 1, 1);
    m_txtDatum[0]->setText(prvi.isValid() ? prvi.toString(kFormat) : QString());
    // The end date is exclusive and counts by its month: on 15 June of the working year the
    // proposed period takes January through May, and June comes in once the end is moved to 1
    // July.
    m_txtDatum[1]->setText(QDate::currentDate().toString(kFormat));
    // Stored while the columns are still as designed. Calculation, recapitulation and posting
    // point some of the first columns at other fields, and return to this layout before they do.
    SacuvajIzgledGrida(*m_grdStavke, fajlIzgleda(), kIzgled);
    // These two flags fit the queries to the book: without VijekMjeseci the life is read from the
    // years alone, and without OsRevalor the revaluation columns are left out of the list and
    // hidden.
    m_vijekMjeseci = MojModul::PostojiPolje(db::catalogColumns(*m_con, s("Osn")), s("VijekMjeseci"));
    m_reval = MojModul::PostojiTabela(s("OsRevalor"), m_con);
    // A table left by an earlier calculation is shown at once, whatever period it was made for, so
    // the dates in the boxes need not be those of the rows.
    if (MojModul::PostojiTabela(s("OsObrAm"), m_con)) {
        m_cmdAmort[1]->setEnabled(true);
        oboji(true);
        citajRadnuTabelu();
    }
    return true;
}

void frmOSAmort::oboji(bool knjigovodstveni)
{
    // Besides the colour, this sets the flag from which stampa picks the report and excel the
    // title.
    m_knjigovodstveni = knjigovodstveni;
    const QString zelena = s("background-color: rgb(0, 255, 0);");
    m_cmdAmort[0]->setStyleSheet(knjigovodstveni ? zelena : QString());
    m_cmdAmort[2]->setStyleSheet(knjigovodstveni ? QString() : zelena);
}

void frmOSAmort::prikazi(std::unique_ptr<ado::Recordset> rs, DataGrid* grid)
{
    // Users of the recordset go first: the export tool, the grids, then the model. Only then is
    // m_rs0 replaced, which destroys the old recordset; in another order the model or a grid would
    // be left pointing at freed data. A null grid stores the recordset and shows nothing.
    auto& alat = MojModulGrid::cGrid();
    if (alat && alat->rsGrid() == m_rs0.get())
        alat.reset();
    m_grdStavke->setModel(nullptr);
    m_grdPivot->setModel(nullptr);
    m_model.reset();
    m_rs0 = std::move(rs);
    if (!grid)
        return;
    m_model = std::make_unique<ado::RecordsetModel>(m_rs0.get());
    DataGrid* druga = grid == m_grdStavke ? m_grdPivot : m_grdStavke;
    druga->hide();
    // The pivot grid drops its columns, since each query brings its own set; the list grid keeps
    // the designed ones, which are bound by field name.
    if (grid == m_grdPivot)
        grid->clearColumns();
    grid->setModel(m_model.get());
    grid->show();
}

void frmOSAmort::citajRadnuTabelu()
{
    // Vijek comes out in months where the table has VijekMjeseci, so 5 years read as 60; otherwise
    // it is the number of years as stored.
    const QString vijek = m_vijekMjeseci
                              ? s("CASE WHEN COALESCE(a.VijekMjeseci, 0) > 0 THEN a.VijekMjeseci ELSE "
                                  "COALESCE(a.VijekGodina, 0) * 12 END AS Vijek")
                              : s("a.VijekGodina AS Vijek");
    const QString reval =
        m_reval ? s(", COALESCE(o.Reval, 0) AS Reval, COALESCE(o.ZadrzanaDobit, 0) AS RevalEfekat") : QString();
    const QString sql =
        s("SELECT a.InvBroj, a.Objekat, o.Naziv, a.Meseci, a.Amortizacija, a.NabavnaVr, a.Ulaganja, a.OtpisanaVrPg, "
          "a.OtpisanaVr, a.SadasnjaVr, a.ProdajnaVrPg, a.ProdajnaVr, a.RezidVr, a.Osnovica, a.DatumAktiviranja, %1, "
          "a.AmortizGod, a.AmortizMes, a.AmortizacijaTG, a.AmortizacijaOtudjenje%2, a.Konto, a.Grupa, a.GrupaAm, "
          "a.GrupaPor, a.GrupaKom, a.DatumProd, o.KontoOtpis, o.Lokacija, o.Dobavljac FROM OsObrAm a "
          "LEFT JOIN Osn o ON a.InvBroj = o.InvBroj ORDER BY a.InvBroj")
            .arg(vijek, reval);
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(sql, *m_con, ado::CursorType::Static, ado::LockType::ReadOnly))
        return;
    // Once detached, the recordset serves filters, sums and printing without the connection. The
    // filter is set before prikazi, so that saberiKolone adds up the rows that are shown.
    rs->setActiveConnection(nullptr);
    if (m_chkAktivna->isChecked())
        rs->setFilter(kAktivna);
    prikazi(std::move(rs), m_grdStavke);
    saberiKolone();
}

void frmOSAmort::saberiKolone()
{
    if (!imaPodataka())
        return;
    if (!m_reval) {
        m_grdStavke->column(23)->setVisible(false);
        m_grdStavke->column(24)->setVisible(false);
    }
    const int poslednja = std::min(m_reval ? 24 : 22, m_grdStavke->columnCount() - 1);
    QMap<QString, Money> sume;
    // A clone has its own position, so the walk over the rows does not move the grid's current
    // one. The filter is set on it again, otherwise hidden rows would be added too.
    std::unique_ptr<ado::Recordset> kopija = m_rs0->clone(ado::LockType::ReadOnly);
    if (!kopija)
        return;
    if (m_rs0->hasFilter())
        kopija->setFilter(m_rs0->filter());
    QList<int> polja;
    for (int k = 4; k <= poslednja; ++k) {
        const QString ime = m_grdStavke->column(k)->dataField();
        // A recapitulation need not have each designed field; a missing one gets type 0 and so
        // stays out of the sums.
        const ado::Field f = kopija->field(ime);
        const int tip = f.isValid() ? f.type() : 0;
        // Amounts only: never the months or the life, which are whole numbers.
        if (tip == int(ado::DataType::Numeric) || tip == int(ado::DataType::Decimal)
            || tip == int(ado::DataType::Currency) || tip == int(ado::DataType::Double))
            sume.insert(ime, Money());
    }
    for (bool ima = kopija->moveFirst(); ima && !kopija->eof(); kopija->moveNext())
        for (auto it = sume.begin(); it != sume.end(); ++it)
            it.value() += MojModul::NzIznos(kopija->value(it.key()));
    // Amounts start at column 7; 17 and 18 hold the activation date and the life. The total is
    // rounded to two decimals after the addition, half to even.
    for (int k = 7; k < m_grdStavke->columnCount(); ++k) {
        if (k == 17 || k == 18)
            continue;
        DataGridColumn* c = m_grdStavke->column(k);
        const auto it = sume.constFind(c->dataField());
        if (it != sume.cend())
            c->setFooterText(VbFormat::money(it.value().rounded(2, Rounding::HalfEven), QStringLiteral("0.00")));
    }
}

bool frmOSAmort::imaPodataka() const { return m_rs0 && m_rs0->isOpen() && m_rs0->recordCount() > 0; }

void frmOSAmort::aktivna()
{
    // A recapitulation may lack the sale amounts, and a filter on them would have no fields to
    // test; the box then has no effect on the rows.
    if (!m_rs0 || !m_rs0->isOpen() || !m_rs0->field(s("ProdajnaVr")).isValid()
        || !m_rs0->field(s("ProdajnaVrPg")).isValid())
        return;
    if (m_chkAktivna->isChecked())
        m_rs0->setFilter(kAktivna);
    else
        m_rs0->clearFilter();
    saberiKolone();
}

void frmOSAmort::izborGrupe(int indeks)
{
    // Posting belongs to grouping 5, account and cost centre, the same one knjizenje shows
    // afterwards; with another grouping the button and the order number are hidden.
    m_cmdAmort[4]->setVisible(indeks == 5);
    m_txtNalog->setVisible(indeks == 5);
}

int frmOSAmort::izabranaGrupa() const
{
    for (int i = 0; i < m_optGrupa.size(); ++i)
        if (m_optGrupa[i]->isChecked())
            return i;
    return 0;
}

void frmOSAmort::mesec()
{
    const QString t = m_txtMesec->text().trimmed();
    bool broj = false;
    const int m = t.toInt(&broj);
    if (t.isEmpty() || !broj)
        return;
    if (m < 1 || m > 12) {
        MojModul::PrikaziPoruku(s("Mesec mora biti od 1 do 12."), MsgExclamation, kNaslov);
        return;
    }
    // The year is the session's, not the one typed in txtGodina. The end is the first day of the
    // next month, as the period excludes it: month 12 of 2024 gives 01.12.2024 to 01.01.2025.
    const QDate od(app::appState().Godina.toInt(), m, 1);
    m_txtDatum[0]->setText(od.toString(kFormat));
    m_txtDatum[1]->setText(od.addMonths(1).toString(kFormat));
}

// Runs a step; a missing database-side object (state 42000) runs the
// installation script of the data folder once and the step again.
bool frmOSAmort::korak(const std::function<bool()>& f)
{
    // f may run twice, so a step has to be repeatable. A step that fails for a reason of its own
    // puts a text in m_greska, which rules out the script and is reported ahead of the
    // connection's error.
    m_greska.clear();
    if (f())
        return true;
    const ado::AdoErrors& greske = m_con->errors();
    if (m_greska.isEmpty() && !greske.isEmpty() && greske.first().sqlState == QLatin1String("42000")) {
        m_con->clearErrors();
        QString fajl = s("OSAmortizacijaKS.sql");
        if (MojModul::IzvrsiSqlFajl(fajl, *m_con) <= 0)
            return false;
        if (f())
            return true;
    }
    MojModul::PrijaviGresku(s("OSAmort.cdmAmort"), 0, m_greska.isEmpty() ? m_con->lastErrorText() : m_greska, true,
                            true, m_con);
    m_con->clearErrors();
    return false;
}

void frmOSAmort::cmdAmort(int indeks)
{
    m_cmdOAarh->hide();
    // Set again by the recapitulation and the posting; stampa passes it on to the report together
    // with the rows.
    m_rekapitulacija = false;
    if (!datumPolja(m_txtDatum[0]) || !datumPolja(m_txtDatum[1])) {
        MojModul::PrijaviGresku(s("OSAmort.cdmAmort"), 13, s("Datum obračuna nije ispravan."), true, true, m_con);
        return;
    }
    m_grdPivot->hide();
    switch (indeks) {
    case 0:
        obracun();
        break;
    case 1:
        rekapitulacija();
        break;
    case 2:
        poreskiObracun();
        break;
    case 3:
        poreskaRekapitulacija();
        break;
    case 4:
        knjizenje();
        break;
    default:
        break;
    }
}

bool frmOSAmort::obracun()
{
    VratiIzgledGrida(*m_grdStavke, fajlIzgleda(), kIzgled);
    m_cmdAmort[1]->setEnabled(false);
    m_cmdAmort[3]->setEnabled(false);
    m_grdStavke->column(2)->setDataField(s("Meseci"));
    m_grdStavke->column(2)->setCaption(s("Mjeseci"));
    const bool ok = korak([this] {
        ado::Command cmd(m_con, s("OSAmortizacijaKS"), ado::CommandType::StoredProcedure);
        // 0 means no time limit, since a calculation over a large register may outlast a default
        // one.
        cmd.setCommandTimeout(0);
        auto p = [](const char* ime, ado::DataType tip, int duzina, const QVariant& v) {
            ado::Parameter x;
            x.name = QLatin1String(ime);
            x.type = int(tip);
            x.size = duzina;
            x.setValue(v);
            return x;
        };
        // Both filters are cut to the parameter size of 10. An empty one goes as a single space,
        // which ObracunajAmortizaciju trims away and reads as no filter.
        const QString konto = m_txtKonto->text().left(10), objekat = m_txtObjekat->text().left(10);
        return cmd.appendParameter(p("@datOd", ado::DataType::DBDate, 0, *datumPolja(m_txtDatum[0])))
               && cmd.appendParameter(p("@datDo", ado::DataType::DBDate, 0, *datumPolja(m_txtDatum[1])))
               && cmd.appendParameter(p("@Konto", ado::DataType::VarWChar, 10, konto.isEmpty() ? s(" ") : konto))
               && cmd.appendParameter(p("@Objekat", ado::DataType::VarWChar, 10, objekat.isEmpty() ? s(" ") : objekat))
               && cmd.execute();
    });
    if (!ok)
        return false;
    citajRadnuTabelu();
    m_grdStavke->column(0)->setDataField(s("InvBroj"));
    m_grdStavke->column(0)->setCaption(s("Inv. Broj"));
    oboji(true);
    m_cmdAmort[1]->setEnabled(true);
    return true;
}

bool frmOSAmort::rekapitulacija()
{
    VratiIzgledGrida(*m_grdStavke, fajlIzgleda(), kIzgled);
    m_grdStavke->column(2)->setDataField(s("Meseci"));
    m_grdStavke->column(2)->setCaption(s("Mjeseci"));
    const UpitRekapitulacije u = Rekapitulacija(izabranaGrupa(), m_vijekMjeseci, m_reval);
    // Without a calculation in the book the period's is made first.
    if (u.izObracuna && !MojModul::PostojiTabela(s("OsObrAm"), m_con) && !obracun())
        return false;
    m_rekapitulacija = true;
    auto rs = std::make_unique<ado::Recordset>();
    const bool ok = korak([&] {
        // The views are made in the same step as the query that reads them, for the session's
        // year. Their failure fills m_greska, so korak reports it rather than run the script.
        if (u.pivot && !KreirajPogledeAmortizacije(*m_con, app::appState().Godina.toInt())) {
            m_greska = s("Pregledi amortizacije nisu napravljeni: ") + m_con->lastErrorText();
            return false;
        }
        return rs->open(u.sql, *m_con, ado::CursorType::Static, ado::LockType::ReadOnly);
    });
    if (!ok)
        return false;
    rs->setActiveConnection(nullptr);
    if (u.pivot) {
        prikazi(std::move(rs), m_grdPivot);
        m_grdPivot->setGeometry(m_grdStavke->geometry());
        for (int k = 2; k <= 5 && k < m_grdPivot->columnCount(); ++k)
            m_grdPivot->column(k)->setNumberFormat(s("0.00"));
    } else {
        // A grouped query names the field for the first column, because its rows no longer stand
        // for single assets; an empty polje0 leaves the column as the restored layout has it.
        if (!u.polje0.isEmpty()) {
            m_grdStavke->column(0)->setDataField(u.polje0);
            m_grdStavke->column(0)->setCaption(u.natpis0);
        }
        prikazi(std::move(rs), m_grdStavke);
        saberiKolone();
    }
    oboji(true);
    return true;
}

bool frmOSAmort::knjizenje()
{
    const QString naslov = s("Amortizacija");
    KnjizenjeAmortizacije k;
    // The filters are cut to 10 characters as in obracun, so the posting describes the same
    // calculation that obracun makes further down.
    k.obracun = {*datumPolja(m_txtDatum[0]), *datumPolja(m_txtDatum[1]), m_txtKonto->text().left(10),
                 m_txtObjekat->text().left(10)};
    k.godina = m_txtGodina->text();
    k.mesecUnet = !m_txtMesec->text().trimmed().isEmpty();
    k.nalog = m_txtNalog->text().trimmed();
    const QString ime = ImeDokumentaAmortizacije(k.godina, k.obracun.doDatuma);
    // A period whose lines the general ledger already holds is refused
    // before anything is asked or calculated.
    if (!dozvoljenoKnjizenje(ime, k.nalog, naslov))
        return false;
    // The period calculated as the posting takes it, and the grid showing
    // exactly the assets it writes (sold ones too, which "Aktivna" hides),
    // so that the question's figures are the grid's.
    if (!obracun())
        return false;
    const QString iznos = prikaziStavkeKnjizenja();
    if (MojModul::PrikaziPoruku(s("Knjiženje obračuna u Istoriju OS?\n%1").arg(iznos), MsgYesNo | MsgQuestion, naslov)
        != MsgYes)
        return false;
    bool procitano = true;
    if (PostojiDokumentAmortizacije(*m_con, ime, &procitano)) {
        if (MojModul::PrikaziPoruku(s("Postoji Amortizacija pod ovim datumom, da li želite brisanje i ponovni upis u "
                                      "istoriju OS"),
                                    MsgYesNo | MsgQuestion, naslov)
            != MsgYes)
            return false;
        // Reached only after consent; without it the existing document stays and nothing is
        // posted.
        k.zameni = true;
    }
    k.uGlavnuKnjigu =
        MojModul::PrikaziPoruku(s("Knjiženje obračuna u Finansijsko?"), MsgYesNo | MsgQuestion, naslov) == MsgYes;
    // The choice of ledger is known only now: when it is refused, an empty order number goes in
    // where the first check passed the one from the box.
    if (!dozvoljenoKnjizenje(ime, k.uGlavnuKnjigu ? k.nalog : QString(), naslov))
        return false;
    m_rekapitulacija = true;
    VratiIzgledGrida(*m_grdStavke, fajlIzgleda(), kIzgled);
    IshodKnjizenjaAmortizacije ishod;
    // The pointer to m_greska hands the posting's own explanation to korak, and ishod brings back
    // the document, the count and the total for the closing message.
    if (!korak([&] { return KnjiziAmortizaciju(*m_con, k, &m_greska, &ishod); }))
        return false;
    m_grdStavke->column(0)->setDataField(s("Konto"));
    m_grdStavke->column(0)->setCaption(s("Konto"));
    m_grdStavke->column(1)->setDataField(s("Objekat"));
    m_grdStavke->column(1)->setCaption(s("Objekat"));
    auto rs = std::make_unique<ado::Recordset>();
    // The posting is done by now, so if this query fails the closing message still follows and the
    // grid keeps the rows it had.
    if (rs->open(Rekapitulacija(5, m_vijekMjeseci, m_reval).sql, *m_con, ado::CursorType::Static,
                 ado::LockType::ReadOnly)) {
        rs->setActiveConnection(nullptr);
        prikazi(std::move(rs), m_grdStavke);
        saberiKolone();
    }
    QString poruka = s("Amortizacija %1 je upisana u istoriju OS (stavki: %2, iznos %3).")
                         .arg(ishod.dokument)
                         .arg(ishod.stavki)
                         .arg(ishod.ukupno.toString(2, QLatin1Char(',')));
    if (k.uGlavnuKnjigu)
        // The order waits among the automatic ones until that window books it.
        poruka += s(" Stavke su upisane u nalog %1.\nNalog je među automatskim nalozima i u glavnu knjigu ulazi "
                    "kroz \"Automatski nalozi\".")
                      .arg(k.nalog);
    MojModul::PrikaziPoruku(poruka, MsgInformation, naslov);
    return true;
}

bool frmOSAmort::dozvoljenoKnjizenje(const QString& ime, const QString& nalog, const QString& naslov)
{
    bool ok = true;
    // Two outcomes refuse: a check that could not run, reported as an error, and an obstacle
    // found, shown as a message. Only a check that ran and returned no text lets the posting go
    // on.
    const QString zapreka = ZaprekaKnjizenjaAmortizacije(*m_con, ime, nalog, &ok);
    if (!ok) {
        MojModul::PrijaviGresku(s("OSAmort.cdmAmort"), 0, m_con->lastErrorText(), true, true, m_con);
        m_con->clearErrors();
        return false;
    }
    if (zapreka.isEmpty())
        return true;
    MojModul::PrikaziPoruku(zapreka, MsgOkOnly | MsgExclamation, naslov);
    return false;
}

QString frmOSAmort::prikaziStavkeKnjizenja()
{
    int stavki = 0;
    Money ukupno;
    {
        // The count and the total come from the table, so they do not depend on the grid's filter.
        // Errors are cleared at the end so that korak does not later take them for those of its
        // own step.
        QSqlQuery q;
        if (m_con->select(q, s("SELECT COUNT(*), round_he(SUM(Amortizacija), 2) FROM OsObrAm WHERE Amortizacija <> 0"))
            && q.next()) {
            stavki = q.value(0).toInt();
            ukupno = MojModul::ZaokruziIznos(q.value(1), 2);
        }
        m_con->clearErrors();
    }
    if (imaPodataka()) {
        {
            // Unticked with signals held back, to agree with the filter set next, which lets sold
            // assets through as long as they have an amount.
            const QSignalBlocker b(m_chkAktivna);
            m_chkAktivna->setChecked(false);
        }
        m_rs0->setFilter(s("Amortizacija <> 0"));
        saberiKolone();
    }
    return s("Upisuje se sredstava: %1, iznos %2.").arg(stavki).arg(ukupno.toString(2, QLatin1Char(',')));
}

void frmOSAmort::oaArhiva()
{
    bool broj = false;
    const int godina = m_txtGodina->text().trimmed().toInt(&broj);
    if (!broj) {
        MojModul::PrikaziPoruku(s("Godina mora biti broj"), MsgExclamation, kNaslov);
        return;
    }
    // The archive opens for the year before the one typed: 2024 passes 2023.
    app::otvoriFormu(s("frmOSSal"), {QString::number(godina - 1)});
}

void frmOSAmort::stampa()
{
    if (!imaPodataka())
        return;
    StampaGridaOS p;
    p.naslov = m_knjigovodstveni ? s("Obračun amortizacije u knjigovodstvene svrhe")
                                 : s("Obračun amortizacije u poreske svrhe");
    p.uslov = s("za period od: ") + m_txtDatum[0]->text() + s(" do datuma: ") + m_txtDatum[1]->text();
    // The tax report goes by the flag alone. The accounting one depends on whether the current
    // rows carry Reval, which a book without OsRevalor does not give in the list.
    p.izvestaj = !m_knjigovodstveni                                  ? s("AmortPor")
                 : MojModul::PostojiPolje(m_rs0.get(), s("Reval")) ? s("AmortKnjigReval")
                                                                   : s("AmortKnjig");
    p.rekapitulacija = m_rekapitulacija;
    p.saObjektom = izabranaGrupa() == 5;
    StampajGridOS(*m_rs0, *m_grdStavke, p);
}

void frmOSAmort::excel()
{
    if (!imaPodataka())
        return;
    auto& alat = MojModulGrid::cGrid();
    alat = GridAlat::napravi();
    if (!alat)
        return;
    alat->setRsGrid(m_rs0.get());
    alat->setGrdTabela(m_grdStavke->isVisible() ? m_grdStavke : m_grdPivot);
    const QString naslov =
        (m_knjigovodstveni ? s("Obračun amortizacije (knjigovodstveni) za period od: ") + m_txtDatum[0]->text()
                           : s("Obračun amortizacije u poreske svrhe za godinu: ") + m_txtGodina->text())
        + s(" do datuma: ") + m_txtDatum[1]->text();
    alat->ExportUExcel(naslov);
}

bool frmOSAmort::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && event->type() == QEvent::FocusIn && e != m_txtMesec) {
        // Selecting waits for the event loop, since a mouse click would clear a selection made
        // during the focus event.
        QTimer::singleShot(0, e, [e] { e->selectAll(); });
    } else if (e && event->type() == QEvent::FocusOut) {
        if (e == m_txtMesec) {
            // Runs each time the month box is left, so a month still standing there overwrites
            // dates changed by hand.
            mesec();
        } else if (e == m_txtDatum[0] || e == m_txtDatum[1]) {
            const QString t = e->text().trimmed();
            // A date that can be read is written back as dd.MM.yyyy. Empty text is let through
            // here and refused later by cmdAmort.
            if (const std::optional<QDate> d = MojModul::ProcitajUnetiDatum(t))
                e->setText(d->toString(kFormat));
            else if (!t.isEmpty())
                // A text that is not a date keeps the focus until corrected.
                QTimer::singleShot(0, e, [e] { e->setFocus(); });
        }
    }
    // The boxes still get the event; returning true would keep the focus change from them.
    return QWidget::eventFilter(watched, event);
}

} // namespace vrk::assets
