/*
 * Runs the fixed-asset report window: it collects the filters, loads the overview or one of the
 * recapitulations into a single grid, and sums, prints or exports the rows shown. Both kinds of
 * run pass through novaVeza, which drops the old rows and opens a new connection, then build the
 * condition from filter and hand the opened recordset to prikazi. m_rs0 holds the current rows;
 * saberi, stampa and excel do nothing until a run has filled it. Both runs restore the grid layout
 * saved in ucitaj before they rebind columns.
 */
#include "assets/reports/frmOSReport.h"

#include "assets/reports/OSPregled.h"
#include "assets/reports/OSStampa.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "db/ErrorReport.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/UserFolders.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridIzgled.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/grid/GridAlat.h"
#include "ui/util/MojModulForme.h"
#include "platform/core/VbFormat.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::assets {

namespace {

QString tekstIzv(const char* t) { return QString::fromUtf8(t); }

const QString kIzgledIzv = tekstIzv("OriginalRep");
const QString kFormatIzv = tekstIzv("dd.MM.yyyy");
const QString kIzvorIzv = tekstIzv("frmOSReport");

// The positions matter as much as the names: 7, 8 and 9 are the summed amounts, 0 and 2 are
// rebound by recapitulations, and those from 10 on are hidden for them. Moving an entry means
// changing these numbers in napraviKontrole, pregled, rekapitulacijaKlik and saberi.
const struct { const char* natpis; const char* polje; } kKoloneIzv[] = {
    {"Inv. Broj", "InvBroj"},       {"Naziv", "Naziv"},          {"Datum", "Datum"},
    {"Poreska grupa", "Grupa"},     {"Konto", "Konto"},          {"Popisno Mjesto", "Objekat"},
    {"Lokacija", "Lokacija"},       {"Nabavna Vrijednost", "NabavnaVr"}, {"Otudjenje", "ProdajnaVr"},
    {"Amortizacija", "OtpisanaVr"}, {"Vijek", "VijekGodina"},    {"Dokument", "Dokument"},
    {"Partner", "Partner"},         {"NazivDobavljaca", "NazivDobavljaca"}, {"Promena", "Promena"},
    {"OpisPromene", "OpisPromene"}};

// The index, not the digit in the caption, is the option number given to RekapitulacijaPregledaOS:
// "&1" is option 0 and "&0" is option 5, while "&6" and "&7" agree with theirs.
const char* const kOpcijeIzv[] = {"&1. Konto",         "&2. Mjesta troška",      "&3. Poreske grupe",
                                  "&4. Amortizacione grupe", "&5. Komercijalne grupe", "&0. Konto + Mj. troška",
                                  "&6. Konto + Promena",     "&7. Po inv. brojevima"};

std::optional<QDate> datumIzv(const QLineEdit* e) { return MojModul::ProcitajUnetiDatum(e->text().trimmed()); }

} // namespace

frmOSReport::frmOSReport(QWidget* parent) : QWidget(parent)
{
    setObjectName(kIzvorIzv);
    setWindowTitle(tekstIzv("Izveštaji Osnovna Sredstva"));
    // The window deletes itself on closing, so the pointer returned by Prikaz is good only while
    // the window is open.
    setAttribute(Qt::WA_DeleteOnClose);
    napraviKontrole();
}

frmOSReport::~frmOSReport()
{
    // The members, with the model and the recordset, are destroyed before the base class deletes
    // the child widgets. The grid would otherwise outlive the model it still points to.
    m_grdStavke->setModel(nullptr);
    auto& alat = MojModulGrid::cGrid();
    // The grid tool is shared between windows, so it is dropped only when it works on this
    // window's recordset.
    if (alat && m_rs0 && alat->rsGrid() == m_rs0.get())
        alat.reset();
}

