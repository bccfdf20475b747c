/*
 * Passes the line-grid calls on to the platform grid handed in at construction, looking a named
 * column up afresh on each call; without a grid, reads give -1, 0 or an empty value and writes
 * give false or do nothing.
 */
#include "master/items/DataGridLinija.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/Twips.h"

#include <QtWidgets/QTableView>

namespace vrk::master {

int DataGridLinija::polozajKolone(const QString& ime) const
{
    const DataGridColumn* c = m_grid ? m_grid->column(ime) : nullptr;
    return c ? c->index() : -1;
}

QVariant DataGridLinija::vrednost(const QString& ime) const
{
    const DataGridColumn* c = m_grid ? m_grid->column(ime) : nullptr;
    return c ? c->value() : QVariant();
}

bool DataGridLinija::postaviVrednost(const QString& ime, const QVariant& v)
{
    DataGridColumn* c = m_grid ? m_grid->column(ime) : nullptr;
    // False covers both an unknown column and a value the column turns down; the caller cannot
    // tell the two apart.
    return c && c->setValue(v);
}

bool DataGridLinija::postaviPodnozje(const QString& ime, const QString& tekst)
{
    DataGridColumn* c = m_grid ? m_grid->column(ime) : nullptr;
    if (!c)
        return false;
    c->setFooterText(tekst);
    return true;
}

QString DataGridLinija::tag() const
{
    // A grid without the property yields an invalid variant, whose text is empty, so it looks the
    // same as no grid.
    return m_grid ? m_grid->property("Tag").toString() : QString();
}

void DataGridLinija::fokus()
{
    if (m_grid)
        m_grid->view()->setFocus();
}

int DataGridLinija::visinaRedaTwips() const
{
    return m_grid ? pixelsToTwipsY(m_grid->rowHeight()) : 0;
}

int DataGridLinija::tekucaKolona() const
{
    return m_grid ? m_grid->currentColumn() : -1;
}

void DataGridLinija::postaviTekucuKolonu(int kolona)
{
    if (m_grid)
        m_grid->setCurrentColumn(kolona);
}

void DataGridLinija::posaljiPoruku(int poruka)
{
    if (m_grid)
        m_grid->postMessage(poruka);
}

} // namespace vrk::master
