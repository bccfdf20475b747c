/*
 * Reads and writes the cells of the grid's current line for the costing rules. Reads go through
 * the grid's columns. A write to an existing line looks up the column's field name and sets the
 * value in the recordset at the grid's current row, so grid rows and recordset rows must
 * correspond by index. On the new-line row postavi writes through the column instead, between two
 * krozGrid calls.
 */
#include "costing/documents/CelijeGrida.h"

#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

namespace vrk::costing {

namespace {

constexpr int kValuta = 6;

} // namespace

CelijeGrida::CelijeGrida(DataGrid* grid, ado::Recordset* rs, std::function<void(bool)> krozGrid)
    : m_grid(grid), m_rs(rs), m_krozGrid(std::move(krozGrid))
{
}

QVariant CelijeGrida::vrednost(int k) const
{
    const DataGridColumn* c = m_grid && k < m_grid->columnCount() ? m_grid->column(k) : nullptr;
    return c ? c->value() : QVariant();
}

QString CelijeGrida::tekst(int k) const
{
    const DataGridColumn* c = m_grid && k < m_grid->columnCount() ? m_grid->column(k) : nullptr;
    return c ? c->text() : QString();
}

bool CelijeGrida::upisiURed(const QString& polje, const QVariant& v)
{
    if (!m_rs || !m_rs->isOpen() || polje.isEmpty())
        return false;
    const int i = m_rs->fields().indexOf(polje);
    const int red = m_grid->currentRow();
    if (i < 0 || red < 0 || red >= m_grid->rowCount())
        return false;
    // A Money of 2.5 stays Money for a kValuta field and becomes the double 2.5 for any other.
    QVariant x = v;
    // Quantities and percentages are plain numbers in the table.
    if (x.typeId() == qMetaTypeId<Money>() && m_rs->field(i).type() != kValuta)
        x = x.value<Money>().toDouble();
    return m_rs->setValueAt(red, i, x);
}

void CelijeGrida::postavi(int k, const QVariant& v)
{
    DataGridColumn* c = m_grid && k < m_grid->columnCount() ? m_grid->column(k) : nullptr;
    if (!c)
        return;
    if (!m_grid->isNewRowCurrent()) {
        upisiURed(c->dataField(), v);
        return;
    }
    // The empty new-line row: the grid adds the line for the first value.
    if (m_krozGrid)
        m_krozGrid(true);
    c->setValue(v);
    if (m_krozGrid)
        m_krozGrid(false);
}

// On the new-line row the value is dropped, since there is no recordset row to take it yet.
void CelijeGrida::postaviPolje(const QString& ime, const QVariant& v)
{
    if (m_grid && !m_grid->isNewRowCurrent())
        upisiURed(ime, v);
}

} // namespace vrk::costing
