/*
 * Prepares the lines of a closing order in an editable grid and posts them. On the revenue and
 * expense tab one button press builds the lines; on the other tab a calculation first gives a
 * proposal, which a second step turns into lines. The ledger functions calculate and post, while
 * the form carries box texts to them and their results into an in-memory recordset, m_rs, shown
 * through m_model. The flag m_predlog tells whether m_rs holds a proposal or lines that can be
 * posted, and with the button states it keeps the steps in order. Successful posting drops the set
 * and closes the window.
 */
#include "ledger/forms/frmZatvPrihRash.h"

#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "db/ErrorReport.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "core/launch/RunControls.h"
#include "ledger/closing/ObracunRuc.h"
#include "ledger/closing/ZatvaranjeGodine.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

namespace vrk::ledger {

namespace {

// These keys are stored as tab data, and the handlers choose their work by key. The panels are
// matched by tab index, so the order of tabs and of m_pic must agree.
const QString kZatv = QStringLiteral("zatv");
const QString kRuc = QStringLiteral("ruc");

// ime becomes the object name that polje() searches for. A null natpis puts the box next to the
// previous one without a label, and a null savet leaves out the tooltip.
struct PoljeZatvaranja
{
    const char* ime;
    const char* natpis;
    const char* podrazumevano;
    const char* savet;
};

// The boxes of the revenue and expense tab in the order of the form; the
// defaults are the new chart's.
const PoljeZatvaranja kPolja[] = {
    {"txt6990Prihod", "Prenosa prihoda:", "6990", nullptr},
    {"txt5990Rashod", "Prenosa rashoda:", "5990", nullptr},
    {"txt7200Dobit", "Dobitak:", "7200", nullptr},
    {"txt7201Gubitak", "Gubitak:", "7201", nullptr},
    {"txtPorezDobit", "Porez na dobit %:", "9", nullptr},
    {"txtPorezDobit12", nullptr, "12", "Stopa PD preko 10000€"},
    {"txtPorezDobit15", nullptr, "15", "Stopa PD na dobit preko 1500000€"},
    {"txt710RashodPrihod", "Rashodi i prihodi:", "710", nullptr},
    {"txt712PreosRez", "Prenos rezultata:", "712", nullptr},
    {"txt7240Dobit", "Prenosa dobitka:", "7240", nullptr},
    {"txt7241Gubitak", "Prenosa gubitka:", "7241", nullptr},
    {"txt721Porez", "Porez:", "721", nullptr},
    {"txt4810Obaveze", "Obaveze /porez:", "4810", nullptr},
    {"txtDobit", "Konto dobitka:", "3410", nullptr},
    {"txtGubitak", "Konto gubitka:", "351", nullptr},
};

// i is one index for two boxes in a row: txtRuc_i for the account and txtIznRc_i for the amount.
struct RedRuc
{
    int i;
    const char* natpis;
};

// The order is that of the screen, not of the indices: 13 follows 5 and 14 follows 7. Indices 0 to
// 2 are missing because the period and the object have no amount box.
const RedRuc kRedoviRuc[] = {
    {3, "Konto objekta:"}, {4, "Ukalk. marža:"},     {5, "Ukalk. Porez:"}, {13, "Ukalk. Por NS:"},
    {6, "Prihod (0%):"},   {8, "Prihod (sa PDV):"}, {7, "Izlazni PDV:"},  {14, "Izlazni PDV NS:"},
    {9, "Rabati"},         {10, ""},                 {11, "Ostvarena RUC"}, {12, "Nab.vrijednost:"},
};

QLineEdit* kutija(QWidget* parent, const QString& ime)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(ime);
    return t;
}

} // namespace

frmZatvPrihRash::frmZatvPrihRash(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmZatvPrihRash"));
    // With the attribute off, closing only hides the window and its creator has to free it.
    // registruj keeps no pointer to the window, so it turns the attribute on.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Predzaključna i Zaključna knjiženja za obračun"));
    napravi();
}

frmZatvPrihRash::~frmZatvPrihRash()
{
    // The model was built over the raw pointer of m_rs, so it goes first here, whatever the order
    // in which the members are destroyed.
    m_model.reset();
}

void frmZatvPrihRash::registruj()
{
    app::registrujFormu(QStringLiteral("frmZatvPrihRash"), [](const QVariantList&, bool) {
        auto* f = new frmZatvPrihRash();
        f->setAttribute(Qt::WA_DeleteOnClose, true);
        f->Prikaz();
        return app::Ishod::ok();
    });
}

// Gives null for a name that no box carries, and the callers use the result without a test. The
// names they pass must therefore match kPolja exactly.
QLineEdit* frmZatvPrihRash::polje(const char* ime) const
{
    return findChild<QLineEdit*>(QLatin1String(ime));
}

