/*
 * Shows the trade book TrgKnjiga in an editable grid and lets the user sum, renumber, refill and
 * print it. Prikaz sets the book and layout and does the first load; later loads also go through
 * OsveziKnjigu, which builds m_filter, opens rs0 anew, ties the grid to it and sums the footers.
 * m_filter, rs0 and m_2013 are shared: the sums use the condition of the list, and Stampa either
 * clones rs0 or runs its own query. Before rs0 is closed the model is taken off the grid and the
 * grid tool dropped, in that order.
 */
#include "retail/books/frmK_TK.h"
#include "db/SirinaObjekta.h"

#include "core/launch/ProgramInfo.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/clsUser.h"
#include "core/settings/SettingsFiles.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/StrukturaBaze.h"
#include "db/Vrednosti.h"
#include "goods/ModStr.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/settings/Registry.h"
#include "reports/window/frmIzvestaji.h"
#include "retail/books/KnjigeTrgovine.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/KnjigaGridTasteri.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::retail {

// When this is set, Stampa loads the report and hands the window to the function, and itself
// neither shows nor releases it; when empty, Stampa shows the window.
std::function<void(reports::frmIzvestaji*)> frmK_TK::prikaziIzvestaj;

namespace {

// The right asked for in primeniPrava, with 2 for adding lines, 3 for changing and 4 for deleting
// them.
const QString kPravo = QStringLiteral("MP Knjige");

// A mode other than 3 and 2 is named as the services book, the same fallback as for the form name
// in Stampa.
QString nazivKnjige(int mod)
{
    switch (mod) {
    case 3: return QStringLiteral("EM - evidencija maloprodaje");
    case 2: return QStringLiteral("EV - evidencija VELEPRODAJE");
    default: return QStringLiteral("ETU - evidencija trgovačkih usluga");
    }
}

ado::Connection* radna()
{
    return db::runState().conBaza;
}

} // namespace

// The controls come first, as PostaviKolone adds its columns to the grid made there. No book line
// is read until Prikaz. Closing also deletes the window, so a caller must not keep a bare pointer
// to it past close().
frmK_TK::frmK_TK(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmK_TK"));
    setAttribute(Qt::WA_DeleteOnClose);
    napraviKontrole();
    PostaviKolone();
}

frmK_TK::~frmK_TK()
{
    // Closing moves the focus out of a box: its leaving must not reload a
    // window that is going.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->disconnect(this);
    for (QComboBox* c : findChildren<QComboBox*>())
        c->disconnect(this);
    // The model is a child of the window, and children are deleted only after the members are
    // gone, while it holds the bare pointer of rs0. The grid must therefore let go of the model
    // before rs0 goes.
    if (m_grid)
        m_grid->setModel(nullptr);
    m_cGrid.reset();
    if (rs0)
        rs0->close();
}

