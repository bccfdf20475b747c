/*
 * Keeps the rows of all levels in one recordset and shows one level by filtering it on Nivo, so a
 * change of level needs no new query for the rows. OtvoriDB opens the connection and the
 * recordset; PromeniNivo and PrikaziKategorije then only swap the filter. Around each swap odvezi
 * takes the grid off the recordset and vezi puts it back, after which PodesiKolone rebuilds the
 * columns. Column layout follows m_nivo, not the filter, and that is how category rows can appear
 * under another tab's layout.
 */
#include "master/items/frmKateg.h"

#include "core/registry/GlavniProzor.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "master/items/KategorijeTabela.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/IzborKartice.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

namespace {

// A row's position in kTabovi decides its level: index 0 is level 1, index 6 is level 7.
// Reordering the rows would therefore show the wrong level under a caption.
struct Tab
{
    const char* natpis;
    const char* kljuc;
    const char* savet;
};

const Tab kTabovi[] = {
    {"&1. Klase", "klase", ""},
    {"&2. Grupe", "grupe", ""},
    {"&3. Podgrupe", "podgrupe", ""},
    {"&4. Kategorije", "kateg", ""},
    {"&5. Brendovi", "brend", "Unos Brendova artikala"},
    {"&6. Sezone", "sezone", "Sezone artikala"},
    {"&7. Kolekcije", "kolekcije", ""},
};

QPushButton* dugme(QWidget* roditelj, QHBoxLayout* red, const QString& ime, const QString& natpis)
{
    auto* b = new QPushButton(natpis, roditelj);
    b->setObjectName(ime);
    b->setAutoDefault(false);
    red->addWidget(b);
    return b;
}

// The current rows of a parent level as a drop-down list: picking one puts
// its code into the column.
QList<DataGridColumn::ValueItem> padajucaLista(ado::Connection& con, const QString& sql)
{
    QList<DataGridColumn::ValueItem> l;
    QSqlQuery q;
    // A failed query gives an empty list, so the column merely offers no choices. On success the
    // first field is the stored value and the text joins both fields: code 12 with name Cipele
    // reads "12 Cipele".
    if (!con.select(q, sql))
        return l;
    while (q.next())
        l.append({q.value(0), QStringLiteral("%1 %2").arg(q.value(0).toString(), q.value(1).toString())});
    return l;
}

} // namespace

frmKateg::frmKateg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmKateg"));
    setWindowTitle(QStringLiteral("Kategorije artikala"));
    // Prikaz makes the window without a parent and keeps no pointer to it, so closing it has to
    // free it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* okvir = new QWidget(this);
    okvir->setObjectName(QStringLiteral("picOkvir_0"));
    auto* red = new QHBoxLayout(okvir);
    QPushButton* kateg = dugme(okvir, red, QStringLiteral("cmdKateg_0"), QStringLiteral("&Kategorije"));
    QPushButton* stampa = dugme(okvir, red, QStringLiteral("cmdKateg1_0"), QStringLiteral("Štam&pa"));
    QPushButton* izlaz = dugme(okvir, red, QStringLiteral("cmdKateg1_1"), QStringLiteral("&Izlaz"));
    red->addStretch(1);
    l->addWidget(okvir);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tbsOpcije"));
    for (const Tab& t : kTabovi) {
        const int i = m_tabs->addTab(QString::fromUtf8(t.natpis));
        m_tabs->setTabData(i, QString::fromLatin1(t.kljuc));
        m_tabs->setTabToolTip(i, QString::fromUtf8(t.savet));
    }
    l->addWidget(m_tabs);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setAllowAddNew(true);
    m_grid->setAllowUpdate(true);
    m_grid->setAllowDelete(true);
    l->addWidget(m_grid, 1);

    connect(kateg, &QPushButton::clicked, this, &frmKateg::PrikaziKategorije);
    connect(stampa, &QPushButton::clicked, this, &frmKateg::Stampaj);
    connect(izlaz, &QPushButton::clicked, this, &QWidget::close);
    // Tab indexes start at 0 and levels at 1, hence the + 1. Index -1, meaning no tab, is ignored.
    naIzborKartice(m_tabs, this, [this](int i) {
        if (i >= 0)
            PromeniNivo(i + 1);
    });
    // Installed on the application, the filter sees key presses meant for child widgets too,
    // including a cell editor created later by the grid.
    qApp->installEventFilter(this);
}

// The grid is a child widget, destroyed only after the members of this class. It must let go of
// the model here, while the model still exists.
frmKateg::~frmKateg()
{
    qApp->removeEventFilter(this);
    odvezi();
}

// The window is shown even when OtvoriDB fails; PromeniNivo and PrikaziKategorije try the opening
// again as long as m_rs0 is null.
void frmKateg::Prikaz()
{
    auto* f = new frmKateg;
    f->OtvoriDB();
    app::prikaziFormu(f);
}

// The grid drops its pointer first and only then is the model freed. Call this before m_rs0 is
// replaced or filtered anew.
void frmKateg::odvezi()
{
    m_grid->setModel(nullptr);
    m_model.reset();
}

// The model gets a plain pointer to m_rs0 and does not own it, so the recordset has to be open
// already and must outlive the model.
void frmKateg::vezi()
{
    m_model = std::make_unique<ado::RecordsetModel>(m_rs0.get());
    m_grid->setModel(m_model.get());
}