void frmOSReport::napraviKontrole()
{
    auto* layout = new QVBoxLayout(this);
    m_picture1 = new QWidget(this);
    m_picture1->setObjectName(tekstIzv("Picture1"));
    auto* g = new QGridLayout(m_picture1);
    auto polje = [this, g](const QString& ime, int red, int kol) {
        auto* e = new QLineEdit(m_picture1);
        e->setObjectName(ime);
        g->addWidget(e, red, kol);
        return e;
    };
    auto natpis = [this, g](const char* t, int red, int kol) { g->addWidget(new QLabel(tekstIzv(t), m_picture1), red, kol); };
    natpis("Godina:", 0, 0);
    m_txtGodina = polje(tekstIzv("txtGodina"), 0, 1);
    natpis("Od datuma:", 1, 0);
    m_txtDatum[0] = polje(tekstIzv("txtDatum_0"), 1, 1);
    natpis("Do datuma:", 1, 2);
    m_txtDatum[1] = polje(tekstIzv("txtDatum_1"), 1, 3);
    natpis("Popisno mjesto:", 2, 0);
    natpis("Inv. broj:", 3, 0);
    // Index 0 is the lower bound in column 1 and index 1 the upper bound in column 3.
    for (int i = 0; i < 2; ++i) {
        m_txtObjekat[i] = polje(tekstIzv("txtObjekat_%1").arg(i), 2, 1 + 2 * i);
        m_txtObjekat[i]->setMaxLength(10);
        m_txtInvBr[i] = polje(tekstIzv("txtInvBr_%1").arg(i), 3, 1 + 2 * i);
        m_txtInvBr[i]->setMaxLength(13);
    }
    natpis("Konto:", 4, 0);
    m_txtKonto = polje(tekstIzv("txtKonto"), 4, 1);
    natpis("Dobavljač:", 4, 2);
    m_txtPartner = polje(tekstIzv("txtPartner"), 4, 3);
    natpis("Promena", 5, 0);
    m_txtPromena = polje(tekstIzv("txtPromena"), 5, 1);
    m_chkOtudjenja = new QCheckBox(tekstIzv("Samo otuđenja"), m_picture1);
    m_chkOtudjenja->setObjectName(tekstIzv("chkOtudjenja"));
    g->addWidget(m_chkOtudjenja, 5, 2);

    m_frame1 = new QGroupBox(tekstIzv("Vrsta rekapitulacije"), m_picture1);
    m_frame1->setObjectName(tekstIzv("Frame1"));
    auto* fg = new QGridLayout(m_frame1);
    for (int i = 0; i < 8; ++i) {
        auto* o = new QRadioButton(tekstIzv(kOpcijeIzv[i]), m_frame1);
        o->setObjectName(tekstIzv("optGrupa_%1").arg(i));
        // Fills two columns of four buttons: option 5 lands in row 1, column 1.
        fg->addWidget(o, i % 4, i / 4);
        m_optGrupa << o;
    }
    m_optGrupa[7]->setToolTip(tekstIzv("Po sredstvima tj. inventarskim brojevima"));
    m_optGrupa[0]->setChecked(true);
    m_chkLokacije = new QCheckBox(tekstIzv("Grupiši po lokaciji"), m_frame1);
    m_chkLokacije->setObjectName(tekstIzv("chkLokacije"));
    fg->addWidget(m_chkLokacije, 4, 0, 1, 2);
    // Locked, like the recapitulation button, until pregled unlocks it.
    m_frame1->setEnabled(false);
    g->addWidget(m_frame1, 0, 4, 6, 1);

    auto* dugmad = new QHBoxLayout;
    auto dugme = [this, dugmad](const char* ime, const char* t) {
        auto* b = new QPushButton(tekstIzv(t), m_picture1);
        b->setObjectName(QLatin1String(ime));
        b->setAutoDefault(false);
        dugmad->addWidget(b);
        return b;
    };
    m_cmdAmort[0] = dugme("cmdAmort_0", "&Pregled");
    m_cmdAmort[1] = dugme("cmdAmort_1", "Rekapitulacija");
    m_cmdAmort[1]->setEnabled(false);
    connect(m_cmdAmort[0], &QPushButton::clicked, this, [this] { pregled(); });
    connect(m_cmdAmort[1], &QPushButton::clicked, this, [this] { rekapitulacijaKlik(); });
    connect(dugme("cmdSuma", "Suma"), &QPushButton::clicked, this, [this] { saberi(); });
    connect(dugme("cmdStampa", "Štampa"), &QPushButton::clicked, this, [this] { stampa(); });
    connect(dugme("cmdExcel", "&Excel"), &QPushButton::clicked, this, [this] { excel(); });
    connect(dugme("cmdPopListe", "Blanko popisne liste"), &QPushButton::clicked, this, [this] { blankoListe(); });
    connect(dugme("cmdIzlaz", "&Izlaz"), &QPushButton::clicked, this, [this] { close(); });
    g->addLayout(dugmad, 6, 0, 1, 5);
    layout->addWidget(m_picture1);

    m_grdStavke = new DataGrid(this);
    m_grdStavke->setObjectName(tekstIzv("grdStavke"));
    m_grdStavke->setAllowAddNew(false);
    m_grdStavke->setAllowUpdate(false);
    m_grdStavke->setAllowDelete(false);
    m_grdStavke->setColumnFooters(true);
    int i = 0;
    for (const auto& k : kKoloneIzv) {
        DataGridColumn* c = m_grdStavke->addColumn(tekstIzv(k.natpis), QLatin1String(k.polje));
        // The three amount columns, NabavnaVr, ProdajnaVr and OtpisanaVr.
        if (i >= 7 && i <= 9)
            c->setNumberFormat(tekstIzv("0.00"));
        ++i;
    }
    m_grdStavke->hide();
    layout->addWidget(m_grdStavke, 1);
    // The two dates and the year get the colouring and selection of eventFilter; the other fields
    // do not.
    for (QLineEdit* e : {m_txtDatum[0], m_txtDatum[1], m_txtGodina})
        e->installEventFilter(this);
    MojModul::EnterKaoTab(this);
}

