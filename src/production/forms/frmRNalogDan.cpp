/*
 * Lists the work orders of a date and a status in an editable grid and, when the query finds none,
 * offers a second grid where the day's quantities are typed and its orders made. Prikazi does the
 * switching: it loads m_rs0 or reveals Frame1, from which UnosKolicina and KreirajNaloge lead back
 * to Prikazi. Zatvori, Trebuj and dugmeNaloga act on the current row of m_rs0, which stays null
 * until a list with rows is loaded. The handlers that replace, print or leave a list first call
 * upisiOtkucaneStavke and stop when it returns false. The order grid's beforeUpdate and
 * afterUpdate handlers share m_pisaniNalog and m_ranije, so that an order's lines follow its
 * header.
 */
#include "production/forms/frmRNalogDan.h"

#include "core/launch/RunControls.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "db/ErrorReport.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "production/engine/KnjizenjeNaloga.h"
#include "production/engine/MagacinGotovih.h"
#include "production/engine/ProizvodnjaTabele.h"
#include "production/forms/OtkucaneStavke.h"
#include "production/forms/PozivProcedure.h"
#include "production/forms/SifraArtikla.h"
#include "production/forms/frmRNalogDokumenti.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QDate>
#include <utility>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace vrk::production {

namespace {

// Button colours by meaning. dugmeNaloga reads two of them back from the palettes of cmdIzlaz and
// cmdPrimi, so a change here also recolours the button that closes or opens an order.
const QColor kIzlaz(0xFF, 0xC0, 0xC0);
const QColor kPrimi(0xC0, 0xFF, 0xC0);
const QColor kTrebuj(0xC0, 0xC0, 0xFF);

// The object name repeats the member's name, so the button can be found by it. The parent owns the
// button.
QPushButton* dugme(QWidget* roditelj, const char* ime, const QString& natpis)
{
    auto* b = new QPushButton(natpis, roditelj);
    b->setObjectName(QLatin1String(ime));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Sets only the palette's Button role and has the widget fill its own background. It can be called
// again at any time, as dugmeNaloga does whenever the current order changes.
void frmRNalogDan::boja(QPushButton* b, const QColor& c)
{
    QPalette p = b->palette();
    p.setColor(QPalette::Button, c);
    b->setPalette(p);
    b->setAutoFillBackground(true);
}

// Builds the controls and wires them while m_con is still null, as Prikaz sets it only after
// construction. The handlers that reach the database therefore test m_con or m_rs0 first. Both
// grids share one layout, and the buttons' handlers decide which of them shows.
frmRNalogDan::frmRNalogDan(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRNalogDan"));
    setWindowTitle(QStringLiteral("Pregled radnih naloga / otvaranje naloga / Trebovanja / Utrošci"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* picVrh = new QWidget(this);
    picVrh->setObjectName(QStringLiteral("picVrh"));
    // The day's opening frame has a row of its own under the list's
    // controls, so that neither row is cut on a narrower screen.
    auto* redovi = new QVBoxLayout(picVrh);
    redovi->setContentsMargins(0, 0, 0, 0);
    auto* vrh = new QHBoxLayout;
    auto* otvaranje = new QHBoxLayout;
    redovi->addLayout(vrh);
    redovi->addLayout(otvaranje);
    txtDatum = new QLineEdit(picVrh);
    txtDatum->setObjectName(QStringLiteral("txtDatum"));
    txtDatum->installEventFilter(this);
    vrh->addWidget(new QLabel(QStringLiteral("Datum:"), picVrh));
    vrh->addWidget(txtDatum);
    const char* opcije[3] = {"Otvoreni nalozi", "&Zatvoreni nalozi", "Svi nalozi"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(opcije[i]), picVrh);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        vrh->addWidget(Option1[i]);
        // Connected to clicked, which a user's click emits and setChecked does not, so putting the
        // old option back below does not run this handler a second time.
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] {
            // Another list leaves this one: a quantity being typed is
            // written first, or the list and its option stay.
            if (m_prikazano && !upisiOtkucaneStavke({grdNalozi, grdUnos})) {
                // m_opcija still names the option the list was loaded with, since it changes only
                // after the typed rows are written. With list 0 shown and option 2 clicked, a
                // refused write checks option 0 again.
                Option1[m_opcija]->setChecked(true);
                return;
            }
            m_opcija = i;
            // Before the first "Prikaz" a click only chooses the option; afterwards it reloads the
            // list at once.
            if (m_prikazano)
                Prikazi();
        });
    }
    // Matches the initial m_opcija of 0, so the checked button and the remembered option agree
    // from the start.
    Option1[0]->setChecked(true);
    chkOdDana = new QCheckBox(QStringLiteral("Svi od datuma"), picVrh);
    chkOdDana->setObjectName(QStringLiteral("chkOdDana"));
    chkOdDana->setToolTip(QStringLiteral("Ako se selektuje prikazuju se svi radni nalozi od zadatog datuma sa izabranim statusom"));
    vrh->addWidget(chkOdDana);
    cmdPrikaz = dugme(picVrh, "cmdPrikaz", QStringLiteral("Prikaz"));
    cmdStampa = dugme(picVrh, "cmdStampa", QStringLiteral("Štampa"));
    cmdIzlaz = dugme(picVrh, "cmdIzlaz", QStringLiteral("&Izlaz"));
    boja(cmdIzlaz, kIzlaz);
    for (QPushButton* b : {cmdPrikaz, cmdStampa, cmdIzlaz})
        vrh->addWidget(b);

    Frame1 = new QGroupBox(QStringLiteral("Otvaranje radnih naloga za dan"), picVrh);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QHBoxLayout(Frame1);
    txtMagacin = new QLineEdit(QStringLiteral("03"), Frame1);
    txtMagacin->setObjectName(QStringLiteral("txtMagacin"));
    txtObjekat = new QLineEdit(QStringLiteral("01"), Frame1);
    txtObjekat->setObjectName(QStringLiteral("txtObjekat"));
    for (QLineEdit* t : {txtMagacin, txtObjekat})
        t->installEventFilter(this);
    // The labels keep their whole text beside the day's other controls.
    const auto natpis = [this](const QString& tekst) {
        auto* l = new QLabel(tekst, Frame1);
        l->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        return l;
    };
    f1->addWidget(natpis(QStringLiteral("Magacin Materijala:")));
    f1->addWidget(txtMagacin);
    f1->addWidget(natpis(QStringLiteral("Magacin got. proizvoda:")));
    f1->addWidget(txtObjekat);
    cmdKolicine = dugme(Frame1, "cmdKolicine", QStringLiteral("Unos količina"));
    cmdKreriajNaloge = dugme(Frame1, "cmdKreriajNaloge", QStringLiteral("Kreiraj naloge"));
    // Stays off until a quantity is typed in grdUnos; KreirajNaloge turns it off again once the
    // orders are made.
    cmdKreriajNaloge->setEnabled(false);
    f1->addWidget(cmdKolicine);
    f1->addWidget(cmdKreriajNaloge);
    Frame1->hide();
    otvaranje->addWidget(Frame1);
    otvaranje->addStretch();

    fraTreb = new QWidget(picVrh);
    fraTreb->setObjectName(QStringLiteral("fraTreb"));
    auto* ft = new QHBoxLayout(fraTreb);
    cmdTrebuj = dugme(fraTreb, "cmdTrebuj", QStringLiteral("Trebovanja"));
    boja(cmdTrebuj, kTrebuj);
    cmdPrimi = dugme(fraTreb, "cmdPrimi", QStringLiteral("Primopredajnica proizvoda"));
    boja(cmdPrimi, kPrimi);
    cmdZatv = dugme(fraTreb, "cmdZatv", QStringLiteral("Zatvori"));
    cmdZatv->setToolTip(QStringLiteral("Zatvaranje radnog naloga posle unosa trebovanja i ostvarenih kolicina"));
    boja(cmdZatv, kPrimi);
    for (QPushButton* b : {cmdTrebuj, cmdPrimi, cmdZatv})
        ft->addWidget(b);
    // These buttons need a current order, so they appear only when Prikazi has loaded a list or
    // KreirajNaloge has made the orders.
    fraTreb->hide();
    vrh->addWidget(fraTreb);
    vrh->addStretch();

    grdNalozi = new DataGrid(this);
    grdNalozi->setObjectName(QStringLiteral("grdNalozi"));
    grdNalozi->setCaption(QStringLiteral("Pregled radnih naloga (selektujte nalog za obradu ili unos trebovanja)"));
    // The order of the pairs is the order of the columns, and the code below addresses them by
    // index: 3 is Sifra, 4 is NazivArtikla and 8 is Status. A column put in between shifts the
    // locks, the item check, the status texts and the width. The first name of a pair must be a
    // field of the query in Prikazi.
    const std::pair<const char*, const char*> kolone[] = {
        {"Broj", "Broj"},        {"RNalog", "Broj Radnog Nalog"},       {"Datum", "Datum"},
        {"Sifra", "Sifra"},      {"NazivArtikla", "Naziv Proizvoda"}, {"JM", "JM"},
        {"Naruceno", "Narucena količina"}, {"Kolicina", "Urađena Količina"}, {"Status", "Status"}};
    for (const auto& [polje, natpis] : kolone)
        grdNalozi->addColumn(QString::fromUtf8(natpis), QLatin1String(polje));
    for (int i : {0, 1, 4, 5})
        grdNalozi->column(i)->setLocked(true);
    // The same codes are used by uslov when it filters and by Zatvori when it stores: 0 is open, 1
    // is closed.
    grdNalozi->column(8)->setValueItems({{0, QStringLiteral("Otvoren")}, {1, QStringLiteral("Zatvoren")}}, true);
    grdNalozi->setAllowAddNew(false);
    grdNalozi->setAllowDelete(false);
    grdNalozi->setAllowUpdate(true);
    // A product typed over an order's is an item the code list holds.
    kolonaSifreArtikla(grdNalozi, 3, QStringLiteral("Neispravna šifra proizvoda"));
    // A made (or ordered) quantity typed here reaches the order's material
    // and cost lines and its cost price as the row is written, so its
    // requisition issues the material of what was made.
    connect(grdNalozi, &DataGrid::beforeUpdate, this, [this](bool* odbij) {
        // Cleared first, so that an early return leaves no order number from a former row for
        // afterUpdate to act on.
        m_pisaniNalog = 0;
        if (*odbij || !m_con || !m_rs0 || m_rs0->bof() || m_rs0->eof())
            return;
        m_pisaniNalog = MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj")));
        RadniNalog n(*m_con);
        if (!n.CitajOsnov(m_pisaniNalog, m_ranije)) {
            // Without them the lines could not follow: the row waits.
            m_pisaniNalog = 0;
            *odbij = true;
            MojModul::PrijaviGresku(QStringLiteral("StavkePremaZaglavlju"), -1, n.poruka(), true, true, m_con);
        } else if (!n.SmeDrugiProizvod(m_pisaniNalog, m_ranije, MojModul::NzCeo(m_rs0->value(QStringLiteral("Sifra"))))) {
            // An order whose documents name its product keeps it.
            m_pisaniNalog = 0;
            *odbij = true;
            MojModul::PrikaziPoruku(n.poruka(), MsgExclamation, windowTitle());
        }
    });
    connect(grdNalozi, &DataGrid::afterUpdate, this, [this] {
        // Takes the number and clears it in one step, so one accepted beforeUpdate leads to one
        // recalculation. Zero means that the row was not announced or was refused, and nothing
        // follows.
        const qint32 broj = std::exchange(m_pisaniNalog, 0);
        if (broj == 0 || !m_con)
            return;
        RadniNalog n(*m_con);
        if (!n.StavkePremaZaglavlju(broj, m_ranije))
            MojModul::PrijaviGresku(QStringLiteral("StavkePremaZaglavlju"), -1, n.poruka(), true, true, m_con);
        else if (!n.poruka().isEmpty())
            app::statusText(n.poruka());
    });

    grdUnos = new DataGrid(this);
    grdUnos->setObjectName(QStringLiteral("grdUnos"));
    grdUnos->setCaption(QStringLiteral("Dnevni zbirni radni nalog"));
    for (const char* polje : {"SifraProizvoda", "Naziv", "JM", "Kolicina", "RNalog"})
        grdUnos->addColumn(QLatin1String(polje), QLatin1String(polje));
    // Leaves only column 3, Kolicina, open for typing. The beforeColUpdate handler and
    // UnosKolicina use the same index.
    for (int i : {0, 1, 2, 4})
        grdUnos->column(i)->setLocked(true);
    // The products' names show whole in both lists, not cut to a code's width.
    grdUnos->column(1)->setWidth(4320);
    grdNalozi->column(4)->setWidth(4320);
    grdUnos->setAllowAddNew(false);
    grdUnos->setAllowDelete(false);
    grdUnos->setAllowUpdate(true);
    grdUnos->hide();
    // Any quantity but "0" lets the orders be made.
    // The text as typed counts ("0.0" is not "0"), so the cell's editor is
    // read while it still holds it.
    connect(grdUnos, &DataGrid::beforeColUpdate, this, [this](int kolona, const QVariant&, const QVariant& nova, bool*) {
        // Only the quantity column counts. A "5" turns the button on, while " 0 " is trimmed to
        // "0" and leaves it as it was. Nothing here turns the button off, so one such entry is
        // enough for the whole table.
        if (kolona != 3)
            return;
        QString tekst = nova.toString();
        if (auto* e = grdUnos->view()->findChild<MaskedLineEdit*>(); e && e->isVisible())
            tekst = e->text();
        if (tekst.trimmed() != QLatin1String("0"))
            cmdKreriajNaloge->setEnabled(true);
    });

    // The date stays readable beside the day's opening frame, and the top
    // row stays at the top while neither list is shown.
    txtDatum->setMinimumWidth(txtDatum->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 16);
    for (QLineEdit* t : {txtMagacin, txtObjekat})
        t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    auto* v = new QVBoxLayout(this);
    v->addWidget(picVrh, 0, Qt::AlignTop);
    v->addSpacing(4);
    // Both lists have stretch 1, but a hidden widget takes no room in a Qt layout, so the one that
    // shows gets all the remaining height.
    v->addWidget(grdNalozi, 1);
    v->addWidget(grdUnos, 1);

    connect(cmdPrikaz, &QPushButton::clicked, this, &frmRNalogDan::Prikazi);
    connect(cmdStampa, &QPushButton::clicked, this, &frmRNalogDan::Stampa);
    connect(cmdIzlaz, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdKolicine, &QPushButton::clicked, this, &frmRNalogDan::UnosKolicina);
    connect(cmdKreriajNaloge, &QPushButton::clicked, this, &frmRNalogDan::KreirajNaloge);
    connect(cmdZatv, &QPushButton::clicked, this, &frmRNalogDan::Zatvori);
    connect(cmdTrebuj, &QPushButton::clicked, this, [this] { Trebuj(true); });
    connect(cmdPrimi, &QPushButton::clicked, this, [this] { Trebuj(false); });
    resize(1100, 600);
    MojModul::EnterKaoTab(this);
}

// The models and recordsets are members and are destroyed right after this body, while the grids
// are child widgets that live until the QWidget base is destroyed. Detaching the models here keeps
// the grids from pointing at freed ones.
frmRNalogDan::~frmRNalogDan()
{
    grdNalozi->setModel(nullptr);
    grdUnos->setModel(nullptr);
}

// The window owns itself: WA_DeleteOnClose deletes it once it is closed, so a caller must not keep
// the pointer beyond that. Without a connection it is still shown, but its database actions return
// at once. The list stays empty until "Prikaz" is pressed or an option is clicked.
frmRNalogDan* frmRNalogDan::Prikaz()
{
    auto* f = new frmRNalogDan;
    f->m_con = db::runState().conBaza;
    if (f->m_con)
        napraviPogledeNaloga(*f->m_con);
    f->txtDatum->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    app::prikaziFormu(f);
    return f;
}

// Builds the condition from the controls as they stand and appends one value to params, the date,
// for the single question mark. The first option without the check box and with prefix "r." gives
// "r.Status = 0 AND r.Datum = ?"; the third option with the box checked leaves the status out and
// gives "r.Datum >= ?". The prefix is needed where tables are joined, and Stampa passes none
// because it reads a single source.
QString frmRNalogDan::uslov(QVariantList& params, const QString& tabela) const
{
    QStringList u;
    if (Option1[0]->isChecked())
        u << tabela + QStringLiteral("Status = 0");
    else if (Option1[1]->isChecked())
        u << tabela + QStringLiteral("Status = 1");
    u << tabela + (chkOdDana->isChecked() ? QStringLiteral("Datum >= ?") : QStringLiteral("Datum = ?"));
    params << MojModul::NzDatum(txtDatum->text());
    return u.join(QStringLiteral(" AND "));
}

// Loads the list for the chosen date and status, or turns the window to opening the day when
// nothing is found. Typed rows are written first because the recordsets behind them are about to
// be replaced.
void frmRNalogDan::Prikazi()
{
    if (!m_con || !upisiOtkucaneStavke({grdNalozi, grdUnos}))
        return;
    m_prikazano = true;
    // The order matters: the grid lets go of the model, then the model goes, then the recordset
    // the model points to. From here until a new list is found m_rs0 is null, which the row
    // handlers take as no current order.
    grdNalozi->setModel(nullptr);
    m_model0.reset();
    m_rs0.reset();
    QVariantList params;
    auto rs = std::make_unique<ado::Recordset>();
    // The list writes its typed values into the orders themselves: it reads
    // what the view RNaloziDan shows from the orders' own table, the one a
    // row is written back to.
    rs->setUniqueTable(QStringLiteral("RNalog"));
    // The left join keeps an order whose code has no item in Artikli; its name and unit are then
    // null.
    if (!rs->open(QStringLiteral("SELECT r.Broj, r.RNalog, r.Datum, r.Sifra, a.NazivArtikla, a.Jm AS JM, r.Naruceno, "
                                 "r.Kolicina, r.Status FROM RNalog r LEFT JOIN Artikli a ON a.Sifra = r.Sifra "
                                 "WHERE %1 ORDER BY r.Datum, r.Broj")
                      .arg(uslov(params, QStringLiteral("r."))),
                  *m_con, ado::CursorType::Static, ado::LockType::Optimistic, params)) {
        MojModul::PrijaviGresku(QStringLiteral("RNalogDan.Prikaz"), -1, m_con->lastErrorText(), true, true, m_con);
        m_con->clearErrors();
        return;
    }
    if (rs->recordCount() <= 0) {
        // The day is opened.
        Frame1->show();
        // m_rs0 stays null on this path, so the buttons that work on an order go away together
        // with the list.
        fraTreb->hide();
        grdNalozi->hide();
        cmdPrikaz->hide();
        txtMagacin->setFocus();
        return;
    }
    m_rs0 = std::move(rs);
    // The connection ends with this recordset, so a reload needs no disconnect. It keeps the
    // caption of cmdZatv in step with the current row, and Zatvori depends on that caption.
    connect(m_rs0.get(), &ado::Recordset::moveComplete, this, [this](int) { dugmeNaloga(); });
    m_model0 = std::make_unique<ado::RecordsetModel>(m_rs0.get());
    grdNalozi->setModel(m_model0.get());
    // A list reached by a status option after the day was opened lists
    // another date by "Prikaz" again.
    cmdPrikaz->show();
    Frame1->hide();
    grdUnos->hide();
    fraTreb->show();
    grdNalozi->show();
    grdNalozi->setFocus();
    m_rs0->moveFirst();
    dugmeNaloga();
}

// Shows what the next press of cmdZatv will do: an open order gives "Zatvori" in the receipt
// button's green, a closed one "Otvori" in the exit button's pink. Zatvori decides by this text,
// so the captions must be changed in both places together.
void frmRNalogDan::dugmeNaloga()
{
    if (!m_rs0 || m_rs0->bof() || m_rs0->eof())
        return;
    const bool zatvoren = MojModul::NzCeo(m_rs0->value(QStringLiteral("Status"))) != 0;
    cmdZatv->setText(zatvoren ? QStringLiteral("Otvori") : QStringLiteral("Zatvori"));
    boja(cmdZatv, zatvoren ? cmdIzlaz->palette().color(QPalette::Button) : cmdPrimi->palette().color(QPalette::Button));
}

// Fills the operator's table for the day through the procedure and opens it for typing. The
// product store is checked first, because the procedure receives it as @Objekat and the orders are
// made from what is prepared here.
void frmRNalogDan::UnosKolicina()
{
    if (!m_con || !upisiOtkucaneStavke({grdNalozi}))
        return;
    // The day's orders hand their products over where the box says: a
    // shop is refused here, in words, before anything is made.
    if (QString zasto; !magacinGotovihPrima(*m_con, txtObjekat->text(), &zasto)) {
        MojModul::PrikaziPoruku(zasto, MsgExclamation, windowTitle());
        txtObjekat->setFocus();
        return;
    }
    grdNalozi->hide();
    // The date goes to the procedure as text with the year first, whatever form the box shows it
    // in.
    const QDate d = MojModul::NzDatum(txtDatum->text());
    if (!pokreniProceduru(*m_con, QStringLiteral("RNalogDanKreiraj"), QStringLiteral("RNalogDanKreiraj"),
                          {{QStringLiteral("@DatumN"), int(ado::DataType::VarWChar), d.toString(QStringLiteral("yyyy-MM-dd")), 15},
                           {QStringLiteral("@Magacin"), int(ado::DataType::VarWChar), txtMagacin->text().trimmed(), 10},
                           {QStringLiteral("@Objekat"), int(ado::DataType::VarWChar), txtObjekat->text().trimmed(), 10},
                           {QStringLiteral("@Operater"), int(ado::DataType::Integer), app::appState().KorisnikId, 0}}))
        return;
    // Detached and released in the same order as in Prikazi, so the old model is gone before the
    // move assignment below destroys its recordset.
    grdUnos->setModel(nullptr);
    m_modelUnos.reset();
    auto rs = std::make_unique<ado::Recordset>();
    // The operator's own rows: another workstation's day is its own.
    if (!rs->open(QStringLiteral("SELECT Operater, SifraProizvoda, Naziv, JM, Kolicina, RNalog FROM RNalogDan "
                                 "WHERE Operater = ? ORDER BY SifraProizvoda"),
                  *m_con, ado::CursorType::Static, ado::LockType::Optimistic, {app::appState().KorisnikId})) {
        MojModul::PrijaviGresku(QStringLiteral("RNalogDanKreiraj"), -1, m_con->lastErrorText(), true, true, m_con);
        m_con->clearErrors();
        return;
    }
    m_rsUnos = std::move(rs);
    m_modelUnos = std::make_unique<ado::RecordsetModel>(m_rsUnos.get());
    grdUnos->setModel(m_modelUnos.get());
    grdUnos->show();
    QCoreApplication::processEvents();
    // Kept off until KreirajNaloge succeeds, so the procedure is not run again over quantities
    // being typed. It is disabled before the grid takes the focus, because Qt passes the focus on
    // from a widget that is disabled while holding it.
    cmdKolicine->setEnabled(false);
    grdUnos->setFocus();
    grdUnos->setCurrentColumn(3);
}

// Makes the orders from the typed table and returns the window to its list. When the procedure
// fails nothing changes on screen, so the quantities stay and the button can be pressed again.
void frmRNalogDan::KreirajNaloge()
{
    if (!m_con)
        return;
    // The row being typed is written first.
    if (!upisiOtkucaneStavke({grdUnos}))
        return;
    if (!pokreniProceduru(*m_con, QStringLiteral("RNalogeKreiraj"), QStringLiteral("RNalogDanKreiraj")))
        return;
    showMessage(QStringLiteral("Radni Nalozi kreirani"), MsgInformation);
    cmdPrikaz->show();
    cmdPrikaz->setEnabled(true);
    cmdPrikaz->setFocus();
    Frame1->hide();
    fraTreb->show();
    cmdKreriajNaloge->setEnabled(false);
    cmdKolicine->setEnabled(true);
    grdUnos->hide();
    // The typed table is released before Prikazi runs, so its call to upisiOtkucaneStavke finds no
    // row left in grdUnos.
    grdUnos->setModel(nullptr);
    m_modelUnos.reset();
    m_rsUnos.reset();
    Prikazi();
}

// Closes the current order or opens a closed one again. The order must have a made quantity and at
// least one requisition in Robno under its RNalog text.
void frmRNalogDan::Zatvori()
{
    // The checks read the order as typed and stored.
    if (!m_con || !m_rs0 || m_rs0->bof() || m_rs0->eof() || !upisiOtkucaneStavke({grdNalozi}))
        return;
    // Tested at four decimals: 0.00004 rounds to zero and is refused, 0.0001 passes.
    if (MojModul::ZaokruziIznos(m_rs0->value(QStringLiteral("Kolicina")), 4).isZero()) {
        showMessage(QStringLiteral("Ne možete zatvoriti nalog za koji niste uneli ostvarenu količinu"), MsgExclamation);
        return;
    }
    const QVariant n = m_con->scalar(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = ? AND RNalog = ?"),
                                     {kTrebovanje, MojModul::NzTekst(m_rs0->value(QStringLiteral("RNalog"))).trimmed()});
    m_con->clearErrors();
    if (MojModul::NzCeo(n) == 0) {
        showMessage(QStringLiteral("Ne možete zatvoriti nalog za koji niste uneli TREBOVANJA MATERIJALA"), MsgExclamation);
        return;
    }
    // The direction comes from the caption set by dugmeNaloga: "Zatvori" stores 1, any other text
    // stores 0.
    m_rs0->setValue(QStringLiteral("Status"), cmdZatv->text() == QLatin1String("Zatvori") ? 1 : 0);
    if (!m_rs0->update()) {
        MojModul::PrijaviGresku(QStringLiteral("RNalogDan.Prikaz"), -1, m_con->lastErrorText(), true, true, m_con);
        m_con->clearErrors();
        return;
    }
    m_rs0->move(0);
    // Reads the status just stored and turns the caption round, so the next press does the
    // opposite. The list is not queried again here; an order closed under the open option leaves
    // it at the next Prikazi.
    dugmeNaloga();
}

// Opens the selected order's requisition when trebovanje is true, otherwise its receipt. m_con
// needs no test of its own, since m_rs0 is set only by Prikazi after it has found a connection.
void frmRNalogDan::Trebuj(bool trebovanje)
{
    if (!m_rs0 || m_rs0->bof() || m_rs0->eof() || !upisiOtkucaneStavke({grdNalozi}))
        return;
    const qint32 broj = MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj")));
    // The material is issued for what was made: an order without its made
    // quantity and without a requisition is told so in a warning, as its
    // closing is, not by the requisitions' refusal.
    if (trebovanje && MojModul::ZaokruziIznos(m_rs0->value(QStringLiteral("Kolicina")), 4).isZero()) {
        const QVariant n = m_con->scalar(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = ? AND RNalog = ?"),
                                         {kTrebovanje, MojModul::NzTekst(m_rs0->value(QStringLiteral("RNalog"))).trimmed()});
        m_con->clearErrors();
        if (MojModul::NzCeo(n) == 0) {
            showMessage(QStringLiteral("Ne možete napraviti trebovanje za nalog za koji niste uneli ostvarenu količinu"),
                        MsgExclamation);
            return;
        }
    }
    if (trebovanje) {
        // The dialogs can live on the stack because their Prikaz returns only after the modal
        // window is closed.
        frmRNalogTrebovanje f(this);
        f.Prikaz(broj);
    } else {
        frmRNalogPrijem f(this);
        f.Prikaz(broj);
    }
}

// Prints for the date and status set in the controls at the time of the press, after the typed
// quantities are stored so that the query can see them.
void frmRNalogDan::Stampa()
{
    if (!m_con || !upisiOtkucaneStavke({grdNalozi, grdUnos}))
        return;
    QVariantList params;
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT * FROM RNaloziMaterijal WHERE %1 ORDER BY Datum, Broj").arg(uslov(params)), *m_con,
                 ado::CursorType::Static, ado::LockType::ReadOnly, params)) {
        MojModul::PrijaviGresku(QStringLiteral("RNalogDan.Prikaz"), -1, m_con->lastErrorText(), true, true, m_con);
        m_con->clearErrors();
        return;
    }
    auto* f = new reports::frmIzvestaji;
    f->bSubreport = true;
    f->Prikaz(QStringLiteral("RNaloziDanTrebovanja"), &rs, QString(), QStringLiteral("Proizvodnja.xml"), false, false, 0);
    f->otpusti();
}