bool frmKateg::OtvoriDB()
{
    if (!m_con)
        m_con = std::make_unique<ado::Connection>();
    // The connection string is used only when ensureOpen cannot supply an open connection, so a
    // repeated call reuses the one in m_con.
    if (!m_con->ensureOpen() && !m_con->open(db::runState().KonekcijaBaze)) {
        MojModul::PrijaviGresku(QStringLiteral("Kategorije.OtvoriDB"), -2147467259, m_con->lastErrorText(), true,
                                true, m_con.get());
        return false;
    }
    {
        // Signals are blocked so that moving the tab from code is not taken for a choice by the
        // user, which would lead back into PromeniNivo. Index 3 is level 4.
        const QSignalBlocker b(m_tabs);
        m_tabs->setCurrentIndex(3);
    }
    if (!Kategorije::PripremiTabelu(*m_con))
        return false;
    odvezi();
    m_rs0 = std::make_unique<ado::Recordset>();
    if (!m_rs0->open(Kategorije::upitSvih(), *m_con, ado::CursorType::Static, ado::LockType::Optimistic)) {
        MojModul::PrijaviGresku(QStringLiteral("Kategorije.OtvoriDB"), -2147217865, m_con->lastErrorText(), true,
                                true, m_con.get());
        // A null m_rs0 is the mark of "not opened" that the other methods test, so a recordset
        // that failed to open may not stay.
        m_rs0.reset();
        return false;
    }
    m_nivo = 4;
    // The filter is set before vezi, so the new model starts on the rows of one level.
    m_rs0->setFilter(QStringLiteral("Nivo = %1").arg(m_nivo));
    vezi();
    PodesiKolone();
    return true;
}

void frmKateg::PodesiKolone()
{
    if (!m_rs0)
        return;
    // The columns are made anew for each level from the table's fields, so
    // a caption or a list of one level never stays on another.
    m_grid->clearColumns();
    const ado::Fields polja = m_rs0->fields();
    for (int i = 0; i < polja.count(); ++i)
        m_grid->addColumn(polja.at(i).name(), polja.at(i).name());
    // Asks for the layout of m_nivo even when PrikaziKategorije has filtered the rows to level 4.
    const Kategorije::KoloneNivoa k = Kategorije::PodesiKolone(m_nivo);
    const QHash<QString, int> sirine = Kategorije::sirineKolona();
    const QString sql[] = {Kategorije::upitKlasa(), Kategorije::upitGrupa(), Kategorije::upitPodgrupa()};
    const QStringList uvek = {QStringLiteral("Nivo"), QStringLiteral("Kategorija"), QStringLiteral("Ime")};
    for (int i = 0; i < m_grid->columnCount(); ++i) {
        DataGridColumn* c = m_grid->column(i);
        const QString ime = c->dataField();
        auto jeste = [&ime](const QStringList& l) { return l.contains(ime, Qt::CaseInsensitive); };
        c->setVisible(jeste(uvek) || jeste(k.vidljive));
        // Field names are compared without regard to case; a direct lookup in the hash would miss
        // a name spelled with other capitals.
        for (auto it = sirine.cbegin(); it != sirine.cend(); ++it)
            if (it.key().compare(ime, Qt::CaseInsensitive) == 0)
                c->setWidth(it.value());
        if (ime.compare(QStringLiteral("Autoinc"), Qt::CaseInsensitive) == 0)
            c->setCheckBox(true);
        // The value in padajuce is the parent's level, 1 to 3, and picks the query at that number
        // less one: 2 takes sql[1], the groups. The list is read again at each rebuild, so parents
        // added meanwhile are offered.
        for (auto it = k.padajuce.cbegin(); it != k.padajuce.cend(); ++it)
            if (it.key().compare(ime, Qt::CaseInsensitive) == 0)
                c->setValueItems(padajucaLista(*m_con, sql[it.value() - 1]));
    }
    if (!k.natpisSifre.isEmpty() && m_grid->columnCount() > 1)
        m_grid->column(1)->setCaption(k.natpisSifre);
}

void frmKateg::PromeniNivo(int nivo)
{
    // Opened while the server was away, the window reads its table when a
    // level is chosen: it works once the server is back.
    if (!m_rs0 && !OtvoriDB())
        return;
    // The grid's own edit is cancelled while its model is still attached; the recordset's pending
    // edit is dropped separately further down.
    if (m_grid->isEditing() || m_grid->isRowChanged())
        m_grid->cancelEdit();
    odvezi();
    m_nivo = nivo;
    {
        // Set again because OtvoriDB, if it has just run, left the tab on level 4. Level 2 selects
        // index 1.
        const QSignalBlocker b(m_tabs);
        m_tabs->setCurrentIndex(nivo - 1);
    }
    // A half-made edit of the row is dropped, not saved.
    if (m_rs0->editMode() != ado::EditMode::None)
        m_rs0->cancelUpdate();
    m_rs0->clearFilter();
    m_rs0->setFilter(QStringLiteral("Nivo = %1").arg(m_nivo));
    vezi();
    PodesiKolone();
}

// Leaves m_nivo and the selected tab alone, so nivo() still returns the tab's level although level
// 4 rows are shown. Choosing a tab restores the usual filter.
void frmKateg::PrikaziKategorije()
{
    if (!m_rs0 && !OtvoriDB())
        return;
    odvezi();
    m_rs0->clearFilter();
    m_rs0->setFilter(QStringLiteral("Nivo = 4"));
    vezi();
    PodesiKolone();
}

void frmKateg::Stampaj()
{
    if (m_rs0)
        MojModul::StampajRecordset(m_rs0.get(), QStringLiteral("Kategorizacija artikala"), true, 0);
}

bool frmKateg::eventFilter(QObject* watched, QEvent* event)
{
    // Enter anywhere in the window moves on as Tab does.
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        // The filter hears the whole application, so the key is taken only for this window and its
        // descendants. isAncestorOf is false across window borders, which leaves Enter to dialogs
        // opened above. Returning true keeps the original key from the widget.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && w && (w == this || isAncestorOf(w))) {
            MojModul::PosaljiTab();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vrk::master