void frmZatvPrihRash::napravi()
{
    // Top bar: the order, its date and the three buttons.
    m_picture1 = new QWidget(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    auto* top = new QHBoxLayout(m_picture1);
    // Indices 4 and 5 have no box. The five made here start as children of the form and are moved
    // to the top bar or to the first tab below.
    for (int i : {0, 1, 2, 3, 6})
        m_txtZatv[size_t(i)] = kutija(this, QStringLiteral("txtZatv_%1").arg(i));
    m_txtZatv[0]->setParent(m_picture1);
    m_txtZatv[1]->setParent(m_picture1);
    m_txtZatv[0]->setToolTip(QStringLiteral("Broj nalog za knjiženje. Prve dve cifre moraju označavati i tip naloga. "
                                            "Obavezno za zatvaranje prihoda staviti tip 95"));
    top->addWidget(new QLabel(QStringLiteral("Nalog zatvaranja:"), m_picture1));
    top->addWidget(m_txtZatv[0]);
    top->addWidget(new QLabel(QStringLiteral("Datum naloga:"), m_picture1));
    top->addWidget(m_txtZatv[1]);
    const char* natpisi[] = {"Kreiraj nalog", "Knjiži", "&Izlaz"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(natpisi[i]), m_picture1);
        b->setObjectName(QStringLiteral("cmdZatv_%1").arg(i));
        m_cmdZatv[size_t(i)] = b;
        top->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdZatv_Click(i); });
    }
    m_cmdZatv[1]->setStyleSheet(QStringLiteral("background-color: #c0ffc0"));
    // Opened by ZatvoriPrihodeRashode and ZatvaranjeRuc once there are lines to post, and closed
    // again by a new RUC calculation.
    m_cmdZatv[1]->setEnabled(false);
    top->addStretch();

    m_tbs = new QTabBar(this);
    m_tbs->setObjectName(QStringLiteral("tbsOpcije"));
    m_tbs->addTab(QStringLiteral("Zatvaranje prihoda i rashoda"));
    m_tbs->setTabData(0, kZatv);
    m_tbs->setTabToolTip(0, QStringLiteral("Zatvaranje prihoda i rashoda i prenos na dobit Gubitak"));
    m_tbs->addTab(QStringLiteral("Obračun RUC VP ili MP"));
    m_tbs->setTabData(1, kRuc);
    m_tbs->setTabToolTip(1, QStringLiteral("Obračun Razlike u cijeni i zatvaranje prihoda / troškova"));

    // Tab "zatv".
    m_pic[0] = new QWidget(this);
    m_pic[0]->setObjectName(QStringLiteral("picOpcije_0"));
    auto* g0 = new QGridLayout(m_pic[0]);
    m_txtZatv[2]->setParent(m_pic[0]);
    m_txtZatv[2]->setMaxLength(1);
    m_txtZatv[3]->setParent(m_pic[0]);
    m_txtZatv[3]->setMaxLength(1);
    m_txtZatv[6]->setParent(m_pic[0]);
    m_txtZatv[6]->setToolTip(QStringLiteral("Konta prihoda sa klase 7"));
    m_txtZatv[2]->setText(QStringLiteral("6"));
    m_txtZatv[3]->setText(QStringLiteral("5"));
    g0->addWidget(new QLabel(QStringLiteral("Klasa prihoda:"), m_pic[0]), 0, 0);
    g0->addWidget(m_txtZatv[2], 0, 1);
    g0->addWidget(m_txtZatv[6], 0, 2, 1, 2);
    g0->addWidget(new QLabel(QStringLiteral("Klasa rashoda:"), m_pic[0]), 1, 0);
    g0->addWidget(m_txtZatv[3], 1, 1);
    int red = 2, kol = 0;
    for (const PoljeZatvaranja& p : kPolja) {
        QLineEdit* t = kutija(m_pic[0], QLatin1String(p.ime));
        t->setText(QString::fromUtf8(p.podrazumevano));
        if (p.savet)
            t->setToolTip(QString::fromUtf8(p.savet));
        if (p.natpis) {
            // A row holds six cells, and wrapping is tested only before a label, so boxes without
            // one stay beside their group. "Gubitak:" takes cells 0 and 1 of row 3, the tax rate 2
            // and 3, and the two unlabelled rates 4 and 5; the next label then finds kol at 6 and
            // opens row 4.
            if (kol >= 6) {
                ++red;
                kol = 0;
            }
            g0->addWidget(new QLabel(QString::fromUtf8(p.natpis), m_pic[0]), red, kol++);
        }
        g0->addWidget(t, red, kol++);
    }
    // The empty row after the last one takes the spare height, which keeps the boxes together at
    // the top.
    g0->setRowStretch(red + 1, 1);

    // Tab "ruc".
    m_pic[1] = new QWidget(this);
    m_pic[1]->setObjectName(QStringLiteral("picOpcije_1"));
    auto* g1 = new QGridLayout(m_pic[1]);
    // All fifteen are created before any is placed, because the table below lays them out in its
    // own order. 0 and 1 are the period, 2 the object, 11 a percentage, and the rest of 3 to 14
    // accounts.
    for (int i = 0; i < 15; ++i)
        m_txtRuc[size_t(i)] = kutija(m_pic[1], QStringLiteral("txtRuc_%1").arg(i));
    g1->addWidget(new QLabel(QStringLiteral("Za period:"), m_pic[1]), 0, 0);
    g1->addWidget(m_txtRuc[0], 0, 1);
    g1->addWidget(new QLabel(QStringLiteral("-"), m_pic[1]), 0, 2);
    g1->addWidget(m_txtRuc[1], 0, 3);
    g1->addWidget(new QLabel(QStringLiteral("Objekat:"), m_pic[1]), 1, 0);
    g1->addWidget(m_txtRuc[2], 1, 1);
    m_option1[0] = new QRadioButton(QStringLiteral("Maloprodaja"), m_pic[1]);
    m_option1[0]->setObjectName(QStringLiteral("Option1_0"));
    m_option1[1] = new QRadioButton(QStringLiteral("Veleprodaja"), m_pic[1]);
    m_option1[1]->setObjectName(QStringLiteral("Option1_1"));
    m_option1[0]->setChecked(true);
    g1->addWidget(m_option1[0], 1, 2);
    g1->addWidget(m_option1[1], 1, 3);
    m_cmdProcenat = new QPushButton(QStringLiteral("Izračunaj %"), m_pic[1]);
    m_cmdProcenat->setObjectName(QStringLiteral("cmdProcenat"));
    g1->addWidget(m_cmdProcenat, 1, 4);
    m_chkKnjiziRazd = new QCheckBox(QStringLiteral("Knjiži razduženje"), m_pic[1]);
    m_chkKnjiziRazd->setObjectName(QStringLiteral("chkKnjiziRazd"));
    m_chkKnjiziRazd->setChecked(true);
    m_chkKnjiziRazd->setToolTip(
        QStringLiteral("Knjiži razduženje objekta po prodajnoj cijeni i prenesi na nabavnu vrijednost"));
    g1->addWidget(m_chkKnjiziRazd, 1, 5);
    int r = 2;
    for (const RedRuc& rr : kRedoviRuc) {
        QLineEdit* iznos = kutija(m_pic[1], QStringLiteral("txtIznRc_%1").arg(rr.i));
        // Amounts are results written by ObracunRuc, so they cannot be typed over here;
        // corrections are made in the grid.
        iznos->setReadOnly(true);
        iznos->setText(QStringLiteral("0"));
        iznos->setStyleSheet(QStringLiteral("background-color: #c0c0c0"));
        m_txtIznRc[size_t(rr.i)] = iznos;
        if (rr.i == 9 || rr.i == 10)
            m_txtRuc[size_t(rr.i)]->setToolTip(QStringLiteral("Ako se dati rabati knjiže na poseban konto"));
        g1->addWidget(new QLabel(QString::fromUtf8(rr.natpis), m_pic[1]), r, 0);
        g1->addWidget(m_txtRuc[size_t(rr.i)], r, 1);
        if (rr.i == 11)
            g1->addWidget(new QLabel(QStringLiteral("%"), m_pic[1]), r, 2);
        g1->addWidget(iznos, r, 3);
        ++r;
    }
    g1->setRowStretch(r, 1);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    // Lines can be corrected in the grid, but none added or removed.
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setAllowUpdate(true);
    m_grid->hide();

    connect(m_tbs, &QTabBar::currentChanged, this, [this] { tbsOpcije_Click(); });
    connect(m_cmdProcenat, &QPushButton::clicked, this, [this] { cmdProcenat_Click(); });
    // Must come after the boxes are built, as it finds those that exist at this moment. A box made
    // later would miss both the Enter handling and the check on leaving.
    for (QLineEdit* t : findChildren<QLineEdit*>())
        t->installEventFilter(this);
    // The form filters its own events too, so Esc also works when the focused control passes the
    // key up to its parent.
    installEventFilter(this);
}