void frmK_TK::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    m_meni = new QMenuBar(this);
    glavni->setMenuBar(m_meni);
    m_mnuKnjiga0 = m_meni->addMenu(QStringLiteral("Knjiga"));
    m_mnuKnjiga0->setObjectName(QStringLiteral("mnuKnjiga0"));
    // The separators keep their places in the array, so the actions sit at 0, 1, 3 and 5; the
    // connections below use these positions.
    const char* stavke[] = {"Štampa", "Renumeracija", "-", "Prepis iz Robnog", "-", "Izlaz"};
    for (int i = 0; i < 6; ++i) {
        QAction* a = qstrcmp(stavke[i], "-") == 0 ? m_mnuKnjiga0->addSeparator()
                                                  : m_mnuKnjiga0->addAction(QString::fromUtf8(stavke[i]));
        a->setObjectName(QStringLiteral("mnuKnjiga_%1").arg(i));
        m_mnuKnjiga[size_t(i)] = a;
    }
    connect(m_mnuKnjiga[0], &QAction::triggered, this, [this] { Stampa(); });
    connect(m_mnuKnjiga[1], &QAction::triggered, this, [this] { Renumeracija(); });
    connect(m_mnuKnjiga[3], &QAction::triggered, this, [this] { PrepisIzRobnog(); });
    connect(m_mnuKnjiga[5], &QAction::triggered, this, [this] { cmdCancel_Click(); });
    m_mnuIzgled = m_meni->addMenu(QStringLiteral("Izgled"));
    m_mnuIzgled->setObjectName(QStringLiteral("mnuIzgled"));
    m_mnuBezPdv = m_mnuIzgled->addAction(QStringLiteral("Prikaži kolone bez pdv"));
    m_mnuBezPdv->setObjectName(QStringLiteral("mnuKoloneBezPdv"));
    m_mnuBezPdv->setCheckable(true);
    m_mnuBezPdv->setChecked(true);
    // triggered comes from the user's click and not from setChecked, so Prikaz can restore the
    // tick without switching columns or writing the setting.
    connect(m_mnuBezPdv, &QAction::triggered, this, [this] { PrikaziKoloneBezPdv(); });

    auto* okvir = new QGroupBox(this);
    okvir->setObjectName(QStringLiteral("fraOpcije"));
    auto* red = new QHBoxLayout(okvir);
    red->addWidget(new QLabel(QStringLiteral("Od datuma:"), okvir));
    for (int i = 0; i < 2; ++i) {
        auto* e = new QLineEdit(okvir);
        e->setObjectName(QStringLiteral("txtDatum_%1").arg(i));
        connect(e, &QLineEdit::editingFinished, this, [this, i] { txtDatum_Validate(i); });
        m_txtDatum[size_t(i)] = e;
        red->addWidget(e);
    }
    const char* opcije[] = {"&Svi objekti", "&Objekat"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(opcije[i]), okvir);
        b->setObjectName(QStringLiteral("Option1_%1").arg(i));
        connect(b, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        m_opt[size_t(i)] = b;
        red->addWidget(b);
    }
    m_opt[1]->setChecked(true);
    m_txtObjekat = new QLineEdit(okvir);
    m_txtObjekat->setObjectName(QStringLiteral("txtObjekat"));
    m_txtObjekat->setMaxLength(db::kSirinaObjekta);
    connect(m_txtObjekat, &QLineEdit::editingFinished, this, [this] { txtObjekat_Validate(); });
    red->addWidget(m_txtObjekat);
    m_cboObjekat = new QComboBox(okvir);
    m_cboObjekat->setObjectName(QStringLiteral("cboObjekat"));
    connect(m_cboObjekat, qOverload<int>(&QComboBox::activated), this, [this] { cboObjekat_Validate(); });
    red->addWidget(m_cboObjekat, 1);
    const char* strane[][2] = {{"|<", "Prva stavka tabele"}, {">|", "Poslednja stavka tabele"}};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(strane[i][0]), okvir);
        b->setObjectName(QStringLiteral("cmdPage_%1").arg(i));
        b->setToolTip(QString::fromUtf8(strane[i][1]));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdPage_Click(i); });
        m_cmdPage[size_t(i)] = b;
        red->addWidget(b);
    }
    m_cmdOpcije = new QPushButton(QStringLiteral("Opcije"), okvir);
    m_cmdOpcije->setObjectName(QStringLiteral("cmdOpcije"));
    connect(m_cmdOpcije, &QPushButton::clicked, this, [this] { m_mnuKnjiga0->popup(QCursor::pos()); });
    red->addWidget(m_cmdOpcije);
    m_cmdStampa = new QPushButton(QStringLiteral("Štam&pa"), okvir);
    m_cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    connect(m_cmdStampa, &QPushButton::clicked, this, [this] { Stampa(); });
    red->addWidget(m_cmdStampa);
    m_cmdCancel = new QPushButton(QStringLiteral("&Izlaz (Esc)"), okvir);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    red->addWidget(m_cmdCancel);
    glavni->addWidget(okvir);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("gridKnjige"));
    m_grid->setColumnFooters(true);
    glavni->addWidget(m_grid, 1);
    connect(m_grid, &DataGrid::beforeUpdate, this, [this](bool*) {
        if (clsUser* u = app::cUser())
            u->SetUser(rs0.get());
    });
    connect(m_grid, &DataGrid::rowColChanged, this, [this](int, int) {
        if (m_grid->isNewRowCurrent() && m_grid->currentColumn() != 0)
            m_grid->setCurrentColumn(0);
    });
    // The timer is tied to this window, so a sum still waiting is dropped if the window is
    // destroyed first.
    connect(m_grid, &DataGrid::filterChanged, this, [this](int) {
        // The tool applies the bar's filter first.
        QTimer::singleShot(0, this, [this] { SumirajKnjigu(); });
    });
    MojModulGrid::KnjigaTasteri t;
    t.zbir = [this] { SumirajKnjigu(); };
    // The tool is made anew on each load, so it is looked up when it is needed and not captured
    // here; it may be null at that moment.
    t.filter = [this] {
        if (m_cGrid)
            m_cGrid->FilterBar();
    };
    t.naslovStampe = QStringLiteral("Trgovačka knjiga");
    MojModulGrid::PoveziTastereKnjige(m_grid, this, t);
    resize(1000, 600);
}