QString frmOSReport::fajlIzgleda() const { return QDir(db::programFolder()).filePath(tekstIzv("grdAmort.lay")); }

frmOSReport* frmOSReport::Prikaz()
{
    auto* f = new frmOSReport;
    MojModul::PostaviFontForme(f);
    // The window has not been shown yet, so closing cannot delete it and it is deleted here. The
    // caller gets a null pointer.
    if (!f->ucitaj()) {
        delete f;
        return nullptr;
    }
    app::prikaziFormu(f);
    return f;
}

bool frmOSReport::ucitaj()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return false;
    if (!con->ensureOpen()) {
        // The window does not open: the user is told why, in the connection's words.
        MojModul::PrijaviGresku(kIzvorIzv, 0, con->lastErrorText(), true, true, con);
        return false;
    }
    const QString godina = app::appState().Godina;
    m_txtGodina->setText(godina);
    // A Godina that is not a number gives year 0, which QDate does not accept, and the start date
    // is left empty.
    const QDate prvi(godina.toInt(), 1, 1);
    m_txtDatum[0]->setText(prvi.isValid() ? prvi.toString(kFormatIzv) : QString());
    m_txtDatum[1]->setText(QDate::currentDate().toString(kFormatIzv));
    // Saved while the columns are still as napraviKontrole made them. Saving later could store
    // columns that a recapitulation has rebound or hidden.
    SacuvajIzgledGrida(*m_grdStavke, fajlIzgleda(), kIzgledIzv);
    // The period starts at the register's earliest acquisition.
    const QDate najraniji = MojModul::NzDatum(con->scalar(tekstIzv("SELECT MIN(Datum) FROM Osn")));
    // A failed query leaves 1 January of Godina in the box, and its error is cleared so that it
    // does not turn up in a later message.
    con->clearErrors();
    if (najraniji.isValid())
        m_txtDatum[0]->setText(najraniji.toString(kFormatIzv));
    return true;
}

bool frmOSReport::greska(const QString& opis)
{
    // The text comes from the run's own connection while there is one, otherwise from the base
    // connection, and it is cleared only after being reported. The result is false so that a
    // caller can return it directly, as novaVeza does after ||.
    ado::Connection* c = m_veza ? m_veza.get() : db::runState().conBaza;
    MojModul::PrijaviGresku(kIzvorIzv, 0, opis + (c ? tekstIzv(": ") + c->lastErrorText() : QString()), true, true,
                            db::runState().conBaza);
    if (c)
        c->clearErrors();
    return false;
}