// Writes to the database each time Ucitaj runs, thus on merely opening the window. It activates
// inactive accounts of class 7 with codes longer than two characters: 710 is switched on, 71 is
// left alone.
void frmZatvPrihRash::update7()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    // Accounts left inactive are told by the closing's own account check.
    (void)con->execute(QStringLiteral("Update KontniPlan set Aktivan = 1 where substr(Konto, 1, 1) = '7' "
                                "and length(Konto) > 2 and Aktivan = 0"));
    // Clears a failure of this update so that it is not taken for the error of a later statement
    // on the shared connection.
    con->clearErrors();
}

void frmZatvPrihRash::Ucitaj()
{
    m_txtZatv[0]->setText(QStringLiteral("950000"));
    update7();
    // Five boxes get values chosen for the chart in use, replacing the texts set in napravi. The
    // other account and rate boxes keep what they hold.
    const ParametriZatvaranja p = ParametriZatvaranja::podrazumevani(app::appState().NoviKontniPlan, 2000);
    m_txtZatv[6]->setText(p.prefiksi);
    m_txtZatv[3]->setText(p.klasaRashoda);
    polje("txt5990Rashod")->setText(p.rashod5990);
    polje("txtDobit")->setText(p.dobit);
    polje("txtGubitak")->setText(p.gubitak);
    // For the year 2009 the period runs from 1 January to 31 December 2009, and the order is dated
    // with that last day.
    const int godina = app::appState().Godina.toInt();
    const QDate kraj(godina, 12, 31), pocetak(godina, 1, 1);
    m_txtZatv[1]->setText(MojModul::FormatDatum(kraj));
    m_txtRuc[1]->setText(MojModul::FormatDatum(kraj));
    m_txtRuc[0]->setText(MojModul::FormatDatum(pocetak));
    // Setting the tab that is already current emits no currentChanged, so in that case the handler
    // is called directly. Without it the panels and the buttons would not be brought into their
    // starting state.
    if (m_tbs->currentIndex() != 0)
        m_tbs->setCurrentIndex(0);
    else
        tbsOpcije_Click();
}

