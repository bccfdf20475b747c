/*
 * Builds a modal window over one asset, with its data in labels on top and its service records in
 * an editable grid below. Prikaz makes the window and runs it only if Ucitaj succeeds. Ucitaj
 * reads the asset, makes sure the OSServis table exists, then binds its rows to the grid through
 * m_model. Edits in the grid come back to kolonaIzmenjena, which fills in the asset number from
 * the first label, so the labels must be set before any editing. Stampa hands the same recordset
 * and grid to the shared grid tool.
 */
#include "assets/service/frmOSServis.h"

#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/template/AssetsTables.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/util/MojModulForme.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::assets {

frmOSServis::frmOSServis(QWidget* parent)
    : QDialog(parent), m_rsSredstvo(std::make_unique<ado::Recordset>()), m_rsServis(std::make_unique<ado::Recordset>())
{
    setObjectName(QStringLiteral("frmOSServis"));
    setWindowTitle(QStringLiteral("Servisne informacije za osnovna sredstva"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* zaglavlje = new QGridLayout;
    // Labels 0 to 3 hold values filled by Ucitaj (number, name, price, date); 4 to 6 are the fixed
    // captions set below. Code elsewhere in this class reads 0 and 1 back, so the indexes must not
    // be shuffled.
    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblProm_%1").arg(i));
        m_lblProm << l;
    }
    m_lblProm[4]->setText(QStringLiteral("Inv.Broj:"));
    m_lblProm[5]->setText(QStringLiteral("Nabavna cijena:"));
    m_lblProm[6]->setText(QStringLiteral("Datum nabavke:"));
    zaglavlje->addWidget(m_lblProm[4], 0, 0);
    zaglavlje->addWidget(m_lblProm[0], 0, 1);
    zaglavlje->addWidget(m_lblProm[1], 0, 2, 1, 3);
    zaglavlje->addWidget(m_lblProm[5], 1, 0);
    zaglavlje->addWidget(m_lblProm[2], 1, 1);
    zaglavlje->addWidget(m_lblProm[6], 1, 2);
    zaglavlje->addWidget(m_lblProm[3], 1, 3);
    layout->addLayout(zaglavlje);
    m_grdPromet = new DataGrid(this);
    m_grdPromet->setObjectName(QStringLiteral("grdPromet"));
    layout->addWidget(m_grdPromet, 1);
    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch();
    const char* natpisi[] = {"Zatvori", "Štam&pa"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(natpisi[i]), this);
        b->setObjectName(QStringLiteral("cmdPromet_%1").arg(i));
        // In a QDialog a push button is auto-default, so Enter pressed while editing could close
        // the window or start a print.
        b->setAutoDefault(false);
        dugmad->addWidget(b);
        // The index is captured by value because the loop variable is gone by the time a click
        // arrives.
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (i == 0)
                close();
            else
                Stampa();
        });
    }
    layout->addLayout(dugmad);
    connect(m_grdPromet, &DataGrid::afterColUpdate, this, [this](int k) { kolonaIzmenjena(k); });
    // A started row names no column; 1 is passed because kolonaIzmenjena ignores 0 and below.
    connect(m_grdPromet, &DataGrid::newRowStarted, this, [this] { kolonaIzmenjena(1); });
    resize(640, 420);
}

frmOSServis::~frmOSServis()
{
    // m_model and m_rsServis are destroyed right after this body, while the grid, a child widget,
    // lives until the base destructor. Detaching here keeps the grid from pointing at a deleted
    // model.
    m_grdPromet->setModel(nullptr);
}

void frmOSServis::Prikaz(const QString& InvBroj, QWidget* parent)
{
    // The window lives on the stack, so it and its recordsets are gone when exec returns.
    frmOSServis w(parent);
    MojModul::PostaviFontForme(&w);
    if (!w.Ucitaj(InvBroj))
        return;
    w.exec();
    // The records live in the table; the recordsets go with the window.
}

