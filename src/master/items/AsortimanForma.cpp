/*
 * Builds and runs the window that shows assortment headers in a list and the current header's
 * lines in a second grid. A derived class supplies the queries through virtual methods and starts
 * the data with otvoriZaglavlja; from then on a move of the header recordset reaches
 * zaglavljePomereno, which reopens the lines. Grids look at models and models at recordsets, so
 * data is taken down from the grid inwards, by zatvoriPodatke. Deleting and copying ask first, and
 * an empty required box is refused both when the list writes a row and when focus leaves a box in
 * entry mode.
 */
#include "master/items/AsortimanForma.h"

#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

// Both recordsets exist from the start but stay closed, so their signals can be connected once and
// survive each reopening. No data is opened here: the virtual methods of the derived class cannot
// be reached from a base constructor.
AsortimanForma::AsortimanForma(const QString& naslov, QWidget* parent)
    : QWidget(parent), m_rs0(std::make_unique<ado::Recordset>()), m_rs1(std::make_unique<ado::Recordset>())
{
    setWindowTitle(naslov);
    // The window deletes itself once closed, so a pointer kept elsewhere is no longer valid after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Borrowed from the run state, not owned. It may be null, which otvoriZaglavlja checks.
    m_con = db::runState().conBaza;

    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(0, 0, 0, 0);
    auto* vrh = new QHBoxLayout;
    m_nav = new RecordNavigator(this);
    // The window puts its own question to a delete.
    m_nav->setAsksBeforeDelete(false);
    m_nav->setObjectName(QStringLiteral("Navigator"));
    vrh->addWidget(m_nav, 1);
    m_cmdKopiraj = new QPushButton(QStringLiteral("Kopiraj"), this);
    m_cmdKopiraj->setObjectName(QStringLiteral("cmdKopiraj"));
    m_cmdKopiraj->setToolTip(QStringLiteral("Kopiraj asortiman- Napravi novi asortiman sa istim artiklima"));
    vrh->addWidget(m_cmdKopiraj);
    glavni->addLayout(vrh);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tbsOpcije"));
    glavni->addWidget(m_tabs, 1);

    auto* strana0 = new QWidget(m_tabs);
    strana0->setObjectName(QStringLiteral("picOkvir0"));
    auto* l0 = new QVBoxLayout(strana0);
    l0->setContentsMargins(0, 0, 0, 0);
    m_grid = new DataGrid(strana0);
    m_grid->setObjectName(QStringLiteral("grid"));
    l0->addWidget(m_grid);

    auto* strana1 = new QWidget(m_tabs);
    strana1->setObjectName(QStringLiteral("picOkvir1"));
    auto* l1 = new QVBoxLayout(strana1);
    l1->setContentsMargins(0, 0, 0, 0);
    auto* okvir = new QGroupBox(strana1);
    okvir->setObjectName(QStringLiteral("Okvir"));
    auto* g = new QGridLayout(okvir);
    // The order counts: the index into this array is also the index of m_txt, of the messages in
    // nedostaje and of the argument to praznoDozvoljeno.
    const char* const polja[] = {"Asortiman", "Naziv", "Partner"};
    for (int i = 0; i < 3; ++i) {
        m_txt[i] = new QLineEdit(okvir);
        m_txt[i]->setObjectName(QStringLiteral("txtAsort%1").arg(i));
        // nedostaje reads this property back to find the field that belongs to the box.
        m_txt[i]->setProperty("DataField", QLatin1String(polja[i]));
        m_txt[i]->installEventFilter(this);
    }
    g->addWidget(new QLabel(QStringLiteral("Asortiman"), okvir), 0, 0);
    g->addWidget(m_txt[0], 0, 1);
    g->addWidget(m_txt[1], 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Partner"), okvir), 0, 3);
    g->addWidget(m_txt[2], 0, 4);
    g->setColumnStretch(2, 1);
    l1->addWidget(okvir);
    m_grdStavke = new DataGrid(strana1);
    m_grdStavke->setObjectName(QStringLiteral("grdStavke"));
    l1->addWidget(m_grdStavke, 1);

    m_tabs->addTab(strana0, QStringLiteral("Tabela"));
    m_tabs->setTabToolTip(0, QStringLiteral("Prikaz liste asortimana"));
    m_tabs->addTab(strana1, QStringLiteral("Stavke"));

    for (const char* k : {"Asortiman", "Naziv", "Partner"})
        m_grid->addColumn(QLatin1String(k), QLatin1String(k));

    // Connected after the tabs were added, because adding the first tab already emits
    // currentChanged. The first call of izaberiTab comes from otvoriZaglavlja instead, when there
    // is data to show.
    connect(m_tabs, &QTabWidget::currentChanged, this, &AsortimanForma::izaberiTab);
    connect(m_cmdKopiraj, &QPushButton::clicked, this, &AsortimanForma::KopirajAsortiman);
    connect(m_nav, &RecordNavigator::beforeAction, this, [this](int a) {
        if (a == RecordNavigator::Delete)
            PotvrdiBrisanje();
    });
    connect(m_nav, &RecordNavigator::afterAction, this, [this](int a) { posleAkcije(a); });
    connect(m_nav, &RecordNavigator::actionError, this, [](const QString& kod, const QString& opis) {
        vrk::showMessage(QStringLiteral("Greska u pristupu podacima ") + kod + QStringLiteral(" ") + opis, MsgOkOnly);
    });
    connect(m_rs0.get(), &ado::Recordset::moveComplete, this, &AsortimanForma::zaglavljePomereno);

    // A header typed in the list keeps what was typed when a box it must
    // fill is empty: refused in words, not by the database's constraint.
    m_grid->setKeepRefusedRow(true);
    connect(m_grid, &DataGrid::beforeUpdate, this, [this](bool* cancel) {
        const QString poruka = nedostaje();
        if (poruka.isEmpty())
            return;
        *cancel = true;
        MojModul::PrikaziPoruku(poruka, MsgExclamation, windowTitle());
    });
    // A header written from the list shows its own lines, not the last ones.
    connect(m_grid, &DataGrid::afterUpdate, this, &AsortimanForma::zaglavljePomereno);
    // Ctrl+S in either grid writes the row being typed.
    for (DataGrid* d : {m_grid, m_grdStavke})
        connect(d, &DataGrid::keyPressed, this, [d](QKeyEvent* e, bool* progutaj) {
            // The modifiers are compared for equality, so Ctrl+Shift+S is left to others. The key
            // is claimed even when no line is pending.
            if (e->key() != Qt::Key_S || e->modifiers() != Qt::ControlModifier)
                return;
            *progutaj = true;
            if (d->hasPendingLine())
                d->commitPendingEdit();
        });
}

// Looks at the record itself, not at the boxes, so it also serves a row typed in the list. With no
// current row there is nothing to refuse, and the answer is empty.
QString AsortimanForma::nedostaje() const
{
    if (!m_rs0->isOpen() || m_rs0->bof() || m_rs0->eof())
        return {};
    const char* const poruke[] = {"Unesite broj asortimana.", "Unesite naziv asortimana.", "Unesite partnera."};
    for (int i = 0; i < 3; ++i) {
        const QString polje = m_txt[i]->property("DataField").toString();
        // A field that the kind's query does not return is skipped, as is a box the kind lets stay
        // empty; otherwise such a header could never be saved.
        if (praznoDozvoljeno(i) || !m_rs0->field(polje).isValid())
            continue;
        // Blanks alone count as empty. The first gap in box order decides the message, so a header
        // lacking both name and partner is told about the name.
        if (m_rs0->value(polje).toString().trimmed().isEmpty())
            return QString::fromUtf8(poruke[i]);
    }
    return {};
}

AsortimanForma::~AsortimanForma()
{
    // The kinds' rules are gone by now: closing the data asks none of them.
    m_grid->disconnect(this);
    m_grdStavke->disconnect(this);
    // Closing rs0 must not reach zaglavljePomereno any more: it calls brojZaglavlja and
    // otvoriStavke, which are pure virtual in this class.
    m_rs0->disconnect(this);
    // Covers a window destroyed without a close; after closeEvent it finds both recordsets closed.
    // The grids are child widgets and outlive the members of this class, so they have to let go of
    // the models here.
    zatvoriPodatke();
}

bool AsortimanForma::otvoriZaglavlja(const QString& sql, const QString& kljuc)
{
    if (!m_con)
        return false;
    // The old data goes before the new query runs, so after a failed query the window is empty
    // rather than showing stale headers.
    zatvoriPodatke();
    if (!m_rs0->open(sql, *m_con, ado::CursorType::Static, ado::LockType::Optimistic))
        return false;
    m_nav->setActive(true);
    m_nav->setRecordset(m_rs0.get());
    m_nav->setKeyColumn(kljuc);
    // The closing above took the list's model away, and as the tab does not change, no signal
    // would bring it back. With "Stavke" in front, the model is made when the user returns to the
    // list.
    if (m_tabs->currentIndex() == 0)
        izaberiTab(0);
    // Loads the lines of the first header. A repeated call does no harm, since it drops the former
    // lines before opening them again.
    zaglavljePomereno();
    return true;
}

// The order runs from the outside in: grids release the models, models go, then the recordsets
// close. Unsaved edits are cancelled, not written, so whoever wants them kept must save before
// calling this.
void AsortimanForma::zatvoriPodatke()
{
    m_grdStavke->setModel(nullptr);
    m_grid->setModel(nullptr);
    m_model1.reset();
    m_model0.reset();
    if (m_rs1->isOpen()) {
        if (m_rs1->editMode() != ado::EditMode::None)
            m_rs1->cancelUpdate();
        m_rs1->close();
    }
    m_nav->setRecordset(nullptr);
    if (m_rs0->isOpen()) {
        // The edit mode is asked only when rs0 stands on a row.
        if (!m_rs0->bof() && !m_rs0->eof() && m_rs0->editMode() != ado::EditMode::None)
            m_rs0->cancelUpdate();
        m_rs0->close();
    }
    m_tekuci = 0;
}

void AsortimanForma::zaglavljePomereno()
{
    ado::Recordset* rs = m_rs0.get();
    if (!rs->isOpen() || rs->bof() || rs->eof())
        return;
    // Grid, model and recordset are released in this order, as in zatvoriPodatke, so that the grid
    // never draws from a closed recordset.
    m_grdStavke->setModel(nullptr);
    m_model1.reset();
    if (m_rs1->isOpen())
        m_rs1->close();
    // A header being added shows no lines until it is saved and moved to.
    if (rs->editMode() == ado::EditMode::Add)
        return;
    const int broj = brojZaglavlja();
    m_tekuci = broj;
    QString why;
    if (!otvoriStavke(broj, why)) {
        MojModul::PrijaviGresku(windowTitle(), 0, why, true, true, m_con);
        return;
    }
    // Made anew for each header and only once rs1 is open; after a failure the grid stays without
    // a model.
    m_model1 = std::make_unique<ado::RecordsetModel>(m_rs1.get());
    m_grdStavke->setModel(m_model1.get());
}

void AsortimanForma::izaberiTab(int indeks)
{
    if (indeks == 0) {
        // The list's model is made on the first visit and kept while the user switches tabs; only
        // zatvoriPodatke removes it.
        if (!m_grid->model() && m_rs0->isOpen()) {
            m_model0 = std::make_unique<ado::RecordsetModel>(m_rs0.get());
            m_grid->setModel(m_model0.get());
        }
        m_grid->show();
        // The main window's table tools (filter, sort, export, delete) work on the header list.
        auto& alat = MojModulGrid::cGrid();
        // The slot is shared by the whole program, so this assignment replaces the tools another
        // grid may have put there. The new ones receive plain pointers to this window's recordset
        // and grid.
        alat = GridAlat::napravi();
        if (alat) {
            alat->setRsGrid(m_rs0.get());
            alat->setGrdTabela(m_grid);
        }
    } else {
        m_grid->hide();
    }
}

// Runs while the navigator is still before its delete, the only moment cancelAction can stop it.
// Any answer but Yes cancels, and the second button, No, is the default, so a hasty Enter deletes
// nothing.
void AsortimanForma::PotvrdiBrisanje()
{
    if (vrk::showMessage(QStringLiteral("Brisanje asortimana (ovim se uklanjaju svi artikli iz asortimana)"),
                         MsgYesNo | MsgQuestion | MsgDefaultButton2, QStringLiteral("Asortiman Proizvoda"))
        != MsgYes)
        m_nav->cancelAction();
}

void AsortimanForma::KopirajAsortiman()
{
    if (!m_rs0->isOpen() || m_rs0->recordCount() <= 0 || m_rs0->bof() || m_rs0->eof())
        return;
    if (MojModul::PrikaziPoruku(QStringLiteral("Kopiranje asortimana na novi asortiman"), MsgYesNo | MsgQuestion,
                                QStringLiteral("Kopiranje Asortimana"))
        != MsgYes)
        return;
    // Read before the copy and the reload, while rs0 still stands on the header the user chose.
    const int izvor = brojZaglavlja();
    int novi = 0;
    QString why;
    if (!kopiraj(izvor, &novi, why)) {
        MojModul::PrijaviGresku(QStringLiteral("Kopiranje Asortimana"), 0, why, true, true, m_con);
        return;
    }
    // The reload closes and reopens rs0, so the position is lost. moveLast finds the copy as long
    // as the kind's header query sorts the newest number last, and the move also brings up the
    // copy's lines.
    ucitaj();
    if (m_rs0->isOpen() && m_rs0->recordCount() > 0)
        m_rs0->moveLast();
}

bool AsortimanForma::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && m_nav->formMode() == RecordNavigator::EntryMode) {
        const auto razlog = static_cast<QFocusEvent*>(event)->reason();
        for (int i = 0; i < 3; ++i) {
            QLineEdit* e = m_txt[i];
            // A context menu or a switch to another window takes focus only for a while; pulling
            // it back then would fight the user.
            if (watched != e || razlog == Qt::PopupFocusReason || razlog == Qt::ActiveWindowFocusReason)
                continue;
            // Focus is given back through a zero timer, after the current focus change has
            // finished. The box is the timer's context object, so nothing runs if it is deleted
            // meanwhile.
            if (!praznoDozvoljeno(i) && e->text().trimmed().isEmpty())
                QTimer::singleShot(0, e, [e] { e->setFocus(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Closes the data while the derived class is still whole; the deletion that follows a close comes
// later.
void AsortimanForma::closeEvent(QCloseEvent* event)
{
    zatvoriPodatke();
    event->accept();
}

} // namespace vrk::master