// The window closes with a quantity being typed written, as every other way
// out of its lists does; one refused keeps it open, with the reason shown.
void frmRNalogDan::closeEvent(QCloseEvent* e)
{
    if (!upisiOtkucaneStavke({grdNalozi, grdUnos})) {
        // An ignored close event leaves the window open, and WA_DeleteOnClose then deletes
        // nothing.
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

// Serves the date and the two store boxes: the focused one is tinted and its text selected, and
// leaving it turns it white again. The event is then passed on, so the boxes keep their normal
// behaviour.
bool frmRNalogDan::eventFilter(QObject* o, QEvent* e)
{
    auto* t = qobject_cast<QLineEdit*>(o);
    if (t && e->type() == QEvent::FocusIn) {
        t->selectAll();
        QPalette p = t->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Highlight).lighter(180));
        t->setPalette(p);
    } else if (t && e->type() == QEvent::FocusOut) {
        if (t == txtDatum) {
            const QDate d = MojModul::NzDatum(txtDatum->text());
            if (!d.isValid()) {
                // The focus is still changing while this event is handled, so the return to the
                // box is queued and runs afterwards. A date that can be read is instead rewritten
                // in the standard form.
                QMetaObject::invokeMethod(txtDatum, [this] { txtDatum->setFocus(); }, Qt::QueuedConnection);
            } else {
                txtDatum->setText(MojModul::FormatDatum(d));
            }
        }
        QPalette p = t->palette();
        p.setColor(QPalette::Base, Qt::white);
        t->setPalette(p);
    }
    return QWidget::eventFilter(o, e);
}

} // namespace vrk::production