FilterPregledaOS frmOSReport::filter()
{
    // Reading the filter also completes the form: a missing end date becomes 31 December of
    // Godina, and a missing upper inventory number is copied from the lower one, so the user sees
    // the range that was used.
    FilterPregledaOS f;
    f.objekatOd = m_txtObjekat[0]->text().trimmed();
    f.objekatDo = m_txtObjekat[1]->text().trimmed();
    // Without a start date there is no period, even when an end date is entered. A date that
    // cannot be read becomes an invalid QDate, and UslovPregledaOS then leaves out the whole
    // period.
    if (!m_txtDatum[0]->text().trimmed().isEmpty()) {
        if (m_txtDatum[1]->text().trimmed().isEmpty())
            m_txtDatum[1]->setText(QDate(app::appState().Godina.toInt(), 12, 31).toString(kFormatIzv));
        f.od = datumIzv(m_txtDatum[0]).value_or(QDate());
        f.doDatuma = datumIzv(m_txtDatum[1]).value_or(QDate());
    }
    f.invOd = m_txtInvBr[0]->text().trimmed();
    if (!f.invOd.isEmpty() && m_txtInvBr[1]->text().trimmed().isEmpty())
        m_txtInvBr[1]->setText(f.invOd);
    f.invDo = m_txtInvBr[1]->text().trimmed();
    f.partner = m_txtPartner->text().trimmed();
    f.otudjenja = m_chkOtudjenja->isChecked();
    // The flag separates an entered 0, which is a kind, from empty or non-numeric text, for which
    // toInt also gives 0.
    bool broj = false;
    const int promena = m_txtPromena->text().trimmed().toInt(&broj);
    if (broj)
        f.promena = promena;
    f.konto = m_txtKonto->text().trimmed();
    return f;
}

// Every run reads on a connection of its own, so the working table of a
// recapitulation lives exactly as long as the run's rows.
bool frmOSReport::novaVeza()
{
    // Taken apart from the outside in: the grid lets go of the model, the model goes before the
    // recordset it reads, and the recordset before its connection, which the assignment to m_veza
    // destroys.
    m_grdStavke->setModel(nullptr);
    m_model.reset();
    auto& alat = MojModulGrid::cGrid();
    if (alat && m_rs0 && alat->rsGrid() == m_rs0.get())
        alat.reset();
    m_rs0.reset();
    m_veza = std::make_unique<ado::Connection>();
    m_rekapitulacija = false;
    m_grdStavke->show();
    if (!m_veza->open(db::runState().KonekcijaBaze)) {
        // Reported before the reset, because greska reads the error text from m_veza.
        greska(tekstIzv("Veza sa bazom nije otvorena"));
        m_veza.reset();
        return false;
    }
    // When the view cannot be made, greska reports it and its false becomes the result, so the run
    // stops here.
    return PripremiOSKartice(*m_veza) || greska(tekstIzv("Pregled OSKartice nije napravljen"));
}

void frmOSReport::prikazi(std::unique_ptr<ado::Recordset> rs)
{
    // The model gets a plain pointer, so m_rs0 has to own the recordset first and keep it for as
    // long as m_model exists.
    m_rs0 = std::move(rs);
    m_model = std::make_unique<ado::RecordsetModel>(m_rs0.get());
    m_grdStavke->setModel(m_model.get());
}

void frmOSReport::pregled()
{
    if (!novaVeza())
        return;
    QVariantList p;
    const QString uslov = UslovPregledaOS(filter(), &p);
    VratiIzgledGrida(*m_grdStavke, fajlIzgleda(), kIzgledIzv);
    // Brings back the columns from 10 on that a recapitulation hid; starting at 7 takes in the
    // amounts as well.
    for (int k = 7; k < m_grdStavke->columnCount(); ++k)
        m_grdStavke->column(k)->setVisible(true);
    // Disabled while the query runs and enabled before the result is checked, so recapitulations
    // can be started even after a failed overview.
    m_cmdAmort[1]->setEnabled(false);
    m_frame1->setEnabled(true);
    auto rs = std::make_unique<ado::Recordset>();
    const bool ok = rs->open(UpitPregledaOS(uslov), *m_veza, ado::CursorType::Static, ado::LockType::ReadOnly, p);
    m_cmdAmort[1]->setEnabled(true);
    if (!ok) {
        greska(tekstIzv("Pregled osnovnih sredstava"));
        return;
    }
    m_grdStavke->column(0)->setDataField(tekstIzv("InvBroj"));
    m_grdStavke->column(0)->setCaption(tekstIzv("Inv. Broj"));
    prikazi(std::move(rs));
    saberi();
    m_cmdAmort[0]->setStyleSheet(tekstIzv("background-color: rgb(0, 255, 0);"));
}