// The rest of the window addresses these columns by number: 3 is the stretching document text, 4,
// 5 and 7 to 10 carry the footer sums, and 8 to 10 are shown or hidden together. A column added or
// moved here means changing those numbers in Prikaz, SumirajKnjigu, PrikaziKoloneBezPdv and
// resizeEvent.
void frmK_TK::PostaviKolone()
{
    m_grid->clearColumns();
    const auto dodaj = [this](const QString& naslov, const QString& polje, int sirina, const QString& format = {}) {
        DataGridColumn* c = m_grid->addColumn(naslov, polje);
        c->setWidth(sirina);
        if (!format.isEmpty()) {
            c->setNumberFormat(format);
            // The first character tells amounts from dates: "#,##0.00" is aligned right,
            // "dd/MM/yyyy" keeps the default.
            if (format.startsWith(u'#'))
                c->setAlignment(DataGridColumn::Right);
        }
        return c;
    };
    const QString iznos = QStringLiteral("#,##0.00");
    dodaj(QStringLiteral("Objekat"), QStringLiteral("Objekat"), 600);
    dodaj(QStringLiteral("Red. Broj"), QStringLiteral("RedBroj"), 600);
    dodaj(QStringLiteral("Datum"), QStringLiteral("Datum"), 1000, QStringLiteral("dd/MM/yyyy"));
    dodaj(QStringLiteral("Dokument"), QStringLiteral("Dokument"), 3000);
    dodaj(QStringLiteral("Zaduzenje"), QStringLiteral("Zaduzenje"), 1200, iznos);
    dodaj(QStringLiteral("Razduženje"), QStringLiteral("Pazar"), 1200, iznos);
    dodaj(QStringLiteral("Datum Uplate"), QStringLiteral("DatumUplate"), 1000, QStringLiteral("dd/MM/yyyy"));
    dodaj(QStringLiteral("Iznos Uplate"), QStringLiteral("IznosUplate"), 1200, iznos);
    dodaj(QStringLiteral("Zaduženje Bez Pdv"), QStringLiteral("ZaduzenjeBezPdv"), 1200, iznos);
    dodaj(QStringLiteral("Razduženje Bez Pdv"), QStringLiteral("RazduzenjeBezPdv"), 1200, iznos);
    dodaj(QStringLiteral("Popust"), QStringLiteral("Popust"), 1000, iznos);
    dodaj(QStringLiteral("Partner"), QStringLiteral("Partner"), 800);
    dodaj(QStringLiteral("Promena"), QStringLiteral("Promena"), 700);
}