void frmZatvPrihRash::Prikaz()
{
    Ucitaj();
    app::prikaziFormu(this);
}

// Brings the panels, the order number and the first button into line with the chosen tab. A number
// typed by the user is replaced on every change of tab.
void frmZatvPrihRash::tbsOpcije_Click()
{
    const int izabran = m_tbs->currentIndex();
    for (int i = 0; i < 2; ++i) {
        m_pic[size_t(i)]->setVisible(i == izabran);
        m_pic[size_t(i)]->setEnabled(i == izabran);
    }
    m_grid->hide();
    const QString kljuc = m_tbs->tabData(izabran).toString();
    if (kljuc == kZatv) {
        // The first two digits are the type of the order, here 95; the other tab uses 92.
        m_txtZatv[0]->setText(QStringLiteral("950000"));
        m_cmdZatv[0]->setEnabled(true);
    } else if (kljuc == kRuc) {
        m_txtZatv[0]->setText(QStringLiteral("920001"));
        // Nothing can be turned into lines until ObracunRuc has made a proposal, and that method
        // opens the button.
        m_cmdZatv[0]->setEnabled(false);
    }
    // The parts are placed by hand in resizeEvent; a null event asks for the placing alone.
    resizeEvent(nullptr);
}

void frmZatvPrihRash::cmdZatv_Click(int index)
{
    switch (index) {
    // The first button means something different on each tab: it builds the lines from the boxes
    // on one and from the proposal in the grid on the other.
    case 0:
        if (m_tbs->tabData(m_tbs->currentIndex()).toString() == kZatv)
            ZatvoriPrihodeRashode();
        else if (m_tbs->tabData(m_tbs->currentIndex()).toString() == kRuc)
            ZatvaranjeRuc();
        break;
    case 1: KnjiziNalog(); break;
    case 2: close(); break;
    default: break;
    }
}

