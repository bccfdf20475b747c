/*
 * Gathers lines in an array and shows them read-only in a modal grid. DodajVrednosti fills the
 * array while the grid is still unbound; Prikaz then binds the two and runs the dialog.
 */
#include "ui/dialogs/frmRekapitulacije.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

frmRekapitulacije::frmRekapitulacije(QWidget* parent)
    : QDialog(parent), m_array(std::make_unique<vrk::ArrayModel>())
{
    setObjectName(QStringLiteral("frmRekapitulacije"));
    setWindowTitle(QStringLiteral("Rekapitulacija"));
    m_grid = new vrk::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setAllowUpdate(false);
    m_grid->addColumn(QStringLiteral("Opis"))->setWidth(3000);
    vrk::DataGridColumn* iznos = m_grid->addColumn(QStringLiteral("Iznos"));
    iznos->setNumberFormat(QStringLiteral("#,##0.00"));
    iznos->setWidth(1600);
    m_grid->addColumn(QStringLiteral("Konto"))->setWidth(1200);
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(560, 320);
    // Bounds are given per dimension: one row, 0 to 0, and three columns, 0 to 2, matching the
    // grid's three columns. That single empty row is what DodajVrednosti expects.
    m_array->redim(0, 0, 0, 2);
}

frmRekapitulacije::~frmRekapitulacije()
{
    // The array is destroyed before the child grid, so the grid is released from it first.
    m_grid->setModel(nullptr);
}

void frmRekapitulacije::DodajVrednosti(const QString& opis, vrk::Money iznos, const QString& konto)
{
    // The new line fills the empty last row; a fresh empty row follows.
    m_array->appendRows(1);
    // The first call raises the upper bound from 0 to 1 and fills row 0; row 1 stays empty for the
    // next.
    const int r = m_array->upperBound(1) - 1;
    m_array->setValue(r, 0, opis);
    m_array->setValue(r, 1, QVariant::fromValue(iznos));
    m_array->setValue(r, 2, konto);
}

void frmRekapitulacije::povezi()
{
    m_grid->setModel(m_array.get());
}

void frmRekapitulacije::Prikaz()
{
    povezi();
    exec();
}