// Opens the window for one book type. The order of steps matters: the locations are set up before
// the first load, which filters by the chosen one, and the layout is applied after it. On false
// the window has already been closed and is due for deletion, so the caller must not touch it
// again.
bool frmK_TK::Prikaz(int mod)
{
    m_mod = mod;
    m_objekat = std::make_unique<master::Objekat>();
    m_objekat->setTip(mod);
    MojModul::PostaviFontForme(this);
    MojModulGrid::PostaviFontKontrole(m_grid, false);
    // Only the check mark: the columns follow the opening rules until the item is used.
    const QString bezPdv = app::userRegistry().value(app::programTitle(), QStringLiteral("TK"),
                                                     QStringLiteral("KoloneBezPdv"), QStringLiteral("True"));
    // Only a stored "False", in capitals or not, clears the tick; a missing or different value
    // leaves it on.
    m_mnuBezPdv->setChecked(bezPdv.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0);
    if (!m_objekat->ObjekatIni(m_cboObjekat, m_txtObjekat, 0)) {
        close();
        return false;
    }
    app::prikaziFormu(this);
    if (!isVisible())
        show();
    MojModul::OtvoriRadnuBazu();
    // The first location is chosen in advance. Its code is the part of the list text before the
    // first space, so an entry "12 Centar" would give "12". Neither call fires the signals
    // connected to the boxes, so the list is still loaded just once, below.
    if (m_cboObjekat->count() > 0) {
        m_cboObjekat->setCurrentIndex(0);
        m_txtObjekat->setText(m_cboObjekat->itemText(0).section(u' ', 0, 0).trimmed());
    }
    // The structure is checked before the list is opened on the table. A failed check is reported,
    // but the opening goes on.
    if (ado::Connection* con = radna(); con && MojModul::PostojiTabela(QStringLiteral("TrgKnjiga"), con)) {
        db::StrukturaBaze s(*con, app::appState().Godina);
        if (!s.ProveriStrukturuTK())
            MojModul::PrijaviGresku(QStringLiteral("ProveriStrukturuTK"), 0, s.greska(), true, false, con);
    }
    // The first load comes before the layout flag: by store, date and document.
    OsveziKnjigu();
    if (Izgled2013(app::appState().Godina)) {
        m_2013 = true;
        m_naziv = nazivKnjige(mod);
        m_grid->column(6)->setVisible(true);
        m_grid->column(7)->setVisible(true);
        // The retail book does without the amounts excluding VAT and the discount, and the menu
        // that could bring them back is hidden with them. The other two books keep both.
        if (mod == 3) {
            for (int c : {8, 9, 10})
                m_grid->column(c)->setVisible(false);
            m_mnuIzgled->menuAction()->setVisible(false);
        }
        // The print routine is registered with the program; nothing to create.
    } else {
        m_naziv = QStringLiteral("Trgovačka knjiga");
        m_grid->column(5)->setCaption(QStringLiteral("Pazar"));
        m_grid->column(8)->setVisible(false);
        m_grid->column(9)->setVisible(false);
    }
    setWindowTitle(m_naziv);
    return true;
}

// Reads the boxes as they stand and changes nothing, so txtObjekat_Validate can call it just to
// compare. Without a connection the dialect is passed as 0, and OsveziKnjigu then stops before
// using the text.
QString frmK_TK::PostaviFilter() const
{
    UslovTK u;
    u.od = m_txtDatum[0]->text();
    u.doDatuma = m_txtDatum[1]->text();
    u.sviObjekti = m_opt[0]->isChecked();
    u.objekat = m_txtObjekat->text();
    u.mod = m_mod;
    ado::Connection* con = radna();
    return retail::PostaviFilter(u, con ? int(con->dialect()) : 0);
}

// Loads the list again from the current boxes. The grid and the tool are taken off first because
// both work on rs0, which is closed and reopened here. If the opening fails, the error is reported
// and the grid stays without a model until the next load that succeeds.
void frmK_TK::OsveziKnjigu()
{
    m_filter = PostaviFilter();
    m_grid->setModel(nullptr);
    m_cGrid.reset();
    if (!rs0)
        rs0 = std::make_unique<ado::Recordset>();
    rs0->close();
    ado::Connection* con = radna();
    if (!con)
        return;
    const QString red = m_2013 ? QStringLiteral(" ORDER BY Objekat, RedBroj") : QStringLiteral(" ORDER BY Objekat, Datum, Dokument");
    if (!rs0->open(QStringLiteral("SELECT * FROM TrgKnjiga") + m_filter + red, *con, ado::CursorType::Static,
                   ado::LockType::Optimistic)) {
        MojModul::PrijaviGresku(QStringLiteral("frmK_TK.OsveziKnjigu"), 0, con->lastErrorText(), true, false, con);
        return;
    }
    rs0->setUpdateResync(15);
    // One model serves the window for its whole life and is only pointed at the recordset again on
    // later loads. rs0 is likewise reopened and not replaced, so the pointer held by the model
    // stays good.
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
    primeniPrava();
    SumirajKnjigu();
}

// A superuser may do everything; for others each action needs its own right. The grid is what
// enforces this, and it is set again after every successful load.
void frmK_TK::primeniPrava()
{
    const bool su = app::prava().PravoSuperuser;
    m_grid->setAllowDelete(su || app::imaPravo(kPravo, 4));
    m_grid->setAllowUpdate(su || app::imaPravo(kPravo, 3));
    m_grid->setAllowAddNew(su || app::imaPravo(kPravo, 2));
}