void frmOSReport::rekapitulacijaKlik()
{
    if (!novaVeza())
        return;
    // Set after novaVeza, which clears it, and taken back below if a statement fails.
    // StampajGridOS reads column 0 for the report only when this is set.
    m_rekapitulacija = true;
    QVariantList p;
    const QString uslov = UslovPregledaOS(filter(), &p);
    VratiIzgledGrida(*m_grdStavke, fajlIzgleda(), kIzgledIzv);
    m_cmdAmort[0]->setEnabled(false);
    const QStringList radna = NaredbeRadneTabeleOS(uslov);
    const RekapitulacijaOS r = RekapitulacijaPregledaOS(izabranaOpcija(), m_chkLokacije->isChecked(), uslov);
    auto rs = std::make_unique<ado::Recordset>();
    // The && chain fixes the order: ObrAm is made, filled with the condition's values and only
    // then read, and the first failure skips the rest. The last statement gets the values for
    // option 7 alone, since the SQL of the other options has no ? marks to bind.
    const bool ok = m_veza->execute(radna[0]) && m_veza->execute(radna[1], p)
                    && rs->open(r.sql, *m_veza, ado::CursorType::Static, ado::LockType::ReadOnly,
                                izabranaOpcija() == 7 ? p : QVariantList());
    m_cmdAmort[0]->setEnabled(true);
    if (!ok) {
        m_rekapitulacija = false;
        greska(tekstIzv("Rekapitulacija osnovnih sredstava"));
        return;
    }
    // Option 7 leaves both names empty and skips both steps. Option 5 puts Konto in column 0 and
    // Objekat in column 2, options 0 to 4 change column 0 alone.
    if (!r.polje0.isEmpty()) {
        m_grdStavke->column(0)->setDataField(r.polje0);
        m_grdStavke->column(0)->setCaption(r.natpis0);
    }
    if (!r.polje2.isEmpty()) {
        m_grdStavke->column(2)->setDataField(r.polje2);
        m_grdStavke->column(2)->setCaption(r.natpis2);
    }
    // The rows are detached from the run's connection before they are shown; those of pregled stay
    // attached to it.
    rs->setActiveConnection(nullptr);
    prikazi(std::move(rs));
    // Fields such as Dokument and Partner are not in the recapitulations' results. Because
    // OpisPromene is hidden here as well, option 6 shows it in column 2.
    for (int k = 10; k < m_grdStavke->columnCount(); ++k)
        m_grdStavke->column(k)->setVisible(false);
    saberi();
    m_cmdAmort[0]->setStyleSheet(tekstIzv("background-color: rgb(0, 255, 0);"));
}

int frmOSReport::izabranaOpcija() const
{
    // With no button checked the result is 0, the option chosen when the window was built.
    for (int i = 0; i < m_optGrupa.size(); ++i)
        if (m_optGrupa[i]->isChecked())
            return i;
    return 0;
}

void frmOSReport::saberi()
{
    if (!m_rs0 || !m_rs0->isOpen())
        return;
    // The sums are read from a clone, so going through the rows does not move the current row of
    // the grid. The filter is set on it so that the footers add up the filtered rows.
    std::unique_ptr<ado::Recordset> kopija = m_rs0->clone(ado::LockType::ReadOnly);
    if (!kopija)
        return;
    if (m_rs0->hasFilter())
        kopija->setFilter(m_rs0->filter());
    if (kopija->recordCount() == 0)
        return;
    // The order must stay that of grid columns 7, 8 and 9, because the footers are written by this
    // index. If a field is absent, no footer is written.
    const char* const polja[] = {"NabavnaVr", "ProdajnaVr", "OtpisanaVr"};
    for (const char* p : polja)
        if (!kopija->field(QLatin1String(p)).isValid())
            return;
    // Amounts are added unrounded and only the total is rounded: three rows of 0.334 give 1.002
    // and show 1.00, where rounding each row first would give 0.99. A total exactly halfway goes
    // to the even digit, so 0.125 shows as 0.12.
    Money sume[3];
    for (bool ima = kopija->moveFirst(); ima && !kopija->eof(); kopija->moveNext())
        for (int i = 0; i < 3; ++i)
            sume[i] += MojModul::NzIznos(kopija->value(QLatin1String(polja[i])));
    for (int i = 0; i < 3; ++i)
        m_grdStavke->column(7 + i)->setFooterText(VbFormat::money(sume[i].rounded(2, Rounding::HalfEven), QStringLiteral("0.00")));
}