void frmZatvPrihRash::ZatvoriPrihodeRashode()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    ParametriZatvaranja p;
    p.noviKontniPlan = app::appState().NoviKontniPlan;
    p.datum = MojModul::ProcitajUnetiDatum(m_txtZatv[1]->text()).value_or(QDate());
    p.klasaPrihoda = m_txtZatv[2]->text();
    p.klasaRashoda = m_txtZatv[3]->text();
    p.prefiksi = m_txtZatv[6]->text();
    p.prihod6990 = polje("txt6990Prihod")->text();
    p.rashod5990 = polje("txt5990Rashod")->text();
    p.rashodPrihod710 = polje("txt710RashodPrihod")->text();
    p.preosRez712 = polje("txt712PreosRez")->text();
    p.dobit7200 = polje("txt7200Dobit")->text();
    p.dobit7240 = polje("txt7240Dobit")->text();
    p.gubitak7201 = polje("txt7201Gubitak")->text();
    p.gubitak7241 = polje("txt7241Gubitak")->text();
    p.porez721 = polje("txt721Porez")->text();
    p.obaveze4810 = polje("txt4810Obaveze")->text();
    p.dobit = polje("txtDobit")->text();
    p.gubitak = polje("txtGubitak")->text();
    p.porezDobit = polje("txtPorezDobit")->text();
    p.porezDobit12 = polje("txtPorezDobit12")->text();
    p.porezDobit15 = polje("txtPorezDobit15")->text();

    QList<StavkaZatvaranja> stavke;
    QString greska;
    if (!ledger::ZatvoriPrihodeRashode(*con, p, stavke, &greska)) {
        // The previous set stays as it was, and with it what "Knjiži" posts.
        MojModul::PrijaviGresku(QStringLiteral("frmZatvPrihRash.ZatvoriPrihodeRashode"), 13, greska, false, true);
        return;
    }

    // A recordset without a database behind it: the fields are declared, then it is opened and
    // filled. KnjiziNalog finds these fields by name, and one it cannot find is read as empty, so
    // a name changed here must be changed there too.
    auto rs = std::make_unique<ado::Recordset>();
    rs->appendField(QStringLiteral("Konto"), int(ado::DataType::VarWChar), 10);
    rs->appendField(QStringLiteral("Partner"), int(ado::DataType::VarWChar), 8);
    rs->appendField(QStringLiteral("Duguje"), int(ado::DataType::Currency));
    rs->appendField(QStringLiteral("Potrazuje"), int(ado::DataType::Currency));
    rs->appendField(QStringLiteral("Dokument"), int(ado::DataType::VarWChar), 15);
    rs->appendField(QStringLiteral("Opis"), int(ado::DataType::VarWChar), 150);
    rs->appendField(QStringLiteral("Datum"), int(ado::DataType::Date));
    rs->appendField(QStringLiteral("Promena"), int(ado::DataType::Integer));
    rs->open();
    for (const StavkaZatvaranja& s : stavke) {
        rs->addNew();
        rs->setValue(QStringLiteral("Konto"), s.konto);
        if (!s.partner.isEmpty())
            rs->setValue(QStringLiteral("Partner"), s.partner);
        rs->setValue(QStringLiteral("Duguje"), QVariant::fromValue(s.duguje));
        rs->setValue(QStringLiteral("Potrazuje"), QVariant::fromValue(s.potrazuje));
        rs->setValue(QStringLiteral("Dokument"), s.dokument);
        // A missing description leaves the field unset, and KnjiziNalog in turn leaves the
        // optional empty for a blank field. The same goes for Promena.
        if (s.opis)
            rs->setValue(QStringLiteral("Opis"), *s.opis);
        rs->setValue(QStringLiteral("Datum"), s.datum);
        if (s.promena)
            rs->setValue(QStringLiteral("Promena"), *s.promena);
        (void)rs->update();  // a row held in memory only
    }
    rs->moveFirst();

    // Ownership moves into the form here, so rs must not be used afterwards.
    prikaziSkup(std::move(rs));
    // These are finished lines, not a proposal, and KnjiziNalog lets them through its first test.
    m_predlog = false;
    m_cmdZatv[1]->setEnabled(true);
}

// Takes over the set and puts it in the grid in place of the previous one. Both closing methods
// and the RUC calculation end here.
void frmZatvPrihRash::prikaziSkup(std::unique_ptr<ado::Recordset> rs)
{
    rs->moveFirst();
    // The order matters. The grid lets go of the old model, the old model is destroyed while its
    // recordset still exists, and the assignment to m_rs frees that recordset last. The new
    // model's pointer stays valid, since moving a unique_ptr does not move the object it owns.
    m_grid->setModel(nullptr);
    m_model = std::make_unique<ado::RecordsetModel>(rs.get());
    m_rs = std::move(rs);
    // The sets differ in their fields, so the columns are built afresh, and the number format has
    // to be given again after that.
    m_grid->clearColumns();
    m_grid->setModel(m_model.get());
    m_grid->retrieveFields();
    for (const char* k : {"Duguje", "Potrazuje"})
        if (DataGridColumn* c = m_grid->column(QLatin1String(k)))
            c->setNumberFormat(QStringLiteral("0.00"));
    m_grid->show();
}

void frmZatvPrihRash::status(const QString& tekst)
{
    if (app::StatusPanel* p = app::statusPanel())
        p->setText(tekst);
}

namespace {

// An amount as plain decimal text: no grouping, no trailing zeros.
QString obican(Money m)
{
    // Zeros are cut from the end until another character stops the loop, and a separator left last
    // is cut too. 12,5000 becomes 12,5 and 100,0000 becomes 100, since the separator protects the
    // zeros of the whole part.
    QString t = m.toString(4, QLocale().decimalPoint().at(0));
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (!t.isEmpty() && !t.back().isDigit())
        t.chop(1);
    return t;
}

} // namespace