// Returns false at the first step that fails. A missing or unopened connection does so without a
// message; the later failures report themselves first.
bool frmOSServis::Ucitaj(const QString& InvBroj)
{
    // Borrowed from the run state, never deleted here.
    m_con = db::runState().conBaza;
    if (!m_con || !m_con->ensureOpen())
        return false;
    m_invBroj = InvBroj;
    if (!m_rsSredstvo->open(QStringLiteral("SELECT InvBroj, Naziv, NabCena, Datum FROM Osn WHERE InvBroj = ?"), *m_con,
                            ado::CursorType::Static, ado::LockType::ReadOnly, {InvBroj})) {
        MojModul::PrijaviGresku(QStringLiteral("frmOSServis.Prikaz"), m_rsSredstvo->lastError().number,
                                m_rsSredstvo->lastError().description, true, true, m_con);
        return false;
    }
    // A new record needs an asset of the book to belong to.
    if (m_rsSredstvo->eof()) {
        MojModul::PrikaziPoruku(QStringLiteral("Sredstvo prvo upišite u knjigu inventara"), MsgInformation, windowTitle());
        return false;
    }
    // Values are read by position, so these indexes follow the column order of the SELECT above.
    m_lblProm[0]->setText(m_rsSredstvo->value(0).toString());
    m_lblProm[1]->setText(m_rsSredstvo->value(1).toString());
    m_lblProm[2]->setText(MojModul::ZaokruziIznos(m_rsSredstvo->value(2), 2).toString(2));
    const QDate d = MojModul::NzDatum(m_rsSredstvo->value(3));
    // An invalid date leaves the label blank; 2024-02-10 shows as 10.02.2024.
    m_lblProm[3]->setText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    // An older book gets its table of service records here.
    if (!db::catalogHasRelation(*m_con, QStringLiteral("OSServis"), db::RelationKind::Table)
        && !db::createTableIfMissing(*m_con, db::templates::osServisTable())) {
        MojModul::PrijaviGresku(QStringLiteral("frmOSServis.Prikaz"), 0, m_con->lastErrorText(), true, true, m_con);
        return false;
    }
    // RedBroj sets the row order and is fetched with the rest, but it is not listed in kolone and
    // so stays hidden.
    const QString sql = QStringLiteral("SELECT InvBroj, Datum, Promena, Iznos, RedBroj FROM OSServis WHERE InvBroj = ? "
                                       "ORDER BY RedBroj");
    // Opened with optimistic locking, unlike the read-only asset above, because the grid edits
    // these rows.
    if (!m_rsServis->open(sql, *m_con, ado::CursorType::Static, ado::LockType::Optimistic, {InvBroj})) {
        MojModul::PrijaviGresku(QStringLiteral("frmOSServis.Prikaz"), m_rsServis->lastError().number,
                                m_rsServis->lastError().description, true, true, m_con);
        return false;
    }
    m_rsServis->setUniqueTable(QStringLiteral("OSServis"));
    m_model = std::make_unique<ado::RecordsetModel>(m_rsServis.get());
    m_grdPromet->setModel(m_model.get());
    const struct { const char* polje; const char* natpis; } kolone[] = {
        {"InvBroj", "InvBroj"}, {"Datum", "Datum"}, {"Promena", "Promena"}, {"Iznos", "Iznos"}};
    // Hide everything first, then show the listed columns; in the other order nothing would remain
    // visible.
    for (int i = 0; i < m_grdPromet->columnCount(); ++i)
        m_grdPromet->column(i)->setVisible(false);
    for (const auto& k : kolone)
        if (DataGridColumn* c = m_grdPromet->column(QLatin1String(k.polje))) {
            c->setVisible(true);
            c->setCaption(QLatin1String(k.natpis));
        }
    if (DataGridColumn* c = m_grdPromet->column(QStringLiteral("Datum")))
        c->setNumberFormat(QStringLiteral("Short Date"));
    if (DataGridColumn* c = m_grdPromet->column(QStringLiteral("Iznos")))
        c->setNumberFormat(QStringLiteral("0.00"));
    m_grdPromet->setAllowAddNew(true);
    m_grdPromet->setAllowUpdate(true);
    m_grdPromet->setAllowDelete(false);
    return true;
}

// Gives a row without an asset number the number of the asset on display. Without it a new record
// would not match the WHERE InvBroj = ? of the next opening. A number already present is kept.
void frmOSServis::kolonaIzmenjena(int kolona)
{
    // At bof or eof there is no current row to read or write.
    if (kolona <= 0 || m_rsServis->bof() || m_rsServis->eof())
        return;
    if (MojModul::NzTekst(m_rsServis->value(QStringLiteral("InvBroj"))).isEmpty())
        m_rsServis->setValue(QStringLiteral("InvBroj"), m_lblProm[0]->text());
}

void frmOSServis::Stampa()
{
    // A reference to the shared holder, so the assignment below replaces whatever tool was there.
    auto& alat = MojModulGrid::cGrid();
    alat = GridAlat::napravi();
    if (!alat)
        return;
    // The tool gets its recordset and grid before it is asked to print.
    alat->setRsGrid(m_rsServis.get());
    alat->setGrdTabela(m_grdPromet);
    // For asset 000001 named Sredstvo 000001 the title reads "Servisne informacije za 000001
    // Sredstvo 000001".
    alat->Stampa(QStringLiteral("Servisne informacije za ") + m_lblProm[0]->text() + u' ' + m_lblProm[1]->text());
    // The tool was given raw pointers to this window's recordset and grid, so it is released
    // before they can go away.
    alat.reset();
}

} // namespace vrk::assets