// The sums come from the database under the condition of the list, not from adding up grid rows.
// In the 2013 layout the filter bar's text is joined on: a list condition " where A" and a bar
// filter B give " where A and B", and with no list condition the result is " where B".
void frmK_TK::SumirajKnjigu()
{
    ado::Connection* con = radna();
    QString uslov = m_filter;
    if (m_2013 && m_cGrid) {
        const QString f = m_cGrid->FilterStr();
        if (!f.isEmpty())
            uslov = uslov.isEmpty() ? QStringLiteral(" where ") + f : uslov + QStringLiteral(" and ") + f;
    }
    ZbirTK z;
    if (!con || !retail::SumirajKnjigu(*con, uslov, z)) {
        for (int c : {4, 5, 7})
            m_grid->column(c)->setFooterText(QString());
        return;
    }
    // The older layout has no use for these three sums, so their footers show zero whatever the
    // query returned.
    if (!m_2013)
        z.zaduzenjeBezPdv = z.razduzenjeBezPdv = z.popust = Money();
    const auto tekst = [](Money m) { return QLocale().toString(m.toDouble(), 'f', 2); };
    m_grid->column(4)->setFooterText(tekst(z.zaduzenje));
    m_grid->column(5)->setFooterText(tekst(z.pazar));
    m_grid->column(7)->setFooterText(tekst(z.iznosUplate));
    m_grid->column(8)->setFooterText(tekst(z.zaduzenjeBezPdv));
    m_grid->column(9)->setFooterText(tekst(z.razduzenjeBezPdv));
    m_grid->column(10)->setFooterText(tekst(z.popust));
}

// Shows or hides the three columns as the tick stands and stores the choice for the user. Prikaz
// reads it back for the tick alone.
void frmK_TK::PrikaziKoloneBezPdv()
{
    const bool v = m_mnuBezPdv->isChecked();
    for (int c : {8, 9, 10})
        m_grid->column(c)->setVisible(v);
    settings::Registry reg = app::userRegistry();
    reg.setValue(app::programTitle(), QStringLiteral("TK"), QStringLiteral("KoloneBezPdv"),
                 v ? QStringLiteral("True") : QStringLiteral("False"));
}

// Renumbers the lines of the one location in the box; with the box blank it does nothing. The
// second button, No, is the default, so a hasty Enter changes nothing.
void frmK_TK::Renumeracija()
{
    const QString obj = m_txtObjekat->text().trimmed();
    if (obj.isEmpty())
        return;
    if (MojModul::PrikaziPoruku(QStringLiteral("Renumeracija rednih brojeva knjige za objekat ") + obj,
                                MsgYesNo | MsgQuestion | MsgDefaultButton2, QStringLiteral("Evidencija trgovine"))
        != MsgYes)
        return;
    // The grid, the tool and the recordset let go of the lines before their numbers are rewritten.
    // The reload at the end runs after a failure too, since without it the grid would stay empty.
    m_grid->setModel(nullptr);
    m_cGrid.reset();
    if (rs0)
        rs0->close();
    if (!ModStr::PrenumerTrgKnjige(obj))
        MojModul::PrijaviGresku(QStringLiteral("frmK_TK.Renumeracija"), 0, radna() ? radna()->lastErrorText() : QString(),
                                true, true, radna());
    OsveziKnjigu();
}

// Refills the book of the location in the box after two questions: whether to copy at all, and
// whether all documents or only new ones. The retail flag passed on is true for mode 3 alone; the
// wholesale and services books both go as not retail.
void frmK_TK::PrepisIzRobnog()
{
    const QString obj = m_txtObjekat->text().trimmed();
    if (obj.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Morate izabrati objekat za koji radite prepis"), MsgInformation,
                                QStringLiteral("Upozorenje"));
        m_txtObjekat->setFocus();
        return;
    }
    if (MojModul::PrikaziPoruku(QStringLiteral("Prepis dokumenata iz Robnog knjigovodstva u knjigu"),
                                MsgQuestion | MsgYesNo, QStringLiteral("Prepis"))
        != MsgYes)
        return;
    // The buttons are relabelled Svi and Novi, but the answer still comes back as Yes or No: Svi
    // is MsgYes and makes the refill delete the lines of posted documents before copying.
    const bool svi = MojModul::PrikaziPoruku(QStringLiteral("Prepis svih dokumenata ili samo novih"), MsgQuestion | MsgYesNo,
                                             QStringLiteral("Prepis"), QStringLiteral("Svi;Novi"))
                     == MsgYes;
    // Tested before the grid is taken off its model, so that without a connection the list stays
    // on the screen as it was.
    ado::Connection* con = radna();
    if (!con)
        return;
    m_grid->setModel(nullptr);
    m_cGrid.reset();
    if (rs0)
        rs0->close();
    // One transaction: a failed copy leaves the book as it was and says so.
    if (!retail::PrepisIzRobnog(*con, obj, m_mod == 3, svi))
        MojModul::PrijaviGresku(QStringLiteral("PrepisIzRobnog"), 0, con->lastErrorText(), true, true, con);
    OsveziKnjigu();
}