// Only the two dates can be refused. For the object the method looks up its accounts and fills
// them in, and other boxes are accepted as they are.
bool frmZatvPrihRash::txtRuc_Validate(int index)
{
    // Removes the message of an earlier refusal before this check may set its own.
    status(QString());
    if (index == 0 || index == 1) {
        const std::optional<QDate> d = MojModul::ProcitajUnetiDatum(m_txtRuc[size_t(index)]->text());
        if (!d || !d->isValid()) {
            status(QStringLiteral("Datum nije ispravan"));
            return false;
        }
        // Rewrites the date in the program's format, so the user sees how the entry was
        // understood.
        m_txtRuc[size_t(index)]->setText(MojModul::FormatDatum(*d));
        return true;
    }
    if (index != 2)
        return true;
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return true;
    KontaRuc konta;
    for (int i = 0; i < 15; ++i)
        konta[size_t(i)] = m_txtRuc[size_t(i)]->text();
    // Goes in as the option now chosen and is read again after the call to set the radio button,
    // so the object can decide between retail and wholesale.
    bool mp = m_option1[0]->isChecked();
    // When nothing is filled in, the boxes keep what was typed and the focus may go on.
    if (!popuniKontaRuc(*con, m_txtRuc[2]->text(), mp, konta))
        return true;
    m_option1[mp ? 0 : 1]->setChecked(true);
    // Starts at 3 because the period and the object are the input. 11 is skipped, as it shows the
    // percentage written by ObracunRuc and not an account.
    for (int i = 3; i < 15; ++i)
        if (i != 11)
            m_txtRuc[size_t(i)]->setText(konta[size_t(i)]);
    return true;
}

void frmZatvPrihRash::cmdProcenat_Click()
{
    ObracunRuc();
}

// Calculates from the boxes, shows the amounts and the percentage, and puts the proposed postings
// in the grid for correction. Any failure before the new set is built leaves the old one in place.
void frmZatvPrihRash::ObracunRuc()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    const std::optional<QDate> od = MojModul::ProcitajUnetiDatum(m_txtRuc[0]->text());
    const std::optional<QDate> doDatuma = MojModul::ProcitajUnetiDatum(m_txtRuc[1]->text());
    if (!od || !doDatuma) {
        MojModul::PrijaviGresku(QStringLiteral("frmZatvPrihRash.ObracunRuc"), 13, QStringLiteral("Datum nije ispravan"),
                                false, true);
        return;
    }
    KontaRuc konta;
    // Amounts now on screen go into the call, and its results come back in the same array. Entries
    // without a box stay zero.
    IznosiRuc iznosi{};
    for (int i = 0; i < 15; ++i) {
        konta[size_t(i)] = m_txtRuc[size_t(i)]->text();
        if (m_txtIznRc[size_t(i)])
            iznosi[size_t(i)] = MojModul::NzIznos(m_txtIznRc[size_t(i)]->text());
    }
    ObracunRucRezultat r;
    QString greska;
    // The qualifier is needed: inside the class the bare name would find the method itself. The
    // other two ledger functions that share a name with a method are called the same way.
    if (!ledger::ObracunRuc(*con, konta, *od, *doDatuma, m_option1[0]->isChecked(), m_chkKnjiziRazd->isChecked(),
                            iznosi, r, &greska)) {
        // The previous set stays, and with it what the buttons act on.
        MojModul::PrijaviGresku(QStringLiteral("frmZatvPrihRash.ObracunRuc"), 13, greska, false, true);
        return;
    }
    for (int i = 3; i < 15; ++i)
        if (m_txtIznRc[size_t(i)])
            m_txtIznRc[size_t(i)]->setText(obican(iznosi[size_t(i)]));
    // Box 11 sits among the accounts but takes the calculated percentage.
    m_txtRuc[11]->setText(obican(r.procenat));

    // ZatvaranjeRuc reads this set by position: Konto 0, Duguje 1, Potrazuje 2, Ind 3. Those four
    // must keep their places, and further fields belong after them, as Partner does.
    auto rs = std::make_unique<ado::Recordset>();
    rs->appendField(QStringLiteral("Konto"), int(ado::DataType::VarWChar), 10);
    rs->appendField(QStringLiteral("Duguje"), int(ado::DataType::Currency));
    rs->appendField(QStringLiteral("Potrazuje"), int(ado::DataType::Currency));
    rs->appendField(QStringLiteral("Ind"), int(ado::DataType::Integer));
    rs->appendField(QStringLiteral("Partner"), int(ado::DataType::VarWChar), 8);
    rs->open();
    for (const RedPredlogaRuc& p : r.predlog) {
        rs->addNew();
        rs->setValue(QStringLiteral("Konto"), p.konto);
        rs->setValue(QStringLiteral("Duguje"), QVariant::fromValue(p.duguje));
        rs->setValue(QStringLiteral("Potrazuje"), QVariant::fromValue(p.potrazuje));
        rs->setValue(QStringLiteral("Ind"), p.ind);
        (void)rs->update();  // a row held in memory only
    }
    prikaziSkup(std::move(rs));
    // A proposal is reviewed, then turned into closing lines; until then
    // there is nothing to post.  One left empty because the outputs posted
    // it already makes no order: an empty closing order would only take
    // away the lines an earlier closing posted under its number.
    m_predlog = true;
    m_cmdZatv[1]->setEnabled(false);
    m_cmdZatv[0]->setEnabled(r.napomena.isEmpty());
    if (!r.napomena.isEmpty())
        showMessage(r.napomena, MsgInformation);
}