void frmOSReport::stampa()
{
    if (!m_rs0 || !m_rs0->isOpen())
        return;
    StampaGridaOS s;
    s.naslov = tekstIzv("Pregled osnovnih sredstava");
    s.uslov = tekstIzv("za period od: ") + m_txtDatum[0]->text() + tekstIzv(" do datuma: ") + m_txtDatum[1]->text();
    // The location check box alone chooses the report, for the overview and the recapitulations
    // alike.
    s.izvestaj = m_chkLokacije->isChecked() ? tekstIzv("OSPregledLok") : tekstIzv("OSPregled");
    s.rekapitulacija = m_rekapitulacija;
    // Takes effect only together with rekapitulacija, since StampajGridOS tests it inside that
    // case.
    s.saObjektom = izabranaOpcija() == 5;
    StampajGridOS(*m_rs0, *m_grdStavke, s);
}

void frmOSReport::excel()
{
    if (!m_rs0 || !m_rs0->isOpen())
        return;
    auto& alat = MojModulGrid::cGrid();
    // Replaces the shared tool, whichever window set it before. The new one is given a plain
    // pointer to m_rs0 and stays after this call, which is why novaVeza and the destructor drop it
    // before the recordset goes.
    alat = GridAlat::napravi();
    if (!alat)
        return;
    alat->setRsGrid(m_rs0.get());
    alat->setGrdTabela(m_grdStavke);
    alat->ExportUExcel(tekstIzv("Pregled osnovnih sredstava za period od: ") + m_txtDatum[0]->text()
                       + tekstIzv(" do datuma: ") + m_txtDatum[1]->text());
}

void frmOSReport::blankoListe()
{
    auto* r = new reports::frmIzvestaji;
    r->NaslovDokumenta = tekstIzv("Popis osnovnih sredstava");
    r->UslovDokumenta = tekstIzv("datum popisa: _______________");
    // The sheets need no earlier run: the report gets no recordset, only the filter text. Period,
    // kind and disposals are read here too but are not part of that text.
    FilterPregledaOS f = filter();
    r->Prikaz(tekstIzv("OSPopisBlanko"), nullptr, FilterBlankoListe(f), tekstIzv("OSIzvestaji.xml"), false, false, 0);
    r->otpusti();
}

void frmOSReport::keyPressEvent(QKeyEvent* e)
{
    // Page Down jumps to the overview button. The key is consumed even while that button is
    // disabled, so it does not reach the base class.
    if (e->key() == Qt::Key_PageDown) {
        if (m_cmdAmort[0]->isEnabled())
            m_cmdAmort[0]->setFocus();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool frmOSReport::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && event->type() == QEvent::FocusIn) {
        e->setStyleSheet(tekstIzv("background-color: rgb(255, 255, 0);"));
        // Selecting is put off until the event loop is back, because a mouse click that brings the
        // focus would place the cursor afterwards and undo the selection. With e as the context,
        // the call is dropped if the field is deleted first.
        QTimer::singleShot(0, e, [e] { e->selectAll(); });
    } else if (e && event->type() == QEvent::FocusOut) {
        e->setStyleSheet(QString());
        // The year is not a date and is left as typed. In the two date fields a readable entry is
        // rewritten in the common date format, and an empty one is accepted.
        if (e != m_txtGodina) {
            const QString t = e->text().trimmed();
            if (const std::optional<QDate> d = MojModul::ProcitajUnetiDatum(t))
                e->setText(MojModul::FormatDatum(*d));
            else if (!t.isEmpty())
                // A text that is not a date keeps the focus until corrected.
                QTimer::singleShot(0, e, [e] { e->setFocus(); });
        }
    }
    // The event goes on to the base class, so the field still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

} // namespace vrk::assets
