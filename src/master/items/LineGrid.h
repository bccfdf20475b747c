#pragma once
// What item entry needs of a document's line grid: cells of the current
// line by column name, column footers, the grid's tag, focus, row height,
// current column and a posted message.  Forms hand in a DataGrid through
// DataGridLinija; tests hand in a plain fake, so the entry logic runs
// without widgets.

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::master {

class LineGrid
{
public:
    virtual ~LineGrid() = default;
    // Position of the named column (0-based); -1 when the grid has no such
    // column, which the callers treat as "no such column", not as a fault.
    virtual int polozajKolone(const QString& ime) const = 0;
    // The current line's cell; false when there is no such column or the
    // value is refused.
    virtual QVariant vrednost(const QString& ime) const = 0;
    virtual bool postaviVrednost(const QString& ime, const QVariant& v) = 0;
    virtual bool postaviPodnozje(const QString& ime, const QString& tekst) = 0;
    virtual QString tag() const = 0;
    virtual void fokus() = 0;
    // Row height in twips.
    virtual int visinaRedaTwips() const = 0;
    virtual int tekucaKolona() const = 0;
    virtual void postaviTekucuKolonu(int kolona) = 0;
    // The grid hands the number back to its form through its post event.
    virtual void posaljiPoruku(int poruka) = 0;
};

} // namespace vrk::master