// The second step on the RUC tab: replaces the proposal, with the user's corrections, by closing
// lines. Without a proposal it does nothing, so it cannot be applied to its own result.
void frmZatvPrihRash::ZatvaranjeRuc()
{
    if (!m_rs || !m_predlog)
        return;
    // What is typed in a cell reaches the lines; a value the cell refused
    // keeps the proposal, and the keyboard, where it is to be mended.
    if (!m_grid->commitPendingEdit())
        return;
    // The rows are copied out first, because prikaziSkup below frees the recordset they come from.
    QList<RedPredlogaRuc> predlog;
    for (qint64 i = 0; i < m_rs->recordCount(); ++i)
        predlog << RedPredlogaRuc{MojModul::NzTekst(m_rs->valueAt(i, 0)), MojModul::NzIznos(m_rs->valueAt(i, 1)),
                                  MojModul::NzIznos(m_rs->valueAt(i, 2)), MojModul::NzCeo(m_rs->valueAt(i, 3))};
    const QDate datum = MojModul::ProcitajUnetiDatum(m_txtZatv[1]->text()).value_or(QDate());
    auto rs = std::make_unique<ado::Recordset>();
    rs->appendField(QStringLiteral("Konto"), int(ado::DataType::VarWChar), 10);
    rs->appendField(QStringLiteral("Duguje"), int(ado::DataType::Currency));
    rs->appendField(QStringLiteral("Potrazuje"), int(ado::DataType::Currency));
    rs->appendField(QStringLiteral("Dokument"), int(ado::DataType::VarWChar), 15);
    rs->appendField(QStringLiteral("Opis"), int(ado::DataType::VarWChar), 100);
    rs->appendField(QStringLiteral("Datum"), int(ado::DataType::Date));
    rs->appendField(QStringLiteral("Partner"), int(ado::DataType::VarWChar), 8);
    rs->appendField(QStringLiteral("Promena"), int(ado::DataType::Integer));
    rs->open();
    for (const StavkaZatvaranja& s : ledger::ZatvaranjeRuc(predlog, datum)) {
        rs->addNew();
        rs->setValue(QStringLiteral("Konto"), s.konto);
        rs->setValue(QStringLiteral("Duguje"), QVariant::fromValue(s.duguje));
        rs->setValue(QStringLiteral("Potrazuje"), QVariant::fromValue(s.potrazuje));
        rs->setValue(QStringLiteral("Dokument"), s.dokument);
        rs->setValue(QStringLiteral("Opis"), QStringLiteral(""));
        rs->setValue(QStringLiteral("Datum"), s.datum);
        rs->setValue(QStringLiteral("Promena"), *s.promena);
        (void)rs->update();  // a row held in memory only
    }
    prikaziSkup(std::move(rs));
    m_predlog = false;
    // The proposal is used up, so the buttons change roles: posting opens, and this step stays
    // shut until a new calculation.
    m_cmdZatv[0]->setEnabled(false);
    m_cmdZatv[1]->setEnabled(true);
}