// Gets the rows in one of two ways: a clone of the list under its filter, or a print query for one
// location and period. Both end up in redovi, so the report part below is the same for either. The
// 2013 flag picks both the query and the report.
void frmK_TK::Stampa()
{
    ado::Connection* con = radna();
    if (!con || !rs0 || !rs0->isOpen())
        return;
    std::shared_ptr<ado::Recordset> redovi;
    bool filtrirano = false;
    if (rs0->hasFilter())
        filtrirano = MojModul::PrikaziPoruku(QStringLiteral("Štampa cele trgovačke knjige za period ili samo filtriranih stavki"),
                                             MsgYesNoCancel, QStringLiteral("Štampa Trgovačke Knjige"),
                                             QStringLiteral("Sve;Filter"))
                     != MsgYes;
    if (filtrirano) {
        redovi = rs0->clone();
        if (redovi)
            redovi->setFilter(rs0->filter());
    } else {
        QString obj = m_txtObjekat->text().trimmed();
        // The print query needs one location, so a blank box takes that of the current line. The
        // code is written back to the box for the user to see.
        if (obj.isEmpty() && !rs0->eof() && !rs0->bof()) {
            obj = MojModul::NzTekst(rs0->value(QStringLiteral("Objekat")));
            m_txtObjekat->setText(obj);
        }
        const auto dan = [](const QString& t) {
            const auto d = MojModul::ProcitajUnetiDatum(t.trimmed());
            return d ? *d : QDate();
        };
        // Blank period boxes are filled from 1 January of the working year to today; for the year
        // "2014" the first becomes 1 January 2014. They are written into the boxes because the
        // period heading below is built from the box text. setText does not fire editingFinished,
        // so the list is not reloaded by this.
        if (m_txtDatum[0]->text().trimmed().isEmpty())
            m_txtDatum[0]->setText(MojModul::FormatDatum(QDate(app::appState().Godina.toInt(), 1, 1)));
        if (m_txtDatum[1]->text().trimmed().isEmpty())
            m_txtDatum[1]->setText(MojModul::FormatDatum(QDate::currentDate()));
        const QDate od = dan(m_txtDatum[0]->text()), doD = dan(m_txtDatum[1]->text());
        // An entry that cannot be read as a date ends the print here, before any query is run.
        if (!od.isValid() || !doD.isValid())
            return;
        const Upit u = StampaTK(*con, m_2013, obj, od, doD);
        redovi = std::make_shared<ado::Recordset>();
        if (!redovi->open(u.sql, *con, ado::CursorType::Static, ado::LockType::ReadOnly, u.vrednosti))
            return;
    }
    if (!redovi)
        return;
    auto* izv = new reports::frmIzvestaji;
    // The preview reads the rows again when it saves a file: they live as
    // long as the window.
    QObject::connect(izv, &QObject::destroyed, [redovi] {});
    const QString period = QStringLiteral("Za period od: ") + m_txtDatum[0]->text() + QStringLiteral(" do ") + m_txtDatum[1]->text();
    QString ime;
    if (m_2013) {
        const auto& a = app::appState();
        izv->UslovDokumenta = period;
        izv->ParametarDodaj(QStringLiteral("lblPoreskiObveznik"), a.NazivFirme);
        izv->ParametarDodaj(QStringLiteral("lblAdresa"), a.MestoFirme + u' ' + a.AdresaFirme);
        izv->ParametarDodaj(QStringLiteral("lblNazivObj"), m_cboObjekat->currentText());
        // The three forms share the report EM, and this label is what tells them apart on paper.
        izv->ParametarDodaj(QStringLiteral("lblObrazac"), m_mod == 3   ? QStringLiteral("Obrazac EM")
                                                         : m_mod == 2 ? QStringLiteral("Obrazac EV")
                                                                      : QStringLiteral("Obrazac ETU"));
        ime = QStringLiteral("EM");
    } else {
        izv->UslovDokumenta = QStringLiteral("Objekat: ") + m_cboObjekat->currentText() + QStringLiteral("  ") + period;
        ime = QStringLiteral("Trgovacka knjiga");
    }
    izv->setImeIzvestaja(ime);
    if (prikaziIzvestaj) {
        izv->Ucitaj(ime, redovi.get(), QString(), QStringLiteral("KnjigeStr.xml"), false);
        prikaziIzvestaj(izv);
        return;
    }
    izv->Prikaz(ime, redovi.get(), QString(), QStringLiteral("KnjigeStr.xml"), false, false, 0);
    izv->otpusti();
}

