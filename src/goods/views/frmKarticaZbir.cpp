// The card's running balances and the totals in the footers of both grids,
// from the rows in memory.  Both twins sum in Money, so a long card or a
// large stock adds up to the unit.
#include "goods/views/frmKartica.h"

#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

namespace vrk::goods {

namespace {

const QString kIznos = QStringLiteral("#,##0.00");

// Writes one footer, finding the column by caption. A missing caption throws, and the callers
// catch it, so a caption changed in FormirajGrid must be changed here as well. Passing false for
// desno leaves the alignment alone, as for the row count under Naziv.
void podnozje(DataGrid* grid, const QString& natpis, const QString& tekst, bool desno = true)
{
    DataGridColumn* c = grid->column(natpis);
    if (!c)
        throw std::runtime_error("kolona");
    c->setFooterText(tekst);
    if (desno)
        c->setAlignment(DataGridColumn::Right);
}

// A cell of a sum: empty adds 0; text that is no number stops the sum.
Money celija(const ArrayModel& x, int red, int kol)
{
    const QVariant v = x.value(red, kol);
    if (v.isNull() || !v.isValid())
        return {};
    // Text that cannot be read as an amount throws here, which ends the caller's whole loop
    // instead of counting the cell as 0.
    const auto m = MojModul::ProcitajIznos(v);
    if (!m)
        throw std::runtime_error("iznos");
    return *m;
}

} // namespace

void frmKartica::ZbirStanja()
{
    // The record set supplies the row count and the array supplies the amounts, so both are
    // needed. When either is missing the footers keep their previous text.
    if (!rsStanja || !rsStanja->isOpen() || rsStanja->recordCount() < 1 || !xStanja)
        return;
    // Captions of the value columns, needed only if the sum fails and their footers are set to
    // zero.
    const QStringList vrednosti = m_sql ? QStringList{"Saldo", "Duguje", "Potrazuje", "SaldoPr", "DugujePr", "PotrazujePr"}
                                        : QStringList{"Saldo", "Ulaza", "Izlaza"};
    try {
        const int redova = xStanja->rowCount();
        if (m_sql) {
            // Array columns are found by field name, not by grid position, because the two twins
            // read different field lists.
            const int kStanje = kolonaStanja(QStringLiteral("stanje")), kDug = kolonaStanja(QStringLiteral("vrulazanab")),
                      kPot = kolonaStanja(QStringLiteral("vrizlazanab")), kPDug = kolonaStanja(QStringLiteral("pvrulaza")),
                      kPPot = kolonaStanja(QStringLiteral("pvrizlaza"));
            Money stanje, dug, pot, pdug, ppot;
            // All sums are finished before the first footer is written, so a bad cell cannot leave
            // a mix of new and old totals.
            for (int r = 0; r < redova; ++r) {
                stanje += celija(*xStanja, r, kStanje);
                dug += celija(*xStanja, r, kDug);
                pot += celija(*xStanja, r, kPot);
                pdug += celija(*xStanja, r, kPDug);
                ppot += celija(*xStanja, r, kPPot);
            }
            podnozje(gridStanja, QStringLiteral("Naziv"), QString::number(rsStanja->recordCount()), false);
            // The balance is the difference of the two totals, not a sum of the Saldo column:
            // 1,500 in and 1,200 out give 300.
            podnozje(gridStanja, QStringLiteral("Saldo"), VbFormat::money(dug - pot, kIznos));
            // The quantity is shown without decimals. Only the display is rounded, so 12.6 appears
            // as 13.
            podnozje(gridStanja, QStringLiteral("Stanje"), VbFormat::money(stanje, QStringLiteral("#,##0")));
            podnozje(gridStanja, QStringLiteral("Duguje"), VbFormat::money(dug, kIznos));
            podnozje(gridStanja, QStringLiteral("Potrazuje"), VbFormat::money(pot, kIznos));
            podnozje(gridStanja, QStringLiteral("SaldoPr"), VbFormat::money(pdug - ppot, kIznos));
            podnozje(gridStanja, QStringLiteral("DugujePr"), VbFormat::money(pdug, kIznos));
            podnozje(gridStanja, QStringLiteral("PotrazujePr"), VbFormat::money(ppot, kIznos));
        } else {
            const int kUl = kolonaStanja(QStringLiteral("VrUlaza")), kIz = kolonaStanja(QStringLiteral("VrIzlaza"));
            Money ul, iz;
            for (int r = 0; r < redova; ++r) {
                ul += celija(*xStanja, r, kUl);
                iz += celija(*xStanja, r, kIz);
            }
            podnozje(gridStanja, QStringLiteral("Naziv"), QString::number(rsStanja->recordCount()), false);
            podnozje(gridStanja, QStringLiteral("Saldo"), VbFormat::money(ul - iz, kIznos));
            podnozje(gridStanja, QStringLiteral("Ulaza"), VbFormat::money(ul, kIznos));
            podnozje(gridStanja, QStringLiteral("Izlaza"), VbFormat::money(iz, kIznos));
        }
    } catch (const std::exception&) {
        // After a failure the value columns show zero instead of totals from an earlier stock.
        // Naziv, and Stanje in the server twin, are not in the list and keep their text.
        for (const QString& k : vrednosti)
            if (DataGridColumn* c = gridStanja->column(k)) {
                c->setFooterText(VbFormat::money(Money(), kIznos));
                c->setAlignment(DataGridColumn::Right);
            }
    }
}

// Goes through the card once, adding up the inputs and outputs, writing each row's balances back
// into xKartice and then filling the footers. The rows must be in card order, because a balance
// depends on all the rows before it.
void frmKartica::ZbirKartice()
{
    if (!xKartice || xKartice->rowCount() < 1)
        return;
    const int kUl = kolonaKartice(QStringLiteral("ulaz")), kIz = kolonaKartice(QStringLiteral("izlaz")),
              kSt = kolonaKartice(QStringLiteral("stanje"));
    // The purchase side (or, in the embedded twin, the location's own
    // prices) and the selling side; each a value in, out and the balance.
    struct Strana
    {
        // The first three are column positions in the array; u and i are the sums of value in and
        // value out up to the current row.
        int ulaz, izlaz, saldo;
        Money u, i;
    };
    std::vector<Strana> strane;
    // The order of the sides counts: the footers below take strane[0] as the purchase side and
    // strane[1] as the selling side. The embedded twin has only the first.
    if (m_sql)
        strane = {{kolonaKartice(QStringLiteral("vrulazanab")), kolonaKartice(QStringLiteral("vrizlazanab")),
                   kolonaKartice(QStringLiteral("saldonab"))},
                  {kolonaKartice(QStringLiteral("pvrulaza")), kolonaKartice(QStringLiteral("pvrizlaza")),
                   kolonaKartice(QStringLiteral("psaldo"))}};
    else
        strane = {{kolonaKartice(QStringLiteral("vrulaza")), kolonaKartice(QStringLiteral("vrizlaza")),
                   kolonaKartice(QStringLiteral("saldo"))}};
    Money ulaz, izlaz;
    try {
        for (int r = 0; r < xKartice->rowCount(); ++r) {
            ulaz += celija(*xKartice, r, kUl);
            izlaz += celija(*xKartice, r, kIz);
            for (Strana& s : strane) {
                s.u += celija(*xKartice, r, s.ulaz);
                s.i += celija(*xKartice, r, s.izlaz);
            }
            // Every amount of the row has been read by now, so a bad cell stops the loop before
            // any balance of its row changes. Inputs and outputs of +10, -3 and -2 give balances
            // of 10, 7 and 5.
            xKartice->setValue(r, kSt, QVariant::fromValue((ulaz - izlaz).toDouble()));
            for (const Strana& s : strane)
                xKartice->setValue(r, s.saldo, QVariant::fromValue((s.u - s.i).toDouble()));
        }
    } catch (const std::exception&) {
        // The rows before the bad one keep their new balances; the footers stay.
        return;
    }
    // A missing caption ends the footers at that point. Those already written stay, and so do the
    // balances in the array.
    try {
        podnozje(gridKartice, QStringLiteral("Ulaz"), VbFormat::money(ulaz, kIznos));
        podnozje(gridKartice, QStringLiteral("Izlaz"), VbFormat::money(izlaz, kIznos));
        podnozje(gridKartice, QStringLiteral("Stanje"), VbFormat::money(ulaz - izlaz, kIznos));
        if (m_sql) {
            podnozje(gridKartice, QStringLiteral("Duguje"), VbFormat::money(strane[0].u, kIznos));
            podnozje(gridKartice, QStringLiteral("Potrazuje"), VbFormat::money(strane[0].i, kIznos));
            podnozje(gridKartice, QStringLiteral("Saldo"), VbFormat::money(strane[0].u - strane[0].i, kIznos));
            podnozje(gridKartice, QStringLiteral("DugujePr"), VbFormat::money(strane[1].u, kIznos));
            podnozje(gridKartice, QStringLiteral("PotrazujePr"), VbFormat::money(strane[1].i, kIznos));
            podnozje(gridKartice, QStringLiteral("SaldoPr"), VbFormat::money(strane[1].u - strane[1].i, kIznos));
        } else {
            // Ulaza and Izlaza are the value columns here, while Ulaz and Izlaz above are the
            // quantities. The captions differ by one letter and both pairs are in the same grid.
            podnozje(gridKartice, QStringLiteral("Ulaza"), VbFormat::money(strane[0].u, kIznos));
            podnozje(gridKartice, QStringLiteral("Izlaza"), VbFormat::money(strane[0].i, kIznos));
            podnozje(gridKartice, QStringLiteral("Saldo"), VbFormat::money(strane[0].u - strane[0].i, kIznos));
        }
    } catch (const std::exception&) {
    }
}

} // namespace vrk::goods
