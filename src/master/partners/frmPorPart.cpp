/*
 * Lists one customer's orders in a grid that cannot be edited and copies the Dokument of the row
 * picked by double click or Enter into sDokument. Prikaz() first calls ucitaj(), which queries and
 * binds the orders, and runs the dialog only if that found rows. izaberi() reads the current row
 * and then drops the list, so the next showing has to load it again.
 */
#include "master/partners/frmPorPart.h"

#include "db/RunState.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

frmPorPart::frmPorPart(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPorPart"));
    setWindowTitle(QStringLiteral("Porudzbe partnera"));
    labFirma = new QLabel(QStringLiteral("-"), this);
    labFirma->setObjectName(QStringLiteral("labFirma"));
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(labFirma);
    l->addWidget(m_grid, 1);
    connect(m_grid, &DataGrid::doubleClicked, this, &frmPorPart::izaberi);
    connect(m_grid, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* progutaj) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            *progutaj = true;
            izaberi();
        }
    });
}

// Members are destroyed before the base class deletes the child widgets, so the grid must let go
// of the model while the model still exists.
frmPorPart::~frmPorPart()
{
    m_grid->setModel(nullptr);
}

bool frmPorPart::ucitaj(const QString& sPartnera)
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return false;
    m_rs = std::make_unique<ado::Recordset>();
    // Overa 1 and 2 pass these bounds, 0 and 3 do not. A failed query and an empty result end
    // alike: no recordset is kept and the caller gets false.
    if (!m_rs->open(QStringLiteral("SELECT Dokument, Datum, Naslov, Opis, Partner, Overa FROM PorudzbaKupca0 "
                                   "WHERE Partner = ? AND Overa > 0 AND Overa < 3 ORDER BY Dokument, Datum"),
                    *con, ado::CursorType::Static, ado::LockType::ReadOnly, {sPartnera})
        || m_rs->recordCount() == 0) {
        m_rs.reset();
        return false;
    }
    // The grid shows a copy that no longer needs the connection.
    m_rs->setActiveConnection(nullptr);
    m_model = std::make_unique<ado::RecordsetModel>(m_rs.get());
    m_grid->setModel(m_model.get());
    m_grid->clearColumns();
    for (const char* k : {"Dokument", "Datum", "Naslov", "Opis"})
        m_grid->addColumn(QLatin1String(k), QLatin1String(k));
    m_rs->moveFirst();
    if (Partner* p = napraviCPartner()) {
        p->setPartner(sPartnera);
        labFirma->setText(p->NazivPartnera());
    }
    return true;
}

void frmPorPart::Prikaz(const QString& sPartnera)
{
    if (ucitaj(sPartnera))
        exec();
}

void frmPorPart::izaberi()
{
    if (m_rs && m_rs->isOpen() && !m_rs->bof() && !m_rs->eof())
        sDokument = m_rs->value(QStringLiteral("Dokument")).toString();
    // The grid reads the model and the model reads the recordset, so they are released in that
    // order, after the value has been taken.
    m_grid->setModel(nullptr);
    m_model.reset();
    m_rs.reset();
    hide();
}

void frmPorPart::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Hiding ends the exec() loop of Prikaz() without reading a row.
        hide();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace vrk::master