// Choosing all locations locks both location controls and clears the code, so Stampa then falls
// back on the location of the current line. The controls are settled before the reload, which
// reads them through PostaviFilter.
void frmK_TK::Option1_Click(int index)
{
    m_opt[size_t(index)]->setChecked(true);
    const bool jedan = index == 1;
    m_txtObjekat->setEnabled(jedan);
    m_cboObjekat->setEnabled(jedan);
    if (!jedan)
        m_txtObjekat->clear();
    OsveziKnjigu();
}

void frmK_TK::txtDatum_Validate(int index)
{
    QLineEdit* e = m_txtDatum[size_t(index)];
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return;
    // An unreadable entry is cleared without a reload. A readable one is rewritten in the
    // program's date form before the reload, because PostaviFilter takes the text of the box.
    const auto d = MojModul::ProcitajUnetiDatum(t);
    if (!d) {
        e->clear();
        return;
    }
    e->setText(MojModul::FormatDatum(*d));
    OsveziKnjigu();
}

// Leaving the box reloads only when the resulting condition differs from that of the list. Merely
// passing through the box therefore keeps the current line and the filter tool as they are.
void frmK_TK::txtObjekat_Validate()
{
    if (!m_txtObjekat->text().trimmed().isEmpty() && PostaviFilter() != m_filter)
        OsveziKnjigu();
}

void frmK_TK::cboObjekat_Validate()
{
    OsveziKnjigu();
}

void frmK_TK::cmdPage_Click(int index)
{
    if (!rs0 || !rs0->isOpen() || rs0->recordCount() == 0)
        return;
    if (index == 0)
        m_grid->moveFirst();
    else
        m_grid->moveLast();
}

// Drops an edit in progress and tells whether there was one. The grid gives up its cell first,
// then the recordset its pending change, and that only when it stands on an actual row.
bool frmK_TK::odbaciIzmene()
{
    if (!m_grid->isRowChanged() && !m_grid->isEditing())
        return false;
    m_grid->cancelEdit();
    if (rs0 && rs0->isOpen() && !rs0->eof() && !rs0->bof() && rs0->recordCount() > 0)
        rs0->cancelUpdate();
    return true;
}

// Leaving takes two steps while a line is being edited: the first call only discards the edit, the
// next one closes the window.
void frmK_TK::cmdCancel_Click()
{
    if (!odbaciIzmene())
        close();
}

// Gets the keys that the focused control has not used up. Enter moves to the next control like
// Tab, so it can be used to walk through the filter boxes.
void frmK_TK::keyPressEvent(QKeyEvent* e)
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

// Lets go of the rows at once, since the deletion of the window follows only later. The destructor
// repeats these steps for a window destroyed without being closed; doing them twice does no harm,
// as each allows for what is already gone.
void frmK_TK::closeEvent(QCloseEvent* e)
{
    m_grid->setModel(nullptr);
    m_cGrid.reset();
    if (rs0)
        rs0->close();
    m_objekat.reset();
    QWidget::closeEvent(e);
}

void frmK_TK::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Resizing can come before the grid and its 13 columns are ready, and column 3 must exist
    // before it is set.
    if (isMinimized() || !m_grid || m_grid->columnCount() < 13)
        return;
    // The document text takes what the other columns leave.
    int ostali = 0;
    for (int i = 0; i < m_grid->columnCount(); ++i)
        if (i != 3 && m_grid->column(i)->isVisible())
            ostali += m_grid->column(i)->width();
    // Column widths count 15 units to a pixel of the grid, and 600 units are kept free. With a
    // grid 1000 pixels wide and all columns showing at their set widths, the others take 11700, so
    // the text gets 15000 - 11700 - 600 = 2700. At 800 pixels the result is -300, and the column
    // keeps the width it had.
    const int sirina = m_grid->width() * 15 - ostali - 600;
    if (sirina > 600)
        m_grid->column(3)->setWidth(sirina);
}

} // namespace vrk::retail