// Posts the lines as they stand in the grid, not as they were calculated. The test of m_predlog
// keeps a proposal from being posted, whatever the state of the button.
void frmZatvPrihRash::KnjiziNalog()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con || !m_rs || m_predlog)
        return;
    // A value the cell refused posts nothing: the old amount would go out
    // under the user's correction, the refusal's box only just closed.
    if (!m_grid->commitPendingEdit())
        return;
    QList<StavkaZatvaranja> stavke;
    const qint64 n = m_rs->recordCount();
    // Fields are looked up by name because the two kinds of lines order them differently: Partner
    // is second in one and next to last in the other. A missing field gives -1, which v below
    // turns into an empty value.
    const auto kolona = [this](const char* ime) {
        for (int i = 0; i < m_rs->fieldCount(); ++i)
            if (m_rs->field(i).name().compare(QLatin1String(ime), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int kKonto = kolona("Konto"), kPartner = kolona("Partner"), kDug = kolona("Duguje"),
              kPot = kolona("Potrazuje"), kDok = kolona("Dokument"), kOpis = kolona("Opis"),
              kDatum = kolona("Datum"), kPromena = kolona("Promena");
    for (qint64 i = 0; i < n; ++i) {
        const auto v = [&](int k) { return k < 0 ? QVariant() : m_rs->valueAt(i, k); };
        StavkaZatvaranja s;
        s.konto = MojModul::NzTekst(v(kKonto));
        s.partner = MojModul::NzTekst(v(kPartner));
        s.duguje = MojModul::NzIznos(v(kDug));
        s.potrazuje = MojModul::NzIznos(v(kPot));
        s.dokument = MojModul::NzTekst(v(kDok));
        // An empty cell leaves the optional unset, so the posting can tell a missing description
        // from a given one. Promena is treated alike.
        if (!MojModul::JePrazno(v(kOpis)))
            s.opis = MojModul::NzTekst(v(kOpis));
        s.datum = MojModul::NzDatum(v(kDatum));
        if (!MojModul::JePrazno(v(kPromena)))
            s.promena = MojModul::NzCeo(v(kPromena));
        stavke << s;
    }
    int broj = 0;
    QString greska;
    // The number and the date go in as typed. Three of the outcomes return with the window and its
    // lines untouched, so the user can correct something and press again; only a posted order goes
    // on to the clearing below.
    switch (KnjiziNalogZatvaranja(*con, m_txtZatv[0]->text(), m_txtZatv[1]->text(), stavke, &broj, &greska)) {
    case IshodKnjizenja::Greska:
        showMessage(porukaNeproknjizeno(broj), MsgCritical);
        return;
    case IshodKnjizenja::Odustao: return;
    case IshodKnjizenja::NistaZaKnjizenje:
        // The window stays: an amount may still be typed into the grid.
        showMessage(porukaNistaZaKnjizenje(m_txtZatv[0]->text()), MsgExclamation);
        return;
    case IshodKnjizenja::Proknjizeno: break;
    }
    // The same order of release as in prikaziSkup: grid, model, recordset. With m_rs gone, another
    // call stops at the first test, so these lines cannot be posted twice.
    m_grid->setModel(nullptr);
    m_model.reset();
    m_rs.reset();
    showMessage(QStringLiteral("Knjiženje završeno"), MsgInformation);
    close();
}

bool frmZatvPrihRash::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            // Esc takes the path of the exit button.
            cmdZatv_Click(2);
            return true;
        }
        // Limited to line edits, so that buttons and other controls keep their own use of Enter.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && qobject_cast<QLineEdit*>(o)) {
            focusNextChild();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut) {
        // Boxes without a check simply return true. The refocus is queued because the focus change
        // is still under way here; it runs once the next control has received the focus, and then
        // takes it back. The empty qOverload picks the setFocus that has no parameter.
        for (int i = 0; i < 15; ++i)
            if (o == m_txtRuc[size_t(i)] && !txtRuc_Validate(i))
                QMetaObject::invokeMethod(m_txtRuc[size_t(i)], qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
    return QWidget::eventFilter(o, e);
}

// Places all parts by hand from top to bottom: bar, tabs, panel, grid. tbsOpcije_Click calls it
// with null, for which the base class must not be called.
void frmZatvPrihRash::resizeEvent(QResizeEvent* e)
{
    if (e)
        QWidget::resizeEvent(e);
    // Too small a window keeps every part at its smallest size rather than
    // a negative one.
    const int w = std::max(width(), 200);
    const int h = height();
    const int vrh = m_picture1->sizeHint().height();
    m_picture1->setGeometry(0, 0, w, vrh);
    const int tabW = std::max(w - 4, 100);
    m_tbs->setGeometry(2, vrh, tabW, m_tbs->sizeHint().height());
    const int panelTop = m_tbs->geometry().bottom() + 1;
    // Both panels get the height of the taller one, so the grid does not jump when the tab
    // changes.
    const int panelH = std::max(m_pic[0]->sizeHint().height(), m_pic[1]->sizeHint().height());
    for (QWidget* p : m_pic)
        p->setGeometry(8, panelTop, std::max(tabW - 16, 50), panelH);
    const int gridTop = panelTop + panelH + 8;
    // The grid takes the height that is left, less a margin of 4, and keeps at least 40 even when
    // it then reaches below the window's edge.
    m_grid->setGeometry(0, gridTop, w, std::max(h - gridTop - 4, 40));
}

} // namespace vrk::ledger
