/*
 * Shows the Podgrupe table in a grid where only the names can be edited. Ucitaj opens the rows as
 * a static, optimistic recordset on the working connection, wraps it in a model and hands that to
 * the grid, so the grid reads through both objects and needs them alive while it shows them. The
 * constructor builds just the window; the grid has no rows until Ucitaj has succeeded.
 */
#include "master/items/frmArtRobneGrupeLista.h"

#include "db/RunState.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

frmArtRobneGrupeLista::frmArtRobneGrupeLista(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmArtRobneGrupeLista"));
    setWindowTitle(QStringLiteral("Robne Grupe"));
    resize(560, 480);
    auto* l = new QVBoxLayout(this);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    l->addWidget(m_grid, 1);
    auto* red = new QHBoxLayout;
    auto* izlaz = new QPushButton(QStringLiteral("Izlaz"), this);
    izlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    izlaz->setAutoDefault(false);
    red->addStretch(1);
    red->addWidget(izlaz);
    l->addLayout(red);
    connect(izlaz, &QPushButton::clicked, this, &QDialog::reject);
}

frmArtRobneGrupeLista::~frmArtRobneGrupeLista()
{
    // The grid is a child widget, deleted by the QDialog base after the members are gone.
    // Detaching it first keeps it from reaching the destroyed model.
    m_grid->setModel(nullptr);
}

bool frmArtRobneGrupeLista::Ucitaj()
{
    ado::Connection* con = db::runState().conBaza;
    m_rs = std::make_unique<ado::Recordset>();
    if (!con || !m_rs->open(QStringLiteral("SELECT * FROM Podgrupe ORDER BY Podgrupa"), *con,
                            ado::CursorType::Static, ado::LockType::Optimistic))
        return false;
    m_grid->clearColumns();
    for (const char* k : {"Podgrupa", "Grupa", "Naziv"})
        m_grid->addColumn(QLatin1String(k), QLatin1String(k));
    m_model = std::make_unique<ado::RecordsetModel>(m_rs.get());
    m_grid->setModel(m_model.get());
    // The codes place rows in the tree: the list changes names only.
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->column(QStringLiteral("Podgrupa"))->setLocked(true);
    m_grid->column(QStringLiteral("Grupa"))->setLocked(true);
    return true;
}

} // namespace vrk::master
